/*
 * Offers the bonus in a popup with the character dancing on a model stage, and leads to the coin
 * shop. Init fills the texts after the base's own Init, Show builds a new character each time and
 * keeps a handle to it, and Hide clears the stage and drops that handle. The get-now button swaps
 * this popup for the coin popup and arms the purchase log in FirstPurchaseBonusManager; closing
 * does neither.
 */
#include "shop/giftpacks/bonus/FirstPurchaseBonusPopup.h"

#include <vector>

#include "engine/anim/Clip.h"
#include "engine/core/Node.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/ui/Label.h"
#include "framework/analytics/EventLog.h"
#include "meta/catalogue/Characters.h"
#include "meta/models/CharacterModel.h"
#include "pvp/duel/PVPDuelModels.h"
#include "shop/giftpacks/FirstPurchaseBonusManager.h"
#include "shop/offers/CustomizationDataManager.h"
#include "ui/framework/Strings.h"
#include "ui/framework/UIScreenController.h"
#include "ui/ingame/UIModelStage.h"

void FirstPurchaseBonusPopup::Init() {
    UIPopUpScreen::Init();
    if (_title) _title->text = Strings::Get("FIRST_PURCHASE_POPUP_HEADLINE");
    if (_subTitle) _subTitle->text = Strings::Get("FIRST_PURCHASE_STORE_TAB_SUB_TITLE");
    if (_getNowButtonLabel) _getNowButtonLabel->text = Strings::Get("FIRST_PURCHASE_POPUP_BUTTON2");
}

void FirstPurchaseBonusPopup::Show() {
    UIPopUpScreen::Show();
    if (!_characterAnchor) return;
    // Two calls of Show without a Hide between them would otherwise leave two characters on the
    // stage.
    if (eng::Node* old = character_.get()) old->world().destroy(*old);
    character_.reset();
    if (eng::Node* made = pvpmodels::ShowOnStage(*this, modelStage, _characterAnchor,
                                                 Characters::CharacterType::firstPurchaseBonusCharacter01, 0,
                                                 Rovurirediz::BoardType::normal, rotation, scale)) {
        character_ = made;
        if (auto* rider = made->findInTree<CharacterModel>(true)) {
            rider->HideAllPowerups();
            std::vector<std::shared_ptr<const eng::Clip>> dances;
            // Unset clips are skipped: one clip set gives a list of one, and with none the custom
            // animation is not started.
            for (const auto& clip :
                 {_firstPurchaseBonusBreakDanceAnimation, _firstPurchaseBonusBreakDanceAnimation2})
                if (clip) dances.push_back(clip);
            if (!dances.empty())
                rider->StartCustomAnimation(UIModelController::ModelScreen::TutorialPopup, false, dances);
        }
    }
}

void FirstPurchaseBonusPopup::Hide() {
    UIPopUpScreen::Hide();
    // Stops a pending DelayPositioning before the stage is cleared, so it cannot place a model
    // that is gone.
    stopAllRoutines();
    if (modelStage) {
        modelStage->Clear();
        modelStage->SetShown(false);
    }
    character_.reset();
}

void FirstPurchaseBonusPopup::PlaceModel(eng::Node* modelHost, eng::Node* modelToPosition, eng::Vec3 offset,
                                         eng::Vec3 scale, eng::Vec3 rotation) {
    // Runs as this popup's routine, which lets Hide cancel it.
    startRoutine(CustomizationDataManager::DelayPositioning(modelHost, modelToPosition, offset, scale, rotation),
                 "DelayPositioning");
}

void FirstPurchaseBonusPopup::OnGetNowButtonClick() {
    UIScreenController::ClosePopup(&node());
    UIScreenController::PushPopup("CoinsUI_quick");
    EventLog::LogStr(EventLogType::DodizadUI, "ClickGetDodizad", "");
    // Replaces a subscription left from an earlier click, so clicking again on a later visit does
    // not log one purchase twice.
    FirstPurchaseBonusManager::GotoCoinShop();
}

void FirstPurchaseBonusPopup::OnClosePopup() {
    UIScreenController::ClosePopup(&node());
}

void FirstPurchaseBonusPopup::remapReferences(const eng::CloneMap& map) {
    UIPopUpScreen::remapReferences(map);
    _title = map.map(_title);
    _subTitle = map.map(_subTitle);
    _getNowButtonLabel = map.map(_getNowButtonLabel);
    _characterAnchor = map.map(_characterAnchor);
    // The handle character_ is neither mapped nor registered: Show makes the character at run
    // time, so it is no part of the layout.
    modelStage = map.map(modelStage);
}

void FirstPurchaseBonusPopup::registerType() {
    using P = FirstPurchaseBonusPopup;
    eng::TypeRegistry::add<P>(
        "FirstPurchaseBonusPopup",
        {UISCREEN_FIELDS(P), ENG_FIELD(P, _title), ENG_FIELD(P, _subTitle), ENG_FIELD(P, _getNowButtonLabel),
         ENG_FIELD(P, _characterAnchor), ENG_FIELD(P, modelStage), ENG_FIELD(P, rotation),
         ENG_FIELD(P, scale), ENG_FIELD(P, _firstPurchaseBonusBreakDanceAnimation),
         ENG_FIELD(P, _firstPurchaseBonusBreakDanceAnimation2)});
}
