#include "meta/progression/ContentChange.h"

#include "engine/core/Node.h"
#include "engine/core/TypeRegistry.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Table.h"
#include "engine/ui/Tween.h"
#include "events/festival/TGEventsManagerController.h"
#include "meta/progression/UpgradeHelper.h"
#include "meta/progression/Upgrades.h"
#include "shop/store/TableElementAlwaysVisible.h"
#include "shop/vip/VIPManager.h"
#include "ui/framework/Strings.h"

namespace {
void Shown(eng::Node* n, bool on) {
    if (n) n->activate(on);
}
template <class W>
void Enabled(W* w, bool on) {
    if (w) w->setEnabled(on);
}
}  // namespace

bool ContentChange::AutoOpen() const {
    if (powerupType == PowerupType::mysterybox &&
        TGEventsManagerController::ActiveEventType() == TGEventType::BiggerJackpot)
        return true;
    return Upgrades::CanThisPowerupSkipWithVideo(powerupType);
}

void ContentChange::start() {
    Start();
}

void ContentChange::Start() {
    foldedOut = false;
    _table = node().findInParents<ui::Table>(true);
    if (!tableElement) tableElement = node().get<TableElementAlwaysVisible>();
    if (tweensContainer) {
        _tweens.clear();
        tweensContainer->findAllInTree(_tweens, true);
        _upgradeHelper = tweensContainer->get<UpgradeHelper>();
    }
    if (AutoOpen())
        ForceExpandContent(true);
    else
        ContentActivation(false);
    _hasInited = true;
}

void ContentChange::onEnable() {
    // The first showing is the start step's; each later one checks the reason a row opened by itself.
    if (!_hasInited) return;
    if (AutoOpen()) {
        if (!foldedOut) ForceExpandContent(true);
    } else if (_wasForceOpened) {
        ForceExpandContent(false);
    } else {
        ContentActivation(foldedOut);
    }
    if (_table) _table->repositionNow = true;
}

void ContentChange::ForceExpandContent(bool expand) {
    _wasForceOpened = expand;
    // The row's fold only toggles: a row already in the asked state (closed meanwhile by another row's
    // opening, say) must not be turned the other way.
    if (foldedOut == expand) {
        ContentActivation(foldedOut);
        return;
    }
    // The list first makes room for the row's new height (while the row still has its old one).
    if (tableElement) tableElement->ToggleButtonScale();
    // The row starts its fold, closes any other open row of its list and calls FoldClicked here,
    // which plays the fold's tweens.
    if (_upgradeHelper)
        _upgradeHelper->AnimationStarted();
    else {
        FoldClicked();
        TriggerContent();
    }
}

void ContentChange::ContentActivation(bool unfolded) {
    if (descriptionText) {
        descriptionText->setEnabled(unfolded);
        descriptionText->node().activate(unfolded);
    }
    if (buyButtonSprite) {
        if (buyButtonCollider) buyButtonCollider->collider = unfolded;
        Enabled(buyButtonSprite, unfolded);
        Enabled(buyButtonLabel, unfolded);
    }
    const bool skip = Upgrades::CanThisPowerupSkipWithVideo(powerupType);
    Shown(button, unfolded && !skip);
    if (_upgradeHelper) Shown(_upgradeHelper->videoButton, unfolded && skip);
    if (descButtonSprite) {
        if (descButtonCollider) descButtonCollider->collider = unfolded;
        Enabled(descButtonSprite, unfolded);
        Enabled(descButtonLabel, unfolded);
        if (descButtonLabel) descButtonLabel->text = Strings::Get("UI_COINBOX_DESCRIPTION_TITLE");
    }
    Shown(descriptionButton, unfolded);
    Enabled(openButtonSprite, !unfolded);
    Shown(openButton, !unfolded);
    if (!unfolded && _table) _table->repositionNow = true;
    showInsider(powerupType);
}

void ContentChange::TriggerContent() {
    if (foldedOut) ContentActivation(true);
}

void ContentChange::FoldClicked() {
    foldedOut = !foldedOut;
    // The fold's tweens follow the state, whether the player or the row itself folded it.
    for (ui::Tweener* t : _tweens)
        if (t) t->play(foldedOut);
    if (!foldedOut) ContentActivation(false);
}

void ContentChange::showInsider(PowerupType type) {
    if (type != PowerupType::mysterybox && type != PowerupType::supermysterybox) return;
    if (!buyButtonLabel) return;
    VIPManager& vips = VIPManager::Instance();
    auto free = [type](const VIP& card) {
        return type == PowerupType::mysterybox ? card.RewardData.FreeMysteryboxTimes > 0
                                               : card.RewardData.FreeSuperMysteryboxTimes > 0;
    };
    // The diamond card decides when it is owned, even when it gives no free boxes.
    if (vips.Diamond().HasBought()) {
        if (free(vips.Diamond())) buyButtonLabel->text = Strings::Get(std::string_view("FREE"));
    } else if (vips.NewDiamond().HasBought() && free(vips.NewDiamond())) {
        buyButtonLabel->text = Strings::Get(std::string_view("FREE"));
    }
}

void ContentChange::remapReferences(const eng::CloneMap& map) {
    for (eng::Node** n : {&button, &openButton, &descriptionButton, &tweensContainer}) *n = map.map(*n);
    descriptionText = map.map(descriptionText);
    buyButtonCollider = map.map(buyButtonCollider);
    buyButtonSprite = map.map(buyButtonSprite);
    buyButtonLabel = map.map(buyButtonLabel);
    descButtonCollider = map.map(descButtonCollider);
    descButtonSprite = map.map(descButtonSprite);
    descButtonLabel = map.map(descButtonLabel);
    openButtonSprite = map.map(openButtonSprite);
    tableElement = map.map(tableElement);
}

void ContentChange::registerType() {
    // The folding rows carry the part that keeps them in view.
    TableElementAlwaysVisible::registerType();
    using C = ContentChange;
    eng::TypeRegistry::add<C>(
        "ContentChange",
        {ENG_FIELD(C, button), ENG_FIELD(C, openButton), ENG_FIELD(C, descriptionButton),
         ENG_FIELD(C, descriptionText), ENG_FIELD(C, buyButtonCollider), ENG_FIELD(C, buyButtonSprite),
         ENG_FIELD(C, buyButtonLabel), ENG_FIELD(C, tweensContainer), ENG_FIELD(C, descButtonCollider),
         ENG_FIELD(C, descButtonSprite), ENG_FIELD(C, descButtonLabel), ENG_FIELD(C, openButtonSprite),
         ENG_FIELD(C, tableElement)});
}
