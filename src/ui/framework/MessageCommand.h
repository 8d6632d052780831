#pragma once
// Event names of the string-keyed event hub (EventDispatcher::GameWorld) that the screens share.

struct MessageCommand {
    // Dispatched when a popup hides.
    static constexpr const char* CLOSE_POPUP = "CLOSE_POPUP";
    // Shows the refresh button of the daily missions.
    static constexpr const char* OPEN_DAILY_MISSION_REFRESH_BUTTON = "OPEN_DAILY_MISSION_REFRESH_BUTTON";
};
