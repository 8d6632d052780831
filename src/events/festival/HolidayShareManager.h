#pragma once
// Stand-in for the holiday shares until its subsystem lands: the calls the housekeeper makes are recorded.
#include <memory>
#include <string>

#include "debug/StandInTrace.h"
#include "engine/core/Event.h"
#include "engine/math/Color.h"
#include "engine/render/Texture2D.h"

class HolidayShareManager {
  public:
    static HolidayShareManager& Instance() {
        static HolidayShareManager m;
        return m;
    }
    void InitDragonBoatData() { StandInTrace::Record("HolidayShareManager.InitDragonBoatData"); }
    // The share offer the server runs: on or off, what a share pays (1 keys, 2 hoverboard, 3 coins,
    // 4 mystery box, 5 super mystery box) and how much, and whether its information was seen.
    bool IsHolidayShareEnabled = false;
    int holidayShareRawardType = 0;
    int holidayShareRawardAmount = 0;
    bool shareInfoShown = false;
    // The id of the share offer whose reward was taken last.
    int holidayShareID = 0;
    // Raised when the offer changes; the menu's share button follows it.
    eng::Event<> refresh;

    // The holiday share card: its picture (or none), caption and colours from the online settings
    // "holiday_share_content", "holiday_share_backColor" and "holiday_share_fontColor" (four numbers
    // 0..255 joined by "#": red, green, blue, alpha; white and blue when absent or malformed).
    std::shared_ptr<const eng::Texture2D> SharePopupPic;
    static std::string holidayShareContent();
    static eng::Color backgroundColor32();
    static eng::Color fontColor32();
};
