#pragma once
// The game's own rewarded-video facade, bound to no ad network: its availability questions answer no
// and its show requests do nothing, so the features that would use it never get a video through it.
// The videos that do play go through the SDK facade and AdManager's rule. What stays fixed, for a
// network bound here later, is the end-of-video contract: OnVideoAdFinished with the finished flag and
// the source id, the flag true only for the exact result text "finished".
#include <cstdint>
#include <string>
#include <string_view>

#include "data/settings/OnlineSettings.h"
#include "engine/core/Event.h"
#include "engine/math/Vec2.h"

enum class VideoRequestFrom : int32_t {
    None = -1,
    Front = 0,
    Shop = 1,
    Box = 2,
    Resurrection = 3,
    Doubles = 4,
    LuckyRoll = 5,
    VideoMystreyBox = 6,
    FreeCharacter = 7,
    TreasureHeroBoxFree = 8,
    MainBag = 9,
    RealPVPVideoMysteryBox = 10,
    FreeHoverboard = 11,
    SkipMission = 12,
    UpgradePowerup = 13,
    FreeScorebooster = 14,
    FreeHeadstart2000 = 15,
    FreeCoin = 16,
    TryPackage = 17,
    LuckyHoliday = 18,
    RedPacket = 19,
};

enum class InsertFrom : int32_t { FrontUI = 0, PauseUI = 1, OverUI = 2 };

class VelmorAdManager {
  public:
    static constexpr std::string_view FINISHED = "finished";

    static VelmorAdManager& instance() {
        static VelmorAdManager m;
        return m;
    }

    // The source of the current request; the run start and a power-up upgrade purchase clear it.
    static inline VideoRequestFrom VideoFrom = VideoRequestFrom::None;
    // (finished, source id)
    eng::Event<bool, int32_t> OnVideoAdFinished;
    eng::Event<const std::string&> OnVideoAdFinishedFrom;

    // Reads the online switch "ShowVideoAd" at start-up; with no ad network bound nothing is set up.
    void VideoADInit() { videoAdSwitch_ = OnlineSettings::instance().ShowVideoAd(); }
    // The switch as VideoADInit last read it; on until it has read it.
    bool VideoAdSwitch() const { return videoAdSwitch_; }
    bool IsVideoAvailable(VideoRequestFrom) const { return false; }
    void ShowVideoAd(VideoRequestFrom) {}
    // The end of a facade video; nothing happens without a handler.
    void FyberWillFinishAd(std::string_view resultJSON, int32_t from) {
        if (OnVideoAdFinished.empty()) return;
        OnVideoAdFinished.invoke(!resultJSON.empty() && resultJSON == FINISHED, from);
    }
    static bool AlreadySeeVideo() {
        return VideoFrom == VideoRequestFrom::Front || VideoFrom == VideoRequestFrom::Shop;
    }
    // Where the screen showing a native ad has its card, in screen pixels; an ad network laying its
    // own view over the game would place it there.
    static inline eng::Vec2 NativeAdsScreenPos = eng::Vec2::zero();
    // The interstitial, native and cross-promotion hooks: inert.
    void InsertADInit() {}
    void PreloadInsertAD() {}
    void InsertADShow(InsertFrom) {}
    void NativeADInit() {}
    void ShowNativeads(std::string_view) {}
    void ClickNativeAds(std::string_view) {}
    void CloseNativeAds(std::string_view) {}
    void SetNativeAdsCanClick(std::string_view, bool) {}
    std::string GetNativeads(std::string_view) const { return {}; }
    void CrossPromoteADInit() {}
    void PreloadCrossPromoteAD() {}
    void ShowCrossPromoteAd() {}
    bool IsCrossPromoteAdReady() const { return false; }

  private:
    bool videoAdSwitch_ = true;
};
