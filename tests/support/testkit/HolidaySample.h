#pragma once
// A running holiday calendar for tests of the screens around it: the tool-made mission table, a
// seven-day activity that began an hour ago taken in as its reply would bring it, the saved state
// restored, the online switch on; optionally one of today's missions waiting to be claimed.
#include "data/settings/OnlineSettings.h"
#include "data/settings/SampleReplies.h"
#include "events/holiday/HolidayMissionManager.h"
#include "framework/text/ProfileClock.h"

namespace testkit {

inline void OpenHolidayCalendar(bool withMissionToClaim) {
    HolidayMissionManager& m = HolidayMissionManager::Instance();
    m.ResetForTests();
    m.LoadTable();
    OnlineSettings::SetForTests({{"HolidayMission", "true"}});
    GenericNetworkManager::NetworkResult reply;
    reply.resultCode = 0;
    reply.contentCode = 0;
    const long long start = ProfileClock::NowUtcMs() / 1000 - 3600;
    reply.jsonData =
        SampleReplies::Get("Holiday", "calendar", {{"start", start}, {"end", start + 7 * 86400}});
    m.MissionNetDate().OnReply(reply, {});
    m.MissionSaveData().GetData();
    if (withMissionToClaim) m.DebugCompleteMission(1);
}

}  // namespace testkit
