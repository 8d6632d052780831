#pragma once
// The festival activities' screens opened by name show a sample activity as the server would list it:
// "LuckyHolidayPopup" and "ActivityScreen.Lucky" (the draw's page) with 23 items and two awards won,
// "ScoreChallangePopup" with two grades claimed and the third reached, "ScoreActivityPopup" and
// "ChargeActivityPopup" with a five-goal ladder part way up, and "HolidaySharePopup" and
// "HolidaySharePopup2" on a running share campaign paying 500 coins (and the activity centre on its
// holiday-share tab, "FrontUIActCenterPopup.HolidayShare"), "DragonBoatActivityPopup" with 45 rice
// dumplings, and "DragonBoatSharePopup" and "DragonBoatSharePopup2" with the campaign's texts.
#include <string>

namespace festivalactivitypreview {
// True for the names above; fills the sample before the screen opens.
bool Prepare(const std::string& name);
}  // namespace festivalactivitypreview
