#pragma once
// One named countdown: calls callback(1), callback(2), ... at a fixed scaled delay, then the end
// callback after the last tick. totalNum -1 ticks until stopped; 0 or 1 give exactly one tick.
#include <functional>

#include "engine/core/Script.h"

class TimerItem : public eng::Script {
  public:
    void Run(int total, float delay, std::function<void(int)> callback, std::function<void()> endCallback);
    void Stop();

    int currentIndex = 0;
    int totalNum = 0;
    float delayTime = 0;
    std::function<void(int)> callback;
    std::function<void()> endCallback;

  private:
    eng::Routine Tick();
    eng::RoutineId routine_ = 0;
};
