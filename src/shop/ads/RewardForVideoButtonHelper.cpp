/*
 * Holds four prizes offered for watching a video, decides when the shop's video tag shows, and
 * runs the button that pays such a prize. A payload handed to Init fixes the amount and fills the
 * button's texts; a click arms the hook and plays the payload's placement, and the hook's answer
 * comes back through GivePrize, which queues the reward. The tag shares one stored value with the
 * shop menu: the time of the last click on it.
 */
#include "shop/ads/RewardForVideoButtonHelper.h"

#include <string>

#include "engine/platform/Prefs.h"
#include "framework/analytics/EventLog.h"
#include "framework/text/ProfileClock.h"
#include "framework/text/StringExtensions.h"
#include "framework/util/EnumNames.h"
#include "online/platform/Corvala.h"
#include "shop/ads/AdManager.h"
#include "shop/ads/VideoAdPrize.h"
#include "ui/celebration/RewardManager.h"
#include "ui/framework/Strings.h"
#include "ui/framework/UIScreenController.h"
#include "ui/framework/widgets/ColorData.h"

namespace UI::FreeStuff {

namespace {
constexpr int64_t kSecondsPerDay = 86400;

// Opaque white stands in for a colour that ColorData does not give.
eng::Color32 palette(eng::Color UI::ColorData::*colour) {
    return UI::ColorData::Get(colour).value_or(eng::Color{1, 1, 1, 1});
}

eng::Color32 withAlpha(eng::Color UI::ColorData::*colour, uint8_t alpha) {
    eng::Color32 c = palette(colour);
    c.a = alpha;
    return c;
}

// The placement is kept by address, not copied, so the string passed here must outlive the payload
// and its copies; a temporary would leave androidAd dangling.
VideoButtonPayload offer(const char* icon, const char* title, const char* description,
                         std::function<int32_t()> amount, const std::string& placement, VideoRequestFrom ios,
                         CelebrationRewardType type, PowerupType upgrade) {
    VideoButtonPayload p;
    p.iconName = icon;
    p.title = title;
    p.description = description;
    p.getRewardAmount = std::move(amount);
    p.androidAd = &placement;
    p.iosAd = ios;
    p.rewardType = type;
    p.upgradeType = upgrade;
    using C = UI::ColorData;
    p.firstColor = palette(&C::peacock);
    p.firstColorDark = palette(&C::royale);
    p.firstHighlightColor = RewardForVideoButtonHelper::SkyHighlight();
    p.secondColor = palette(&C::dutch);
    p.secondColorDark = palette(&C::safran);
    p.secondHighlightColor = RewardForVideoButtonHelper::SunHighlight();
    p.titleColor = palette(&C::sun);
    p.descriptionColor = palette(&C::white);
    return p;
}

int64_t nowSeconds() {
    return ProfileClock::NowUtcMs() / 1000;
}
}  // namespace

// The empty string is static so that the returned reference stays valid for a payload without a
// placement.
const std::string& VideoButtonPayload::placement() const {
    static const std::string none;
    return androidAd ? *androidAd : none;
}

const std::array<VideoButtonPayload, 4>& RewardForVideoButtonHelper::rewards() {
    using T = CelebrationRewardType;
    // Built on the first call and shared from then on, so the colours stay as they were at that
    // moment. The amounts are functions and are asked for later, so the coin amount can still
    // change.
    static const std::array<VideoButtonPayload, 4> table{
        offer(
            "icon_coinPack_3", "COINS_FOR_AD_BUTTON_POPUP_TITLE", "COINS_FOR_AD_BUTTON_DESCRIPTION",
            [] { return CoinsForVideoManager::instance().GetRewardAmount(); }, Corvala::videoAd_16,
            VideoRequestFrom::FreeCoin, T::coins, PowerupType::_notset),
        offer(
            "icon_upgrades_hoverboard", "FREE_STUFF_VIDEO_REWARD_HOVERBOARD_TITLE",
            "FREE_STUFF_VIDEO_REWARD_HOVERBOARD_FORMAT", [] { return 3; }, Corvala::videoAd_11,
            VideoRequestFrom::FreeHoverboard, T::powerup, PowerupType::hoverboard),
        offer(
            "icon_upgrades_scorebooster", "FREE_STUFF_VIDEO_REWARD_SCORE_BOOSTER_TITLE",
            "FREE_STUFF_VIDEO_REWARD_SCORE_BOOSTER_DESCRIPTION", [] { return 1; }, Corvala::videoAd_14,
            VideoRequestFrom::FreeScorebooster, T::powerup, PowerupType::scorebooster),
        offer(
            "icon_upgrades_headstart2000", "FREE_STUFF_VIDEO_REWARD_HEADSTART_TITLE",
            "FREE_STUFF_VIDEO_REWARD_HEADSTART_DESCRIPTION", [] { return 1; }, Corvala::videoAd_15,
            VideoRequestFrom::FreeHeadstart2000, T::powerup, PowerupType::headstart2000)};
    return table;
}

bool RewardForVideoButtonHelper::ShouldShowShopVideoTag() {
    return ShouldShowShopVideoTag(nowSeconds());
}

// A click hides the tag for the rest of its UTC day, whatever videos are ready.
bool RewardForVideoButtonHelper::ShouldShowShopVideoTag(int64_t now) {
    const int64_t clicked = eng::Prefs::getInt(SHOW_SHOP_VIDEO_TAG_TIME_KEY, 0);
    // Whole days are compared, not elapsed time: a click at second 86399 is day 0 and second 86400
    // is day 1, so the tag may return one second later. With no click stored the value 0 counts as
    // day 0.
    if (clicked / kSecondsPerDay == now / kSecondsPerDay) return false;
    // This placement is not in the rewards table, so it is asked for separately.
    if (AdManager::Instance().ShouldShowVedioAd(Corvala::videoAd_01)) return true;
    for (const VideoButtonPayload& p : rewards())
        if (AdManager::Instance().ShouldShowVedioAd(p.placement())) return true;
    return false;
}

void RewardForVideoButtonHelper::OnClickShopMenu() {
    OnClickShopMenu(nowSeconds());
}

void RewardForVideoButtonHelper::OnClickShopMenu(int64_t now) {
    eng::Prefs::setInt(SHOW_SHOP_VIDEO_TAG_TIME_KEY, static_cast<int32_t>(now));
    eng::Prefs::save();
}

eng::Color32 RewardForVideoButtonHelper::SkyHighlight() {
    // 153 of 255 is 60% opacity.
    return withAlpha(&UI::ColorData::sky, 153);
}

eng::Color32 RewardForVideoButtonHelper::SunHighlight() {
    // 102 of 255 is 40% opacity.
    return withAlpha(&UI::ColorData::sun, 102);
}

void RewardForVideoButton::Init(VideoButtonPayload payload) {
    _payload = std::move(payload);
    // Must precede SetupBasic, which writes the amount into the description. A payload without an
    // amount function gives 0.
    _cachedRewardAmount = _payload.getRewardAmount ? _payload.getRewardAmount() : 0;
    SetupBasic();
}

void RewardForVideoButton::SetupBasic() {
    backgroundSprite = _payload.iconBackgroundName.empty()
                           ? RewardForVideoButtonHelper::DEFAULT_ICON_BACKGROUND
                           : _payload.iconBackgroundName;
    iconSprite = _payload.iconName;
    titleText = Strings::Get(_payload.title);
    descriptionText = Tovrik::Common::Extensions::StringExtensions::Populate(
        Strings::Get(_payload.description), {std::to_string(_cachedRewardAmount)});
}

void RewardForVideoButton::OnClick() {
    // A powerup is logged under its own name, since the reward type alone would not tell a
    // hoverboard from a headstart.
    const std::string_view key = _payload.rewardType == CelebrationRewardType::powerup
                                     ? NameOf(_payload.upgradeType)
                                     : NameOf(_payload.rewardType);
    EventLog::LogStr(EventLogType::ShopVideo, std::string(key), "");
    // Armed before Play so that the handler is in place when the video answers.
    hook_.Arm([this](const std::string& id) { GivePrize(id); });
    hook_.Play(_payload.placement());
}

void RewardForVideoButton::GivePrize(const std::string& id) {
    // Read before Drop, so the answer reflects the hook as it was when the video ended.
    const bool own = hook_.startedLast();
    hook_.Drop();
    // The hook is already dropped, so a refused answer also needs a new click. The empty check
    // matters for a payload without a placement, whose empty name would otherwise match an empty
    // id.
    if (id.empty() || id != _payload.placement() || !own) return;
    CelebrationReward reward;
    reward.origin = CelebrationRewardOrigin::UnlockItem;
    reward.rewardType = _payload.rewardType;
    reward.powerupType = _payload.upgradeType;
    // The amount cached by Init, so the player gets what the description promised even if the
    // payload's function would now return another.
    reward.amount = _cachedRewardAmount;
    RewardManager::AddRewardToUnlock(reward, true);
    UIScreenController::QueueMysteryBox();
}

}  // namespace UI::FreeStuff
