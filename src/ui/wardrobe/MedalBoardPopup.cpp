#include "ui/wardrobe/MedalBoardPopup.h"

#include "engine/core/Node.h"
#include "engine/core/TypeRegistry.h"
#include "engine/ui/Label.h"
#include "meta/profile/PlayerInfo.h"
#include "meta/profile/PlayerInfoBoards.h"
#include "ui/framework/Strings.h"
#include "ui/framework/UIScreenController.h"
#include "ui/wardrobe/BoardScreenManager.h"

namespace {
std::string Text(std::string_view id) {
    if (id.empty()) return {};
    return Strings::Exists(id) ? Strings::Get(id) : std::string(id);
}
void SetText(ui::Label* l, const std::string& t) {
    if (l) l->text = t;
}
void ShowNode(eng::Node* n, bool on) {
    if (n) n->activate(on);
}
}  // namespace

void MedalBoardPopup::OnBuyClick() {
    if (onBuyClick_) {
        auto run = std::move(onBuyClick_);
        onBuyClick_ = nullptr;
        run();
    }
    UIScreenController::ClosePopup();
}

void MedalBoardPopup::OnBoardUnlocked(Rovurirediz::BoardType) {
    BoardScreenManager::Instance().forceRefreshOnBoardScreen = true;
}

void MedalBoardPopup::Init() {
    UIPopUpScreen::Init();
}

void MedalBoardPopup::Show() {
    UIPopUpScreen::Show();
    // One listener per show, replaced rather than added to, and ended when the popup hides.
    _boardUnlocked.clear();
    _boardUnlocked.add(PlayerInfo::Instance().Boards().OnBoardUnlocked.subscribeScoped(
        [this](Rovurirediz::BoardType b) { OnBoardUnlocked(b); }));
    _subscribed = true;
    if (data_.boardType) SetText(NameLabel, Text(Rovurirediz::boardData.Get(*data_.boardType).name));
    SetText(DescLabel, MedalCharacterPopup::GetDesc(data_));
    SetText(BtnLabel, std::to_string(data_.requireMedals));
    ShowNode(NotBoughtObj, true);
    ShowNode(BoughtObj, false);
}

void MedalBoardPopup::GainFocus() {
    UIPopUpScreen::GainFocus();
}

void MedalBoardPopup::LooseFocus() {
    UIPopUpScreen::LooseFocus();
}

void MedalBoardPopup::Hide() {
    UIPopUpScreen::Hide();
    _boardUnlocked.clear();
    _subscribed = false;
    UIScreenController::QueuePopup(MedalCharacterPopup::AwardListPopup);
}

void MedalBoardPopup::remapReferences(const eng::CloneMap& map) {
    _modelAnchor = map.map(_modelAnchor);
    NameLabel = map.map(NameLabel);
    DescLabel = map.map(DescLabel);
    BtnLabel = map.map(BtnLabel);
    NotBoughtObj = map.map(NotBoughtObj);
    BoughtObj = map.map(BoughtObj);
}

#define MB_FIELD(f) ENG_FIELD(MedalBoardPopup, f)
void MedalBoardPopup::registerType() {
    eng::TypeRegistry::add<MedalBoardPopup>(
        "MedalBoardPopup",
        {UISCREEN_FIELDS(MedalBoardPopup), MB_FIELD(_modelAnchor), MB_FIELD(NameLabel), MB_FIELD(DescLabel),
         MB_FIELD(BtnLabel), MB_FIELD(NotBoughtObj), MB_FIELD(BoughtObj)});
}
#undef MB_FIELD
