/*
 * Wraps the profile's VIP, revive, advert and popup slots so that callers ask yes-or-no questions
 * while the profile stores dates, numbers and flags. Most popup flags share the two private Day
 * helpers, which find a date slot by key and let PlayerInfo compare or write the day. Records with
 * rules of their own, such as server days or a campaign window, are declared here and worked out
 * elsewhere. The interstitial and free-revive counters live in the object alone.
 */
#pragma once
// VIP state, revive allowances, advert memory and the once-a-day popup flags.
#include <cstdint>
#include <string>

#include "framework/text/DateTime.h"
#include "meta/profile/PlayerInfo.h"

class PlayerInfoDailyRecords {
    using Key = ProfileKey;

  public:
    explicit PlayerInfoDailyRecords(PlayerInfo& p) : p_(p) {}

    // ---- VIP ----
    int SuperVIP() const { return p_.Get<Key::SuperVIP>(); }
    void SuperVIP(int v);  // notifies on every set
    bool OpenSuperVIP() const { return p_.Get<Key::OpenSuperVIP>(); }
    void OpenSuperVIP(bool v) { p_.SetAlways(p_.Ref<Key::OpenSuperVIP>(), v); }
    bool OpenSuperVIP2() const { return p_.Get<Key::OpenSuperVIP2>(); }
    void OpenSuperVIP2(bool v) { p_.SetAlways(p_.Ref<Key::OpenSuperVIP2>(), v); }
    bool OpenSuperVIP3() const { return p_.Get<Key::OpenSuperVIP3>(); }
    void OpenSuperVIP3(bool v) { p_.SetAlways(p_.Ref<Key::OpenSuperVIP3>(), v); }

    // ---- revive ----
    bool IsFirstRevive() const { return p_.Get<Key::IsFirstReviveNew>(); }
    // Backed by the key IsFirstReviveNew, not by one named like the method.
    void IsFirstRevive(bool v) { p_.Set<Key::IsFirstReviveNew>(v); }
    bool IsFreeRevive() const { return p_.Get<Key::isFreeRevive>(); }
    void IsFreeRevive(bool v) { p_.Set<Key::isFreeRevive>(v); }
    // True only when the stored day is exactly the device's today (a later stored day reads false).
    bool HasFreeReviveDataToday() const;
    void HasFreeReviveDataToday(bool v);
    // Due once per server day: true while the stored day is earlier than the server's today.
    bool LastDateBuyRevives5Time() const;
    void LastDateBuyRevives5Time(bool v);
    // A new popup flag of this kind needs only a text slot for its date and such a pair of lines.
    bool HasShownReviveRelayPopupToday() const { return Day(Key::LastShownReviveRelayPopupDate); }
    void HasShownReviveRelayPopupToday(bool v) { Day(Key::LastShownReviveRelayPopupDate, v); }

    // ---- adverts, video rewards, app downloads ----
    bool hasCloseAd() const { return p_.Get<Key::hasCloseAd>(); }
    void hasCloseAd(bool v) { p_.Set<Key::hasCloseAd>(v); }
    bool lastTimeAVideoForKeysWasSeen() const;
    void lastTimeAVideoForKeysWasSeen(bool v);  // records today whatever the value
    bool HasShownIntegralWallInfosToday() const { return Day(Key::LastShownIntegralWallInfosDate); }
    void HasShownIntegralWallInfosToday(bool v) { Day(Key::LastShownIntegralWallInfosDate, v); }
    bool HasShownBoardAdPopupToday() const { return Day(Key::LastShownBoardAdPopupDate); }
    void HasShownBoardAdPopupToday(bool v) { Day(Key::LastShownBoardAdPopupDate, v); }
    bool ShouldShowAppDll() const;
    // Passing true also ends the showing for this server day: the getter turns false after the
    // call.
    void ShouldShowAppDll(bool v);  // records today whatever the value
    // Within the download campaign window of "AppDLSTime".."AppDLETime" (yyyyMMdd numbers).
    bool HasGetAppDLCoin() const;
    // Records only the day. The getter tests that day against the window each time, so its answer
    // can change when the window moves.
    void HasGetAppDLCoin(bool v);

    // ---- daily popups and one-time screens of the front screen ----
    bool HasShowBBSiToday() const { return Day(Key::LastShowBBSiDate); }
    void HasShowBBSiToday(bool v) { Day(Key::LastShowBBSiDate, v); }
    bool hasShownBBSPopup() const { return p_.Get<Key::HasShownBBSPopup>(); }
    // Takes the SetSaving path, unlike the other flags of this class.
    void hasShownBBSPopup(bool v) { p_.SetSaving(p_.Ref<Key::HasShownBBSPopup>(), v, true); }
    bool HasShownPublicPopupToday() const { return Day(Key::LastShownPublicPopupDate); }
    void HasShownPublicPopupToday(bool v) { Day(Key::LastShownPublicPopupDate, v); }
    bool HasShownDPopupToday() const { return Day(Key::LastShowDopupDate); }
    void HasShownDPopupToday(bool v) { Day(Key::LastShowDopupDate, v); }
    bool HasShownMonkeyKPopupToday() const { return Day(Key::LastShowMonkeyKPopupDate); }
    void HasShownMonkeyKPopupToday(bool v) { Day(Key::LastShowMonkeyKPopupDate, v); }
    bool HasShownNinjaPopupToday() const { return Day(Key::LastShownNinjaPopupDate); }
    void HasShownNinjaPopupToday(bool v) { Day(Key::LastShownNinjaPopupDate, v); }
    bool HasShownGWWakeBoarPopupToday() const { return Day(Key::LastShownGWWakeBoardPopupDate); }
    void HasShownGWWakeBoarPopupToday(bool v) { Day(Key::LastShownGWWakeBoardPopupDate, v); }
    bool HasShownOPPOPopupToday() const { return Day(Key::LastShowOPPOPopupDate); }
    void HasShownOPPOPopupToday(bool v) { Day(Key::LastShowOPPOPopupDate, v); }
    bool HasShownParentModePopupToday() const { return Day(Key::LastShownParentModePopupDate); }
    void HasShownParentModePopupToday(bool v) { Day(Key::LastShownParentModePopupDate, v); }
    bool showRegisterScreen() const { return p_.Get<Key::showRegisterScreen>(); }
    void showRegisterScreen(bool v) { p_.Set<Key::showRegisterScreen>(v); }
    int StartExe() const { return p_.Get<Key::startExe>(); }
    void StartExe(int v) { p_.Set<Key::startExe>(v); }
    int LatestAvailableAssetBundlesVersion() const { return p_.Get<Key::LatestAvailableBundlesVersion>(); }
    void LatestAvailableAssetBundlesVersion(int v) {
        p_.SetAlways(p_.Ref<Key::LatestAvailableBundlesVersion>(), v);
    }
    bool AllAssetBundlesDownloaded() const { return p_.Get<Key::AllBundlesDownloaded>(); }
    // Independent of the version above: storing a new version does not reset this flag, so the
    // caller writes both.
    void AllAssetBundlesDownloaded(bool v) { p_.SetAlways(p_.Ref<Key::AllBundlesDownloaded>(), v); }
    int dailyWordLastPayoutDayOfYear() const { return p_.Get<Key::DailyWordLastPayoutDayOfYear>(); }
    void dailyWordLastPayoutDayOfYear(int v) {
        // SetQuiet is static and gets only the slot, so it has no profile to mark dirty; the value
        // waits for a save with another cause.
        PlayerInfo::SetQuiet(p_.Ref<Key::DailyWordLastPayoutDayOfYear>(), v);
    }

    // ---- memory only: start from their defaults on every start ----
    int FreeReviveTimes = 0;
    // MinValue is the earliest date, so a first comparison with the clock finds these two already
    // past.
    Tovrik::DateTime dailyInterstitialsTimeLeft = Tovrik::DateTime::MinValue();
    Tovrik::DateTime hourlyInterstitialsTimeLeft = Tovrik::DateTime::MinValue();
    // Nothing in this class resets the two counters; a new day or hour needs the caller to set
    // them back to 0.
    int numberOfInterstitialsPerDay = 0;
    int numberOfInterstitialsPerHour = 0;

  private:
    // Picks the slot at run time, unlike Get with its key fixed at compile time. std::get throws
    // if the slot holds another type, so k must name a date kept as text.
    bool Day(Key k) const { return p_.GetPerDay(std::get<std::string>(p_.SlotOf(k))); }
    // Hands over the slot itself so that SetPerDay can write the date into it.
    void Day(Key k, bool v) { p_.SetPerDay(std::get<std::string>(p_.SlotOf(k)), v); }
    PlayerInfo& p_;
};
