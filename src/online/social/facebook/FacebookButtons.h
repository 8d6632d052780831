#pragma once
// The Facebook side's small user-interface pieces: the social-connect button of the friend lists
// (FacebookLoginButton) and its top-run variant (FacebookLoginButtonOnline), the invite button, the
// connect-reward popup, the outfit prop, the friend-list reload control and the top-run spacer.
//
// The login buttons show one look at a time, chosen by the social hub's Facebook state and its
// friends-consolidated event. Their subscriptions are scoped: FacebookLoginButton holds them while
// active, FacebookLoginButtonOnline from its set-up until it is destroyed, so no event ever reaches a
// destroyed button.
//
// Ownership: scripts on their own layout objects; looks, overlays, labels and widgets are links into
// that layout, any of which may be absent (each step skips what is missing).
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Script.h"
#include "engine/ui/Events.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"
#include "meta/models/CharacterCustomizationProp.h"
#include "ui/framework/UIScreen.h"

class UIButtonOverlayOff;

class FacebookLoginButton : public eng::Script, public ui::EventHandler {
  public:
    eng::Node* _connecting = nullptr;
    eng::Node* _connectionFailedTryAgain = nullptr;
    eng::Node* _connectionFailed = nullptr;
    eng::Node* _logIn = nullptr;
    eng::Node* _logInNoReward = nullptr;
    UIButtonOverlayOff* _btnOverlayOffDefault = nullptr;
    UIButtonOverlayOff* _btnOverlayOffTryAgain = nullptr;
    ui::Label* _loginToHalvexLabel1 = nullptr;
    ui::Label* _loginToHalvexLabel2 = nullptr;
    ui::Label* _loginToHalvexLabel3 = nullptr;
    ui::Label* _connectLabel = nullptr;
    ui::Label* _canNotConnectLabel = nullptr;
    ui::Label* _tryAgainLabel = nullptr;
    ui::Label* _canNotConnectLabel1 = nullptr;
    ui::Label* _tryAgainLabel1 = nullptr;
    ui::Label* _noLoginToHalvexLabel1 = nullptr;
    ui::Label* _noLoginToHalvexLabel2 = nullptr;
    ui::Sprite* buttonFill = nullptr;
    // The network icons of the layout; the button does not change them.
    std::vector<ui::Sprite*> spriteFacebookIcons;

    // The fill's colour while the hub is signed out.
    static constexpr eng::Color SIGNED_OUT_FILL{0.96f, 0.35f, 0.02f, 1.0f};

    bool touchEnabled() const { return _enabled; }

    void awake() override;
    void onEnable() override;
    void onDisable() override;
    void onPress(bool pressed) override;
    void onClick() override;

    void FacebookStateChanged();
    void FriendsConsolidated(bool success);
    static bool AreFacebookFriendsConsolidated();
    void SetStateGameObjectActive(eng::Node* look);
    void EnableTouch(bool enable);

    void remapReferences(const eng::CloneMap& map) override;
    static void registerType();

  private:
    bool _enabled = true;
    eng::ScopedConnection stateChanged_;
    eng::ScopedConnection consolidated_;
};

class FacebookLoginButtonOnline : public eng::Script, public ui::EventHandler {
  public:
    eng::Node* _connecting = nullptr;
    eng::Node* _connectionFailedTryAgain = nullptr;
    eng::Node* _connectionFailed = nullptr;
    eng::Node* _logInBonus = nullptr;
    eng::Node* _logInNoBonus = nullptr;
    eng::Node* _logInAwards = nullptr;
    eng::Node* _downloadingDuelsLook = nullptr;
    UIButtonOverlayOff* _btnOverlayOffDefault = nullptr;
    UIButtonOverlayOff* _btnOverlayOffTryAgain = nullptr;
    ui::Label* _connectingTo = nullptr;
    ui::Label* _couldNotConnect1 = nullptr;
    ui::Label* _couldNotConnect2 = nullptr;
    ui::Label* _tryAgain1 = nullptr;
    ui::Label* _tryAgain2 = nullptr;
    ui::Label* _loginToFb1 = nullptr;
    ui::Label* _loginToFb2 = nullptr;
    ui::Label* _loginToFb3 = nullptr;
    ui::Label* _loginToFb4 = nullptr;
    ui::Label* _loginToFb5 = nullptr;
    ui::Label* _loginToFb6 = nullptr;
    ui::Label* _loginToFb7 = nullptr;
    ui::Label* _downloadingDuels = nullptr;
    ui::Label* _upgradeLabel = nullptr;
    // The button's fill in the layout; the button does not change it.
    ui::Sprite* _overlay = nullptr;

    bool shouldWaitForDuels() const { return _shouldWaitForDuels; }
    void shouldWaitForDuels(bool wait) { _shouldWaitForDuels = wait; }
    bool touchEnabled() const { return _enabled; }

    void Init(bool isLoggedIntoFacebook, bool isNoBonus, bool isAwardsSpecific, bool isLoggedIntoGC);
    void SetupButton();
    void FacebookStateChanged();
    void FriendsConsolidated(bool success);
    static bool AreFacebookFriendsConsolidated();
    void SetStateGameObjectActive(eng::Node* look);
    void EnableTouch(bool enable);
    void onPress(bool pressed) override;
    void onClick() override;

    void remapReferences(const eng::CloneMap& map) override;
    static void registerType();

  private:
    bool _isNoBonus = false;
    bool _shouldDisplayAwardsSpecific = false;
    bool _shouldWaitForDuels = false;
    bool _enabled = true;
    eng::ScopedConnection stateChanged_;
    eng::ScopedConnection consolidated_;
};

class FacebookInviteButton : public eng::Script, public ui::EventHandler {
  public:
    ui::Label* _inviteFriends = nullptr;
    void awake() override;
    void onClick() override;
    void remapReferences(const eng::CloneMap& map) override { _inviteFriends = map.map(_inviteFriends); }
    static void registerType();
};

// "FacebookPayoutPopup": announces the social-connect reward; its OK closes it when it is on screen.
class FacebookPayoutPopup : public UIPopUpScreen {
    ENG_MESSAGES(FacebookPayoutPopup, M("OkClicked", &FacebookPayoutPopup::OkClicked))
  public:
    static constexpr const char* Name = "FacebookPayoutPopup";

    ui::Label* titleLabel = nullptr;
    ui::Label* descLabel = nullptr;

    void Init() override;
    void OkClicked();
    static void registerType();
};

// An outfit prop fixed to the rig's first attach point.
class FacebookBuilding : public CharacterCustomizationProp {
  public:
    void Initialize(CharacterRig& characterRig, bool alternateSetup) override;
    static void registerType();
};

class ReloadFriendList : public eng::Script {
    ENG_MESSAGES(ReloadFriendList, M("LoadFriendList", &ReloadFriendList::LoadFriendList))
  public:
    void LoadFriendList();
    static void registerType();
};

class ResizeWidgetOnLoginFB_TopRun : public eng::Script {
  public:
    ui::Widget* emptyWidget = nullptr;
    void SetEmptyWidgetSize(int width, int height);
    void remapReferences(const eng::CloneMap& map) override { emptyWidget = map.map(emptyWidget); }
    static void registerType();
};

namespace facebook {
// The layout types of the Facebook side.
void registerTypes();
}  // namespace facebook
