#pragma once
// Cumulative-weight picker. The draw spans total + 1 values, so the first entry wins one value more
// than its weight; route draws were made that way and must stay so.
#include <vector>

#include "framework/random/NorvakRandom.h"

namespace NORVAK::Common::Utilities {

template <class T>
class WeightRandomizedContainer {
  public:
    // A weight of 0 is ignored; negative weights lower the running total.
    void Add(T object, int weight) {
        if (weight == 0) return;
        _accumulatedWeight += weight;
        _entries.push_back({_accumulatedWeight, std::move(object)});
    }

    // One draw of Range(0, total + 1); the first entry whose running total reaches it. An empty
    // container still draws once and gives the empty value.
    T GetRandom(NorvakRandom& random) const {
        const int a = random.Range(0, _accumulatedWeight + 1);
        for (const auto& entry : _entries) {
            if (entry.AccumulatedWeight >= a) return entry.WeightedObject;
        }
        return T{};
    }

    void Clear() {
        _entries.clear();
        _accumulatedWeight = 0;
    }
    bool IsEmpty() const { return _entries.empty(); }
    int Count() const { return static_cast<int>(_entries.size()); }

  private:
    struct WeightedEntry {
        int AccumulatedWeight;
        T WeightedObject;
    };

    std::vector<WeightedEntry> _entries;
    int _accumulatedWeight = 0;
};

}  // namespace NORVAK::Common::Utilities
