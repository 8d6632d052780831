/*
 * Offers a fixed outfit and a fixed board theme as a gift, previews them together as a rider with
 * the board, and pays them out on a click. ShowIfNeed queues the popup while GiftWanted holds;
 * Show builds the model and sets the names, and Hide removes the model again. The model goes on
 * the popup's own stage if there is one, else under the tutorial popup anchor, and a routine named
 * "DelayPositioning" places it later. DropModel has to stop that routine before the model goes.
 * PayoutGift writes both items to the profile and saves once at the end.
 */
#include "shop/offers/NewPlayerGiftPopup.h"

#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Widget.h"
#include "meta/catalogue/HoverboardManager.h"
#include "meta/catalogue/HoverboardThemes.h"
#include "meta/models/CharacterModel.h"
#include "meta/models/HoverboardModelPreviewFactory.h"
#include "meta/profile/PlayerInfoBoards.h"
#include "meta/profile/PlayerInfoCollection.h"
#include "shop/offers/CustomizationDataManager.h"
#include "ui/framework/Strings.h"
#include "ui/framework/UIScreenController.h"
#include "ui/ingame/UIModelStage.h"
#include "ui/wardrobe/UIModelController.h"

using M = CustomizationDataManager;

namespace {
// The layer the 3D interface camera draws.
constexpr int kModelLayer = 31;

// Finds the gift theme by its identifier, not by its position in the list, and returns its power.
// A board without custom themes, or a list without that identifier, gives None.
Hoverboard::BoardAbility GiftThemePower() {
    const auto id = HoverboardThemes::GetThemeIdentifier(NewPlayerGiftPopup::currentHoverboard,
                                                         NewPlayerGiftPopup::boardIndex);
    if (const auto* themes =
            HoverboardThemes::TryGetCustomThemesForBoard(NewPlayerGiftPopup::currentHoverboard))
        for (const auto& t : *themes)
            if (t.identifier == id) return t.power;
    return Hoverboard::BoardAbility::None;
}

// The popup's copy of the placement for its stage: two ends of frame, then the model over the host.
eng::Routine PlaceOnStage(eng::Ref<UIModelStage> stage, eng::Ref<eng::Node> host, eng::Ref<eng::Node> model,
                          eng::Vec3 offset, eng::Vec3 scale, eng::Vec3 rotation) {
    co_yield eng::EndOfFrame{};
    co_yield eng::EndOfFrame{};
    // The references are read after the waits, since the popup may have dropped the model or lost
    // its host meanwhile. If one is gone, or the host has no widget to act as guide, nothing is
    // placed.
    UIModelStage* s = stage.get();
    eng::Node* h = host.get();
    eng::Node* m = model.get();
    const ui::Widget* guide = h ? h->get<ui::Widget>() : nullptr;
    if (!s || !m || !guide) co_return;
    // Place takes rotation before scale, the reverse of this routine's own parameters. The scale
    // is converted to stage units here, so callers pass the layout's value.
    s->Place(*m, *guide, offset, rotation, scale * M::kStageScale);
}
}  // namespace

// Both halves must be missing. A player who has the board but not the outfit gets true && false,
// so no gift is offered.
bool NewPlayerGiftPopup::GiftWanted() {
    PlayerInfo& p = PlayerInfo::Instance();
    return !p.Collection().IsThemeUnlockedForCharacter(currentCharacter, chaIndex) &&
           !p.Boards().isHoverboardUnlocked(currentHoverboard);
}

void NewPlayerGiftPopup::ShowIfNeed() {
    if (GiftWanted()) UIScreenController::QueuePopup(std::string(NAME));
}

void NewPlayerGiftPopup::Show() {
    UIPopUpScreen::Show();
    SetupCharacterModel(offset, rotation, scale);
    UpdateUI();
}

void NewPlayerGiftPopup::Hide() {
    UIPopUpScreen::Hide();
    DropModel();
    if (modelStage) modelStage->SetShown(false);
}

void NewPlayerGiftPopup::UpdateUI() {
    if (characterName)
        characterName->text = Strings::Get(std::string_view("UI_NEW_PLAYER_GIFT_POPUP_CHARACTER"));
    // The catalogue name serves as a text id. Without a record the label keeps the text it had.
    if (boardName)
        if (const auto record = Rovurirediz::Find(currentHoverboard))
            boardName->text = Strings::Get(std::string(record->name));
}

void NewPlayerGiftPopup::DropModel() {
    // Both placement routines are started under this name, so one stop covers the stage and the
    // anchor case. It comes first so that no placement is left waiting for a destroyed model.
    stopRoutines("DelayPositioning");
    // Destroyed directly and not left to the stage's Clear, because without a stage the model
    // hangs under the tutorial anchor.
    if (eng::Node* model = CharacterModel.get()) model->world().destroy(*model);
    CharacterModel.reset();
    if (modelStage) modelStage->Clear();
}

void NewPlayerGiftPopup::SetupCharacterModel(eng::Vec3 positionOffset, eng::Vec3 rotationOffset,
                                             eng::Vec3 characterScale) {
    // Dropping the old model first makes a repeated call replace the rider instead of adding a
    // second one. If no new model can be made, the popup stays open without one.
    DropModel();
    UIModelController* models = UIModelController::Instance();
    if (!models) return;
    eng::Node* model =
        models->CreateModel(currentCharacter, chaIndex, UIModelController::ModelScreen::Boards, false);
    if (!model) return;
    CharacterModel = model;
    const bool onStage = modelStage && modelStage->stage;
    if (onStage) {
        modelStage->SetShown(true);
        // On the stage the model takes the stage's own layer; the branch without a stage uses
        // kModelLayer.
        M::PlaceModelUnderAnchor(*model, *modelStage->stage, modelStage->stage->layer());
        model->activate(false);  // shown once placed
        if (characterBg)
            startRoutine(PlaceOnStage(modelStage, &characterBg->node(), model, positionOffset, characterScale,
                                      rotationOffset),
                         "DelayPositioning");
    } else {
        M::PlaceModelUnderAnchor(*model, UIModelController::TutorialPopupAnchor(), kModelLayer);
        if (characterBg)
            startRoutine(M::DelayPositioning(&characterBg->node(), model, positionOffset, characterScale,
                                             rotationOffset),
                         "DelayPositioning");
    }
    ::CharacterModel* rider = model->get<::CharacterModel>();
    // The global type needs its leading :: because the popup's member CharacterModel hides the
    // name. If the rider, its board object, its animation or the factory is missing, the rider
    // stays as it was created.
    eng::Node* boardObject = rider ? rider->GetHoverboardGameObject() : nullptr;
    eng::ClipPlayer* animation = rider ? rider->CharacterAnimation() : nullptr;
    HoverboardModelPreviewFactory* factory = HoverboardModelPreviewFactory::Instance();
    if (!boardObject || !animation || !factory) return;
    HoverboardManager::Instance().DisplayCustomSet(boardIndex, true);
    factory->ChangeHoverboard(currentHoverboard, *boardObject, *animation, true, false,
                              Hoverboard::BoardAbility::None);
    // The second change repeats the first with the last flag set and the gift theme's power in
    // place of None.
    factory->ChangeHoverboard(currentHoverboard, *boardObject, *animation, true, true, GiftThemePower());
    // The board was changed after the model got its layer, so its parts are moved to that layer
    // last. Parts left on another layer would be missed by a camera that draws just the model's.
    M::SetLayerRecursively(boardObject, model->layer());
}

void NewPlayerGiftPopup::OnClick() {
    PayoutGift();
}

// Closing pays nothing and records nothing, so GiftWanted can still hold and the gift can be
// queued again later.
void NewPlayerGiftPopup::OnClose() {
    UIScreenController::ClosePopup(&node());
}

void NewPlayerGiftPopup::PayoutGift() {
    UIScreenController::ClosePopup(&node());
    PlayerInfo& p = PlayerInfo::Instance();
    UIScreenController::ShowUnlockAnimationForCharacter(static_cast<int>(currentCharacter), chaIndex);
    p.Collection().UnlockTheme(currentCharacter, chaIndex, false);
    p.Collection().currentCharacter(currentCharacter);
    p.Boards().UnlockHoverboard(currentHoverboard, false);
    p.Boards().currentHoverboard(currentHoverboard);
    // The theme, the board's unlock animation and the selection in the model view depend on the
    // board having custom themes. Without them the board is still unlocked and made current above.
    if (HoverboardThemes::TryGetCustomThemesForBoard(currentHoverboard)) {
        const auto id = HoverboardThemes::GetThemeIdentifier(currentHoverboard, boardIndex);
        HoverboardCustomizationData& themes = p.Boards().hoverboardCustomizationData();
        // The theme is marked as acquired before it is made active, both under the identifier that
        // boardIndex gives for this board.
        themes.SetThemeAcquired(currentHoverboard, id, boardIndex, false);
        themes.SetThemeActive(currentHoverboard, id, true);
        UIScreenController::ShowUnlockAnimationForHoverboard(currentHoverboard,
                                                             static_cast<int>(GiftThemePower()), false, 0);
        if (UIModelController* models = UIModelController::Instance())
            models->SelectCurrentlyShownBoard(currentHoverboard);
    }
    // Comes after the outfit, board and theme changes, so this one save covers the whole gift.
    p.SetDirty();
    p.Save();
}

// The model reference is not mapped, as SetupCharacterModel builds a model of its own at Show.
// offset, rotation and scale are registered below but are plain values, so they need no mapping
// either.
void NewPlayerGiftPopup::remapReferences(const eng::CloneMap& map) {
    UIPopUpScreen::remapReferences(map);
    characterBg = map.map(characterBg);
    modelStage = map.map(modelStage);
    characterName = map.map(characterName);
    boardName = map.map(boardName);
}

void NewPlayerGiftPopup::registerType() {
    using P = NewPlayerGiftPopup;
    eng::TypeRegistry::add<P>(
        "NewPlayerGiftPopup",
        {UISCREEN_FIELDS(P), ENG_FIELD(P, characterBg), ENG_FIELD(P, modelStage), ENG_FIELD(P, characterName),
         ENG_FIELD(P, boardName), ENG_FIELD(P, offset), ENG_FIELD(P, rotation), ENG_FIELD(P, scale)});
}
