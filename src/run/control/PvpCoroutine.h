#pragma once
// The frame driver's standard task: a stack of routines (the one it was made for at the bottom,
// nested routines above) with at most one pending wait, a float of run-clock seconds or an int of
// logic steps.
#include <variant>
#include <vector>

#include "run/control/BaseCoroutine.h"

class PvpCoroutine : public BaseCoroutine {
  public:
    explicit PvpCoroutine(eng::Routine routine, const void* owner = nullptr);

    // The value last yielded by the routine on top of the stack; nothing when the stack is empty.
    eng::Yield& Current() override;
    int StackDepth() const { return static_cast<int>(g_stack.size()); }

  protected:
    void Forward() override;

  private:
    std::vector<eng::Routine> g_stack;
    std::variant<std::monostate, float, int> m_delayValue;
    int m_lastFrameCount = 0;
    eng::Yield m_empty;
};
