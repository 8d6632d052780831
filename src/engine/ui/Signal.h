#pragma once
// An event that widgets can carry through a live clone: a copy starts with no subscribers (the
// subscribers of the source belong to the source), so components holding one stay copyable.
#include "engine/core/Event.h"

namespace ui {

template <typename... Args>
class Signal : public eng::Event<Args...> {
  public:
    Signal() = default;
    Signal(const Signal&) : eng::Event<Args...>() {}
    Signal& operator=(const Signal&) { return *this; }
};

}  // namespace ui
