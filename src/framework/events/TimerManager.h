#pragma once
// Named countdown timers, one TimerItem object per key (named after the key, not kept across scene
// loads). A key whose object was destroyed by other means stays known: Register, PauseRegister and
// UnRegister of it do nothing from then on.
#include <functional>
#include <map>
#include <string>

#include "engine/core/Ref.h"
#include "framework/events/TimerItem.h"

class TimerManager {
  public:
    static void Register(const std::string& timerKey, int totalNum, float delayTime,
                         std::function<void(int)> callback, std::function<void()> endCallback);
    // Stops the key's countdown; the entry stays and Register restarts it from tick 1.
    static void PauseRegister(const std::string& timerKey);
    // Stops it, forgets the key and destroys its object (nothing for a key whose object is gone).
    static void UnRegister(const std::string& timerKey);
    // The local midnight of a yyyyMMdd date minus the local time now, in seconds; 0 after a warning
    // when the number is not such a date.
    static double GetLeftTime(double yyyymmdd);

    static bool Has(const std::string& timerKey) { return _timers.count(timerKey) != 0; }

  private:
    inline static std::map<std::string, eng::Ref<TimerItem>> _timers;
};
