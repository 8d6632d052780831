#pragma once
// An object with a relative frequency, as scene data fills lists of them. T is a handle type whose
// value-initialised state means "no object" (a pointer, an id).
#include "engine/core/TypeRegistry.h"

namespace NORVAK::Common::Utilities {

class IWeighted {
  public:
    virtual ~IWeighted() = default;
    virtual int Weight() const = 0;
};

template <class T>
class WeightedObject : public IWeighted {
  public:
    WeightedObject() = default;
    WeightedObject(T weightedObject, int weight) : _weight(weight), _object(weightedObject) {}

    int Weight() const override { return _weight; }
    const T& Object() const { return _object; }

  private:
    int _weight = 1;
    T _object{};

  public:
    // Scene data fills lists of them: {"_weight": 3, "_object": ...}.
    ENG_RECORD(WeightedObject, ENG_FIELD(WeightedObject, _weight), ENG_FIELD(WeightedObject, _object))
};

}  // namespace NORVAK::Common::Utilities
