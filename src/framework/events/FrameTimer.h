#pragma once
// Counts frames. The count survives Start and Stop: a single-shot timer started again after firing
// fires on the next frame.
#include <functional>
#include <memory>
#include <vector>

#include "framework/events/BaseTimer.h"

namespace Tovrik::Common {

class FrameTimer : public BaseTimer {
  public:
    FrameTimer() = default;
    FrameTimer(int frames, bool singleShot)
        : BaseTimer(static_cast<float>(frames), singleShot), _framesToDelay(frames) {}

    void Start() override {
        if (!_running) Subscribe();
    }
    static void ExecuteWithDelay(int frames, std::function<void()> action);

  protected:
    void Step(float) override {
        if (!_running) return;
        if (++_elapsedFrames < _framesToDelay) return;
        TriggerIntervalElapsed();
        if (singleShot)
            Stop();
        else
            _elapsedFrames = 0;
    }

  private:
    int _elapsedFrames = 0;
    int _framesToDelay = 0;
    static std::vector<std::unique_ptr<FrameTimer>>& Detached();
};

}  // namespace Tovrik::Common
