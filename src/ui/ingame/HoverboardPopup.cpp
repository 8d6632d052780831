/*
 * Sells one consumable for coins or for a watched video, and keeps its texts, stock line and 3D
 * model in step with the sale. Show picks the consumable and Setup fills the popup from it, while
 * later taps and stock events ask isInRun and the active consumable again. The models go through
 * slotOf, which ties a type to its instance, template and pose. Both ways of paying end in
 * StartAnimation. Init has to run before Show, as it makes the purchase helper, finds the stage
 * and records the glow's resting look. Hide drops routines, subscriptions and models, so the next
 * show starts anew.
 */
#include "ui/ingame/HoverboardPopup.h"

#include <algorithm>
#include <string>

#include "engine/core/CurveField.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/Time.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/ui/Widget.h"
#include "framework/analytics/EventLog.h"
#include "meta/profile/PlayerInfo.h"
#include "meta/profile/PlayerInfoPowerups.h"
#include "online/platform/Corvala.h"
#include "online/platform/CorvalaSDKController.h"
#include "run/control/Game.h"
#include "shop/ads/AdManager.h"
#include "shop/store/PurchaseHandler.h"
#include "ui/framework/Strings.h"
#include "ui/framework/TopPlaceCode.h"
#include "ui/framework/UIScreenController.h"
#include "ui/ingame/UIModelStage.h"

namespace {
// A label the layout leaves out is skipped, so callers pass their fields unchecked.
void setText(ui::Label* l, const std::string& text) {
    if (l) l->text = text;
}
// The text of `id` with its "{0}" filled; the text as it is when it does not fit.
std::string withCount(std::string_view id, int count) {
    const std::string text = Strings::Get(id);
    // Format fills a string of its own, so the unfilled text is still whole when it reports
    // failure.
    std::string out;
    return Strings::Format(text, {std::to_string(count)}, out) ? out : text;
}
std::string stockLine(int amount) {
    return withCount("HOVERBOARD_POPUP_NUM", amount);
}
// An empty result means the type has no video here; Setup then keeps the placement it had.
std::string placementOf(PowerupType type) {
    switch (type) {
        case PowerupType::hoverboard:
            return std::string(Corvala::videoAd_11);
        case PowerupType::headstart2000:
            return std::string(Corvala::videoAd_15);
        case PowerupType::scorebooster:
            return std::string(Corvala::videoAd_14);
        default:
            return {};
    }
}
}  // namespace

// Called by Setup over a run. The count restarts here, so it covers one setup of the popup and not
// the helper's whole life.
void SellConsumablesHelper::DidShowConsumablesPopup() {
    if (Game* game = Game::Instance()) game->TriggerPause(true);
    _purchaseCount = 0;
}

// The success callback writes `bought` by reference, so the result is right only because the
// purchase settles before PurchaseHoverboard returns. A call made while another is under way
// returns false and logs nothing; one that gets past the guard is logged whether or not it bought
// anything. The active consumable is read even outside a run, so it must be set.
bool SellConsumablesHelper::MakePurchase(bool isInRun) {
    if (_purchaseInProgress) return false;
    _purchaseInProgress = true;
    const PowerupType active = activeConsumable()->powerupType;
    // With a head start active, a run sells 1 head start, while the same tap outside a run sells
    // 10 boards.
    const PowerupType type = isInRun ? active : PowerupType::hoverboard;
    const int amount = type == PowerupType::hoverboard ? 10 : 1;
    bool bought = false;
    PurchaseHandler::Instance().PurchaseHoverboard(
        [&] {
            _purchaseInProgress = false;
            bought = true;
        },
        [this] { _purchaseInProgress = false; }, amount, type);
    // Settled either way once the call returns, answered or not.
    _purchaseInProgress = false;
    // The item code names the consumable on sale, whatever the purchase gave outside a run.
    EventLog::LogStr(EventLogType::ClickRate, TopPlaceCode(),
                     active == PowerupType::hoverboard      ? "60001"
                     : active == PowerupType::headstart2000 ? "60003"
                                                            : "60002");
    return bought;
}

// The type is read at the moment of the call, so the active consumable must still be the one that
// was sold.
void SellConsumablesHelper::DidHideConsumablesPopup() {
    _screenController.PushScreen("IngameUI");
    SellConsumable::CompleteSelling(activeConsumable()->powerupType, _purchaseCount);
}

void SellConsumablesHelper::OnPurchaseSuccessful() {
    _purchaseInProgress = false;
    ++_purchaseCount;
}

void SellConsumablesHelper::OnPurchaseFailure() {
    _purchaseInProgress = false;
}

void SellConsumablesHelper::LogError(std::string_view msg) {
    eng::Log::error("[SellConsumablesHelper] " + std::string(msg));
}

// The helper is part of the test because Setup uses it without a null check once this returns
// true.
bool HoverboardPopup::isInRun() const {
    const Game* game = Game::Instance();
    return game && game->IsInGame.Value() && _consumablesHelper;
}

void HoverboardPopup::Init() {
    // The helper keeps the controller by reference, so it is made only when there is one. Without
    // it isInRun stays false and a tap on buy does nothing.
    UIPopUpScreen::Init();
    if (UIScreenController* controller = UIScreenController::Instance())
        _consumablesHelper = std::make_unique<SellConsumablesHelper>(*controller);
    stage_ = node().get<UIModelStage>();
    if (_glowSprite) {
        // Read before an animation has touched the glow: StartAnimation and PerformAnimation
        // measure from these values and return to them.
        _originalGlowAlpha = _glowSprite->alpha();
        _originalGlowScale = _glowSprite->node().xform().localScale();
    }
}

void HoverboardPopup::Show() {
    UIPopUpScreen::Show();
    // The stage is switched on before Setup below adds a model to it.
    if (stage_) stage_->SetShown(true);
    amounts_ = PlayerInfo::Instance().Powerups().onPowerupAmountChanged.subscribeScoped(
        [this](PowerupType type, int amount) { OnPowerupAmountChanged(type, amount); });
    // Setup returns at once on null, so a run without an active consumable leaves the texts as
    // they were.
    Setup(isInRun() ? SellConsumable::activeConsumable : &SellableConsumable::hoverboard);
    // The boards' placement decides whether a video is offered, whatever the consumable on sale.
    if (_btnWatch) _btnWatch->activate(AdManager::Instance().ShouldShowVedioAd(Corvala::videoAd_11));
    // Aligned after the video button has been switched on or off, so the row is laid out for the
    // buttons that are left.
    AlignButtons();
}

void HoverboardPopup::AlignButtons() {
    if (_btnLayout) _btnLayout->Align(false);
}

void HoverboardPopup::Hide() {
    UIPopUpScreen::Hide();
    // Routines stop before the models go, since the pulse and the delayed placement both work on
    // them. Dropping video_ means a video that finishes after this gives nothing.
    stopAllRoutines();
    amounts_.reset();
    video_.reset();
    // Each show builds its models afresh.
    Hide3DModels();
    HideAllAnchor();
    if (stage_) stage_->SetShown(false);
}

// ---- the 3D item -----------------------------------------------------------------------------------

std::optional<HoverboardPopup::ModelSlot> HoverboardPopup::slotOf(PowerupType type) {
    // The slot refers to the popup's own fields: writing slot->instance changes the field itself,
    // and a slot must not outlive the popup. A type not sold here gives nullopt, which callers
    // check before use.
    switch (type) {
        case PowerupType::hoverboard:
            return ModelSlot{_hoverboardUIModel, Prefab_Board, offsetBoard, rotationBoard, scaleBoard};
        case PowerupType::headstart2000:
            return ModelSlot{_headstartUIModel, _headstartPrefab, offsetHeadstart, rotationHeadstart,
                             scaleHeadstart};
        case PowerupType::scorebooster:
            return ModelSlot{_scoreboosterUIModel, _scoreboosterPrefab, offsetScorebooster,
                             rotationScorebooster, scaleScorebooster};
        default:
            return std::nullopt;
    }
}

// Repeats the choice of slotOf because that one hands out a writable reference and so cannot be
// called on a const popup.
eng::Node* HoverboardPopup::model(PowerupType type) const {
    switch (type) {
        case PowerupType::hoverboard:
            return _hoverboardUIModel.get();
        case PowerupType::headstart2000:
            return _headstartUIModel.get();
        case PowerupType::scorebooster:
            return _scoreboosterUIModel.get();
        default:
            return nullptr;
    }
}

void HoverboardPopup::Setup3DModels(PowerupType type) {
    // A model that already stands is only shown again, without a new placement; SetupModel is for
    // a missing one.
    if (const auto slot = slotOf(type); slot && !slot->instance) SetupModel(type);
    Show3DModel(type);
}

void HoverboardPopup::SetupModel(PowerupType type) {
    const auto slot = slotOf(type);
    if (!slot || !stage_) return;
    if (eng::Node* existing = slot->instance.get()) {
        existing->activate(true);
    } else if (eng::Node* made = stage_->AddModel(slot->prefab)) {
        slot->instance = made;
    } else {
        // Nothing was built, so there is nothing to place and no routine starts.
        return;
    }
    startRoutine(DelayPositioning(type), "DelayPositioning");
}

eng::Routine HoverboardPopup::DelayPositioning(PowerupType type) {
    // The layout settles over the first frames of a show: the item is placed once it has. Frames, not
    // seconds: the run's time scale is 0 under this popup.
    co_yield eng::NextFrame{};
    co_yield eng::NextFrame{};
    // Looked up only after both frames have passed, so the model held at that moment is the one
    // placed; if it is gone the routine just ends.
    const auto slot = slotOf(type);
    eng::Node* instance = slot ? slot->instance.get() : nullptr;
    if (!instance || !stage_ || !boardBg) co_return;
    stage_->Place(*instance, *boardBg, slot->offset, slot->rotation, slot->scale);
}

void HoverboardPopup::Show3DModel(PowerupType type) {
    if (const auto slot = slotOf(type); slot && slot->instance) slot->instance->activate(true);
}

void HoverboardPopup::Hide3DModels() {
    for (eng::Node* m : {_hoverboardUIModel.get(), _headstartUIModel.get(), _scoreboosterUIModel.get()})
        if (m) m->activate(false);
}

void HoverboardPopup::HideAllAnchor() {
    // Pointers to the fields rather than their nodes, because DestroyIfNotNull has to clear the
    // field too. A cleared field is what makes Setup3DModels build the model again.
    for (eng::Ref<eng::Node>* r : {&_hoverboardUIModel, &_headstartUIModel, &_scoreboosterUIModel}) {
        if (eng::Node* m = r->get(); m && !m->isDestroyed()) m->activate(false);
        DestroyIfNotNull(*r);
    }
}

void HoverboardPopup::DestroyIfNotNull(eng::Ref<eng::Node>& model) {
    // The node may have been destroyed elsewhere already; then only the reference is cleared.
    if (eng::Node* m = model.get(); m && !m->isDestroyed()) world().destroyNow(*m);
    model = nullptr;
}

void HoverboardPopup::Reset3DModelScales() {
    // Writes the resting scale outright instead of undoing the pulse: a board with scale 30 on a
    // stage with a modelUnit of 0.5 returns to 15, whatever size the animation left it at.
    for (PowerupType t : {PowerupType::hoverboard, PowerupType::headstart2000, PowerupType::scorebooster})
        if (const auto slot = slotOf(t); slot && slot->instance && stage_)
            slot->instance->xform().setLocalScale(slot->scale * stage_->modelUnit);
}

void HoverboardPopup::Setup(const SellableConsumable* consumable) {
    if (!consumable) return;
    // Kept for VideoSuccess, which pays nothing until a consumable has been set up.
    shown_ = consumable;
    Setup3DModels(consumable->powerupType);
    if (isInRun()) _consumablesHelper->DidShowConsumablesPopup();
    setText(_consumableTitle, Strings::Get(std::string_view(consumable->header)));
    setText(_consumableCount,
            stockLine(PlayerInfo::Instance().Powerups().GetUpgradeAmount(consumable->powerupType)));
    setText(_consumablePrice, std::to_string(consumable->price()));
    setText(_consumableDescription, Strings::Get(std::string_view(consumable->description)));
    setText(_consumableDescription2, Strings::Get(std::string_view(consumable->description2)));
    // The text promises what VideoSuccess pays, as both ask GetVideoFreeCount: 3 boards, or 1 of
    // another type.
    setText(_videoFreeLabel, withCount("CONSUMABLE_VIDEO_FREE", GetVideoFreeCount(consumable->powerupType)));
    if (const std::string ad = placementOf(consumable->powerupType); !ad.empty()) _androidAd = ad;
}

void HoverboardPopup::OnBuyClick() {
    // The pulse answers a purchase that went through, never a refused or ignored tap.
    if (_consumablesHelper && _consumablesHelper->MakePurchase(isInRun())) StartAnimation();
}

void HoverboardPopup::OnClickBtnWatch() {
    // Subscribed before the video starts, so a result that arrives during the call is heard too. A
    // second tap replaces the subscription, so one video is not paid twice.
    video_ = CorvalaSDKController::VideoFinishEvent.subscribeScoped(
        [this](const std::string& id) { VideoSuccess(id); });
    Corvala::ShowVideo(_androidAd);
}

void HoverboardPopup::VideoSuccess(const std::string& id) {
    // The first video to finish ends the wait, whichever it was; one with another placement pays
    // nothing.
    video_.reset();
    if (id != _androidAd || !shown_) return;
    // One paid video per show: the button stays away until Show decides on it again.
    if (_btnWatch) _btnWatch->activate(false);
    AlignButtons();
    const PowerupType type =
        isInRun() ? SellConsumable::activeConsumable->powerupType : PowerupType::hoverboard;
    PlayerInfo::Instance().Powerups().IncreaseUpgradeAmount(type, GetVideoFreeCount(type));
    StartAnimation();
}

void HoverboardPopup::OnPowerupAmountChanged(PowerupType type, int amount) {
    const PowerupType watched =
        isInRun() ? SellConsumable::activeConsumable->powerupType : PowerupType::hoverboard;
    if (type == watched) setText(_consumableCount, stockLine(amount));
}

void HoverboardPopup::OnCloseClick() {
    const Game* game = Game::Instance();
    // Outside a run, or over one that is not paused, closing is all that happens.
    UIScreenController::ClosePopup(&node());
    // Over a paused run the HUD comes back, and its countdown resumes the run.
    if (game && game->isPaused() && UIScreenController::GetTopScreenName() == "IngameUI")
        UIScreenController::PushScreen("IngameUI");
}

void HoverboardPopup::StartAnimation() {
    // Every routine of the popup stops, a model placement still waiting for its frames among them.
    stopAllRoutines();
    // A purchase made during a pulse cuts the first one short, so glow and models go back to rest
    // before the new pulse starts.
    if (_glowSprite) {
        _glowSprite->setAlpha(_originalGlowAlpha);
        _glowSprite->node().xform().setLocalScale(_originalGlowScale);
    }
    Reset3DModelScales();
    ++animationsPlayed_;
    startRoutine(PerformAnimation(), "PerformAnimation");
}

eng::Routine HoverboardPopup::PerformAnimation() {
    // Real time: the run, and with it the engine's time scale, is paused under this popup.
    const double start = eng::Time::realtimeSinceStartup();
    // A length of 0 skips the loop, so the division by it below is not reached.
    while (eng::Time::realtimeSinceStartup() < start + _animationTime) {
        const float t = static_cast<float>((eng::Time::realtimeSinceStartup() - start) / _animationTime);
        // The blends clamp the curve's value; the curve itself may overshoot.
        const float c = std::clamp(_animCurve.evaluate(t), 0.0f, 1.0f);
        if (_glowSprite) {
            // At c = 0.5 a glow of alpha 0.4 is drawn at 0.7, and its scale of 1.4 at the peak
            // gives 1.2 here. The models follow the same rule: a peak of 1.25 gives 1.125.
            _glowSprite->setAlpha(_originalGlowAlpha + (1.0f - _originalGlowAlpha) * c);
            _glowSprite->node().xform().setLocalScale(_originalGlowScale *
                                                      (1.0f + (_glowAnimScaling - 1.0f) * c));
        }
        for (PowerupType type :
             {PowerupType::hoverboard, PowerupType::headstart2000, PowerupType::scorebooster})
            if (const auto slot = slotOf(type); slot && slot->instance && stage_)
                slot->instance->xform().setLocalScale(slot->scale * stage_->modelUnit *
                                                      (1.0f + (_modelAnimScaling - 1.0f) * c));
        co_yield eng::NextFrame{};
    }
    // The last frame of the loop lies short of the end, so the resting values are written
    // outright.
    if (_glowSprite) {
        _glowSprite->setAlpha(_originalGlowAlpha);
        _glowSprite->node().xform().setLocalScale(_originalGlowScale);
    }
    Reset3DModelScales();
}

void HoverBoardCloseBtnClick::OnClick() {
    // The popup is found among the parents, so the control may sit at any depth below it; without
    // one the tap does nothing.
    if (HoverboardPopup* popup = node().findInParents<HoverboardPopup>(true)) popup->OnCloseClick();
}

void HoverBoardCloseBtnClick::registerType() {
    eng::TypeRegistry::add<HoverBoardCloseBtnClick>("HoverBoardCloseBtnClick", {});
}

void HoverboardPopup::registerType() {
    // The layout can set only what is listed here. The offsets, rotations and scales of the models
    // are left out and keep the header's values.
    eng::TypeRegistry::add<HoverboardPopup>(
        "HoverboardPopup",
        {UISCREEN_FIELDS(HoverboardPopup), ENG_FIELD(HoverboardPopup, _consumableTitle),
         ENG_FIELD(HoverboardPopup, _consumablePrice), ENG_FIELD(HoverboardPopup, _consumableDescription),
         ENG_FIELD(HoverboardPopup, _consumableDescription2), ENG_FIELD(HoverboardPopup, _consumableCount),
         ENG_FIELD(HoverboardPopup, _glowSprite), ENG_FIELD(HoverboardPopup, _btnWatch),
         ENG_FIELD(HoverboardPopup, _videoFreeLabel), ENG_FIELD(HoverboardPopup, _btnLayout),
         ENG_FIELD(HoverboardPopup, boardBg), ENG_FIELD(HoverboardPopup, Prefab_Board),
         ENG_FIELD(HoverboardPopup, _headstartPrefab), ENG_FIELD(HoverboardPopup, _scoreboosterPrefab),
         ENG_FIELD(HoverboardPopup, _animCurve), ENG_FIELD(HoverboardPopup, _animationTime),
         ENG_FIELD(HoverboardPopup, _glowAnimScaling), ENG_FIELD(HoverboardPopup, _modelAnimScaling)});
    HoverBoardCloseBtnClick::registerType();
}
