#pragma once
// A weighted list of templates that picks either in a semi-random order (each template as often as
// its weight per cycle, every template once before repeats) or by plain weighted chance, both
// filtered by a pick evaluator the owner installs.
//
// Ownership: owns its entries (unique_ptr; an entry may be missing); the templates are live nodes
// that must outlive the container.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "framework/random/NorvakRandom.h"
#include "framework/random/SemiRandomlyOrderedList.h"
#include "framework/random/WeightRandomizedContainer.h"

namespace NORVAK::Velmor::Routes {

template <typename TWeighted, typename TPrefab>
class WeightRandomizedPrefabContainter {
  public:
    using Random = NORVAK::Common::Utilities::NorvakRandom;
    using Evaluator = std::function<bool(TPrefab*)>;

    bool IsEmpty() const {
        for (const auto& e : _weightedPrefabs)
            if (e) return false;
        return true;
    }
    const std::string& Name() const { return _name; }
    void Name(std::string n) { _name = std::move(n); }
    // Missing entries included.
    int Count() const { return static_cast<int>(_weightedPrefabs.size()); }
    int GetTotalWeight() const {
        int total = 0;
        for (const auto& e : _weightedPrefabs)
            if (e) total += e->Weight;
        return total;
    }
    // The present entries in list order.
    std::vector<TWeighted*> Entries() const {
        std::vector<TWeighted*> out;
        for (const auto& e : _weightedPrefabs)
            if (e) out.push_back(e.get());
        return out;
    }
    // A null entry stands for a missing one.
    void Add(std::unique_ptr<TWeighted> item) { _weightedPrefabs.push_back(std::move(item)); }
    bool Contains(const TWeighted* entry) const {
        for (const auto& e : _weightedPrefabs)
            if (e.get() == entry) return true;
        return false;
    }
    // Reads each entry's template as a pick does, so an entry that names it by path counts too.
    bool Contains(const TPrefab* prefab) const {
        for (const auto& e : _weightedPrefabs)
            if (e && e->GetPrefab() == prefab) return true;
        return false;
    }
    void Clear() {
        _weightedPrefabs.clear();
        _weightedRandomizedPrefabs.Clear();
        _randomlyOrderedPrefabs.Clear();
    }
    // From the last entry back to the first: every missing entry or one without a template.
    void RemoveEmptyEntries() {
        for (int i = Count() - 1; i >= 0; --i) {
            auto& e = _weightedPrefabs[static_cast<size_t>(i)];
            if (!e || !e->GetPrefab()) _weightedPrefabs.erase(_weightedPrefabs.begin() + i);
        }
    }
    TWeighted* operator[](int index) const { return _weightedPrefabs.at(static_cast<size_t>(index)).get(); }
    void Set(int index, std::unique_ptr<TWeighted> item) {
        _weightedPrefabs.at(static_cast<size_t>(index)) = std::move(item);
    }

    void SetPickEvaluator(Evaluator evaluator) { _pickEvaluator = std::move(evaluator); }

    // Takes the room the semi-random order needs (every present entry as often as its weight) before
    // the first pick builds it, which falls inside a frame of play. Reads no template: a derived entry
    // may load its template on first read, and loading ahead would change what is made when.
    void ReserveOrderedRoom() {
        size_t entries = 0;
        for (const auto& e : _weightedPrefabs)
            if (e && e->Weight > 0) entries += static_cast<size_t>(e->Weight);
        _randomlyOrderedPrefabs.Reserve(entries);
    }

    // Each present entry's template as often as its weight, stopping early at an entry without a
    // template; then all entries ready in random order.
    void BuildRandomlyOrderedPrefabList(Random& random) {
        for (const auto& e : _weightedPrefabs) {
            if (!e) continue;
            TPrefab* p = e->GetPrefab();
            if (!p) break;
            for (int i = 0; i < e->Weight; ++i) _randomlyOrderedPrefabs.Add(p);
        }
        _randomlyOrderedPrefabs.Reset(random);
    }

    // The first ready template the evaluator accepts, consumed. When none is ready and accepted, the
    // used templates are shuffled and the first acceptable one answered without consuming it; null
    // when none is acceptable.
    TPrefab* PickSemiRandomlyOrderedPrefab(Random& random) {
        if (_randomlyOrderedPrefabs.IsEmpty() && !IsEmpty()) BuildRandomlyOrderedPrefabList(random);
        TPrefab* found =
            _randomlyOrderedPrefabs.GetNextMatching(random, [this](TPrefab* p) { return Accepts(p); });
        if (found) return found;
        auto& used = _randomlyOrderedPrefabs.UsedEntries();
        random.Shuffle(used);
        for (TPrefab* p : used)
            if (Accepts(p)) return p;
        return nullptr;
    }

    // Weighted chance among the accepted templates (weight 0 never comes up); null when none.
    TPrefab* PickRandomPrefab(Random& random) {
        _weightedRandomizedPrefabs.Clear();
        for (const auto& e : _weightedPrefabs) {
            if (!e) continue;
            TPrefab* p = e->GetPrefab();
            if (Accepts(p)) _weightedRandomizedPrefabs.Add(p, e->Weight);
        }
        return _weightedRandomizedPrefabs.GetRandom(random);
    }

    std::string ToString() const {
        return "[WeightRandomizedPrefabs: Name=" + _name + ", Empty=" + (IsEmpty() ? "True" : "False") + "]";
    }

  protected:
    bool Accepts(TPrefab* p) const { return !_pickEvaluator || _pickEvaluator(p); }

    std::vector<std::unique_ptr<TWeighted>> _weightedPrefabs;
    NORVAK::Common::Utilities::WeightRandomizedContainer<TPrefab*> _weightedRandomizedPrefabs;
    NORVAK::Common::Utilities::SemiRandomlyOrderedList<TPrefab*> _randomlyOrderedPrefabs;
    Evaluator _pickEvaluator;
    std::string _name;
};

}  // namespace NORVAK::Velmor::Routes
