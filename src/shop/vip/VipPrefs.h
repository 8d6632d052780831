#pragma once
// The forms in which the memberships keep their state in the preference store: flags as the texts
// "True" and "False" (read without regard to case; absent is false), dates as text. Dates are written
// in one form that reads back the same on every device ("2026-12-30 18:05:00"); texts an older build
// wrote in the device's short form ("12/30/2026 6:05:00 PM", "12/30/2026") are still read. A date that
// does not read is the minimum date, which every "a later month" test treats as long past.
#include <optional>
#include <string>
#include <string_view>

#include "framework/text/DateTime.h"

namespace VipPrefs {

bool GetBool(const std::string& key);
void SetBool(const std::string& key, bool value);

std::string DateText(const Tovrik::DateTime& t);
// The date part only: "2026-12-30".
std::string DayText(const Tovrik::DateTime& t);
std::optional<Tovrik::DateTime> ParseDate(std::string_view text);
Tovrik::DateTime GetDate(const std::string& key);
void SetDate(const std::string& key, const Tovrik::DateTime& t);

// Seconds since 1970-01-01 00:00:00 UTC as the device's local time.
Tovrik::DateTime LocalFromUnixSeconds(double seconds);
// A later calendar month: a later year, or the same year and a later month.
bool IsLaterMonth(const Tovrik::DateTime& now, const Tovrik::DateTime& then);

}  // namespace VipPrefs
