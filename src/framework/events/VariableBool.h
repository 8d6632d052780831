#pragma once
// A flag that is true while at least one owner holds it. Owners are compared by identity; a holder
// must remove itself before it dies (the set keeps only the address).
#include <set>

#include "engine/core/Event.h"

class VariableBool {
  public:
    VariableBool() = default;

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
    std::set<const void*> objects;
};
