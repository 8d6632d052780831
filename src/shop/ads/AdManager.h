#pragma once
// The ad rules as far as the run's screens use them until the ads subsystem lands: whether a rewarded
// video may be offered for a slot (the platform SDK has one ready), and the interstitial and native
// ad requests, recorded in call order.
#include <optional>
#include <string>
#include <string_view>

#include "debug/StandInTrace.h"
#include "online/platform/Corvala.h"

class AdManager {
  public:
    static inline const std::string& imageAd_02 = Corvala::imageAd_02;  // the pause screen's interstitial
    static inline const std::string& imageAd_03 = Corvala::imageAd_03;  // the game-over interstitial
    static constexpr std::string_view gameoverNativeAd = "gameoverNativeAd";

    static bool ShouldShowVedioAd(std::string_view slotId) {
        return videoAdForTests ? *videoAdForTests : Corvala::HasVideoAd(slotId);
    }
    static void ShowInterstitialadsIfNeed(std::string_view slotId) {
        StandInTrace::Record("AdManager.ShowInterstitialadsIfNeed:" + std::string(slotId));
    }
    static inline std::optional<bool> videoAdForTests;
};
