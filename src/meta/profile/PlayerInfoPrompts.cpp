/*
 * Decides after each finished run which guideline popup is due next, and keeps the once-a-day
 * flags and the daily mystery-box counters. RunCompleted walks a fixed chain of hoverboard,
 * Facebook, first mission and collect popups, and stops at the first one that is still open. It
 * only raises "should show" flags; the chain moves on when a "has shown" flag is set, either
 * elsewhere or here when a step no longer applies. Changes mark the profile dirty, and only
 * FrontScreenRed asks for a save at once.
 */
#include "meta/profile/PlayerInfoPrompts.h"

#include "meta/profile/PlayerInfo.h"
#include "meta/profile/PlayerInfoPowerups.h"
#include "meta/profile/ProfileServices.h"
#include "meta/progression/Achievements.h"
#include "online/social/SocialManager.h"

using Key = ProfileKey;

void PlayerInfoPrompts::RunCompleted() {
    p_.SetDirty();
    const int g = ++p_.Ref<Key::NumberOfRunsSinceLastGuideline>();
    const int n = ++p_.Ref<Key::NumberOfRuns>();
    // Stands before the five-run check so that it takes effect right at the fourth run.
    if (n >= 4 && !p_.Get<Key::IsSaveMePopupEnabled>()) p_.Ref<Key::IsSaveMePopupEnabled>() = true;
    // The chain is looked at on every fifth run. The counter restarts even if no popup comes of
    // it, so the next look is again five runs away.
    if (g < 5) return;
    p_.Ref<Key::NumberOfRunsSinceLastGuideline>() = 0;

    if (!p_.Get<Key::HasShownHoverboardPopup>()) {
        // Still waiting to be shown: the later steps are held back until it has been.
        if (p_.Get<Key::ShouldShowHoverboardPopup>()) return;
        const int used = Achievements::GetNumberOfRovuriredizUsed();
        // Holds if no board was used, or if used and remaining boards add up to 3: 1 used with 2
        // left matches, 1 used with 5 left does not.
        if (used == 0 || p_.Powerups().GetUpgradeAmount(PowerupType::hoverboard) == 3 - used) {
            p_.Ref<Key::ShouldShowHoverboardPopup>() = true;
            // Withdraws the other pending prompts so that the hoverboard popup stands alone.
            p_.Ref<Key::ShouldShowFacebookPopup>() = false;
            shouldShowCollectPopup(false);
            p_.Ref<Key::ShouldShowMission1Popup>() = false;
            p_.Ref<Key::ShouldShowMission2Popup>() = false;
            return;
        }
        // The step no longer applies: it is marked as shown without a popup, and the same pass
        // goes on to the next step.
        p_.Ref<Key::HasShownHoverboardPopup>() = true;
        p_.Ref<Key::ShouldShowHoverboardPopup>() = false;
    }
    using Social = SocialManager;
    // Logging in or having had the bonus skips this step without marking it as shown, so it is
    // tested again on later passes.
    if (!p_.Get<Key::HasShownFacebookPopup>() && !Social::facebookIsLoggedIn() &&
        !p_.Get<Key::PayBonusFacebook>()) {
        p_.Ref<Key::ShouldShowFacebookPopup>() = true;
        return;
    }
    if (!p_.Get<Key::HasShownMission1Popup>()) {
        // Mission set 3 gives a multiplier of 4 and still prompts; set 4 gives 5 and closes the
        // step.
        if (p_.Powerups().rawMultiplier() <= 4) {
            p_.Ref<Key::ShouldShowMission1Popup>() = true;
            return;
        }
        p_.Ref<Key::HasShownMission1Popup>() = true;
        p_.Ref<Key::ShouldShowMission1Popup>() = false;
    }
    if (p_.Get<Key::HasShownCollectPopup>()) return;
    if (!p_.Get<Key::HasCollectedFromFriends>()) {
        // Without a login there is no prompt yet, and the step stays open for the next pass.
        if (Social::facebookIsLoggedIn() || Social::gamecenterIsLoggedIn()) shouldShowCollectPopup(true);
        return;
    }
    // Friends' gifts were already collected, so the last step closes and any pending prompt is
    // withdrawn.
    hasShownCollectPopup(true);
    shouldShowCollectPopup(false);
    p_.Ref<Key::DummyFriendShouldShow>() = false;
}

void PlayerInfoPrompts::BreadCrumbShownOnFrontPage() {
    ++p_.Ref<Key::BreadCrumbsShownOnFrontPage>();
    p_.SetDirty();
}

int PlayerInfoPrompts::numberOfBreadCrumbsShownOnFrontPage() const {
    return p_.Get<Key::BreadCrumbsShownOnFrontPage>();
}

void PlayerInfoPrompts::hasShownCollectPopup(bool v) {
    PlayerInfo::Log(std::string("Has Shown Collect popup: ") + (v ? "True" : "False"));
    p_.Set<Key::HasShownCollectPopup>(v);
}

void PlayerInfoPrompts::shouldShowCollectPopup(bool v) {
    PlayerInfo::Log(std::string("Should Show Collect popup: ") + (v ? "True" : "False"));
    p_.Set<Key::ShouldShowCollectPopup>(v);
}

bool PlayerInfoPrompts::FrontScreenRed() const {
    return p_.Get<Key::FrontScreenPvpRed>();
}
void PlayerInfoPrompts::FrontScreenRed(bool v) {
    p_.SetSaving(p_.Ref<Key::FrontScreenPvpRed>(), v, true);
}

bool PlayerInfoPrompts::Day(ProfileKey k) const {
    // The key must name a slot that holds text; std::get throws for a slot of another type.
    return p_.GetPerDay(std::get<std::string>(p_.SlotOf(k)));
}
void PlayerInfoPrompts::Day(ProfileKey k, bool v) {
    p_.SetPerDay(std::get<std::string>(p_.SlotOf(k)), v);
}

// clang-format off
bool PlayerInfoPrompts::HasReadBasicDataToday() const { return Day(Key::LastTimeReadBasicDataDate); }
void PlayerInfoPrompts::HasReadBasicDataToday(bool v) { Day(Key::LastTimeReadBasicDataDate, v); }
bool PlayerInfoPrompts::HasUploadedGameDataToday() const { return Day(Key::LastTimeUploadGameDataDate); }
void PlayerInfoPrompts::HasUploadedGameDataToday(bool v) { Day(Key::LastTimeUploadGameDataDate, v); }
bool PlayerInfoPrompts::HasShownTenTimesScorePopupToday() const { return Day(Key::LastShownTenTimesScorePopupDate); }
void PlayerInfoPrompts::HasShownTenTimesScorePopupToday(bool v) { Day(Key::LastShownTenTimesScorePopupDate, v); }
bool PlayerInfoPrompts::HasShownEffectsPopupToday() const { return Day(Key::LastShownEffectsPopupDate); }
void PlayerInfoPrompts::HasShownEffectsPopupToday(bool v) { Day(Key::LastShownEffectsPopupDate, v); }
bool PlayerInfoPrompts::HasShowSettingInfos() const { return Day(Key::LastShowSettingInfos); }
void PlayerInfoPrompts::HasShowSettingInfos(bool v) { Day(Key::LastShowSettingInfos, v); }
bool PlayerInfoPrompts::HasSendPlayerInfoToday() const { return Day(Key::LastSendPlayerInfoDate); }
void PlayerInfoPrompts::HasSendPlayerInfoToday(bool v) { Day(Key::LastSendPlayerInfoDate, v); }
// clang-format on

bool PlayerInfoPrompts::IsFirstShowWeixinShare() const {
    return ProfileServices::OnlineSetting("share_systime").value_or("") !=
           p_.Get<Key::IsFirstShowWeixinShare>();
}

void PlayerInfoPrompts::IsFirstShowWeixinShare(bool v) {
    // Writing true does nothing: the state returns by itself once the server's date text changes.
    if (v) return;
    p_.Ref<Key::IsFirstShowWeixinShare>() = ProfileServices::OnlineSetting("share_systime").value_or("");
    p_.SetDirty();
}

// With the 10th stored, a call on the 9th or 10th changes nothing and one on the 11th zeroes the
// counters. A device clock set back therefore does not refill them.
void PlayerInfoPrompts::RefleshData() {
    const auto todayText = ProfileClock::TodayText();
    const auto today = ProfileClock::ParseDateTime(todayText);
    const auto stored = ProfileClock::ParseDateTime(p_.Get<Key::MysteryBoxDay>());
    // a stored text that is not a date counts as never
    if (!today || (stored && *today <= *stored)) return;
    PlayerInfo::LogError("RefleshData");
    p_.Ref<Key::MysteryBoxLimitedNum>() = 0;
    p_.Ref<Key::SuperMysteryBoxLimitedNum>() = 0;
    // Stored together with the zeroed counters, so further calls on the same day return early.
    p_.Ref<Key::MysteryBoxDay>() = todayText;
    p_.SetDirty();
}
