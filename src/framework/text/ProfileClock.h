#pragma once
// Time and culture as the profile sees them: the current UTC and local moments, and the short-date and
// general date-and-time texts of the current culture. A seam over the platform clock and culture so that
// tests drive "today" and the time zone by hand.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "framework/text/DateTime.h"

class ProfileClock {
  public:
    static Tovrik::DateTime NowUtc();
    static Tovrik::DateTime NowLocal();
    static std::int64_t NowUtcMs();
    // Offset of local time from UTC in minutes (east positive).
    static int UtcOffsetMinutes();

    // Tests drive both through eng::WallClock::setNowUtcMs and eng::Culture::setTimeZoneOffsetMinutes.

    // Date texts of the profile. One fixed pair of patterns writes and reads every date text, whatever
    // the device language, so a change of language cannot make stored days unreadable: short date
    // "MM/dd/yyyy", general "MM/dd/yyyy HH:mm:ss"; the minimum date reads back as the minimum date.
    static std::string ShortDate(Tovrik::DateTime t);
    static std::string GeneralDateTime(Tovrik::DateTime t);
    // The general form added to the end of `out`.
    static void AppendGeneralDateTime(std::string& out, Tovrik::DateTime t);
    // Either form, blanks around allowed; one- or two-digit month, day and time parts.
    static std::optional<Tovrik::DateTime> ParseDateTime(std::string_view text);
    static std::string TodayText() { return ShortDate(NowLocal()); }

    // Current-culture number texts.
    static std::string FormatDouble(double v);
    static void AppendDouble(std::string& out, double v);
    static std::optional<double> ParseDouble(std::string_view text);
};
