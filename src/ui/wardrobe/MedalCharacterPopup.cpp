#include "ui/wardrobe/MedalCharacterPopup.h"

#include "engine/core/Node.h"
#include "engine/core/TypeRegistry.h"
#include "engine/ui/Label.h"
#include "meta/profile/PlayerInfo.h"
#include "meta/profile/PlayerInfoCollection.h"
#include "ui/framework/TextOrKey.h"
#include "ui/framework/UIScreenController.h"
#include "ui/wardrobe/UIModelController.h"

namespace {
void SetText(ui::Label* l, const std::string& t) {
    if (l) l->text = t;
}
void ShowNode(eng::Node* n, bool on) {
    if (n) n->activate(on);
}
}  // namespace

std::string MedalCharacterPopup::GetDesc(const RedeemCharacter& data) {
    if (data.characterType)
        return TextOrKey(Characters::characterData.Get(*data.characterType).characterLimitedDescription);
    if (data.boardType) return TextOrKey(Rovurirediz::boardData.Get(*data.boardType).limitedDescription);
    return {};
}

void MedalCharacterPopup::OnBuyClick() {
    if (onBuyClick_) {
        auto run = std::move(onBuyClick_);
        onBuyClick_ = nullptr;
        run();
    }
    UIScreenController::ClosePopup();
}

void MedalCharacterPopup::GiveAward() {
    if (!data_.characterType) return;
    const Characters::CharacterType c = *data_.characterType;
    PlayerInfo& p = PlayerInfo::Instance();
    p.Collection().CollectToken(c, Characters::characterData.Get(c).Price, false, false);
    p.SaveIfDirty();
    UIScreenController::ClosePopup();
}

void MedalCharacterPopup::Init() {
    UIPopUpScreen::Init();
}

void MedalCharacterPopup::ShowModel() {
    UIModelController* c = UIModelController::Instance();
    if (!c) return;
    c->limitedCharacterPopupAnchor(_characterAnchor);
    if (!data_.characterType) return;
    // An avatar another screen left active would only be re-dressed where it stands: the award
    // character stands under this popup's anchor instead.
    if (c->GetActiveCharacterModel() &&
        c->currentActivatedScreenModel() != UIModelController::ModelScreen::LimitedCharacterPopup)
        c->ClearModels();
    c->ShowMenuModel(*data_.characterType, 0, UIModelController::ModelScreen::LimitedCharacterPopup);
}

void MedalCharacterPopup::Show() {
    UIPopUpScreen::Show();
    ShowModel();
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
    if (UIModelController* c = UIModelController::Instance()) c->ClearModels();
}

void MedalCharacterPopup::Hide() {
    UIPopUpScreen::Hide();
    UIModelController* c = UIModelController::Instance();
    if (c) c->ClearModels();
    UIScreenController::QueuePopup(AwardListPopup);
    if (c) c->limitedCharacterPopupAnchor(nullptr);
}

void MedalCharacterPopup::remapReferences(const eng::CloneMap& map) {
    _characterAnchor = map.map(_characterAnchor);
    NameLabel = map.map(NameLabel);
    DescLabel = map.map(DescLabel);
    BtnLabel = map.map(BtnLabel);
    NotBoughtObj = map.map(NotBoughtObj);
    BoughtObj = map.map(BoughtObj);
}

#define MC_FIELD(f) ENG_FIELD(MedalCharacterPopup, f)
void MedalCharacterPopup::registerType() {
    eng::TypeRegistry::add<MedalCharacterPopup>(
        "MedalCharacterPopup",
        {UISCREEN_FIELDS(MedalCharacterPopup), MC_FIELD(_characterAnchor), MC_FIELD(NameLabel),
         MC_FIELD(DescLabel), MC_FIELD(BtnLabel), MC_FIELD(NotBoughtObj), MC_FIELD(BoughtObj)});
}
#undef MC_FIELD
