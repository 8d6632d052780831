/*
 * Shows both duel panels and the player's avatar while the opponent's run is still open. Show
 * fills the panels from PVPManager's match record, empties the shared model controller and the
 * stage, and then places the avatar; Hide empties both again and lets go of the anchor.
 */
#include "pvp/duel/PVPWaitSettleScreen.h"

#include "engine/core/Node.h"
#include "engine/core/TypeRegistry.h"
#include "meta/profile/PlayerInfo.h"
#include "meta/profile/PlayerInfoBoards.h"
#include "meta/profile/PlayerInfoCollection.h"
#include "pvp/duel/PVPDuelModels.h"
#include "pvp/duel/PVPManager.h"
#include "pvp/duel/PVPPlayerPanels.h"
#include "ui/framework/UIScreenController.h"
#include "ui/ingame/UIModelStage.h"
#include "ui/wardrobe/UIModelController.h"

namespace {
constexpr eng::Vec3 kModelRotation{9, 160, 0};
constexpr float kModelScale = 26.0f;
}  // namespace

void PVPWaitSettleScreen::Show() {
    UIScreen::Show();
    const PVPManager& m = PVPManager::Instance();
    if (m_myPlayer) m_myPlayer->Init(m.MatchPlayer.Me);
    if (m_otherPlayer) m_otherPlayer->Init(m.MatchPlayer.Other);
    UIModelController* models = UIModelController::Instance();
    if (models) {
        // Models left by another screen are removed before this screen's anchor is handed over.
        models->ClearModels();
        models->limitedCharacterPopupAnchor(m_characterAnchor);
    }
    // The stage must be emptied before ShowOnStage, or the new avatar would be cleared along with
    // the old.
    if (modelStage) modelStage->Clear();
    PlayerInfo& p = PlayerInfo::Instance();
    // Character, theme and board come from the profile's current selection, not from the match
    // record used for the panels.
    model_ = pvpmodels::ShowOnStage(*this, modelStage, m_characterAnchor, p.Collection().currentCharacter(),
                                    p.Collection().currentThemeIndex(), p.Boards().currentHoverboard(),
                                    kModelRotation, kModelScale);
}

void PVPWaitSettleScreen::Hide() {
    UIScreen::Hide();
    if (UIModelController* models = UIModelController::Instance()) {
        models->ClearModels();
        // The anchor is a node of this screen, so the shared controller must not keep pointing to
        // it after the hide.
        models->limitedCharacterPopupAnchor(nullptr);
    }
    if (modelStage) {
        modelStage->Clear();
        modelStage->SetShown(false);
    }
    model_ = nullptr;
}

void PVPWaitSettleScreen::OnClickContinue() {
    UIScreenController::PushScreen("PVPEntry");
}

void PVPWaitSettleScreen::registerType() {
    using S = PVPWaitSettleScreen;
    eng::TypeRegistry::add<S>("PVPWaitSettleScreen",
                              {UISCREEN_FIELDS(S), ENG_FIELD(S, m_characterAnchor), ENG_FIELD(S, m_myPlayer),
                               ENG_FIELD(S, m_otherPlayer), ENG_FIELD(S, modelStage)});
}
