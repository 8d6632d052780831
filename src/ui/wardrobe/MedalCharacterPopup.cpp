/*
 * Stands the award character on the popup's own stage and fills the labels from the class-wide
 * data_. ShowModel clears before it builds, so Show followed by GainFocus replaces the model
 * instead of adding a second one. Losing focus clears it again, and Hide also queues the award
 * list and takes the anchor back from the controller. OnBuyClick and GiveAward are the two actions
 * that close the popup.
 */
#include "ui/wardrobe/MedalCharacterPopup.h"

#include "engine/core/Node.h"
#include "engine/core/TypeRegistry.h"
#include "engine/math/Vec3.h"
#include "engine/ui/Label.h"
#include "engine/ui/Widget.h"
#include "meta/profile/PlayerInfo.h"
#include "meta/profile/PlayerInfoCollection.h"
#include "ui/framework/TextOrKey.h"
#include "ui/framework/UIScreenController.h"
#include "ui/ingame/UIModelStage.h"
#include "ui/wardrobe/UIModelController.h"

namespace {
void SetText(ui::Label* l, const std::string& t) {
    if (l) l->text = t;
}
void ShowNode(eng::Node* n, bool on) {
    if (n) n->activate(on);
}
// The award character's pose on the stage, as the limited character offer stands its character.
constexpr eng::Vec3 kModelOffset{0, -60, 0};
constexpr eng::Vec3 kModelRotation{0, 200, 0};
constexpr eng::Vec3 kModelScale{1.9f, 1.9f, 1.9f};
}  // namespace

// MedalBoardPopup takes its description from here too. The character is asked first, so an award
// with both types set gets the character's text in either popup.
std::string MedalCharacterPopup::GetDesc(const RedeemCharacter& data) {
    if (data.characterType)
        return TextOrKey(Characters::characterData.Get(*data.characterType).characterLimitedDescription);
    if (data.boardType) return TextOrKey(Rovurirediz::boardData.Get(*data.boardType).limitedDescription);
    return {};
}

void MedalCharacterPopup::OnBuyClick() {
    if (onBuyClick_) {
        auto run = std::move(onBuyClick_);
        // Emptied before the call, so the action cannot run twice and one set by the callback
        // itself survives.
        onBuyClick_ = nullptr;
        run();
    }
    UIScreenController::ClosePopup();
}

void MedalCharacterPopup::GiveAward() {
    // Without a character nothing is granted and the popup also stays open, since the return comes
    // before ClosePopup.
    if (!data_.characterType) return;
    const Characters::CharacterType c = *data_.characterType;
    PlayerInfo& p = PlayerInfo::Instance();
    // The whole price is credited in one call: a character priced at 50 gets 50 tokens. The save
    // follows the grant and comes before the close.
    p.Collection().CollectToken(c, Characters::characterData.Get(c).Price, false, false);
    p.SaveIfDirty();
    UIScreenController::ClosePopup();
}

void MedalCharacterPopup::Init() {
    UIPopUpScreen::Init();
}

void MedalCharacterPopup::ClearModel() {
    if (UIModelController* c = UIModelController::Instance()) c->ClearModels();
    if (modelStage) {
        modelStage->Clear();
        modelStage->SetShown(false);
    }
}

void MedalCharacterPopup::ShowModel() {
    UIModelController* c = UIModelController::Instance();
    if (!c) return;
    c->limitedCharacterPopupAnchor(_characterAnchor);
    // Cleared before the checks below, so an award without a character, or a layout without a
    // stage or guide, leaves an empty stage instead of the previous award's model.
    ClearModel();
    // The award character in its first outfit, standing where the layout's guide shows on the popup's
    // own stage, which draws it into the popup's picture (the menu cameras do not see a popup).
    const auto* guide = _characterAnchor ? _characterAnchor->get<ui::Widget>() : nullptr;
    if (!data_.characterType || !modelStage || !modelStage->stage || !guide) return;
    eng::Node* model =
        c->CreateModel(*data_.characterType, 0, UIModelController::ModelScreen::LimitedCharacterPopup, false);
    if (!model) return;
    modelStage->Stand(*model, *guide, kModelOffset, kModelRotation, kModelScale);
}

void MedalCharacterPopup::Show() {
    UIPopUpScreen::Show();
    ShowModel();
    // An award without a character leaves the name label as it was, while the description and the
    // medal count are still written.
    if (data_.characterType)
        SetText(NameLabel, TextOrKey(Characters::characterData.Get(*data_.characterType).name));
    SetText(DescLabel, GetDesc(data_));
    SetText(BtnLabel, std::to_string(data_.requireMedals));
    ShowNode(NotBoughtObj, true);
    ShowNode(BoughtObj, false);
}

void MedalCharacterPopup::GainFocus() {
    UIPopUpScreen::GainFocus();
    ShowModel();
}

void MedalCharacterPopup::LooseFocus() {
    UIPopUpScreen::LooseFocus();
    ClearModel();
}

void MedalCharacterPopup::Hide() {
    UIPopUpScreen::Hide();
    ClearModel();
    UIScreenController::QueuePopup(AwardListPopup);
    // The controller is left with no anchor here, unlike the board popup, which gives back the one
    // it found.
    if (UIModelController* c = UIModelController::Instance()) c->limitedCharacterPopupAnchor(nullptr);
}

void MedalCharacterPopup::remapReferences(const eng::CloneMap& map) {
    // These pointers lead into the popup's own node tree, so a clone must be turned to its own
    // copies. data_ and onBuyClick_ are static and shared by every instance, so they need no
    // mapping.
    _characterAnchor = map.map(_characterAnchor);
    NameLabel = map.map(NameLabel);
    DescLabel = map.map(DescLabel);
    BtnLabel = map.map(BtnLabel);
    NotBoughtObj = map.map(NotBoughtObj);
    BoughtObj = map.map(BoughtObj);
    modelStage = map.map(modelStage);
}

#define MC_FIELD(f) ENG_FIELD(MedalCharacterPopup, f)
void MedalCharacterPopup::registerType() {
    eng::TypeRegistry::add<MedalCharacterPopup>(
        "MedalCharacterPopup", {UISCREEN_FIELDS(MedalCharacterPopup), MC_FIELD(_characterAnchor),
                                MC_FIELD(NameLabel), MC_FIELD(DescLabel), MC_FIELD(BtnLabel),
                                MC_FIELD(NotBoughtObj), MC_FIELD(BoughtObj), MC_FIELD(modelStage)});
}
#undef MC_FIELD
