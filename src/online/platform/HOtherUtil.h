#pragma once
// Small platform helpers of the menus.
#include "engine/core/Routine.h"

class HOtherUtil {
  public:
    // The official account's name goes to the clipboard, a tip says so, and WeChat opens 2 seconds
    // later. A routine its caller starts and owns.
    static eng::Routine GoToFellow();
    static constexpr const char* OFFICIAL_ACCOUNT = "轨影疾行";
    static constexpr const char* COPIED_TIP = "已复制，快去关注";
};
