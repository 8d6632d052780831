#pragma once
// One-time prompts, the guideline popup chain advanced after every finished run, the per-day flags of
// the front screen and the daily refresh of the mystery-box counters.
#include <string>

#include "meta/profile/ProfileKeys.h"

class PlayerInfo;

class PlayerInfoPrompts {
  public:
    explicit PlayerInfoPrompts(PlayerInfo& p) : p_(p) {}

    // Called when a run or a duel run has ended and the game-over screen takes over.
    void RunCompleted();
    void BreadCrumbShownOnFrontPage();
    int numberOfBreadCrumbsShownOnFrontPage() const;

    // Setters that log the new value first, whether or not it changes.
    void hasShownCollectPopup(bool v);
    void shouldShowCollectPopup(bool v);

    bool FrontScreenRed() const;
    void FrontScreenRed(bool v);  // saves at once on a change

    // Per-day flags (device day; the login box on the server's day).
    bool HasReadBasicDataToday() const;
    void HasReadBasicDataToday(bool v);
    bool HasUploadedGameDataToday() const;
    void HasUploadedGameDataToday(bool v);
    bool HasShownTenTimesScorePopupToday() const;
    void HasShownTenTimesScorePopupToday(bool v);
    bool HasShownEffectsPopupToday() const;
    void HasShownEffectsPopupToday(bool v);
    bool HasShowSettingInfos() const;
    void HasShowSettingInfos(bool v);
    bool HasSendPlayerInfoToday() const;
    void HasSendPlayerInfoToday(bool v);

    // True while the server's date text differs from the stored one; writing false stores it.
    bool IsFirstShowWeixinShare() const;
    void IsFirstShowWeixinShare(bool v);

    // Zeroes both daily mystery-box counters when the device's today is later than their stored day.
    void RefleshData();

  private:
    bool Day(ProfileKey k) const;
    void Day(ProfileKey k, bool v);
    PlayerInfo& p_;
};
