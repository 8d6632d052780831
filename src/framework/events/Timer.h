#pragma once
// Counts the unscaled frame time. Fires when the seconds left drop below 0; a repeating timer then
// starts again from the full interval (the overshoot is dropped).
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "framework/events/BaseTimer.h"

namespace Tovrik::Common {

class Timer : public BaseTimer {
  public:
    Timer() = default;
    Timer(float interval, bool singleShot) : BaseTimer(interval, singleShot) {}
    ~Timer() override = default;

    void Start() override;
    void SetName(std::string name) { _name = std::move(name); }

    // One-shot timers owned by the class until they have fired.
    static void ExecuteWithDelay(float delay, std::function<void()> action);
    // Fires at the first frame with a positive frame time.
    static void ExecuteNextFrame(std::function<void()> action) { ExecuteWithDelay(0, std::move(action)); }
    static void Log(std::string_view text);
    // Fire-and-forget timers not yet fired.
    static int PendingCount();

  protected:
    void Step(float dt) override;

  private:
    double _currentInterval = 0;
    std::string _name;
    static std::vector<std::unique_ptr<Timer>>& Detached();
};

}  // namespace Tovrik::Common
