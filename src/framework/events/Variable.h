#pragma once
// A value that reports changes: setting a value that compares unequal to the current one calls
// OnChange with the new value, after it is stored.
#include <functional>
#include <utility>

#include "engine/core/Event.h"

template <typename T>
class Variable {
  public:
    using OnChangeDelegate = std::function<void(const T&)>;

    explicit Variable(T initial = T{}) : value(std::move(initial)) {}

    const T& Value() const { return value; }
    void Value(T v) {
        bool changed = v < value || value < v;  // by T's ordering, as the comparable contract says
        value = std::move(v);
        if (changed) OnChange.invoke(value);
    }
    void FireOnChange() { OnChange.invoke(value); }

    eng::Event<const T&> OnChange;

  private:
    T value;
};
