#pragma once
// The free-stuff video offers of the shop: watch a video and get coins, hoverboards, a score booster
// or a head start. Each offer is a payload (texts, icon, reward, placement, colours); the shop shows a
// button for each whose placement may show a video now. The shop's menu button carries a video tag
// while a video may show, until the player clicks it: then the tag stays away for the rest of that
// UTC day. Main thread only.
#include <array>
#include <cstdint>
#include <functional>
#include <string>

#include "engine/math/Color.h"
#include "meta/progression/PowerupType.h"
#include "shop/ads/VelmorAdManager.h"
#include "shop/ads/VideoButtons.h"
#include "ui/celebration/CelebrationReward.h"

namespace UI::FreeStuff {

struct VideoButtonPayload {
    std::string iconBackgroundName;  // empty: "icon_background_normal"
    std::string iconName;
    std::function<void()> onVideoWatched;
    std::function<bool()> isAvailable;
    std::function<int32_t()> getRewardAmount;
    std::string title;
    std::string description;                 // one placeholder for the amount
    const std::string* androidAd = nullptr;  // a placement field of the SDK facade
    VideoRequestFrom iosAd = VideoRequestFrom::None;
    CelebrationRewardType rewardType = CelebrationRewardType::_notset;
    PowerupType upgradeType = PowerupType::_notset;
    eng::Color32 firstColor, firstColorDark, firstHighlightColor, secondColor, secondColorDark,
        secondHighlightColor, titleColor, descriptionColor;

    const std::string& placement() const;
};

class RewardForVideoButtonHelper {
  public:
    static constexpr const char* SHOW_SHOP_VIDEO_TAG_TIME_KEY = "showShopVideoTagTime";
    static constexpr const char* DEFAULT_ICON_BACKGROUND = "icon_background_normal";

    // The four offers of the shop, in the order shown.
    static const std::array<VideoButtonPayload, 4>& rewards();
    // Not on the UTC day of the last click, and a video may show for the shop's video item or one offer.
    static bool ShouldShowShopVideoTag();
    static bool ShouldShowShopVideoTag(int64_t nowUnixSeconds);
    static void OnClickShopMenu();
    static void OnClickShopMenu(int64_t nowUnixSeconds);
    static eng::Color32 SkyHighlight();
    static eng::Color32 SunHighlight();
};

// One offer's button: the amount is fixed when it is set up, so the amount paid is the amount shown.
class RewardForVideoButton {
  public:
    void Init(VideoButtonPayload payload);
    void OnClick();
    void GivePrize(const std::string& id);

    int32_t cachedRewardAmount() const { return _cachedRewardAmount; }
    const VideoButtonPayload& payload() const { return _payload; }
    // What the button shows.
    std::string backgroundSprite, iconSprite, titleText, descriptionText;
    bool waiting() const { return hook_.armed(); }

  private:
    void SetupBasic();
    VideoButtonPayload _payload;
    int32_t _cachedRewardAmount = 0;
    VideoFinishHook hook_;
};

}  // namespace UI::FreeStuff

using UI::FreeStuff::RewardForVideoButtonHelper;
