/*
 * Runs two celebration screens that share a pattern: level badge and name, sound, model stage and
 * a glow, with a close control leading to the entry screen. The season screen takes its level from
 * PVPManager's record of the previous trophies and rank, while the rank-up screen shows whatever
 * NewRank points to. The season screen keeps its glow slot in a list that both Show and Hide
 * clear, and its Hide ends by running onClose.
 */
#include "pvp/duel/PVPSeasonScreens.h"

#include <algorithm>
#include <utility>

#include "engine/core/Node.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"
#include "pvp/duel/PVPGlow.h"
#include "pvp/duel/PVPManager.h"
#include "run/environment/audio/AudioStateLoop.h"
#include "ui/framework/Strings.h"
#include "ui/framework/UIScreenController.h"
#include "ui/ingame/UIModelStage.h"

namespace {
void show(eng::Node* n, bool on) {
    if (n) n->activate(on);
}
}  // namespace

// ---- the season result -----------------------------------------------------------------------------

void PVPSeasonResultScreen::Init() {
    UIScreen::Init();
    // Looked up once and kept as a reference that Show checks before use; if none is found, the
    // screen appears without its sound.
    audioStateLoop = world().findFirst<AudioStateLoop>(true);
}

void PVPSeasonResultScreen::Show() {
    UIScreen::Show();
    if (modelStage) modelStage->SetShown(true);
    // Clears slots left by a showing that was not followed by a Hide, so glows do not pile up.
    for (auto& s : slots)
        if (eng::Node* n = s.get()) world().destroy(*n);
    slots.clear();
    if (boxParent) {
        eng::Node& slot = world().create("GlowSlot", boxParent);
        // The slot takes over its parent's layer, so it belongs to the same layer as the box
        // around it.
        slot.setLayer(boxParent->layer());
        slot.xform().setLocalPosition({0, 0, 0});
        // The glow is added to the slot, so destroying the slot later removes the glow with it.
        slots.emplace_back(&slot);
        pvpglow::AddRoundGlow(slot, roundGlowTemplate);
    }
    pvpglow::Start(*this, GlowEffect);
    if (AudioStateLoop* audio = audioStateLoop.get()) audio->PlayRewardMysterySound();
    show(ClickObject, false);
    startRoutine(WaitToClick(), "WaitToClick");
    const PVPManager& m = PVPManager::Instance();
    // PreTrophy and PreRank are read here because the screen is about the season that has ended,
    // not the running one.
    const PvpLevelConfig& level =
        PVPManager::GetPvpLevelFromCup(m.MyPlayerData.PreTrophy, m.MyPlayerData.PreRank);
    // Ranks count from 1 and the badge index from 0, so Rank 1 asks for badge 0.
    if (RankTex) RankTex->spriteName = PVPManager::GetAwardTexture(level.Rank - 1);
    if (RankLabel) RankLabel->text = level.RankName();
    // Names the season before the current one: SeasonId 8 shows 7. The clamp keeps a SeasonId of 0
    // from showing -1.
    if (SeasonLabel)
        SeasonLabel->text = Strings::Get(std::string_view("PVP_CURRENT_SEASON"),
                                         {std::to_string(std::max(m.SeasonId - 1, 0))});
}

void PVPSeasonResultScreen::Hide() {
    UIScreen::Hide();
    if (continueObj_) {
        world().destroy(*continueObj_);
        continueObj_ = nullptr;
    }
    for (auto& s : slots)
        if (eng::Node* n = s.get()) world().destroy(*n);
    slots.clear();
    show(GlowEffect, false);
    if (modelStage) modelStage->SetShown(false);
    // Without this, a WaitToClick still pending could switch the control on after the screen has
    // gone.
    stopAllRoutines();
    // The callback comes last, when the glow, the stage and the routines are already dealt with.
    // It is emptied before the call, so it may set a new onClose for a later showing.
    if (onClose) {
        auto run = std::exchange(onClose, {});
        run();
    }
}

void PVPSeasonResultScreen::OnClickClose() {
    // onClose is not called here; it runs from Hide.
    UIScreenController::PushScreen("PVPEntry");
}

eng::Routine PVPSeasonResultScreen::WaitToClick() {
    co_yield eng::RealSeconds{ClickDelay};
    show(ClickObject, true);
}

// ---- the rank-up -----------------------------------------------------------------------------------

void PVPRankUpPopup::Show() {
    UIScreen::Show();
    // With no level set, the badge and label keep what they had, while the sound and glow still
    // play. NewRank is a plain pointer, so the level it points to must stay alive.
    if (NewRank) {
        if (m_rankSprite) m_rankSprite->spriteName = PVPManager::GetAwardTexture(NewRank->Rank - 1);
        if (m_rankLabel) m_rankLabel->text = NewRank->RankName();
    }
    if (AudioStateLoop* audio = AudioStateLoop::Instance()) audio->PlayUnlockSound();
    if (modelStage) modelStage->SetShown(true);
    if (m_roundEffectParent) {
        // One round glow at a time: a repeated showing replaces the earlier one.
        if (eng::Node* old = m_roundGlowEffect.get()) world().destroy(*old);
        m_roundGlowEffect = pvpglow::AddRoundGlow(*m_roundEffectParent, roundGlowTemplate);
    }
    pvpglow::Start(*this, m_glowEffect);
}

void PVPRankUpPopup::OnClickClose() {
    UIScreenController::PushScreen("PVPEntry");
}

void PVPSeasonResultScreen::registerType() {
    using S = PVPSeasonResultScreen;
    // The slots and the audio reference are filled at run time and therefore not listed.
    eng::TypeRegistry::add<S>("PVPSeasonResultScreen",
                              {UISCREEN_FIELDS(S), ENG_FIELD(S, boxParent), ENG_FIELD(S, roundGlowTemplate),
                               ENG_FIELD(S, GlowEffect), ENG_FIELD(S, continueObj_), ENG_FIELD(S, RankTex),
                               ENG_FIELD(S, SeasonLabel), ENG_FIELD(S, RankLabel), ENG_FIELD(S, ClickObject),
                               ENG_FIELD(S, modelStage)});
}

void PVPRankUpPopup::registerType() {
    using S = PVPRankUpPopup;
    eng::TypeRegistry::add<S>("PVPRankUpPopup",
                              {UISCREEN_FIELDS(S), ENG_FIELD(S, m_rankSprite), ENG_FIELD(S, m_rankLabel),
                               ENG_FIELD(S, m_roundEffectParent), ENG_FIELD(S, roundGlowTemplate),
                               ENG_FIELD(S, m_glowEffect), ENG_FIELD(S, modelStage)});
}
