#pragma once
// Small platform helpers of the menus.
#include "engine/core/Routine.h"

class HOtherUtil {
  public:
    // The official account's name goes to the clipboard, a tip says so, and WeChat opens 2 seconds
    // later. A routine its caller starts and owns.
    static eng::Routine GoToFellow();
    // The account's name as WeChat knows it, searched there in whatever language the game shows.
    static constexpr const char* OFFICIAL_ACCOUNT = "轨影疾行";
    // The text id of the tip once the account name is copied.
    static constexpr const char* COPIED_TIP = "WECHAT_ACCOUNT_COPIED_TIP";
};
