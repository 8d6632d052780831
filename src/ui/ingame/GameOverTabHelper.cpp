/*
 * Switches the game-over screen between its leaderboard and top-run tabs by turning pairs of
 * active and inactive nodes on and off and recolouring the labels. On waking it selects the
 * leaderboard tab, fills the info titles and subscribes to the challenge manager's state changes;
 * the subscription is held until onDestroy. Both tap handlers set each node of both tabs, so the
 * result does not depend on which tab was shown before. The friends list is separate and reloads
 * only on request.
 */
#include "ui/ingame/GameOverTabHelper.h"

#include <string_view>

#include "engine/core/Node.h"
#include "engine/core/TypeRegistry.h"
#include "engine/ui/Anchor.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"
#include "online/friends/ui/FellowLists.h"
#include "online/leaderboards/ChallengeManager.h"
#include "ui/framework/Strings.h"

namespace {
// Lets a layout leave out any of the nodes: a null one is skipped.
void show(eng::Node* node, bool on) {
    if (node) node->activate(on);
}
}  // namespace

void GameOverTabHelper::awake() {
    LeaderboardTapped();
    if (_topRunInfoLabel) _topRunInfoLabel->text = Strings::Get(std::string_view("TOPRUN_INFO_TITLE"));
    if (_realRankInfoLabel) _realRankInfoLabel->text = Strings::Get(std::string_view("REALRANK_INFO_TITLE"));
    RefreshTab();
    // The callback captures this, so the subscription must not outlive the helper.
    challengeState_ =
        ChallengeManager::Instance().mCallBack.subscribeScoped([this] { OnChallengeActiviteStateChanged(); });
}

void GameOverTabHelper::onDestroy() {
    // Dropping the handle ends the subscription, so no later state change calls into a destroyed
    // helper.
    challengeState_.reset();
}

void GameOverTabHelper::RefreshTab() {
    show(_leaderboard, true);
}

void GameOverTabHelper::RefreshFlag() {
    // A label laid out without an anchor stays where the layout put it.
    if (!_toprunTabLabel) return;
    if (auto* anchor = _toprunTabLabel->node().get<ui::Anchor>())
        anchor->pixelOffset = {0.0f, static_cast<float>(toprunLabelPixelOffsetY)};
}

void GameOverTabHelper::LeaderboardTapped() {
    RefreshFlag();
    show(_leaderboardTabActive, true);
    show(_leaderboardTabInactive, false);
    SetLabelActive(_leaderboardTabLabel, true);
    show(_realRankInfo, false);
    show(_toprunTabActive, false);
    show(_toprunTabInactive, true);
    SetLabelActive(_toprunTabLabel, false);
    show(_topRunInfo, false);
}

// The mirror image of LeaderboardTapped. Both info panels are hidden here too, so an open one does
// not stay over the newly chosen tab.
void GameOverTabHelper::FriendsTapped() {
    RefreshFlag();
    show(_leaderboardTabActive, false);
    show(_leaderboardTabInactive, true);
    SetLabelActive(_leaderboardTabLabel, false);
    show(_realRankInfo, false);
    show(_toprunTabActive, true);
    show(_toprunTabInactive, false);
    SetLabelActive(_toprunTabLabel, true);
    show(_topRunInfo, false);
}

void GameOverTabHelper::RefreshFriends() {
    if (fellowLeaderForGameOver) fellowLeaderForGameOver->ReloadList();
}

void GameOverTabHelper::SetLabelActive(ui::Label* label, bool isActive) {
    if (!label) return;
    // Text and outline colours change together, as a pair for each state.
    label->color = isActive ? kActiveText : kIdleText;
    label->effectColor = isActive ? kActiveOutline : kIdleOutline;
}

void GameOverTabHelper::registerType() {
    using H = GameOverTabHelper;
    eng::TypeRegistry::add<H>(
        "GameOverTabHelper",
        {ENG_FIELD(H, _leaderboardTabActive), ENG_FIELD(H, _leaderboardTabInactive),
         ENG_FIELD(H, _leaderboardTabLabel), ENG_FIELD(H, _leaderboard), ENG_FIELD(H, _toprunTabActive),
         ENG_FIELD(H, _toprunTabInactive), ENG_FIELD(H, _toprunTabLabel), ENG_FIELD(H, _toprunTabFlag),
         ENG_FIELD(H, fellowLeaderForGameOver), ENG_FIELD(H, _topRunInfo), ENG_FIELD(H, _topRunInfoLabel),
         ENG_FIELD(H, _realRankInfo), ENG_FIELD(H, _realRankInfoLabel), ENG_FIELD(H, toprunLabelPixelOffsetX),
         ENG_FIELD(H, toprunLabelPixelOffsetY)});
}
