#pragma once
// The notions of "today" the feature records use beside the device's calendar day: the server's date
// (online setting "share_systime"), the UTC day number, and the calendar-day difference of two dates.
#include <cstdint>
#include <optional>
#include <string>

#include "framework/text/DateTime.h"

class ProfileDays {
  public:
    // The server's date text, or the device's short date when the setting is absent or not a date.
    static std::string ServerTodayText();
    // The server's date, or the minimum date when the setting is absent or not a date.
    static Tovrik::DateTime ServerTime();
    // Whole days since 1970-01-01 UTC; turns at midnight UTC.
    static std::int64_t UtcDayNumber();
    // Calendar days from dt2 to dt1: the day-of-year difference within one year; when dt2's year is
    // earlier, dt2's year length is added once; nothing when dt2's year is later.
    static std::optional<int> DaysBetween(Tovrik::DateTime dt1, Tovrik::DateTime dt2);
    // True when the server's today is later than the stored day (a text that is not a date counts as
    // never, so the thing is due).
    static bool IsDueOnServerDate(const std::string& stored);
    // The share-reward test: the server date lies at least one calendar day after the stored share date;
    // false without a server date or for a text that is not a date.
    static bool IsShareRewardDue(const std::string& stored);
    // yyyyMMdd as a number.
    static int YearMonthDay(Tovrik::DateTime t) { return t.Year() * 10000 + t.Month() * 100 + t.Day(); }
};
