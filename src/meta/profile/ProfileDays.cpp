/*
 * Works out calendar days from the online setting, with the device clock standing in for it in
 * ServerTodayText but not in ServerTime, so without a server date IsDueOnServerDate still compares
 * days while IsShareRewardDue says no.
 */
#include "meta/profile/ProfileDays.h"

#include "framework/text/ProfileClock.h"
#include "meta/profile/ProfileServices.h"

std::string ProfileDays::ServerTodayText() {
    const auto server = ProfileServices::OnlineSetting("share_systime");
    if (server && ProfileClock::ParseDateTime(*server)) return *server;
    return ProfileClock::TodayText();
}

Tovrik::DateTime ProfileDays::ServerTime() {
    const auto server = ProfileServices::OnlineSetting("share_systime");
    if (!server) return Tovrik::DateTime::MinValue();
    return ProfileClock::ParseDateTime(*server).value_or(Tovrik::DateTime::MinValue());
}

std::int64_t ProfileDays::UtcDayNumber() {
    const auto ms = ProfileClock::NowUtcMs();
    // Rounds down rather than towards zero, so moments before 1970 keep their own day: -1 ms gives
    // second -1 and then day -1, where plain division would give 0 for both.
    const auto seconds = ms >= 0 ? ms / 1000 : -((-ms + 999) / 1000);
    return seconds >= 0 ? seconds / 86400 : -((-seconds + 86399) / 86400);
}

std::optional<int> ProfileDays::DaysBetween(Tovrik::DateTime dt1, Tovrik::DateTime dt2) {
    if (dt2.Year() > dt1.Year()) return std::nullopt;
    if (dt2.Year() == dt1.Year()) return dt1.DayOfYear() - dt2.DayOfYear();
    const int y = dt2.Year();
    const bool leap = (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
    // For dt2 2023-12-31 and dt1 2024-01-01 this is 365 + 1 - 365 = 1.
    return (leap ? 366 : 365) + dt1.DayOfYear() - dt2.DayOfYear();
}

bool ProfileDays::IsDueOnServerDate(const std::string& stored) {
    const auto today = ProfileClock::ParseDateTime(ServerTodayText());
    const auto day = ProfileClock::ParseDateTime(stored);
    if (!day) return true;
    return today && today->Date() > day->Date();
}

bool ProfileDays::IsShareRewardDue(const std::string& stored) {
    const auto share = ProfileClock::ParseDateTime(stored);
    if (!share) return false;
    const auto diff = DaysBetween(ServerTime(), *share);
    return diff && *diff > 0;
}
