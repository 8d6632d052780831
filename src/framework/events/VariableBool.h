#pragma once
// A flag that is true while at least one owner holds it. Owners are compared by identity; a holder
// must remove itself before it dies (the list keeps only the address).
#include <vector>

#include "engine/core/Event.h"

class VariableBool {
  public:
    // Room for a few owners from the start: holding and letting go (a roll, a magnet) makes no block.
    VariableBool() { objects.reserve(4); }

    void Add(const void* o);
    void Remove(const void* o);
    void Clear();
    bool Value() const { return value; }
    void FireOnChange() { OnChange.invoke(value); }

    // Fired after the value flips, with the new value.
    eng::Event<bool> OnChange;

  private:
    void Update();
    bool value = false;
    std::vector<const void*> objects;  // each owner once; a handful at most, so a flat list
};
