#pragma once
// A template with an integer weight, as the designers weight them in sections and builders.
#include <string>

#include "engine/core/Node.h"

namespace NORVAK::Velmor::Routes {

template <typename T>
class WeightedPrefab {
  public:
    WeightedPrefab() = default;
    WeightedPrefab(T* prefab, int weight) : Weight(weight), Prefab(prefab) {
        if (prefab) _name = prefab->node().name();
    }
    virtual ~WeightedPrefab() = default;

    // The template; derived entries may load it on first read.
    virtual T* GetPrefab() { return Prefab; }
    const std::string& Name() const { return _name; }

    std::string _name;
    int Weight = 1;
    T* Prefab = nullptr;
};

}  // namespace NORVAK::Velmor::Routes
