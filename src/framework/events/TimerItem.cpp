/*
 * Drives the countdown with one routine at a time: Run stops the old one, resets the state and
 * starts Tick, whose id Stop uses to end it early.
 */
#include "framework/events/TimerItem.h"

#include "framework/text/MiscExtensions.h"

using Tovrik::Common::Extensions::MiscExtensions;

void TimerItem::Run(int total, float delay, std::function<void(int)> cb, std::function<void()> end) {
    Stop();
    currentIndex = 0;
    totalNum = total;
    delayTime = delay;
    callback = std::move(cb);
    endCallback = std::move(end);
    routine_ = startRoutine(Tick());
}

void TimerItem::Stop() {
    if (routine_) stopRoutine(routine_);
    routine_ = 0;
}

eng::Routine TimerItem::Tick() {
    for (;;) {
        co_yield eng::ScaledSeconds{delayTime};
        ++currentIndex;
        MiscExtensions::SafeInvoke(callback, currentIndex);
        if (totalNum == -1 || currentIndex < totalNum) continue;
        // Cleared before the end callback, so a Run made from inside it does not try to stop the
        // routine still executing.
        routine_ = 0;
        MiscExtensions::SafeInvoke(endCallback);
        co_return;
    }
}
