#pragma once
// A list of weighted objects picked either through a semi-random order in which every object occurs
// as often as its weight, or by weight; both pass through the pick evaluator. Slots may be empty.
// The name keeps its historic spelling: scene data and callers refer to it.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/OptionalField.h"
#include "engine/core/TypeRegistry.h"
#include "framework/random/SemiRandomlyOrderedList.h"
#include "framework/random/WeightRandomizedContainer.h"

namespace NORVAK::Common::Utilities {

template <class TWeighted, class T>
class WeightRandomizedOrderedContainter {
  public:
    using Evaluator = std::function<bool(const T&)>;

    void Add(TWeighted item) { _weightedObjects.emplace_back(std::move(item)); }
    // An empty slot, as scene data may hold.
    void AddEmptySlot() { _weightedObjects.emplace_back(std::nullopt); }

    void Clear() {
        _weightedObjects.clear();
        _weightedRandomizedObjects.Clear();
        _randomlyOrderedObjects.Clear();
    }

    std::optional<TWeighted>& operator[](int index) {
        return _weightedObjects.at(static_cast<size_t>(index));
    }
    const std::optional<TWeighted>& operator[](int index) const {
        return _weightedObjects.at(static_cast<size_t>(index));
    }

    template <class Predicate>
    const TWeighted* Find(Predicate&& predicate) const {
        for (const auto& slot : _weightedObjects) {
            if (slot && predicate(*slot)) return &*slot;
        }
        return nullptr;
    }

    // Counts empty slots.
    int Count() const { return static_cast<int>(_weightedObjects.size()); }
    bool IsEmpty() const {
        for (const auto& slot : _weightedObjects) {
            if (slot) return false;
        }
        return true;
    }

    // The weighted objects in list order, empty slots skipped.
    std::vector<const TWeighted*> WeightedObjects() const {
        std::vector<const TWeighted*> out;
        for (const auto& slot : _weightedObjects) {
            if (slot) out.push_back(&*slot);
        }
        return out;
    }

    void SetPickEvaluator(Evaluator evaluator) { _pickEvaluator = std::move(evaluator); }

    // The order is built once after construction or Clear, with the weights of that moment.
    T PickSemiRandomlyOrdered(NorvakRandom& random) {
        if (_randomlyOrderedObjects.IsEmpty() && !IsEmpty()) {
            for (const auto& slot : _weightedObjects) {
                if (!slot || slot->Object() == T{}) continue;
                for (int i = 0; i < slot->Weight(); ++i) _randomlyOrderedObjects.Add(slot->Object());
            }
            _randomlyOrderedObjects.Reset(random);
        }
        T picked = _randomlyOrderedObjects.GetNextMatching(random, [this](const T& o) { return Accepts(o); });
        if (!(picked == T{})) return picked;
        // Every ready entry was refused: an accepted entry put back earlier, without consuming it.
        auto& used = _randomlyOrderedObjects.UsedEntries();
        random.Shuffle(used);
        for (const T& entry : used) {
            if (Accepts(entry)) return entry;
        }
        return T{};
    }

    T PickRandomPrefab(NorvakRandom& random) {
        _weightedRandomizedObjects.Clear();
        for (const auto& slot : _weightedObjects) {
            if (slot && Accepts(slot->Object()))
                _weightedRandomizedObjects.Add(slot->Object(), slot->Weight());
        }
        return _weightedRandomizedObjects.GetRandom(random);
    }

    std::string Name;

    std::string ToString() const {
        return "[WeightRandomizedContainter: Name=" + Name + ", Empty=" + (IsEmpty() ? "True" : "False") +
               "]";
    }

  private:
    bool Accepts(const T& object) const { return !_pickEvaluator || _pickEvaluator(object); }

    std::vector<std::optional<TWeighted>> _weightedObjects;
    WeightRandomizedContainer<T> _weightedRandomizedObjects;
    SemiRandomlyOrderedList<T> _randomlyOrderedObjects;
    Evaluator _pickEvaluator;

  public:
    // Scene data fills the slots (null for an empty one) and the name.
    ENG_RECORD(WeightRandomizedOrderedContainter,
               ENG_FIELD(WeightRandomizedOrderedContainter, _weightedObjects),
               ENG_FIELD(WeightRandomizedOrderedContainter, Name))
};

}  // namespace NORVAK::Common::Utilities
