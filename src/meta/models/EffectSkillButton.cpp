/*
 * Drives one effect-skill card from two inputs: the fold state in _animState and the bought and
 * switched-on flags kept by EffectSkillManager. Handlers change one of these and then call
 * Refresh, which sets the visible parts again from both. SetProfiles gives the card its index,
 * used for lookups and purchases, and its type, the group in which skills are switched off
 * together. While enabled, the card also listens for that group's switch-off event, so a change
 * made through another card can reach it.
 */
#include "meta/models/EffectSkillButton.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/TypeRegistry.h"
#include "events/festival/TGEventsManagerController.h"
#include "framework/analytics/EventLog.h"
#include "meta/catalogue/EffectSkillManager.h"
#include "meta/profile/PlayerInfo.h"
#include "meta/profile/PlayerInfoMissions.h"
#include "meta/progression/MissionsManager.h"
#include "run/character/Character.h"
#include "run/control/Game.h"
#include "run/rendering/CharacterRendering.h"
#include "shop/iap/InAppData.h"
#include "shop/iap/InAppManager.h"
#include "ui/framework/Strings.h"
#include "ui/framework/UIScreenController.h"
#include "ui/ingame/SaveMeManager.h"

namespace {
void SetHeight(ui::Sprite* s, int h) {
    if (s) s->height = h;
}
}  // namespace

void EffectSkillButton::Show(eng::Node* n, bool on) {
    if (n) n->activate(on);
}

int EffectSkillButton::Price() const {
    const EffectSkillManager::EffectsSkill* skill = EffectSkillManager::SkillAt(index);
    // An index with no table entry gives 0, and with that OnClickBuy runs neither the popup nor
    // the purchase.
    return skill ? skill->price : 0;
}

void EffectSkillButton::InitOnce() {
    // Both onEnable and OnClick come here; without the guard, enabling the card again would fold
    // it and collect its tweens anew.
    if (_hasInited) return;
    _hasInited = true;
    _animState = AnimState::Closed;
    Show(goNewProduct, false);
    uiPlayTweens.clear();
    node().findAllInTree(uiPlayTweens, true);
}

void EffectSkillButton::onEnable() {
    InitOnce();
    _turnOff =
        EffectSkillManager::Instance().TurnOffAllEffects().subscribeScoped([this](int g) { TurnOff(g); });
}

void EffectSkillButton::onDisable() {
    _turnOff = {};
}

void EffectSkillButton::SetProfiles(int effects, const std::string& title, const std::string& subTitle,
                                    int price, const std::string& imageName, const std::string& color,
                                    eng::Vec2 size, int effectsType, eng::Vec3 offset) {
    (void)color;
    index = effects;
    type = effectsType;
    if (labelTitle) labelTitle->text = Strings::Get(std::string_view(title));
    if (labelSubTitle) labelSubTitle->text = Strings::Get(std::string_view(subTitle));
    if (labelPrice) labelPrice->text = std::to_string(price);
    if (image) {
        image->spriteName = imageName;
        image->setSize(static_cast<int>(size.x), static_cast<int>(size.y));
        // The offset is added to the current position, so each call moves the image further: an
        // offset of 5 applied twice gives 10.
        image->node().xform().setLocalPosition(image->node().xform().localPosition() + offset);
    }
    Refresh();
}

void EffectSkillButton::Refresh() {
    Show(goAward, false);
    // Before InitOnce has run, the award part is hidden and the rest of the layout is left as it
    // was.
    if (!_hasInited) return;
    const bool folded = _animState == AnimState::Closed || _animState == AnimState::Closing;
    if (folded) {
        Show(goClosedPart, false);
        // Ownership is taken as one-way: the unbought branch doesn't put back the icon position,
        // the collider or the fill heights set here.
        if (EffectSkillManager::HasBoughtEffectSkill1(index)) {
            if (goIcon) goIcon->xform().setLocalPosition(eng::Vec3::zero());
            if (selfBoxCollider) selfBoxCollider->collider = false;
            if (labelPrice) labelPrice->setEnabled(false);
            Show(key, false);
            Show(goPullButton, false);
            Show(goAfterBuy, true);
            // The names pair crosswise: a switched-on skill shows goOpenSkillIcon with
            // goCloseSkillButton, a switched-off one goCloseSkillIcon with goOpenSkillButton.
            const bool on = EffectSkillManager::HasTurnedOnEffectSkill1(index);
            Show(goOpenSkillIcon, on);
            Show(goCloseSkillButton, on);
            Show(goCloseSkillIcon, !on);
            Show(goOpenSkillButton, !on);
            Show(goGreenFill, false);
            Show(goAward, false);
            SetHeight(spriteFill0, 54);
            SetHeight(spriteOutline, 64);
        } else {
            if (labelPrice) labelPrice->setEnabled(true);
            Show(goAfterBuy, false);
            Show(key, true);
            Show(goPullButton, true);
            Show(goGreenFill, false);
        }
        for (ui::Tweener* t : uiPlayTweens) t->setEnabled(true);
    } else {
        Show(goClosedPart, true);
        if (labelPrice) labelPrice->setEnabled(true);
        Show(key, true);
        Show(goPullButton, false);
        Show(goAfterBuy, false);
        Show(goTryButton, true);
        Show(goDisableTryButton, false);
    }
    Show(goNewProduct, false);
}

void EffectSkillButton::OnClick() {
    InitOnce();
    // Opening counts as open and Closing as folded, here and in Refresh, so the toggle needs no
    // final state.
    if (_animState == AnimState::Closed || _animState == AnimState::Closing)
        _animState = AnimState::Opening;
    else
        _animState = AnimState::Closing;
    Refresh();
}

void EffectSkillButton::FoldOrRefresh() {
    // Refresh shows goClosedPart only on an unfolded card, so an active one means the card is open
    // and has to be folded; OnClick does that and refreshes too.
    if (goClosedPart && goClosedPart->isActiveSelf())
        OnClick();
    else
        Refresh();
}

void EffectSkillButton::OnClickBuy() {
    const int price = Price();
    PlayerInfo& profile = PlayerInfo::Instance();
    const std::string idx = std::to_string(index);
    // The popup gets the full price, not the shortfall: with 20 keys and a price of 30 it is given
    // 30.
    if (price > 0 && profile.amountOfKeys() < price) {
        // The key purchase is titled with the effect-skill product's own title.
        const InAppProfile* product = InAppData::inAppData.get(std::string(InAppData::effectSkill1));
        InAppManager::Instance().SetupNativePopup(
            price, product ? Strings::Get(product->title) : std::string(), InAppManager::DataType::Key);
    } else if (price > 0) {
        // Keys are taken before the logging, so MoneyFlow below reports the balance left: 50 keys
        // and a price of 30 log 20 left and 30 spent.
        profile.amountOfKeys(profile.amountOfKeys() - price);
        EventLog::LogInt(EventLogType::EffectSkill, "EffectSkill" + idx, price);
        const int goods = EventLog::propsType().codeOf(EventLog::BUYEFFECTSKILL1);
        const int reason = EventLog::CurrencyReason().codeOf(EventLog::SHANGDIANTEXIAO);
        const int currency = EventLog::CurrencyType().codeOf(EventLog::KEY);
        const int level = profile.Missions().missionCompletedSum();
        EventLog::MoneyFlow(EventLog::reduce, profile.amountOfKeys(), price, reason, currency, level,
                            std::to_string(goods));
        // The second argument joins the goods code and the index: goods 7 with index 3 gives 3 +
        // 10 * 7 = 73.
        EventLog::ItemMoneyFlow(goods, index + 10 * goods, 1, price, reason, level, currency);
        // The group is cleared before the purchase is recorded; the other way round, the clearing
        // could reach the skill just bought, since this card listens to its own group too.
        EffectSkillManager::Instance().TurnOffAll(type);
        EffectSkillManager::BoughtEffectSkill1(index, price);
        EventLog::LogStr(EventLogType::EffectSkill, "BuyEffectSkillInShopSuccess" + idx, idx);
        // The height tweens now start from the sizes that Refresh gives a bought, folded card, 54
        // and 64.
        if (tweenHeightFill0) tweenHeightFill0->from.y = 54;
        if (tweenHeightOutline) tweenHeightOutline->from.y = 64;
        MissionsManager::Instance().PlayerDidThis(MissionTarget::BuyInShop, 1);
        FoldOrRefresh();
    }
    // These two events go out for each click, also when the popup opened or the price was 0; the
    // success event above needs a purchase.
    EventLog::LogStr(EventLogType::EffectSkill, "BuyEffectSkillInShop" + idx, idx);
    EventLog::LogStr(EventLogType::ClickRate,
                     EventLog::CheckScreenAndPopupIds(UIScreenController::GetTopScreenName(),
                                                      UIScreenController::getTopPup()),
                     EventLog::GetProduct(std::string(InAppData::effectSkill1)));
}

void EffectSkillButton::OnClickTry() {
    // Set before StartNewRun, so the flag is already in place when the trial run begins.
    Game::isTryEffectSkill = true;
    EventLog::LogStr(EventLogType::EffectSkill, "TryEffectSkill" + std::to_string(index),
                     std::to_string(index));
    EffectSkillManager::TriedEffectSkill(index, true);
    if (Character* runner = Character::Instance())
        if (auto* rendering = runner->Rendering()) rendering->EnableEffectSkill1(index);
    FoldOrRefresh();
    TGEventsManagerController::RestoreBoardAfterEventIfNeeded();
    if (Game* game = Game::Instance()) game->StartNewRun(GameType::Normal);
    UIScreenController::PushScreen("IngameUI");
    SaveMeManager::ResetSaveMeForNewRun();
}

void EffectSkillButton::OnClickTurnOn() {
    // Clears the group first: this card's own skill belongs to it, so the reverse order could undo
    // the switch-on.
    EffectSkillManager::Instance().TurnOffAll(type);
    EffectSkillManager::TurnOnEffectSkill(index, true);
    Refresh();
}

void EffectSkillButton::OnClickTurnOff() {
    EffectSkillManager::TurnOnEffectSkill(index, false);
    Refresh();
}

void EffectSkillButton::TurnOff(int group) {
    // Only a card whose skill is on writes the change and redraws; the others in the group ignore
    // the event.
    if (group == type && EffectSkillManager::HasTurnedOnEffectSkill1(index)) OnClickTurnOff();
}

void EffectSkillButton::registerType() {
    using B = EffectSkillButton;
    // index and type aren't listed: SetProfiles sets them at run time, while these are the links a
    // template fills in.
    eng::TypeRegistry::add<B>("EffectSkillButton", {ENG_FIELD(B, labelTitle),
                                                    ENG_FIELD(B, labelSubTitle),
                                                    ENG_FIELD(B, labelPrice),
                                                    ENG_FIELD(B, tryButtonTitle),
                                                    ENG_FIELD(B, buyButtonTitle),
                                                    ENG_FIELD(B, goClosedPart),
                                                    ENG_FIELD(B, goNewProduct),
                                                    ENG_FIELD(B, goPullButton),
                                                    ENG_FIELD(B, goAfterBuy),
                                                    ENG_FIELD(B, goOpenSkillIcon),
                                                    ENG_FIELD(B, goCloseSkillIcon),
                                                    ENG_FIELD(B, goOpenSkillButton),
                                                    ENG_FIELD(B, goCloseSkillButton),
                                                    ENG_FIELD(B, goTryButton),
                                                    ENG_FIELD(B, goDisableTryButton),
                                                    ENG_FIELD(B, goGreenFill),
                                                    ENG_FIELD(B, goAward),
                                                    ENG_FIELD(B, goIcon),
                                                    ENG_FIELD(B, key),
                                                    ENG_FIELD(B, selfBoxCollider),
                                                    ENG_FIELD(B, tryButtonCollider),
                                                    ENG_FIELD(B, buyButtonCollider),
                                                    ENG_FIELD(B, tweenHeightFill0),
                                                    ENG_FIELD(B, tweenHeightOutline),
                                                    ENG_FIELD(B, spriteFill0),
                                                    ENG_FIELD(B, spriteOutline),
                                                    ENG_FIELD(B, image),
                                                    ENG_FIELD(B, background)});
}
