#pragma once
// An observable value: setting it to a different value stores it and raises OnChange with the new one.
#include <functional>
#include <utility>

#include "engine/core/Event.h"

template <typename T>
class Variable {
  public:
    using OnChangeDelegate = std::function<void(T)>;

    explicit Variable(T initial = T{}) : value_(std::move(initial)) {}
    const T& Value() const { return value_; }
    void SetValue(T v) {
        if (v == value_) return;
        value_ = std::move(v);
        OnChange.invoke(value_);
    }
    void FireOnChange() {
        if (!OnChange.empty()) OnChange.invoke(value_);
    }
    eng::Event<T> OnChange;

  private:
    T value_;
};
