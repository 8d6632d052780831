#include "ui/wardrobe/MedalBoardPopup.h"

#include "engine/core/Node.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/ui/Label.h"
#include "engine/ui/Widget.h"
#include "meta/models/HoverboardModelPreviewFactory.h"
#include "meta/profile/PlayerInfo.h"
#include "meta/profile/PlayerInfoBoards.h"
#include "ui/framework/TextOrKey.h"
#include "ui/framework/UIScreenController.h"
#include "ui/ingame/UIModelStage.h"
#include "ui/wardrobe/BoardScreenManager.h"

namespace {
void SetText(ui::Label* l, const std::string& t) {
    if (l) l->text = t;
}
void ShowNode(eng::Node* n, bool on) {
    if (n) n->activate(on);
}
// The award board stands turned to show its deck.
constexpr eng::Vec3 kBoardRotation{20, 150, 10};
constexpr eng::Vec3 kBoardScale{8, 8, 8};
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

void MedalBoardPopup::ClearModels() {
    if (modelStage) {
        modelStage->Clear();
        modelStage->SetShown(false);
    }
    _boardModel = nullptr;
}

void MedalBoardPopup::ShowBoardModel() {
    ClearModels();
    if (!modelStage || !modelStage->stage || !data_.boardType) return;
    HoverboardModelPreviewFactory* factory = HoverboardModelPreviewFactory::Instance();
    const auto* guide = _modelAnchor ? _modelAnchor->get<ui::Widget>() : nullptr;
    if (!factory || !guide) return;
    std::string model(Rovurirediz::boardData.Get(*data_.boardType).boardModelName);
    // A board this build ships no model for is shown with the plain board's.
    if (!factory->Setup(model)) model = "Hoverboard";
    eng::Node* preview = factory->GetHoverboardModelPreview(model, *data_.boardType, false, 0);
    if (!preview) return;
    modelStage->Stand(*preview, *guide, {0, 0, 0}, kBoardRotation, kBoardScale);
    _boardModel = preview;
}

void MedalBoardPopup::Init() {
    UIPopUpScreen::Init();
}

void MedalBoardPopup::Show() {
    UIPopUpScreen::Show();
    // One listener from the first show on, kept while the popup lives.
    if (_boardUnlocked.size() == 0)
        _boardUnlocked.add(PlayerInfo::Instance().Boards().OnBoardUnlocked.subscribeScoped(
            [this](Rovurirediz::BoardType b) { OnBoardUnlocked(b); }));
    ShowBoardModel();
    if (data_.boardType) SetText(NameLabel, TextOrKey(Rovurirediz::boardData.Get(*data_.boardType).name));
    SetText(DescLabel, MedalCharacterPopup::GetDesc(data_));
    SetText(BtnLabel, std::to_string(data_.requireMedals));
    ShowNode(NotBoughtObj, true);
    ShowNode(BoughtObj, false);
}

void MedalBoardPopup::GainFocus() {
    UIPopUpScreen::GainFocus();
    ShowBoardModel();
}

void MedalBoardPopup::LooseFocus() {
    UIPopUpScreen::LooseFocus();
    ClearModels();
}

void MedalBoardPopup::Hide() {
    UIPopUpScreen::Hide();
    ClearModels();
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
}

#define MB_FIELD(f) ENG_FIELD(MedalBoardPopup, f)
void MedalBoardPopup::registerType() {
    eng::TypeRegistry::add<MedalBoardPopup>(
        "MedalBoardPopup",
        {UISCREEN_FIELDS(MedalBoardPopup), MB_FIELD(_modelAnchor), MB_FIELD(NameLabel), MB_FIELD(DescLabel),
         MB_FIELD(BtnLabel), MB_FIELD(NotBoughtObj), MB_FIELD(BoughtObj), MB_FIELD(modelStage)});
}
#undef MB_FIELD
