#pragma once
// The two tab headers of the game-over screen's ranking half: the monthly challenge ("leaderboard")
// and the week's top run with the friends. The screen switches the pages; this component only draws
// which header is the chosen one, and refreshes the friend list of the top-run page.
//
// Ownership: every field is a link into the screen's layout. Main thread only.
#include "engine/core/Event.h"
#include "engine/core/Messages.h"
#include "engine/core/Script.h"
#include "engine/math/Color.h"

namespace ui {
class Label;
class Sprite;
}  // namespace ui

class FellowLeaderboardhelperForGameOver;

class GameOverTabHelper : public eng::Script {
    ENG_MESSAGES(GameOverTabHelper, M("LeaderboardTapped", &GameOverTabHelper::LeaderboardTapped),
                 M("FriendsTapped", &GameOverTabHelper::FriendsTapped))
  public:
    eng::Node* _leaderboardTabActive = nullptr;
    eng::Node* _leaderboardTabInactive = nullptr;
    ui::Label* _leaderboardTabLabel = nullptr;
    eng::Node* _leaderboard = nullptr;
    eng::Node* _toprunTabActive = nullptr;
    eng::Node* _toprunTabInactive = nullptr;
    ui::Label* _toprunTabLabel = nullptr;
    ui::Sprite* _toprunTabFlag = nullptr;
    FellowLeaderboardhelperForGameOver* fellowLeaderForGameOver = nullptr;
    eng::Node* _topRunInfo = nullptr;
    ui::Label* _topRunInfoLabel = nullptr;
    eng::Node* _realRankInfo = nullptr;
    ui::Label* _realRankInfoLabel = nullptr;
    int toprunLabelPixelOffsetX = 14;
    int toprunLabelPixelOffsetY = -2;

    // The label colours of a chosen and of an idle header (text, then outline).
    static constexpr eng::Color kActiveText{28 / 255.0f, 103 / 255.0f, 156 / 255.0f, 1.0f};
    static constexpr eng::Color kActiveOutline{1.0f, 1.0f, 1.0f, 1.0f};
    static constexpr eng::Color kIdleText{1.0f, 1.0f, 1.0f, 1.0f};
    static constexpr eng::Color kIdleOutline{0.0f, 0.0f, 0.0f, 1.0f};

    void RefreshTab();
    void LeaderboardTapped();
    void FriendsTapped();
    void RefreshFriends();
    void RefreshFlag();
    static void SetLabelActive(ui::Label* label, bool isActive);
    // Heard from the challenge's state changes while the component lives; nothing follows.
    void OnChallengeActiviteStateChanged() {}

    void awake() override;
    void onDestroy() override;
    void onEnable() override { RefreshFlag(); }
    static void registerType();

  private:
    eng::ScopedConnection challengeState_;
};
