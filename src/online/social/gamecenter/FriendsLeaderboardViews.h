#pragma once
// The friends leaderboard views: the game-over screen's friends grid (GameOverLeaderboardHandler) and
// the online friends leaderboard screen "LeaderboardUI_online" (LeaderboardOnlineScreen). Both list
// the hub's friends by score with the local player's row at its place (a tie ranks the player first)
// and offer the social login row while the hub is not logged in.
//
// Ownership: both are scripts of their layouts; rows are children of their grid made from the row
// template. Each follows the hub's friends-changed event only while it is enabled or shown, so a
// hidden view never rebuilds; each fill destroys the rows of the last one and makes its own.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Routine.h"
#include "engine/core/Script.h"
#include "engine/ui/Grid.h"
#include "engine/ui/Label.h"
#include "online/social/rows/FriendRows.h"
#include "ui/framework/UIScreen.h"

class Friend;
namespace ui {
class Panel;
class Sprite;
class Scroller;
}  // namespace ui

// A component of the game-over screen that marks it as the home of the friends views; it does nothing
// itself.
class GameOverFriendsHandler : public eng::Script {
  public:
    static void registerType();
};

class GameOverLeaderboardHandler : public eng::Script {
    ENG_MESSAGES(GameOverLeaderboardHandler,
                 M("OpenFriendsLeaderboard", &GameOverLeaderboardHandler::OpenFriendsLeaderboard))
  public:
    ui::Grid* _leaderboardGrid = nullptr;
    std::string friendNoBragPrefab;
    std::string facebookLoginNoBonusPrefab;
    std::string loginFBPrefab;

    // Activates the grid, clears it and fills it: the friends, or the login row without friends.
    void InitializeLeaderboard();
    void ClearGrid();
    void AddFriendsIntoGrid(const std::vector<std::shared_ptr<Friend>>& friends);
    void AddButtonsToGrid();
    void AddButtonsIfNecessary();
    const std::vector<std::shared_ptr<Friend>>& bragList() const { return _bragList; }
    void AddBragFriend(const std::shared_ptr<Friend>& friendRef);
    void RemoveBragFriend(const std::shared_ptr<Friend>& friendRef);
    void ScrollGridToUser();
    void ScrollGridToTop();
    float GetPositionOnGrid(int index, float clipHeight) const;
    float ButtonOffset(int32_t cellHeight) const {
        return _hasShownFBButton ? static_cast<float>(cellHeight) : 0.0f;
    }
    static bool AreFacebookFriendsConsolidated();
    static bool AreGamecenterFriendsConsolidated();
    // The whole friends leaderboard: its online screen once the player is signed in, else the
    // offline one, which leads online when a sign-in starts.
    void OpenFriendsLeaderboard();

    int friendIndexOnTopOfPlayer() const { return _friendIndexOnTopOfPlayer; }
    int friendsCount() const { return _friendsCount; }
    bool hasShownFBButton() const { return _hasShownFBButton; }

    void start() override;
    void onEnable() override;
    void onDisable() override;
    void remapReferences(const eng::CloneMap& map) override { _leaderboardGrid = map.map(_leaderboardGrid); }
    static void registerType();

  private:
    ui::Panel* clipPanel() const;
    // Moves the panel to y and its clip offset so the view lies `margin` above where the layout put
    // it: the same target gives the same place however often it is asked.
    void PlacePanel(float y, float margin);
    int _friendIndexOnTopOfPlayer = 0;
    int _friendsCount = 0;
    std::vector<std::shared_ptr<Friend>> _bragList;
    bool _hasShownFBButton = false;
    bool _hasFirstResetGrid = false;
    bool restTaken_ = false;
    float restY_ = 0.0f, restClipY_ = 0.0f;
    eng::ScopedConnection friendsChanged_;
};

class LeaderboardOnlineScreen : public UIScreen {
  public:
    static constexpr const char* Name = "LeaderboardUI_online";
    static constexpr float HALF_LOGIN_BAR_HEIGHT = 22.0f;

    std::string FriendPrefab;
    std::string FacebookLoginPrefab;
    std::string FacebookLoginNoBonusPrefab;
    ui::Label* title = nullptr;
    ui::Grid* _grid = nullptr;
    ui::Sprite* _scrollBar = nullptr;
    ui::Scroller* _scrollPanel = nullptr;
    // The player's score the last rebuild placed.
    static inline int32_t playerHighScore = 0;

    void Show() override;
    void Hide() override;
    void ReloadFriends();
    void UnloadFriends();
    eng::Routine MoveScrollBarAtTop(int delayFrames);
    bool followsFriends() const { return friendsChanged_.connected(); }

    void awake() override;
    void remapReferences(const eng::CloneMap& map) override;
    static void registerType();

  private:
    eng::ScopedConnection friendsChanged_;
    FriendRows::PanelRest rest_;
};
