// The celebration popup's coin count-ups and its doubling of a revealed prize: the flash and the
// spinning glow, the second payout, the doubled coin count and the re-labelling of keys, tokens and
// power-ups, the label pulse and the doubling sound. The continue area stays off while a doubling plays.
#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Node.h"
#include "engine/core/Resources.h"
#include "engine/core/Time.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Tween.h"
#include "events/festival/DragonBoatActivityManager.h"
#include "meta/catalogue/Characters.h"
#include "meta/profile/PlayerInfo.h"
#include "meta/profile/PlayerInfoCollection.h"
#include "meta/progression/MissionsManager.h"
#include "meta/progression/MysteryBox.h"
#include "run/environment/audio/So.h"
#include "ui/celebration/CelebrationBackgrounds.h"
#include "ui/celebration/CelebrationPopup.h"
#include "ui/celebration/CelebrationPopupLabelTemplate.h"
#include "ui/celebration/MysteryBoxDoubleUp.h"
#include "ui/framework/Strings.h"
#include "ui/framework/widgets/CoinBoxSizer.h"

using T = CelebrationRewardType;

namespace {

// The eased value from start to end at f, rounded to the nearest whole number (halves to the even).
int SmoothRound(int start, int end, float f) {
    // The clamp keeps a fraction outside 0 to 1 from running past either end. The curve is slow at
    // both ends: from 0 to 100 at f = 0.25 it gives 0.0625 * 2.5 = 0.15625, so 15.6 and then 16,
    // while f = 0.5 lands exactly halfway. At f = 1 the result is end itself.
    const double s = std::clamp(static_cast<double>(f), 0.0, 1.0);
    const double eased = s * s * (3 - 2 * s);
    return static_cast<int>(std::nearbyint(start + (end - start) * eased));
}

}  // namespace

// Picks the routine that fits the prize. Only these four kinds can be doubled; for another kind
// nothing starts and nothing is paid.
void CelebrationPopup::DoubleReward(const CelebrationReward& reward) {
    switch (reward.rewardType) {
        case T::coins:
            StartDoubling(reward, &CelebrationPopup::DoubleCoins_Routine);
            break;
        case T::keys:
            StartDoubling(reward, &CelebrationPopup::DoubleKeys_Routine);
            break;
        case T::token:
            StartDoubling(reward, &CelebrationPopup::DoubleTokens_Routine);
            break;
        case T::powerup:
            StartDoubling(reward, &CelebrationPopup::DoublePowerups_Routine);
            break;
        default:
            break;
    }
}

// The same handler serves all four kinds, since DoubleReward looks at the type again. Each
// callback holds the bare popup pointer, so none may be called once the popup is destroyed.
DoubleRewardCallbacks CelebrationPopup::DoubleUpCallbacks() {
    DoubleRewardCallbacks callbacks;
    for (T type : {T::coins, T::keys, T::token, T::powerup})
        callbacks[type] = [this](const CelebrationReward& reward) { DoubleReward(reward); };
    return callbacks;
}

// Takes one of two paths. If the prize is not the one on screen, its double is paid at once
// without a show; otherwise the payment is noted as owed and the routine settles it behind the
// flash.
void CelebrationPopup::StartDoubling(
    const CelebrationReward& reward,
    eng::Routine (CelebrationPopup::*routine)(CelebrationReward, eng::Ref<CelebrationPopupLabelTemplate>)) {
    if (boxParent) boxParent->activate(true);
    // Both the Uid and the type must match the prize on screen, so a callback that arrives late
    // for an earlier prize does not animate the present one.
    const bool shownNow = _shown && _openingBoxNow && _rewardToDouble && _rewardTemplate &&
                          _rewardToDouble->Uid == reward.Uid &&
                          _rewardToDouble->rewardType == reward.rewardType;
    if (!shownNow) {
        PayDouble(reward);
        // The mission count is told here because DoubleTokens_Routine, which tells it on the other
        // path, does not run.
        if (reward.rewardType == T::token)
            MissionsManager::Instance().PlayerDidThis(MissionTarget::Tokens, reward.amount);
        return;
    }
    // A tap made before the doubling shows (while the video played) does not skip it.
    _tapped = false;
    // The festival's free double is taken: the reveal no longer waits for it.
    const auto i = static_cast<std::size_t>(_currentReward);
    // The sign is tested before the index is used: a _currentReward of -1 turns into a huge
    // unsigned number in the cast above.
    if (_currentReward >= 0 && i < _rewardsToUnlock.size() && _rewardsToUnlock[i].Uid == reward.Uid)
        _rewardsToUnlock[i].birthyDayLuckyHolidayDouble = false;
    // Stays set until the last line of the chosen routine clears it, so a new doubling routine has
    // to clear it as well.
    _doublingNow = true;
    ++_doublingsStarted;
    // A fade-in left from an earlier doubling would go on raising the alpha that the next line
    // sets to 0.
    stopRoutines(CONTINUE_FADE);
    if (ContinueLabel) ContinueLabel->setAlpha(0);
    // Has to run before _doublingToPay is overwritten, or the double still owed from the earlier
    // prize would be lost.
    PayStartedDoubling();  // an earlier doubling cut short by the back key
    // The debt is recorded before the routine starts, so it can still be settled if the routine is
    // stopped before it reaches its own payment.
    _doublingToPay = *_rewardToDouble;
    startRoutine((this->*routine)(*_rewardToDouble, _rewardTemplate), "DoubleUp");
}

// Settles the double that is owed, if there is one. A second call finds nothing left, so several
// places can call it without paying twice.
void CelebrationPopup::PayStartedDoubling() {
    if (!_doublingToPay) return;
    const CelebrationReward reward = *_doublingToPay;
    // Cleared before the payout, so that a call coming back in from the payout finds no debt. The
    // copy above is needed because the reset destroys the stored prize.
    _doublingToPay.reset();
    PayDouble(reward);
}

// Takes the prize by value, so that clearing the red packet flag does not reach the caller's copy.
void CelebrationPopup::PayDouble(CelebrationReward reward) {
    // A red packet's prize is the packet's own to pay, its double the popup's: the payout would skip it.
    reward.isRedPacketAward = false;
    PayoutReward(reward, false);
}

// Doubles the prize held in _rewardToDouble. Without one the box is only switched back on, which
// StartDoubling does itself on the other branch. The three methods below follow the same pattern.
void CelebrationPopup::DoubleCoins() {
    if (_rewardToDouble) {
        StartDoubling(*_rewardToDouble, &CelebrationPopup::DoubleCoins_Routine);
    } else if (boxParent) {
        boxParent->activate(true);
    }
}

void CelebrationPopup::DoubleKeys() {
    if (_rewardToDouble) {
        StartDoubling(*_rewardToDouble, &CelebrationPopup::DoubleKeys_Routine);
    } else if (boxParent) {
        boxParent->activate(true);
    }
}

void CelebrationPopup::DoubleTokens() {
    if (_rewardToDouble) {
        StartDoubling(*_rewardToDouble, &CelebrationPopup::DoubleTokens_Routine);
    } else if (boxParent) {
        boxParent->activate(true);
    }
}

void CelebrationPopup::DoublePowerups() {
    if (_rewardToDouble) {
        StartDoubling(*_rewardToDouble, &CelebrationPopup::DoublePowerups_Routine);
    } else if (boxParent) {
        boxParent->activate(true);
    }
}

// The opening shared by the four routines. It waits for the flash to turn fully white, changes the
// background and pays under it, then starts the glow and the flash's fade without waiting for
// them. The caller therefore goes on while the flash is still fading.
eng::Routine CelebrationPopup::Initial_Generic_DoubleUp_Routine(
    CelebrationReward /*reward*/, eng::Ref<CelebrationPopupLabelTemplate> /*rewardTemplate*/) {
    if (flashEffectSprite) {
        flashEffectSprite->color = EFFECT_INITIAL_COLOR;
        co_yield AnimateEffectColor(flashEffectSprite, flashEffectSprite->color, eng::Color::white(), 4,
                                    false);
    }
    // Stays off from here until the calling routine switches it on again at its end, so each
    // routine that uses this opening must do so.
    continueButtonCollider.enabled = false;
    if (ContinueLabel) {
        ContinueLabel->setAlpha(0);
        ContinueLabel->text = Strings::Text("CELEBRATION_POPUP_CONTINUE");
    }
    ShowBackground(awardsBackground);
    // The second payout adds the prize again; the reward keeper let go of it with the first.
    PayStartedDoubling();
    if (_glowEffect) {
        _glowEffect->activate(true);
        FadeGlow(1.5f, true);
        startRoutine(RotateGameObject(_glowEffect, 3000, {0, 0, -270000}));
    }
    if (_superMysteryBoxEffect) _superMysteryBoxEffect->StartEffect();
    if (flashEffectSprite)
        startRoutine(AnimateEffectColor(flashEffectSprite, flashEffectSprite->color, EFFECT_INITIAL_COLOR,
                                        0.4f, false));
}

eng::Routine CelebrationPopup::DoubleCoins_Routine(CelebrationReward reward,
                                                   eng::Ref<CelebrationPopupLabelTemplate> rewardTemplate) {
    // Read before the opening, because the opening makes the second payout and the balance read
    // after it would already hold the doubled coins.
    const int coinsBefore = PlayerInfo::Instance().amountOfCoins();
    co_yield Initial_Generic_DoubleUp_Routine(reward, rewardTemplate);
    if (ContinueLabel) {
        ContinueLabel->setAlpha(0);
        ContinueLabel->text = Strings::Text("CELEBRATION_POPUP_CONTINUE");
    }
    const int a = reward.amount;
    // These are the same three values CountUpCoins passes for its own duration. They have to be
    // changed together, or the sound drifts away from the count.
    const float t = CalcCoinCountTime(2 * a, a, 0.5f);
    const bool mega = a > MysteryBox::superMysteryBoxJackpotAmount;
    // The doubling sound plays as the count ends.
    startRoutine(PlaySoundDelayed(_doubleRewardClip, t, DOUBLE_UP_SFX_VOLUME));
    // The counter runs from the balance before the second payout to the balance after it.
    co_yield CountUpCoins(coinsBefore, 2 * a, rewardTemplate, mega, a, 0.5f);
    if (rewardTemplate && rewardTemplate->bigLabel)
        co_yield TweenScaleUpDown(eng::Ref<eng::Node>(&rewardTemplate->bigLabel->node()));
    // Started under the CONTINUE_FADE name, which is what lets StartDoubling stop it when another
    // doubling begins.
    if (ContinueLabel) startRoutine(AnimateAlpha(eng::Ref<ui::Label>(ContinueLabel), 0.1f, 1), CONTINUE_FADE);
    continueButtonCollider.enabled = true;
    _doublingNow = false;
}

// Keys are not counted up: the sound plays at once and the label changes to the doubled amount
// after a short delay. The continue area comes back even when there is no template, since those
// steps stand outside the test.
eng::Routine CelebrationPopup::DoubleKeys_Routine(CelebrationReward reward,
                                                  eng::Ref<CelebrationPopupLabelTemplate> rewardTemplate) {
    co_yield Initial_Generic_DoubleUp_Routine(reward, rewardTemplate);
    startRoutine(PlaySoundDelayed(_doubleRewardClip, 0, DOUBLE_UP_SFX_VOLUME));
    if (ContinueLabel) ContinueLabel->setAlpha(0);
    co_yield eng::ScaledSeconds{DOUBLE_UP_REWARD_DELAY};
    if (rewardTemplate) {
        // The true keeps the label opaque. With false the setup would make a label the player is
        // already looking at transparent.
        rewardTemplate->SetupKeys(2 * reward.amount, true);
        if (rewardTemplate->bigLabel)
            co_yield TweenScaleUpDown(eng::Ref<eng::Node>(&rewardTemplate->bigLabel->node()));
    }
    if (ContinueLabel) startRoutine(AnimateAlpha(eng::Ref<ui::Label>(ContinueLabel), 0.1f, 1), CONTINUE_FADE);
    continueButtonCollider.enabled = true;
    _doublingNow = false;
}

// Runs as the keys routine does, but the label also needs the power-up's type for its name and
// description.
eng::Routine CelebrationPopup::DoublePowerups_Routine(
    CelebrationReward reward, eng::Ref<CelebrationPopupLabelTemplate> rewardTemplate) {
    co_yield Initial_Generic_DoubleUp_Routine(reward, rewardTemplate);
    startRoutine(PlaySoundDelayed(_doubleRewardClip, 0, DOUBLE_UP_SFX_VOLUME));
    if (ContinueLabel) ContinueLabel->setAlpha(0);
    co_yield eng::ScaledSeconds{DOUBLE_UP_REWARD_DELAY};
    if (rewardTemplate) {
        rewardTemplate->SetupPowerup(reward.powerupType, 2 * reward.amount, true);
        if (rewardTemplate->bigLabel)
            co_yield TweenScaleUpDown(eng::Ref<eng::Node>(&rewardTemplate->bigLabel->node()));
    }
    if (ContinueLabel) startRoutine(AnimateAlpha(eng::Ref<ui::Label>(ContinueLabel), 0.1f, 1), CONTINUE_FADE);
    continueButtonCollider.enabled = true;
    _doublingNow = false;
}

eng::Routine CelebrationPopup::DoubleTokens_Routine(CelebrationReward reward,
                                                    eng::Ref<CelebrationPopupLabelTemplate> rewardTemplate) {
    co_yield Initial_Generic_DoubleUp_Routine(reward, rewardTemplate);
    startRoutine(PlaySoundDelayed(_doubleRewardClip, 0, DOUBLE_UP_SFX_VOLUME));
    if (ContinueLabel) ContinueLabel->setAlpha(0);
    // The doubled tokens count for the missions once (they used to be told again after the new label).
    MissionsManager::Instance().PlayerDidThis(MissionTarget::Tokens, reward.amount);
    co_yield eng::ScaledSeconds{DOUBLE_UP_REWARD_DELAY};
    if (rewardTemplate) {
        const auto character = static_cast<Characters::CharacterType>(reward.characterType);
        const auto row = Characters::characterData.TryGet(character);
        // The second payout has been made in the opening, so the prize is not subtracted here as
        // SetupFor does for the first reveal. A price of 50 with 20 tokens collected leaves 30. A
        // character without a row counts as price 0 and reads as unlocked.
        const int left =
            (row ? row->Price : 0) - PlayerInfo::Instance().Collection().GetCollectedTokens(character);
        rewardTemplate->SetupToken(character, 2 * reward.amount, left, true);
        if (rewardTemplate->bigLabel)
            co_yield TweenScaleUpDown(eng::Ref<eng::Node>(&rewardTemplate->bigLabel->node()));
    }
    if (ContinueLabel) startRoutine(AnimateAlpha(eng::Ref<ui::Label>(ContinueLabel), 0.1f, 1), CONTINUE_FADE);
    continueButtonCollider.enabled = true;
    _doublingNow = false;
}

// Counts a fresh prize up from 0, with the counter rising from the current balance by the same
// amount. The balance is read at the start, so the prize must not be in it yet or the counter
// would overshoot.
eng::Routine CelebrationPopup::CountUpCoins(int amount,
                                            eng::Ref<CelebrationPopupLabelTemplate> rewardTemplate,
                                            bool /*isMegaJackpot*/) {
    const float t = CountUpTime(amount);
    const int coins = PlayerInfo::Instance().amountOfCoins();
    HoldCoinCounter();
    co_yield eng::ScaledSeconds{0.5f};
    float f = 0;
    while (f < 1) {
        // The cap makes the last step land on exactly 1, so the final texts show the full amounts
        // whatever the frame time was.
        f = std::min(1.0f, f + eng::Time::delta() / t);
        if (rewardTemplate) rewardTemplate->UpdateCoins(SmoothRound(0, amount, f), false);
        ShowOnCoinCounter(SmoothRound(coins, coins + amount, f));
        if (f < 1) co_yield eng::NextFrame{};
    }
    // This first count tells the festival about the earned coins; the overload used for a doubling
    // does not.
    DragonBoatActivityManager::Instance().PlayerDidThis(DragonBoatMissionType::EarnCoin, amount);
    ReleaseCoinCounter();
}

// Counts the label between two given amounts and moves the counter by their difference. The
// starting balance is passed in, because by now the real one may already include the payout.
eng::Routine CelebrationPopup::CountUpCoins(int coinboxAmount, int toAmount,
                                            eng::Ref<CelebrationPopupLabelTemplate> rewardTemplate,
                                            bool isMegaJackpot, int fromAmount, float countTimeMultiplier) {
    const float t = CalcCoinCountTime(toAmount, fromAmount, countTimeMultiplier);
    const int counterTo = coinboxAmount + toAmount - fromAmount;
    HoldCoinCounter();
    co_yield eng::ScaledSeconds{0.1f};
    float f = 0;
    while (f < 1) {
        // A duration of zero goes straight to the end value in one step instead of dividing by it.
        f = t > 0 ? std::min(1.0f, f + eng::Time::delta() / t) : 1.0f;
        if (rewardTemplate) rewardTemplate->UpdateCoins(SmoothRound(fromAmount, toAmount, f), isMegaJackpot);
        ShowOnCoinCounter(SmoothRound(coinboxAmount, counterTo, f));
        if (f < 1) co_yield eng::NextFrame{};
    }
    ReleaseCoinCounter();
}

// Counts may overlap, so the holds are numbered: the first stops the bar's own updating and only
// the last release restarts it. Two overlapping counts take the number through 1, 2, 1 and 0.
void CelebrationPopup::HoldCoinCounter() {
    if (_coinCounterHolds++ == 0 && sizer) sizer->setUpdateAutomatically(false);
}

void CelebrationPopup::ReleaseCoinCounter() {
    // The test against zero ignores a release without a hold, so the number cannot go negative and
    // upset the next pair.
    if (_coinCounterHolds > 0 && --_coinCounterHolds == 0 && sizer) sizer->setUpdateAutomatically(true);
}

void CelebrationPopup::ShowOnCoinCounter(int coins) {
    if (!coinboxLabel) return;
    coinboxLabel->text = std::to_string(coins);
    if (sizer) {
        coinboxLabel->printedSize();  // the label's new width, which the bar is sized to
        sizer->AdjustCoinsSegmentSize();
    }
}

// Pulses a node's scale up and back, and ends after the time both halves take.
eng::Routine CelebrationPopup::TweenScaleUpDown(eng::Ref<eng::Node> go) {
    if (!go) co_return;
    auto* tween = go->get<ui::TweenScale>();
    if (!tween) {
        tween = &go->add<ui::TweenScale>();
        tween->ignoreTimeScale = false;
        tween->style = ui::TweenStyle::Once;
        // Only a tween added here turns back: when its forward play ends it plays backwards, slower.
        eng::Ref<CelebrationPopup> self(this);
        tween->finished.subscribe([self](ui::Tweener& t) {
            // The end of the backward play reports here too; without the direction test it would
            // start another one and the pulse would never stop. The reference is tested because
            // the tween can outlast the popup.
            if (!self || t.direction() < 0) return;
            t.duration = self->_scaleUpDuration * self->_scaleDownDurationFactor;
            t.method = self->_scaleDownMethod;
            t.playReverse();
        });
    }
    // The target is measured from the popup's own scale, not the label's, while the pulse starts
    // from and returns to the scale the label has now.
    const eng::Vec3 own = node().xform().localScale();
    tween->from = go->xform().localScale();
    tween->to = {own.x * _scaleTargetFactor.x, own.y * _scaleTargetFactor.y, own.z * _scaleTargetFactor.z};
    // Set on each pulse, because the handler above leaves the slower backward duration and method
    // on the tween.
    tween->duration = _scaleUpDuration;
    tween->method = _scaleUpMethod;
    tween->playForward();
    tween->resetToBeginning();
    // Covers both halves: 0.2 seconds up with a factor of 1.5 waits 0.2 * 2.5 = 0.5 seconds.
    co_yield eng::ScaledSeconds{_scaleUpDuration * (1 + _scaleDownDurationFactor)};
}

// The clip name is taken by value because the routine outlives the call that started it. A missing
// player or sound ends it silently.
eng::Routine CelebrationPopup::PlaySoundDelayed(std::string clip, float delay, float volume) {
    if (delay > 0) co_yield eng::ScaledSeconds{delay};
    if (So* so = So::Instance())
        if (auto sound = eng::Resources::loadSound(clip))
            so->playSound(sound, eng::AudioRolloffMode::Logarithmic, volume, eng::Vec3::zero());
}
