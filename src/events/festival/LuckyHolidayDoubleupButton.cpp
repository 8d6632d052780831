#include "events/festival/LuckyHolidayDoubleupButton.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Node.h"
#include "engine/core/Time.h"
#include "engine/core/TypeRegistry.h"
#include "engine/ui/Widget.h"
#include "ui/celebration/MysteryBoxDoubleUp.h"

namespace {
// Overshoots and settles, as a sticker slapped on.
float ElasticEaseOut(float t) {
    if (t <= 0) return 0;
    if (t >= 1) return 1;
    constexpr float kPeriod = 0.3f;
    return std::pow(2.0f, -10.0f * t) * std::sin((t - kPeriod / 4) * (2 * 3.14159265f) / kPeriod) + 1;
}
}  // namespace

void LuckyHolidayBirthdayDoubleupButton::Setup(const CelebrationReward& rewardToDouble,
                                               DoubleRewardHandler* handler) {
    _rewardToDouble = rewardToDouble;
    _handler = handler;
    eng::Node* button = node().findChild("Button");
    if (!button) return;
    button->activate(true);
    stopRoutines("Alpha");
    stopRoutines("Sticker");
    startRoutine(AnimateAlpha(0.2f, 0, 1), "Alpha");
    if (node().findChild("Button/Sticker")) startRoutine(AnimateSticker(), "Sticker");
}

eng::Routine LuckyHolidayBirthdayDoubleupButton::AnimateAlpha(float duration, float from, float to) {
    auto* widget = node().findChild("Button") ? node().findChild("Button")->get<ui::Widget>() : nullptr;
    if (!widget) co_return;
    float factor = 0;
    widget->setAlpha(from);
    while (factor < 1) {
        co_yield eng::NextFrame{};
        factor = std::clamp(factor + eng::Time::unscaledDelta() / duration, 0.0f, 1.0f);
        widget->setAlpha(from + (to - from) * factor);
    }
}

eng::Routine LuckyHolidayBirthdayDoubleupButton::AnimateSticker() {
    eng::Node* sticker = node().findChild("Button/Sticker");
    if (!sticker) co_return;
    sticker->activate(false);
    sticker->xform().setLocalScale({1, 1, 1});
    co_yield eng::RealSeconds{0.2f};
    sticker->activate(true);
    for (float p = 0; p < 1.0f; p += eng::Time::unscaledDelta()) {
        const float s = ElasticEaseOut(p);
        sticker->xform().setLocalScale({s, s, 1});
        co_yield eng::NextFrame{};
    }
    sticker->xform().setLocalScale({1, 1, 1});
}

void LuckyHolidayBirthdayDoubleupButton::OnClickDouble() {
    if (eng::Node* button = node().findChild("Button")) button->activate(false);
    stopRoutines("Sticker");
    if (_rewardToDouble && _handler) {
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
