/*
 * Shows the player's rider on the award board by lending the shared model controller an anchor
 * that stands on the popup's own stage. Show and GainFocus both go through ShowModels, which makes
 * the anchor on first use, lends it and then asks the controller for the model. LooseFocus clears
 * the models but keeps the loan; Hide ends it. The texts come from the class-wide data_, which
 * must be set before Show reads it.
 */
#include "ui/wardrobe/MedalBoardPopup.h"

#include "engine/core/Node.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/ui/Label.h"
#include "engine/ui/Widget.h"
#include "framework/scene/HTransformUtil.h"
#include "meta/profile/PlayerInfo.h"
#include "meta/profile/PlayerInfoBoards.h"
#include "run/character/Hoverboard.h"
#include "ui/framework/TextOrKey.h"
#include "ui/framework/UIScreenController.h"
#include "ui/ingame/UIModelStage.h"
#include "ui/wardrobe/BoardScreenManager.h"
#include "ui/wardrobe/UIModelController.h"

namespace {
void SetText(ui::Label* l, const std::string& t) {
    if (l) l->text = t;
}
void ShowNode(eng::Node* n, bool on) {
    if (n) n->activate(on);
}
}  // namespace

void MedalBoardPopup::OnBuyClick() {
    if (onBuyClick_) {
        // The callback is moved out and the member emptied before the call, so a callback that
        // sets onBuyClick_ anew does not have its new value wiped afterwards. The popup closes
        // with or without a callback.
        auto run = std::move(onBuyClick_);
        onBuyClick_ = nullptr;
        run();
    }
    UIScreenController::ClosePopup();
}

void MedalBoardPopup::OnBoardUnlocked(Rovurirediz::BoardType) {
    BoardScreenManager::Instance().forceRefreshOnBoardScreen = true;
}

eng::Node* MedalBoardPopup::RiderAnchor() {
    if (eng::Node* a = _riderAnchor.get()) return a;
    const auto* guide = _modelAnchor ? _modelAnchor->get<ui::Widget>() : nullptr;
    if (!modelStage || !modelStage->stage || !guide) return nullptr;
    eng::Node& a = world().create("RiderAnchor", modelStage->stage);
    a.setLayer(modelStage->stage->layer());
    // Turns the wanted height into a scale factor for the 21-unit avatar: the default 3 gives 3 /
    // 21, about 0.143, and 21 x 0.143 is 3 units again.
    const float s = riderScale / 21.0f;
    modelStage->Place(a, *guide, {0, 0, 0}, riderRotation, {s, s, s});
    _riderAnchor = &a;
    return &a;
}

void MedalBoardPopup::LendRiderAnchor(bool lend) {
    UIModelController* models = UIModelController::Instance();
    eng::Node* mine = RiderAnchor();
    if (!models || !mine) return;
    // The comparison keeps the popup from recording its own anchor as the earlier one when
    // GainFocus follows Show. If Init has already placed the anchor, no loan is recorded, and Hide
    // then leaves it with the controller.
    if (lend && models->limitedBoardPopupAnchor() != mine) {
        _lentAnchor = models->limitedBoardPopupAnchor();
        models->limitedBoardPopupAnchor(mine);
        _hasLentAnchor = true;
    } else if (!lend && _hasLentAnchor) {
        // The earlier anchor goes back only while the controller still holds this popup's. If
        // another popup has claimed the place since, its anchor stays and just the record of the
        // loan is dropped.
        if (models->limitedBoardPopupAnchor() == mine) models->limitedBoardPopupAnchor(_lentAnchor.get());
        _lentAnchor = nullptr;
        _hasLentAnchor = false;
    }
}

void MedalBoardPopup::ClearModels() {
    if (UIModelController* models = UIModelController::Instance()) models->ClearModels();
    // The stage is hidden without a Clear call: the rider anchor is one of its nodes and is used
    // again by the next ShowModels.
    if (modelStage) modelStage->SetShown(false);
}

void MedalBoardPopup::ShowModels() {
    UIModelController* models = UIModelController::Instance();
    // Without an anchor of its own the rider would stand where another popup put the anchor.
    if (!models || !RiderAnchor()) return;
    LendRiderAnchor(true);
    // The player's own character, riding the award board.
    models->ActivateHoverboardModel(UIModelController::ModelScreen::LimitedBoardPopup);
    if (data_.boardType)
        models->ShowHoverboardMenuModel(*data_.boardType, true, ALLOW_SIGNATURE_ANIMATIONS,
                                        Hoverboard::BoardAbility::None);
    if (eng::Node* anchor = _riderAnchor.get(); anchor && models->limitedBoardPopupAnchor() == anchor) {
        // The controller layers its avatar as its own character anchor; here it stands on this stage.
        HTransformUtil::SetLayerRecursively(*anchor, modelStage->stage->layer());
        modelStage->SetShown(true);
    }
}

void MedalBoardPopup::Init() {
    UIPopUpScreen::Init();
    // The controller's limited-board anchor, until another claims it; each show lends it again.
    if (UIModelController* models = UIModelController::Instance();
        models && !models->limitedBoardPopupAnchor())
        if (eng::Node* mine = RiderAnchor()) models->limitedBoardPopupAnchor(mine);
}

void MedalBoardPopup::Show() {
    UIPopUpScreen::Show();
    // One listener from the first show on, kept while the popup lives.
    if (_boardUnlocked.size() == 0)
        _boardUnlocked.add(PlayerInfo::Instance().Boards().OnBoardUnlocked.subscribeScoped(
            [this](Rovurirediz::BoardType b) { OnBoardUnlocked(b); }));
    ShowModels();
    // With no board type the label keeps the text it had.
    if (data_.boardType) SetText(NameLabel, TextOrKey(Rovurirediz::boardData.Get(*data_.boardType).name));
    SetText(DescLabel, MedalCharacterPopup::GetDesc(data_));
    SetText(BtnLabel, std::to_string(data_.requireMedals));
    ShowNode(NotBoughtObj, true);
    ShowNode(BoughtObj, false);
}

void MedalBoardPopup::GainFocus() {
    UIPopUpScreen::GainFocus();
    ShowModels();
}

void MedalBoardPopup::LooseFocus() {
    UIPopUpScreen::LooseFocus();
    ClearModels();
}

void MedalBoardPopup::Hide() {
    UIPopUpScreen::Hide();
    // The models go while the controller still holds this popup's anchor; the loan ends after
    // that.
    ClearModels();
    LendRiderAnchor(false);
    UIScreenController::QueuePopup(MedalCharacterPopup::AwardListPopup);
}

void MedalBoardPopup::remapReferences(const eng::CloneMap& map) {
    _modelAnchor = map.map(_modelAnchor);
    NameLabel = map.map(NameLabel);
    DescLabel = map.map(DescLabel);
    BtnLabel = map.map(BtnLabel);
    NotBoughtObj = map.map(NotBoughtObj);
    BoughtObj = map.map(BoughtObj);
    modelStage = map.map(modelStage);
    // The anchor and the loan belong to the popup that made them. A clone starts without either,
    // so it makes an anchor on its own stage and never hands back a loan it did not take.
    _riderAnchor = nullptr;
    _lentAnchor = nullptr;
    _hasLentAnchor = false;
}

#define MB_FIELD(f) ENG_FIELD(MedalBoardPopup, f)
void MedalBoardPopup::registerType() {
    eng::TypeRegistry::add<MedalBoardPopup>(
        "MedalBoardPopup",
        {UISCREEN_FIELDS(MedalBoardPopup), MB_FIELD(_modelAnchor), MB_FIELD(NameLabel), MB_FIELD(DescLabel),
         MB_FIELD(BtnLabel), MB_FIELD(NotBoughtObj), MB_FIELD(BoughtObj), MB_FIELD(modelStage),
         MB_FIELD(riderScale), MB_FIELD(riderRotation)});
}
#undef MB_FIELD
