#pragma once
// Stand-in for the screen controller's message label until the screen framework lands: each message is
// recorded as "UIMessageHelper.ShowMessage:<text>".
#include <string>

#include "debug/StandInTrace.h"
#include "meta/progression/PowerupType.h"
#include "ui/framework/Strings.h"

class UIMessageHelper {
  public:
    static void ShowMessage(const std::string& text, bool bigText = true, float hideTime = 2.0f,
                            bool useRealTime = false) {
        (void)bigText;
        (void)hideTime;
        (void)useRealTime;
        StandInTrace::Record("UIMessageHelper.ShowMessage:" + text);
    }
    // The localised name of a power-up's upgrade entry (its text id is the type's name).
    static std::string PowerupName(PowerupType type) { return Strings::Get(std::string(NameOf(type))); }
};
