/*
 * Runs the bouncing arrow that points out a button once, fills the duel's hint and rule popups,
 * and registers the duel's types. The arrow depends on a mark in the device preferences: enabling
 * the button checks it, the routine sets it, and disabling the button ends the routine. The popups
 * take their texts from the string table, PVPManager and the rank ladder when they open or start.
 * Confirming the second rule popup leads on to the entry screen and records that in the profile.
 * The type registration at the end also covers classes defined elsewhere.
 */
#include "pvp/duel/PVPHintPopups.h"

#include "engine/core/Node.h"
#include "engine/core/TypeRegistry.h"
#include "engine/platform/Prefs.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Label.h"
#include "engine/ui/Scroller.h"
#include "engine/ui/Sprite.h"
#include "events/lottery/TreasureItem.h"
#include "framework/values/pTween.h"
#include "meta/profile/PlayerInfo.h"
#include "meta/profile/PlayerInfoPrompts.h"
#include "meta/profile/PlayerInfoPvp.h"
#include "pvp/core/RealPVPManager.h"
#include "pvp/duel/CompetitorGhostHandler.h"
#include "pvp/duel/CompetitorGhostHelper.h"
#include "pvp/duel/PVPAwardPopups.h"
#include "pvp/duel/PVPEntryScreen.h"
#include "pvp/duel/PVPHistoryPopup.h"
#include "pvp/duel/PVPManager.h"
#include "pvp/duel/PVPMatchPopUp2.h"
#include "pvp/duel/PVPPlayerPanels.h"
#include "pvp/duel/PVPRankItemHelper.h"
#include "pvp/duel/PVPResultScreen.h"
#include "pvp/duel/PVPSeasonScreens.h"
#include "pvp/duel/PVPWaitSettleScreen.h"
#include "ui/framework/Strings.h"
#include "ui/framework/UIScreenController.h"
#include "ui/framework/widgets/ScrollUtilities.h"

// ---- the arrow -------------------------------------------------------------------------------------

bool PVPButtonHelper::hasShowArrow() {
    return eng::Prefs::getInt(HAS_SHOW_ARROW_KEY, 0) > 0;
}

// Saved at once, so the mark survives even if the app ends right after the arrow appears.
void PVPButtonHelper::hasShowArrow(bool shown) {
    eng::Prefs::setInt(HAS_SHOW_ARROW_KEY, shown ? 1 : 0);
    eng::Prefs::save();
}

void PVPButtonHelper::onEnable() {
    // Real-time PVP open to this player: switched on, its season running, and the player allowed in.
    const bool realPvpOpen = RealPVPManager::Instance().IsRealPvpOpen();
    // All three must hold at the moment of enabling. If the tutorial or the season is not ready
    // yet, the mark stays unset and the next enable checks again.
    if (PlayerInfo::Instance().Prompts().IsTutorialCompleted() && realPvpOpen && !hasShowArrow())
        startRoutine(ShowArrow(), "ShowArrow");
}

// ShowArrow loops without an end of its own, so this stop is what finishes it. As the mark is set
// by then, hiding the arrow here ends its one showing, however short it was.
void PVPButtonHelper::onDisable() {
    stopRoutines("ShowArrow");
    if (m_arrow) m_arrow->activate(false);
}

// The mark is set before the arrow is checked, so a button without an arrow uses up the one
// showing as well.
eng::Routine PVPButtonHelper::ShowArrow() {
    // Marked first: the arrow never starts again, not even after a restart.
    hasShowArrow(true);
    if (!m_arrow) co_return;
    // The arrow's picture is moved down a little in its texture: on a mesh through its material, on
    // an atlas sprite through the sprite's own texture offset.
    constexpr eng::Vec2 kArrowTextureOffset{0, -0.035f};
    if (auto* look = m_arrow->get<eng::MeshRenderer>())
        look->material().setMainTextureOffset(kArrowTextureOffset);
    if (auto* look = m_arrow->get<ui::Sprite>()) look->textureOffset = kArrowTextureOffset;
    m_arrow->activate(true);
    // Each move follows real time, whatever the frame rate; the pauses between them follow game time.
    static constexpr eng::Vec3 p{0, 90, 0}, o{0, 30, 0};
    eng::Node* arrow = m_arrow;
    for (;;) {
        // With t going from 0 to 1, y falls from 120 to 90 in 0.4 s; the second move brings it
        // from 90 back to 120 in 0.6 s. Both ends meet, so the loop has no jump, and one round
        // with its pauses takes about 1.15 s.
        co_yield pTween::RealtimeTo(0.4f, 0, 1,
                                    [arrow](float t) { arrow->xform().setLocalPosition(p + o - o * t); });
        co_yield eng::ScaledSeconds{0.05f};
        co_yield pTween::RealtimeTo(0.6f, 0, 1,
                                    [arrow](float t) { arrow->xform().setLocalPosition(p + o * t); });
        co_yield eng::ScaledSeconds{0.1f};
    }
}

// ---- hints and rules -------------------------------------------------------------------------------

void PVPEnterHintPopup::Show() {
    UIPopUpScreen::Show();
    // Looked up at every showing; a layout may leave out any of the three labels.
    if (labelTitle) labelTitle->text = Strings::Get(std::string_view("PVP_HINT_0"));
    if (labelDescription) labelDescription->text = Strings::Get(std::string_view("PVP_HINT_1"));
    if (labelButton) labelButton->text = Strings::Get(std::string_view("PVP_HINT_2"));
}

// The games still to be played before the limit: with a limit of 5 and 3 games played it gives 2.
// The difference is not clamped, so it is 0 at the limit and negative beyond it.
int TryPvpTipPopup::MissingRuns() {
    return PVPManager::PvpPlayGamesLimit() - PlayerInfo::Instance().playGames();
}

// The number is worked out anew at each showing, so it follows the games played since the last
// one.
void TryPvpTipPopup::Show() {
    UIPopUpScreen::Show();
    if (labelContent)
        labelContent->text =
            Strings::Get(std::string_view("TRY_PVP_TIP_POPUP_0"), {std::to_string(MissingRuns())});
}

// Names no popup: it closes whichever is on top, which is this one as long as nothing was opened
// above it.
void TryPvpTipPopup::OnClickOK() {
    UIScreenController::CloseTopPopup();
}

// The text is set before the scroll is reset, so the list returns to its start with the new rules
// in place, not where the last reader left it.
void PVPRulePopup::Show() {
    UIPopUpScreen::Show();
    if (RuleLabel) RuleLabel->text = PVPManager::Instance().RuleText;
    if (scrollView_) ResetScrollToStart(*scrollView_);
}

// Slot i shows the name of the ladder entry whose Rank is i + 1, so m_names[0] belongs to Rank 1
// and the order of the slots in the layout matters. The ladder itself may be in any order; the
// first match wins, and a slot without a match keeps its text.
void PVPRulePopup2::start() {
    UIPopUpScreen::start();
    const auto& ladder = PVPManager::RankConfigList();
    for (std::size_t i = 0; i < m_names.size(); ++i) {
        if (!m_names[i]) continue;
        for (const PvpLevelConfig& c : ladder) {
            if (c.Rank != static_cast<int>(i) + 1) continue;
            m_names[i]->text = c.RankName();
            break;
        }
    }
}

// The entry screen is pushed while this popup is still open, and the popup closes last. The
// profile flag is set before SaveIfDirty so that this save includes it.
void PVPRulePopup2::OnClickSure() {
    UIScreenController::PushScreen("PVPEntry");
    PlayerInfo& p = PlayerInfo::Instance();
    p.Pvp().ShowPvpRulePopup(true);
    p.SaveIfDirty();
    UIScreenController::CloseTopPopup();
}

// ---- registration ----------------------------------------------------------------------------------

void PVPButtonHelper::registerType() {
    eng::TypeRegistry::add<PVPButtonHelper>("PVPButtonHelper", {ENG_FIELD(PVPButtonHelper, m_arrow)});
}
void PVPEnterHintPopup::registerType() {
    using P = PVPEnterHintPopup;
    eng::TypeRegistry::add<P>("PVPEnterHintPopup",
                              {UISCREEN_FIELDS(P), ENG_FIELD(P, labelTitle), ENG_FIELD(P, labelDescription),
                               ENG_FIELD(P, labelButton)});
}
void TryPvpTipPopup::registerType() {
    using P = TryPvpTipPopup;
    eng::TypeRegistry::add<P>("TryPvpTipPopup", {UISCREEN_FIELDS(P), ENG_FIELD(P, labelContent)});
}
void PVPRulePopup::registerType() {
    using P = PVPRulePopup;
    eng::TypeRegistry::add<P>("PVPRulePopup",
                              {UISCREEN_FIELDS(P), ENG_FIELD(P, RuleLabel), ENG_FIELD(P, scrollView_)});
}
void PVPRulePopup2::registerType() {
    using P = PVPRulePopup2;
    // The whole label list is registered as one field, so the layout decides how many ranks are
    // named.
    eng::TypeRegistry::add<P>("PVPRulePopup2", {UISCREEN_FIELDS(P), ENG_FIELD(P, m_names)});
}

namespace duelscreens {
// Registration is explicit: a new duel type needs its own call here, next to its registerType,
// before layouts can refer to it by name.
void registerTypes() {
    PVPRankItemHelper::registerType();
    PvpEntryOfflineStateHelper::registerType();
    PVPEntryScreen::registerType();
    PVPHistoryItemHelper::registerType();
    PVPHistoryPopup::registerType();
    PVPButtonHelper::registerType();
    PVPEnterHintPopup::registerType();
    TryPvpTipPopup::registerType();
    PVPRulePopup::registerType();
    PVPRulePopup2::registerType();
    TreasureItem::registerType();
    PVPMatchRoleInfo::registerType();
    PVPMatchPopUp2::registerType();
    CompetitorGhostHelper::registerType();
    CompetitorGhostHandler::registerType();
    PVPWaitSettlePlayerComponent::registerType();
    PVPResultPlayerComponent::registerType();
    PVPWaitSettleScreen::registerType();
    PVPResultScreen2::registerType();
    PVPSeasonResultScreen::registerType();
    PVPRankUpPopup::registerType();
    PVPAwardItemHelper::registerType();
    PVPAwardPopup::registerType();
    PvpHeadAwardPopup::registerType();
}
}  // namespace duelscreens
