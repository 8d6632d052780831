#pragma once
// The holiday calendar and the daily tasks opened by name (`velmor --open HolidayMissionScreen`,
// `velmor --open DailyChallengePopup`) show a sample: a seven-day calendar on its second day taken in as
// the server's reply would bring it, with one mission under way, one to claim and one claimed; and a
// day's six daily tasks with one done. With servers to play against (`--online local`) the calendar is
// asked of them instead.
#include <string>

namespace holidaypreview {
// Seeds the calendar or the daily tasks for the name (nothing for other names).
void Prepare(const std::string& name);
// Turns the daily challenge popup to its tasks' tab once it shows.
void Finish(const std::string& name);
}  // namespace holidaypreview
