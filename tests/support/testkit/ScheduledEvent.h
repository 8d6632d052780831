#pragma once
// Puts a server-scheduled event in force the way the server does: the event keys merged into the
// settings in force (a window from yesterday to three days ahead on the event clock), then the
// controller re-evaluates as after a settings download.
#include <cstdint>
#include <map>
#include <string>

#include "data/settings/OnlineSettings.h"
#include "events/festival/EventClock.h"
#include "events/festival/TGEventsManagerController.h"
#include "framework/util/EnumNames.h"

namespace testkit {

inline void MergeSettings(const std::map<std::string, std::string>& keys, bool erase = false) {
    std::map<std::string, std::string> table(OnlineSettings::instance().settings().begin(),
                                             OnlineSettings::instance().settings().end());
    for (const auto& [k, v] : keys) {
        if (erase)
            table.erase(k);
        else
            table[k] = v;
    }
    OnlineSettings::SetForTests(table);
    TGEventsManagerController::instance().StartEventTimer();
}

inline void ScheduleEvent(TGEventType type, const std::string& value = "", std::int64_t id = 1) {
    MergeSettings(eventclock::ScheduleSettings(NameOf(type), value, id));
}

inline void SetEventValue(const std::string& value) {
    MergeSettings({{"event_value", value}});
}

inline void ClearEvent() {
    MergeSettings(eventclock::ScheduleSettings("None", "", 0), true);
}

}  // namespace testkit
