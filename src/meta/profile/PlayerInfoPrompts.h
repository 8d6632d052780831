/*
 * Exposes the prompt flags of a profile as getter and setter pairs, nearly all of them stored in
 * PlayerInfo slots. The guideline popups use two flags each: "should show" means pending, "has
 * shown" means the step is finished. RunCompleted reads and writes both, so code that shows a
 * popup has to record it through the setters or the chain will stay at that step. Most setters
 * leave the writing of the file to a later save.
 */
#pragma once
// One-time prompts, the guideline popup chain advanced after every finished run, the per-day flags of
// the front screen and the daily refresh of the mystery-box counters.
#include <string>

#include "framework/text/DateTime.h"
#include "meta/profile/PlayerInfo.h"
#include "meta/profile/ProfileKeys.h"

// Works on the slots of the profile it refers to and adds two values of its own, which live only
// as long as this object.
class PlayerInfoPrompts {
    using Key = ProfileKey;

  public:
    // Keeps a reference, so the profile must outlive this object.
    explicit PlayerInfoPrompts(PlayerInfo& p) : p_(p) {}

    // ---- one-time prompts ----
    bool firstTimePlayGame() const { return p_.Get<Key::firstTimePlayGame>(); }
    // The setters built on Set mark the profile dirty only when the value differs, so repeating a
    // value costs no extra save.
    void firstTimePlayGame(bool v) { p_.Set<Key::firstTimePlayGame>(v); }
    bool IsTutorialCompleted() const { return p_.Get<Key::TutorialCompleted>(); }
    void IsTutorialCompleted(bool v) { p_.Set<Key::TutorialCompleted>(v); }
    bool hasShownKeysPopup() const { return p_.Get<Key::HasShownKeysPopup>(); }
    void hasShownKeysPopup(bool v) { p_.Set<Key::HasShownKeysPopup>(v); }
    bool hasShownOpPopup() const { return p_.Get<Key::hasShownOpPopup>(); }
    void hasShownOpPopup(bool v) { p_.Set<Key::hasShownOpPopup>(v); }
    bool isFreshInstall() const { return p_.Get<Key::IsFreshInstall>(); }
    void isFreshInstall(bool v) { p_.Set<Key::IsFreshInstall>(v); }
    bool HasShownWechatPopup() const { return p_.Get<Key::HasShownWechatPopup>(); }
    void HasShownWechatPopup(bool v) { p_.SetAlways(p_.Ref<Key::HasShownWechatPopup>(), v); }
    bool HasShownMyAccountPopup() const { return p_.Get<Key::HasShownMyAccountPopup>(); }
    void HasShownMyAccountPopup(bool v) { p_.SetAlways(p_.Ref<Key::HasShownMyAccountPopup>(), v); }
    bool HasShowAlertBindPhone() const { return p_.Get<Key::HasShowAlertBindPhone>(); }
    void HasShowAlertBindPhone(bool v) { p_.SetAlways(p_.Ref<Key::HasShowAlertBindPhone>(), v); }
    bool isPressSettingInfo() const { return p_.Get<Key::IsPressSettingInfo>(); }
    void isPressSettingInfo(bool v) { p_.Set<Key::IsPressSettingInfo>(v); }
    const std::string& LastShowGameOverPopup() const { return p_.Get<Key::LastShowGameOverPopup>(); }
    void LastShowGameOverPopup(const std::string& v) { p_.Set<Key::LastShowGameOverPopup>(v); }
    bool neverAskForRating() const { return p_.Get<Key::NeverAskForRating>(); }
    void neverAskForRating(bool v) { p_.Set<Key::NeverAskForRating>(v); }
    const std::string& lastVersionRated() const { return p_.Get<Key::LastVersionRated>(); }
    void lastVersionRated(const std::string& v) { p_.Set<Key::LastVersionRated>(v); }
    // Saved under the key "NumberOfTotalRuns".
    int ratingAskCounter() const { return p_.Get<Key::NumberOfTotalRuns>(); }
    // Independent of numberOfRuns below: RunCompleted does not touch this counter, so whoever asks
    // for a rating has to advance it.
    void ratingAskCounter(int v) { p_.Set<Key::NumberOfTotalRuns>(v); }
    // Memory only: not saved.
    bool IsShowUpdateApp() const { return isShowUpdateApp_; }
    // Hands over only the field and not the profile, so showing the update notice does not by
    // itself cause a save.
    void IsShowUpdateApp(bool v) { PlayerInfo::SetQuiet(isShowUpdateApp_, v); }
    Tovrik::DateTime lastTimeAppWasUpdatedOrInstalled() const { return lastTimeAppWasUpdatedOrInstalled_; }
    // Kept in a member of this object rather than in a slot reached by key, yet it goes through
    // the profile's setter.
    void lastTimeAppWasUpdatedOrInstalled(Tovrik::DateTime v) {
        p_.SetAlways(lastTimeAppWasUpdatedOrInstalled_, v);
    }

    // ---- guideline chain ----
    int numberOfRuns() const { return p_.Get<Key::NumberOfRuns>(); }
    // Changes the total only. The separate count towards the next guideline popup goes on as it
    // was, and the save-me threshold of 4 is tested at the next RunCompleted.
    void numberOfRuns(int v) { p_.Set<Key::NumberOfRuns>(v); }
    bool isSaveMePopupEnabled() const { return p_.Get<Key::IsSaveMePopupEnabled>(); }
    // Setting false does not last once 4 runs are reached: the next RunCompleted turns it on
    // again.
    void isSaveMePopupEnabled(bool v) { p_.Set<Key::IsSaveMePopupEnabled>(v); }
    bool hasShownHoverboardPopup() const { return p_.Get<Key::HasShownHoverboardPopup>(); }
    // Ends the hoverboard step for good but does not withdraw a pending prompt; clear
    // shouldShowHoverboardPopup as well.
    void hasShownHoverboardPopup(bool v) { p_.Set<Key::HasShownHoverboardPopup>(v); }
    bool hasShownHoverboardCustmoizationPopup() const {
        return p_.Get<Key::HasShownHoverboardCustmoizationPopup>();
    }
    // Stands outside the guideline chain, as RunCompleted neither reads nor writes it.
    void hasShownHoverboardCustmoizationPopup(bool v) {
        p_.Set<Key::HasShownHoverboardCustmoizationPopup>(v);
    }
    bool shouldShowHoverboardPopup() const { return p_.Get<Key::ShouldShowHoverboardPopup>(); }
    // Clearing this without setting hasShownHoverboardPopup lets RunCompleted raise the prompt
    // again on a later pass.
    void shouldShowHoverboardPopup(bool v) { p_.Set<Key::ShouldShowHoverboardPopup>(v); }
    bool hasShownFacebookPopup() const { return p_.Get<Key::HasShownFacebookPopup>(); }
    // Until this is set, a player who is not logged in and has had no bonus gets the Facebook
    // prompt on every pass that reaches it, and the later steps wait.
    void hasShownFacebookPopup(bool v) { p_.Set<Key::HasShownFacebookPopup>(v); }
    bool shouldShowFacebookPopup() const { return p_.Get<Key::ShouldShowFacebookPopup>(); }
    void shouldShowFacebookPopup(bool v) { p_.Set<Key::ShouldShowFacebookPopup>(v); }
    bool hasShownMission1Popup() const { return p_.Get<Key::HasShownMission1Popup>(); }
    void hasShownMission1Popup(bool v) { p_.Set<Key::HasShownMission1Popup>(v); }
    bool shouldShowMission1Popup() const { return p_.Get<Key::ShouldShowMission1Popup>(); }
    // RunCompleted withdraws this flag when it raises the hoverboard prompt, and when the
    // multiplier has passed 4.
    void shouldShowMission1Popup(bool v) { p_.Set<Key::ShouldShowMission1Popup>(v); }
    bool hasShownMission2Popup() const { return p_.Get<Key::HasShownMission2Popup>(); }
    void hasShownMission2Popup(bool v) { p_.Set<Key::HasShownMission2Popup>(v); }
    bool shouldShowMission2Popup() const { return p_.Get<Key::ShouldShowMission2Popup>(); }
    // The chain does not raise this one; it only clears it when the hoverboard prompt takes over.
    void shouldShowMission2Popup(bool v) { p_.Set<Key::ShouldShowMission2Popup>(v); }
    bool hasShownCollectPopup() const { return p_.Get<Key::HasShownCollectPopup>(); }
    bool shouldShowCollectPopup() const { return p_.Get<Key::ShouldShowCollectPopup>(); }

    // Called when a run or a duel run has ended and the game-over screen takes over.
    void RunCompleted();
    // Counts without an upper limit and marks the profile dirty; any cap on how often the crumb
    // appears is up to the reader of the count.
    void BreadCrumbShownOnFrontPage();
    int numberOfBreadCrumbsShownOnFrontPage() const;

    // Setters that log the new value first, whether or not it changes.
    void hasShownCollectPopup(bool v);
    // RunCompleted uses this setter as well, so its decisions about the collect popup show up in
    // the log.
    void shouldShowCollectPopup(bool v);

    bool FrontScreenRed() const;
    void FrontScreenRed(bool v);  // saves at once on a change

    // Per-day flags (device day; the login box on the server's day).
    bool HasReadBasicDataToday() const;
    // Passing true records the day, so the flag lapses by itself on the next day and nobody has to
    // clear it.
    void HasReadBasicDataToday(bool v);
    bool HasUploadedGameDataToday() const;
    void HasUploadedGameDataToday(bool v);
    bool HasShownTenTimesScorePopupToday() const;
    void HasShownTenTimesScorePopupToday(bool v);
    bool HasShownEffectsPopupToday() const;
    void HasShownEffectsPopupToday(bool v);
    bool HasShowSettingInfos() const;
    // Follows the same daily rule as its neighbours although its name does not say "today".
    void HasShowSettingInfos(bool v);
    bool HasSendPlayerInfoToday() const;
    void HasSendPlayerInfoToday(bool v);

    // True while the server's date text differs from the stored one; writing false stores it.
    bool IsFirstShowWeixinShare() const;
    void IsFirstShowWeixinShare(bool v);

    // Zeroes both daily mystery-box counters when the device's today is later than their stored day.
    void RefleshData();

  private:
    // Shared by the per-day flags above; the key must belong to a slot that holds a date as text.
    bool Day(ProfileKey k) const;
    void Day(ProfileKey k, bool v);
    PlayerInfo& p_;
    bool isShowUpdateApp_ = false;
    // MinValue stands for "not set yet", which is earlier than any real install time.
    Tovrik::DateTime lastTimeAppWasUpdatedOrInstalled_ = Tovrik::DateTime::MinValue();
};
