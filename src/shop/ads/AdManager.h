#pragma once
// The ad decisions: whether an interstitial, a native ad or a rewarded video may be offered, and the
// interstitial and native requests forwarded to the platform SDK facade. Every rewarded-video offer of
// the game asks ShouldShowVedioAd with its placement before it shows its button or plays a video; the
// SDK is asked last, so a no from the tutorial or the switches costs no call to the platform.
//
// A plain object with one instance, made on first use of Instance() and owned by the class's single
// slot until ResetForTests() drops it; it holds only the native placements. Decisions are taken afresh
// on every call from the tutorial state, the online settings and the SDK flag; nothing is cached.
// Main thread only.
#include <array>
#include <string>
#include <string_view>

class AdManager {
  public:
    static AdManager& Instance();
    // Tests: forgets the instance; the next Instance() makes a fresh one.
    static void ResetForTests();

    // One instance, reached through Instance().
    AdManager() = default;
    AdManager(const AdManager&) = delete;
    AdManager& operator=(const AdManager&) = delete;

    // Native placements: the game-over screen (and its leaderboard panels) and the PVP selection screen.
    const std::array<std::string, 2> nativeId{"2017090611070741656171", "2018121710092892950133"};
    const std::string& gameoverNativeAd() const { return nativeId[0]; }
    const std::string& pvpNativeAd() const { return nativeId[1]; }

    // Interstitials (placements of the SDK facade, Corvala::imageAd_01 to 03): shown when ads are not
    // suppressed and the rule allows.
    void ShowInterstitialadsIfNeed(std::string_view adId) const;
    // The tutorial is done and the online switch "AdSwitchOn" is on (on every channel alike).
    bool ShouldShowInterstitialads() const;
    void ShowShowInterstitialads(std::string_view adId) const;

    // Native ads: the SDK's content text when "AdSwitchOn" is on and ads are not suppressed; else empty.
    std::string GetNativeads(std::string_view adId) const;
    void ShowNativeAds(std::string_view adId) const;
    void ClickNativeAds(std::string_view adId) const;
    void CloseNativeAds(std::string_view adId) const;
    void resetNativeAds(std::string_view adId) const { CloseNativeAds(adId); }

    // The video rule: tutorial completed, then the placement's switch, then the SDK has a video ready.
    bool ShouldShowVedioAd(std::string_view adId) const;
    // The switch step alone (no tutorial, no SDK): which online switch and SIM card the placement needs.
    bool VideoPlacementSwitchOn(std::string_view adId) const;
};
