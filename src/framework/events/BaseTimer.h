#pragma once
// Interval timers fed once per frame by StaticUpdater with the unscaled frame time. A timer is idle
// after construction and runs between Start and Stop; a single-shot timer stops itself after firing.
//
// Ownership: the caller owns a timer; destroying it stops it. The per-frame subscription holds only
// a weak token, so a timer destroyed during a frame's dispatch is skipped, not called.
#include <memory>

#include "engine/core/Event.h"

namespace Tovrik::Common {

class BaseTimer {
  public:
    BaseTimer() = default;
    BaseTimer(float interval, bool singleShot) : singleShot(singleShot), interval(interval) {}
    virtual ~BaseTimer();
    BaseTimer(const BaseTimer&) = delete;
    BaseTimer& operator=(const BaseTimer&) = delete;

    virtual void Start() = 0;
    virtual void Stop();

    bool isRunning() const { return _running; }

    bool singleShot = false;
    float interval = 0;
    // Raised on each firing.
    eng::Event<> intervalElapsed;

  protected:
    void TriggerIntervalElapsed() {
        if (!intervalElapsed.empty()) intervalElapsed.invoke();
    }
    // Sets running and subscribes Step to the per-frame event.
    void Subscribe();
    virtual void Step(float dt) = 0;

    bool _running = false;

  private:
    std::shared_ptr<BaseTimer*> token_ = std::make_shared<BaseTimer*>(this);
    eng::Connection connection_ = 0;
};

}  // namespace Tovrik::Common
