#pragma once
// The friends screen ("FriendsUI"), opened from the front screen's friends menu: the collect list of
// friend rewards, the friend leaderboard, or, while the player has no friend, the friend-reward rules
// with the invite button; a connect button while the friend system cannot reach the server; the number
// of pending friend requests. Also the connect button's helper and the rules popup
// ("FriendCollectInfoPopup").
//
// Ownership: the screen controller owns the screen; the fields are links into its layout. It holds no
// friend data: it reads SocialSystemManager and starts requests through the social hub. Main thread.
#include <optional>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/math/Vec2.h"
#include "engine/ui/Anchor.h"
#include "ui/framework/UIScreen.h"

namespace ui {
class Label;
class Sprite;
class Widget;
}  // namespace ui

class FellowLeaderboardhelper;
class CollectInfoHelper;
class RequestsPopup;

class SocilSystemOfflineButtonHelper : public eng::Script {
    ENG_MESSAGES(SocilSystemOfflineButtonHelper, M("OnClick", &SocilSystemOfflineButtonHelper::OnClick))
  public:
    enum class OfflineState : int { TryAgain = 0, Loading = 1 };
    ui::Label* _offlineText = nullptr;
    ui::Sprite* _offlineOverlay = nullptr;
    ui::Label* _connectionLabel = nullptr;
    ui::Label* _tryAgainText = nullptr;
    ui::Sprite* _tryAgainBackground = nullptr;
    ui::Sprite* _spinner = nullptr;
    int tryAgainOfflineLabelOffset = 20;
    int loadingOfflineLabelOffset = 70;
    int loadingTime = 5;

    void SetState(OfflineState state);
    OfflineState state() const { return state_; }
    void OnClick();
    void onEnable() override { SetState(OfflineState::TryAgain); }
    static void registerType();

  private:
    // Moves a label on its anchor (and to another side of its container); one without an anchor stays.
    static void MoveOnAnchor(ui::Widget* w, std::optional<ui::AnchorSide> side, eng::Vec2 offset);
    void EnablePressOverlay(bool on);
    OfflineState state_ = OfflineState::TryAgain;
    eng::RoutineId reset_ = 0;
};

class FellowScreen : public UIScreen {
    ENG_MESSAGES(FellowScreen, M("ShowLeaderboard", &FellowScreen::ShowLeaderboard),
                 M("ShowCollectList", &FellowScreen::ShowCollectList))

  public:
    enum class FELLOWTARGET : int { FELLOW_LEADERBOARD = 0, COLLECT_LIST = 1, NO_FRIEND = 2, NO_NETWORK = 3 };

    eng::Node* infoBtn = nullptr;
    eng::Node* requestBtn = nullptr;
    ui::Label* requestCount = nullptr;
    eng::Node* changetoLeaderboardBtn = nullptr;
    eng::Node* changetoCollectBtn = nullptr;
    eng::Node* inviteBtn = nullptr;
    eng::Node* connectNetWorkBtn = nullptr;
    eng::Node* leaderboardcontent = nullptr;
    eng::Node* collectContent = nullptr;
    eng::Node* collectInfoContent = nullptr;
    ui::Label* title = nullptr;
    ui::Label* requirement1 = nullptr;
    ui::Label* requirement2 = nullptr;
    ui::Label* requirement3 = nullptr;
    ui::Label* requirement4 = nullptr;
    ui::Label* award1 = nullptr;
    ui::Label* award2 = nullptr;
    ui::Label* award3 = nullptr;
    ui::Label* tip1 = nullptr;
    ui::Label* tip2 = nullptr;
    ui::Label* tip3 = nullptr;
    ui::Anchor* titleAnchor = nullptr;
    // The requests popup shown over this screen; it links itself here when it shows.
    eng::Ref<RequestsPopup> requestsPopup;

    FELLOWTARGET target = FELLOWTARGET::NO_FRIEND;
    bool hasLoadCollectList = false;
    bool hasLoadFellowRank = false;

    void Init() override;
    void Show() override;
    void Hide() override;
    void onDestroy() override;

    void SetBtnActive(bool l, bool c, bool i, bool n);
    void ShowLeaderboard();
    void ShowCollectList();
    void NoFriend() { SetBtnActive(false, false, true, false); }
    // The rule texts of the rules page.
    void SetInfoContent();
    // With at least one friend the info button shows and the rules page gives way to the collect list;
    // without friends the rules page is the target.
    void ReloadLists();
    void ReloadFellows();
    void ReloadCollects();
    void OnListUpdate();
    void RequestData();
    void ConnectNetwork();
    void SetTargetContent();
    static void registerType();

  private:
    void ShowRequestCount();
    eng::ScopedConnection listChange_, requestList_, connect_;
};

// The rules of friend rewards; OK goes on to the friends screen from the front screen.
class FriendCollectInfoPopup : public UIPopUpScreen {
    ENG_MESSAGES(FriendCollectInfoPopup, M("OKClicked", &FriendCollectInfoPopup::OKClicked))
  public:
    ui::Label* title = nullptr;
    ui::Label* requirement1 = nullptr;
    ui::Label* requirement2 = nullptr;
    ui::Label* requirement3 = nullptr;
    ui::Label* requirement4 = nullptr;
    ui::Label* award1 = nullptr;
    ui::Label* award2 = nullptr;
    ui::Label* award3 = nullptr;
    ui::Label* tip1 = nullptr;
    ui::Label* tip2 = nullptr;
    ui::Label* tip3 = nullptr;
    ui::Label* ok = nullptr;

    void Init() override;
    // The rule texts and the OK label.
    void SetContent();
    void Show() override;
    void OKClicked();
    static void registerType();
};

// Registers the friend screens' and rows' types.
void RegisterFriendsTypes();
