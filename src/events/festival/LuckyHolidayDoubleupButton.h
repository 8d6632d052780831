#pragma once
// The celebration popup's double-up button for festival awards (those paid by
// ScoreChallangeManager::PayAward carry CelebrationReward::birthyDayLuckyHolidayDouble). The popup hands
// it the reward on show; the button fades in with its sticker bouncing, and a press clears the flag and
// asks the popup to pay the same reward once more (coins, keys, tokens and power-ups; other kinds only
// hide the button). A new reward or the next reveal takes the offer back.
#include <optional>

#include "engine/core/Routine.h"
#include "engine/core/Script.h"
#include "ui/celebration/CelebrationReward.h"

class DoubleRewardHandler;

class LuckyHolidayBirthdayDoubleupButton : public eng::Script {
    ENG_MESSAGES(LuckyHolidayBirthdayDoubleupButton,
                 M("OnClickDouble", &LuckyHolidayBirthdayDoubleupButton::OnClickDouble))
  public:
    void Setup(const CelebrationReward& rewardToDouble, DoubleRewardHandler* handler);
    void OnClickDouble();
    // The offer is withdrawn (the popup moved on).
    void Withdraw();
    bool Offered() const { return _rewardToDouble.has_value(); }
    static void registerType();

  private:
    eng::Routine AnimateAlpha(float duration, float from, float to);
    eng::Routine AnimateSticker();
    // The button's resting colour made opaque, the first time the button is set up.
    void SetDefaultButtonColorOnce();
    std::optional<CelebrationReward> _rewardToDouble;
    DoubleRewardHandler* _handler = nullptr;
    bool _hasSetDefaultButtonColorOnce = false;
};
