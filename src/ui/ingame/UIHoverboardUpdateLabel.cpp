/*
 * Keeps a number label in step with the hoverboard stock. Each enable subscribes to amount changes
 * and shows the current stock plainly; after that UpdateLabels writes falls directly and hands
 * rises to one coroutine. The coroutine reads the stock itself and repeats until the label has
 * caught up, so several changes may arrive while it runs. _lastAmountSet, the number on the label,
 * links the two.
 */
#include "ui/ingame/UIHoverboardUpdateLabel.h"

#include <algorithm>
#include <string>

#include "engine/core/Node.h"
#include "engine/core/Resources.h"
#include "engine/core/Time.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "meta/profile/PlayerInfo.h"
#include "meta/profile/PlayerInfoPowerups.h"
#include "shop/store/BuyHoverboardButton.h"
#include "ui/ingame/ScrollingTextLabel.h"

namespace {
int boards() {
    return PlayerInfo::Instance().Powerups().GetUpgradeAmount(PowerupType::hoverboard);
}
}  // namespace

void UIHoverboardUpdateLabel::onEnable() {
    amounts_ = PlayerInfo::Instance().Powerups().onPowerupAmountChanged.subscribeScoped(
        [this](PowerupType type, int amount) { UpdateLabels(type, amount); });
    // -1 marks that nothing has been shown yet, so the next update is written at once instead of
    // being flashed as a rise.
    _lastAmountSet = -1;
    UpdateLabels(PowerupType::hoverboard, boards());
    if (blinkSprite) blinkSprite->node().activate(false);
}

void UIHoverboardUpdateLabel::onDisable() {
    amounts_.reset();
    // A flag left up here would keep later rises from starting the coroutine.
    _countUpCoroutineRunning = false;
}

void UIHoverboardUpdateLabel::UpdateLabels(PowerupType type, int newAmount) {
    if (type != PowerupType::hoverboard) return;
    if (_lastAmountSet != -1 && _lastAmountSet < newAmount) {
        // newAmount is not stored: the coroutine finds the gap by comparing _lastAmountSet with
        // the stock.
        if (!_countUpCoroutineRunning) startRoutine(CountUpAndFlashCoroutine(), "CountUpAndFlashCoroutine");
        return;
    }
    if (amountLabel) amountLabel->text = std::to_string(newAmount);
    _lastAmountSet = newAmount;
}

eng::Routine UIHoverboardUpdateLabel::CountUpAndFlashCoroutine() {
    if (_countUpCoroutineRunning) co_return;
    _countUpCoroutineRunning = true;
    for (;;) {
        const int target = boards();
        // Example: 3 shown and 5 in stock writes 5, flashes and waits 0.1 s; if the stock is 6 by
        // then another round follows, else the loop ends here.
        if (_lastAmountSet >= target) {
            if (_lastAmountSet != target) {
                _lastAmountSet = target;
                if (amountLabel) amountLabel->text = std::to_string(target);
            }
            break;
        }
        _lastAmountSet = target;
        if (amountLabel) amountLabel->text = std::to_string(target);
        SpawnScrollingLabel();
        if (blinkSprite) blinkSprite->node().activate(true);
        float f = 0.0f;
        while (f < 1.0f) {
            // At 4 per second f reaches 1 in 0.25 s, while the sprite's alpha falls from 1 to 0.
            f = std::clamp(f + eng::Time::delta() * BLINK_SPEED, 0.0f, 1.0f);
            if (blinkSprite) blinkSprite->color = eng::Color{1, 1, 1, 1.0f - f};
            co_yield eng::NextFrame{};
        }
        if (blinkSprite) blinkSprite->node().activate(false);
        co_yield eng::ScaledSeconds{DELAY_AFTER_BLINK};
    }
    _countUpCoroutineRunning = false;
}

void UIHoverboardUpdateLabel::SpawnScrollingLabel() {
    if (!amountLabel) return;
    const auto tpl = eng::Resources::loadTemplate(scrollingLabelPrefab);
    if (!tpl) return;
    eng::Node& made = world().clone(*tpl, &amountLabel->node());
    // The number the granter announced, not the rise: a rise made of several grants floats the last.
    const int granted = BuyHoverboardButton::s_hoverBoardNum;
    ScrollingTextLabel* scroll = made.get<ScrollingTextLabel>();
    // Without an announced grant the instance is left unstarted: the template's label is empty.
    if (scroll && granted >= 1)
        scroll->StartScrolling("+" + std::to_string(granted), SCROLL_TEXT_STARTOFFSET, SCROLL_TEXT_ENDOFFSET,
                               SCROLL_TEXT_DURATION, SCROLL_TEXT_FADEOUT_DURATION, true);
}

void UIHoverboardUpdateLabel::registerType() {
    eng::TypeRegistry::add<UIHoverboardUpdateLabel>(
        "UIHoverboardUpdateLabel",
        {ENG_FIELD(UIHoverboardUpdateLabel, amountLabel), ENG_FIELD(UIHoverboardUpdateLabel, blinkSprite),
         ENG_FIELD(UIHoverboardUpdateLabel, scrollingLabelPrefab)});
    ScrollingTextLabel::registerType();
}
