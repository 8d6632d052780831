#pragma once
// Day counting between dates and a time-of-day window test.
#include <optional>

#include "framework/text/DateTime.h"

class DateTimeFunc {
  public:
    static int HowManyDaysInYear(Tovrik::DateTime dt);
    // Calendar days from dt2's date to dt1's date; no value when dt2's year is later than dt1's.
    // Every whole year between the two is counted, however many there are.
    static std::optional<int> SubDateAndGetDaysAsResult(Tovrik::DateTime dt1, Tovrik::DateTime dt2);
    // now within [today + start, today + end], both ends included; today is the local date at 00:00.
    static bool IsInRange(Tovrik::DateTime now, Tovrik::TimeSpan start, Tovrik::TimeSpan end);
};
