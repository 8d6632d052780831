#pragma once
// The holiday calendar and the daily tasks opened by name (`velmor --open HolidayMissionScreen`,
// `velmor --open DailyChallengePopup`) show a sample: a seven-day calendar on its second day taken in as
// the server's reply would bring it, with one mission under way, one to claim and one claimed; and a
// day's six daily tasks with one done. With servers to play against (`--online local`) the calendar is
// asked of them instead.
//
// The red packets: "RedPacketPopup" opens on a sample day (two free and three paid packets, one free one
// opened); "RedEnvelopesPage" shows the red-envelope page on a sample cash coupon over the front screen,
// "RedEnvelopesPage.Coupon" the same page opened on its coupon.
#include <string>

namespace holidaypreview {
// Seeds the calendar or the daily tasks for the name (nothing for other names).
void Prepare(const std::string& name);
// Turns the daily challenge popup to its tasks' tab once it shows.
void Finish(const std::string& name);
// "FrontUIActCenterPopup.HolidayShare": the activity centre with a holiday-share tab, turned to it.
bool IsCentreShare(const std::string& name);
// Whether the name is the red-envelope page's; OpenEnvelope shows it over the front screen.
bool IsEnvelope(const std::string& name);
bool OpenEnvelope(const std::string& name, std::string& error);
}  // namespace holidaypreview
