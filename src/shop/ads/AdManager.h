#pragma once
// The ad decisions: whether an interstitial, a native ad or a rewarded video may be offered, and the
// interstitial and native requests forwarded to the platform SDK facade. Every rewarded-video offer of
// the game asks ShouldShowVedioAd with its placement before it shows its button or plays a video; the
// SDK is asked last, so a no from the tutorial or the switches costs no call to the platform.
//
// Decisions are taken afresh on every call from the tutorial state, the online settings and the SDK
// flag; nothing is cached. Main thread only.
#include <array>
#include <string>
#include <string_view>

class AdManager {
  public:
    AdManager() = delete;

    // Native placements: the game-over screen (and its leaderboard panels) and the PVP selection screen.
    static inline const std::array<std::string, 2> nativeId{"2017090611070741656171",
                                                            "2018121710092892950133"};
    static const std::string& gameoverNativeAd() { return nativeId[0]; }
    static const std::string& pvpNativeAd() { return nativeId[1]; }
    // Interstitial placements of the SDK facade.
    static const std::string& imageAd_01();
    static const std::string& imageAd_02();
    static const std::string& imageAd_03();

    // Interstitials: shown when ads are not suppressed and the rule allows.
    static void ShowInterstitialadsIfNeed(std::string_view adId);
    // The tutorial is done and the online switch "AdSwitchOn" is on (on every channel alike).
    static bool ShouldShowInterstitialads();
    static void ShowShowInterstitialads(std::string_view adId);

    // Native ads: the SDK's content text when "AdSwitchOn" is on and ads are not suppressed; else empty.
    static std::string GetNativeads(std::string_view adId);
    static void ShowNativeAds(std::string_view adId);
    static void ClickNativeAds(std::string_view adId);
    static void CloseNativeAds(std::string_view adId);
    static void resetNativeAds(std::string_view adId) { CloseNativeAds(adId); }

    // The video rule: tutorial completed, then the placement's switch, then the SDK has a video ready.
    static bool ShouldShowVedioAd(std::string_view adId);
    // The switch step alone (no tutorial, no SDK): which online switch and SIM card the placement needs.
    static bool VideoPlacementSwitchOn(std::string_view adId);
};
