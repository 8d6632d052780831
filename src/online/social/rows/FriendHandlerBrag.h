#pragma once
// The brag list of the game-over screen: one of three grids (chosen by the legacy login state) filled
// with a row per friend by score and the local player's row at its place, the friends the new best
// score has passed (the brag list, read by the brag popup), the brag notice (sent at most once per
// run), and the offline and "getting ready" panels.
//
// Ownership: a script on the game-over screen's layout; it registers itself as the instance when it
// wakes and unregisters when destroyed. Rows are its grids' children, made from the row template and
// destroyed by ClearAllGrids. Panels, grids and labels are links into the layout, any may be absent.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Messages.h"
#include "engine/core/Routine.h"
#include "engine/core/Script.h"
#include "engine/core/TypeRegistry.h"
#include "engine/math/Vec3.h"
#include "engine/ui/Grid.h"
#include "engine/ui/Label.h"

class Friend;
class GameOverOfflineHelper;
class ScrollViewHeightResizer;
namespace ui {
class Panel;
}

class FriendHandlerBrag : public eng::Script {
    // The game-over screen's brag button has the list drawn before it opens the brag popup.
    ENG_MESSAGES(FriendHandlerBrag, M("ShowFriendList", &FriendHandlerBrag::ShowFriendList))
  public:
    static constexpr float THREE_QUARTERS_LOGIN_BAR_HEIGHT = 18.0f;
    static constexpr float DISTANCE_BETWEEN_GC_FB = 40.0f;

    std::string friendRowTemplate;
    std::string facebookLoginWithBonusTemplate;
    std::string facebookLoginWithoutBonusTemplate;
    std::string gameCenterLoginWithBonusTemplate;     // not made by these operations
    std::string gameCenterLoginWithoutBonusTemplate;  // not made by these operations
    eng::Node* facebookBonus = nullptr;
    eng::Node* gameCenterBonus = nullptr;
    eng::Node* OfflineParent = nullptr;
    eng::Node* OnlineFacebookParent = nullptr;
    eng::Node* OnlineGameCenterParent = nullptr;
    eng::Node* OnlineBothNoBragParent = nullptr;
    ui::Grid* OnlineFacebookGrid = nullptr;
    ui::Grid* OnlineGameCenterGrid = nullptr;
    ui::Grid* OnlineBothNoBragGrid = nullptr;
    eng::Node* FacebookLoginButtonParent = nullptr;
    eng::Node* GameCenterLoginButtonParent = nullptr;
    ui::Label* gettingLabel = nullptr;
    ScrollViewHeightResizer* heightResizerBothNoBrag = nullptr;
    eng::Vec3 initialPositionBothGrid{};
    float initialHeightBothGrid = 0.0f;
    // Layout fields the list keeps for its layouts; nothing reads them.
    bool initializedPosition = false;
    std::string preBragPopupString;
    // Row pitch of the first placement of rows.
    float height = 33.0f;

    // The registered list; logs and answers none when nothing is registered.
    static FriendHandlerBrag* instance();

    void ShowFriendList();
    void AddFriendsIntoGrid(const std::vector<std::shared_ptr<Friend>>& friends);
    void SetCurrentGridWhenLoginStateBoth();
    void SetCurrentGridWhenLoginStateGameCenter();
    void SetCurrentGridWhenLoginStateFacebook();
    void SetCurrentGridWhenUsingCachedLeaderboard();
    void SetPropertiesWhenCurrentGridIsOnlineBothNoBragGrid(bool restrictWithinBounds);
    void SetPropertiesWhenCurrentGridIsOnlineBothNoBragGrid();
    void SetPropertiesWhenCurrentGridIsCachedPlayers(bool hasGameCenter);
    void _ScrollGridToUser(ui::Panel* panel);
    float _GetPositionOnGrid(int index) const;
    eng::Routine UpdatePanelAfterFrames(int frames);
    static bool AreFacebookFriendsConsolidated();
    static bool AreGamecenterFriendsConsolidated();
    void AddBragFriend(const std::shared_ptr<Friend>& friendRef);
    void RemoveBragFriend(const std::shared_ptr<Friend>& friendRef);
    const std::vector<std::shared_ptr<Friend>>& bragList() const { return _bragList; }
    // The notice to the friends passed, once per run and only for a new best.
    void BragNotifyFriends();
    // The brag popup's two brags are done: the list is drawn again with the brag recorded.
    void CompletedBrag();
    void MovedAwayFromGameOverScreenClicked();
    void GoOffline(bool enableButtons);
    void ShowGettingReadyLabel();
    void ClearEverything();
    void ClearAllGrids();

    bool canWeBrag = false;
    ui::Grid* currentGrid() const { return _currentGrid; }
    int friendIndexOnTopOfPlayer() const { return _friendIndexOnTopOfPlayer; }
    int friendsCount() const { return _friendsCount; }

    void awake() override;
    void onDisable() override;
    void onDestroy() override;
    void remapReferences(const eng::CloneMap& map) override;
    static void registerType();

  private:
    static inline FriendHandlerBrag* _instance = nullptr;
    ui::Grid* _currentGrid = nullptr;
    std::vector<std::shared_ptr<Friend>> _bragList;
    int _friendIndexOnTopOfPlayer = 0;
    int _friendsCount = 0;
    // The scroll applied by the last _ScrollGridToUser, taken back before the next, so refills never
    // push the view further each time.
    float appliedScroll_ = 0.0f;
};
