/*
 * Offers to pay a celebration reward a second time. Setup stores the reward and the handler and
 * starts two named routines, one fading the button in and one bouncing its sticker. A press hands
 * a copy of the reward to the handler, while Withdraw drops it unpaid; both hide the button and
 * forget the offer. The animations run on unscaled time, so the game's time scale doesn't stretch
 * them.
 */
#include "events/festival/LuckyHolidayDoubleupButton.h"

#include <algorithm>

#include "engine/core/Node.h"
#include "engine/core/Time.h"
#include "engine/core/TypeRegistry.h"
#include "engine/ui/Widget.h"
#include "framework/analytics/Flurry.h"
#include "framework/events/TimeScaleManager.h"
#include "framework/random/Easings.h"
#include "ui/celebration/MysteryBoxDoubleUp.h"
#include "ui/framework/widgets/Buttons.h"

void LuckyHolidayBirthdayDoubleupButton::Setup(const CelebrationReward& rewardToDouble,
                                               DoubleRewardHandler* handler) {
    _rewardToDouble = rewardToDouble;
    _handler = handler;
    eng::Node* button = node().findChild("Button");
    if (!button) return;
    button->activate(true);
    // Routines left from an earlier offer are stopped first, or two of them would drive the same
    // alpha and scale.
    stopRoutines("Alpha");
    stopRoutines("Sticker");
    startRoutine(AnimateAlpha(0.2f, 0, 1), "Alpha");
    Flurry::LogEvent("Double up button shown");
    if (node().findChild("Button/Sticker")) startRoutine(AnimateSticker(), "Sticker");
    SetDefaultButtonColorOnce();
}

void LuckyHolidayBirthdayDoubleupButton::SetDefaultButtonColorOnce() {
    // The flag is set before the button is looked up, so the attempt is made once whether or not a
    // ButtonColor is found.
    if (_hasSetDefaultButtonColorOnce) return;
    _hasSetDefaultButtonColorOnce = true;
    // A button laid out half transparent is drawn opaque at rest.
    if (eng::Node* button = node().findChild("Button"))
        if (auto* color = button->get<UI::Generic::ButtonColor>()) color->_normalColor.a = 1;
}

eng::Routine LuckyHolidayBirthdayDoubleupButton::AnimateAlpha(float duration, float from, float to) {
    auto* widget = node().findChild("Button") ? node().findChild("Button")->get<ui::Widget>() : nullptr;
    if (!widget) co_return;
    float factor = 0;
    widget->setAlpha(from);
    while (factor < 1) {
        co_yield eng::NextFrame{};
        // With a duration of 0.2 and frames of 0.05 seconds the factor goes 0.25, 0.5, 0.75, 1.
        // The clamp makes a long last frame end exactly on `to`.
        factor = std::clamp(factor + eng::Time::unscaledDelta() / duration, 0.0f, 1.0f);
        widget->setAlpha(from + (to - from) * factor);
    }
}

eng::Routine LuckyHolidayBirthdayDoubleupButton::AnimateSticker() {
    eng::Node* sticker = node().findChild("Button/Sticker");
    if (!sticker) co_return;
    // Hidden for 0.2 real seconds, the length of the fade that Setup starts beside it.
    sticker->activate(false);
    sticker->xform().setLocalScale({1, 1, 1});
    co_yield eng::RealSeconds{0.2f};
    sticker->activate(true);
    // The bounce plays at the menus' pace, whatever pace the reveal was running at.
    eng::Time::setTimeScale(NORVAK::Common::Managers::TimeScaleManager::Instance().TimeScaleInMenuDefault());
    // `p` is both the seconds passed and the easing's progress, so the bounce lasts one second.
    for (float p = 0; p < 1.0f; p += eng::Time::unscaledDelta()) {
        const float s = Tovrik::Common::Utility::Easings::ElasticEaseOut(p);
        sticker->xform().setLocalScale({s, s, s});
        co_yield eng::NextFrame{};
    }
    // The loop ends before the easing is read at 1, so the resting size is set outright.
    sticker->xform().setLocalScale({1, 1, 1});
}

void LuckyHolidayBirthdayDoubleupButton::OnClickDouble() {
    if (eng::Node* button = node().findChild("Button")) button->activate(false);
    stopRoutines("Sticker");
    if (_rewardToDouble && _handler) {
        // Copied because the stored reward is cleared before the handler runs; a second press then
        // finds nothing to pay. The copy's flag is cleared so that the repeat payment doesn't
        // carry the doubling mark itself.
        CelebrationReward reward = *_rewardToDouble;
        reward.birthyDayLuckyHolidayDouble = false;
        _rewardToDouble.reset();
        using T = CelebrationRewardType;
        // Only the kinds the popup can pay twice.
        if (reward.rewardType == T::coins || reward.rewardType == T::keys || reward.rewardType == T::token ||
            reward.rewardType == T::powerup)
            _handler->DoubleReward(reward);
    }
    _rewardToDouble.reset();
    _handler = nullptr;
}

// Stops the fade as well as the bounce, so neither goes on changing a button whose offer has
// ended. It can be called with no offer standing.
void LuckyHolidayBirthdayDoubleupButton::Withdraw() {
    if (eng::Node* button = node().findChild("Button")) button->activate(false);
    stopRoutines("Alpha");
    stopRoutines("Sticker");
    _rewardToDouble.reset();
    _handler = nullptr;
}

void LuckyHolidayBirthdayDoubleupButton::registerType() {
    eng::TypeRegistry::add<LuckyHolidayBirthdayDoubleupButton>("LuckyHolidayBirthdayDoubleupButton", {});
}
