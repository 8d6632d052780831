#pragma once
// Stand-ins for the race in-game screen and the racers' name tags until the real-time networking
// lands: the countdown, chat panel and photo-bar calls are recorded.
#include <string>

#include "debug/StandInTrace.h"

namespace RealPVPChatConfig {
enum class ChatInGamePlace { Invalid = 0, Ready = 1, GameEnd = 2 };
}

class IngameScreen_RealPVP {
  public:
    static void HideCountdown(float delay) {
        if (!StandInTrace::enabled()) return;
        StandInTrace::Record("IngameScreen_RealPVP.HideCountdown:" + std::to_string(delay));
    }
    // 0 to 2 the count sprites, 3 the start sprite.
    static void UpdateCountdownSprite(float second) {
        lastCountdownSprite = second;
        if (!StandInTrace::enabled()) return;
        StandInTrace::Record("IngameScreen_RealPVP.UpdateCountdownSprite:" + std::to_string(second));
    }
    static void EnableChatPanel(bool value, RealPVPChatConfig::ChatInGamePlace place, bool isCloseAfterSend) {
        if (!StandInTrace::enabled()) return;
        StandInTrace::Record(std::string("IngameScreen_RealPVP.EnableChatPanel:") +
                             (value ? "true" : "false") + ":" + std::to_string(static_cast<int>(place)) +
                             ":" + (isCloseAfterSend ? "true" : "false"));
    }
    static inline float lastCountdownSprite = -1.0f;
};

class PVPHeadInformation {
  public:
    static void ShowPhotoBar(bool show) {
        StandInTrace::Record(show ? "PVPHeadInformation.ShowPhotoBar:true"
                                  : "PVPHeadInformation.ShowPhotoBar:false");
    }
    static void Hide() { StandInTrace::Record("PVPHeadInformation.Hide"); }
};
