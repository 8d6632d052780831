#pragma once
// "FriendsUI_online": the player's crew. An optional social login row, the built-in bonus friend,
// one crew row per friend ordered by the games they can be cashed in for, and an invite row once
// logged in, under a header that counts the bonus and friend rows. FriendsFooter is the footer bar of
// the friends screens: its labels, the challenge-prize caption that follows the challenge activity,
// and the way back to the front screen.
//
// Ownership: the screen controller owns the screen's object; the rows are children of _grid made
// from the row templates while the screen is shown and destroyed when it hides. The screen follows
// the hub's friends-changed event only while shown; the footer follows the challenge state from its
// waking until it is destroyed.
#include <string>

#include "engine/core/Event.h"
#include "engine/core/Script.h"
#include "engine/ui/Grid.h"
#include "engine/ui/Label.h"
#include "online/social/rows/FriendRows.h"
#include "ui/framework/UIScreen.h"

namespace ui {
class Scroller;
class Sprite;
}  // namespace ui

class FriendsOnlineScreen : public UIScreen {
  public:
    static constexpr const char* Name = "FriendsUI_online";
    static constexpr float HALF_LOGIN_BAR_HEIGHT = 22.0f;

    std::string friendRowTemplate;
    std::string inviteRowTemplate;
    std::string facebookLoginWithBonusTemplate;
    std::string facebookLoginWithoutBonusTemplate;
    std::string gameCenterLoginWithBonusTemplate;     // not made by this screen
    std::string gameCenterLoginWithoutBonusTemplate;  // not made by this screen
    ui::Label* title = nullptr;
    ui::Label* CrewHeader = nullptr;
    ui::Label* NoFriends = nullptr;
    ui::Grid* _grid = nullptr;
    ui::Sprite* _scrollBar = nullptr;
    ui::Scroller* _scrollPanel = nullptr;
    bool _hasSetiPhoneXOffsetsIfNecessary = false;

    void Init() override;
    void Show() override;
    void Hide() override;
    void ReloadFriends();
    void UnloadFriends();
    // The rows counted by the header: the bonus row and the friend rows.
    int countedRows() const { return countedRows_; }
    bool followsFriends() const { return friendsChanged_.connected(); }

    void remapReferences(const eng::CloneMap& map) override;
    static void registerType();

  private:
    eng::ScopedConnection friendsChanged_;
    FriendRows::PanelRest rest_;
    FriendRows::RowPool rows_;
    int countedRows_ = 0;
};

class FriendsFooter : public eng::Script {
    ENG_MESSAGES(FriendsFooter, M("OnButtonBack", &FriendsFooter::OnButtonBack))
  public:
    ui::Label* menuLabel = nullptr;
    ui::Label* friendsLabel = nullptr;
    ui::Label* toprunLabel = nullptr;
    ui::Label* challengePrizeLabel = nullptr;

    void OnChallengeActivityStateChanged();
    void OnButtonBack();

    void awake() override;
    void onDestroy() override;
    void remapReferences(const eng::CloneMap& map) override;
    static void registerType();

  private:
    eng::ScopedConnection challengeState_;
};
