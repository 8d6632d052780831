/*
 * Counts days through the calendar functions of DateTime, and tests a time window against the
 * device's current local date.
 */
#include "framework/text/DateTimeFunc.h"

#include "framework/text/CDateTime.h"

using Tovrik::DateTime;
using Tovrik::TimeSpan;

int DateTimeFunc::HowManyDaysInYear(DateTime dt) {
    int days = 0;
    for (int m = 1; m <= 12; ++m) days += DateTime::DaysInMonth(dt.Year(), m);
    return days;
}

std::optional<int> DateTimeFunc::SubDateAndGetDaysAsResult(DateTime dt1, DateTime dt2) {
    const int y1 = dt1.Year();
    const int y2 = dt2.Year();
    if (y2 > y1) return std::nullopt;
    int days = dt1.DayOfYear() - dt2.DayOfYear();
    // Adds the years that day-of-year numbers leave out: from 2023-12-31 to 2024-03-01 is 61 - 365
    // + 365 = 61.
    for (int y = y2; y < y1; ++y) days += DateTime::IsLeapYear(y) ? 366 : 365;
    return days;
}

bool DateTimeFunc::IsInRange(DateTime now, TimeSpan start, TimeSpan end) {
    const DateTime today = Tovrik::CDateTime::Now().Date();
    return today + start <= now && now <= today + end;
}
