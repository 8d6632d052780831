#pragma once
// Counts wall-clock time from its start stamp. After a long gap a repeating timer catches up: it
// fires once (once per missed interval with multiTrigger, at most 1024 in one update) and keeps its
// phase. A repeating timer needs a positive interval; with 0 or less it fires once per step and moves
// its stamp to now.
#include <cstdint>
#include <string_view>

#include "framework/events/BaseTimer.h"

namespace Tovrik::Common {

class RealTimer : public BaseTimer {
  public:
    RealTimer() = default;
    RealTimer(float interval, bool singleShot) : BaseTimer(interval, singleShot) {}

    void Start() override;
    bool multiTrigger = false;
    static void Log(std::string_view text);

  protected:
    void Step(float dt) override;
    // Milliseconds since 1970 UTC.
    virtual std::int64_t GetCurrentTime() const;

  private:
    // Microseconds since 1970 UTC.
    std::int64_t _startStampUs = 0;
};

}  // namespace Tovrik::Common
