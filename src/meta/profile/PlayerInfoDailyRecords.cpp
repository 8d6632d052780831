/*
 * Turns stored dates into daily answers and writes today's date to change them, on the device's
 * calendar for the free revive and on the server's for the purchases, videos and downloads. The
 * setters on the server's calendar can only record today: they either ignore false or do not read
 * their argument, so none of them clears its date. The VIP level stands apart, as it also notifies
 * listeners.
 */
#include "meta/profile/PlayerInfoDailyRecords.h"

#include "framework/analytics/CDebugLog.h"
#include "meta/profile/PlayerInfo.h"
#include "meta/profile/ProfileDays.h"
#include "meta/profile/ProfileServices.h"

using Key = ProfileKey;

void PlayerInfoDailyRecords::SuperVIP(int v) {
    p_.Ref<Key::SuperVIP>() = v;
    // Stored first, so a listener that reads SuperVIP() sees the new value. Only exactly 1 is
    // announced as true; a level of 2 gives false.
    if (!p_.updateSuperVIP.empty()) p_.updateSuperVIP.invoke(v == 1);
    p_.SetDirty();
}

bool PlayerInfoDailyRecords::HasFreeReviveDataToday() const {
    const auto today = ProfileClock::ParseDateTime(ProfileClock::TodayText());
    const auto stored = ProfileClock::ParseDateTime(p_.Get<Key::FreeReviveDate>());
    // Text that cannot be parsed on either side gives false.
    return today && stored && *today == *stored;
}
void PlayerInfoDailyRecords::HasFreeReviveDataToday(bool v) {
    p_.SetPerDay(p_.Ref<Key::FreeReviveDate>(), v);
}

bool PlayerInfoDailyRecords::LastDateBuyRevives5Time() const {
    return ProfileDays::IsDueOnServerDate(p_.Get<Key::LastDateBuyRevives5Time>());
}
void PlayerInfoDailyRecords::LastDateBuyRevives5Time(bool v) {
    // Recording today makes the getter false until the next server day; false is ignored and
    // cannot make it due again.
    if (!v) return;
    p_.Ref<Key::LastDateBuyRevives5Time>() = ProfileDays::ServerTodayText();
    p_.SetDirty();
}

bool PlayerInfoDailyRecords::lastTimeAVideoForKeysWasSeen() const {
    return p_.GetPerDayServer(p_.Get<Key::LastTimeAVideoForKeysWasSeen>());
}
void PlayerInfoDailyRecords::lastTimeAVideoForKeysWasSeen(bool) {
    p_.Ref<Key::LastTimeAVideoForKeysWasSeen>() = ProfileDays::ServerTodayText();
    p_.SetDirty();
}

bool PlayerInfoDailyRecords::ShouldShowAppDll() const {
    return ProfileDays::IsDueOnServerDate(p_.Get<Key::LastDateShowAppDl>());
}
void PlayerInfoDailyRecords::ShouldShowAppDll(bool) {
    p_.Ref<Key::LastDateShowAppDl>() = ProfileDays::ServerTodayText();
    p_.SetDirty();
}

bool PlayerInfoDailyRecords::HasGetAppDLCoin() const {
    const double today = ProfileDays::YearMonthDay(ProfileClock::NowLocal());
    auto setting = [&](const char* key) {
        const auto text = ProfileServices::OnlineSetting(key);
        const auto v = text ? ProfileClock::ParseDouble(*text) : std::nullopt;
        // A setting that is missing or not a number falls back to today, so with neither present
        // the window is today alone.
        return v.value_or(today);
    };
    // the stored text is read in the form it was written in, not split by position
    const auto stored = ProfileClock::ParseDateTime(p_.Get<Key::LastTimeGetAppDLCoinDate>());
    if (!stored) return false;
    const double day = ProfileDays::YearMonthDay(*stored);
    if (setting("AppDLSTime") <= day && day <= setting("AppDLETime")) {
        CDebugLog::instance().CDLog("true -- HasGetAppDLCoin");
        return true;
    }
    return false;
}
void PlayerInfoDailyRecords::HasGetAppDLCoin(bool v) {
    if (!v) return;
    p_.Ref<Key::LastTimeGetAppDLCoinDate>() = ProfileDays::ServerTodayText();
    p_.SetDirty();
}
