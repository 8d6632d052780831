/*
 * Drives the social login buttons of the friend lists and of the top-run list, together with a few
 * small scripts for inviting friends, a payout popup, a character prop, reloading the friend list
 * and resizing a widget. Both login buttons are small state machines over SocialManager's login
 * state: they subscribe to its state and consolidation events, and their handlers read the current
 * state back from SocialManager, show one look out of a set of nodes and switch touch on or off.
 * The file-local helpers do the work the two have in common, so the classes differ mainly in their
 * sets of looks and in what a click does. The friend-list button subscribes while it is enabled,
 * whereas the top-run button subscribes when its owner calls Init. The registerTypes function at
 * the end enters the scripts in the engine's type registry.
 */
#include "online/social/facebook/FacebookButtons.h"

#include <initializer_list>

#include "data/store/Globals.h"
#include "engine/core/Node.h"
#include "engine/core/TypeRegistry.h"
#include "framework/analytics/EventLog.h"
#include "meta/models/CharacterRig.h"
#include "meta/models/SpecialOutfitProps.h"
#include "meta/profile/PlayerInfo.h"
#include "meta/profile/PlayerInfoSocial.h"
#include "online/platform/Corvala.h"
#include "online/social/SocialManager.h"
#include "online/social/facebook/FacebookSession.h"
#include "ui/framework/Strings.h"
#include "ui/framework/UIScreenController.h"
#include "ui/framework/widgets/Buttons.h"

namespace {

using State = SocialManager::FacebookState;

// A label that is not wired is skipped, so a layout may leave some out. With no arguments the
// plain lookup is used; otherwise the arguments go to the lookup along with the key.
void localise(ui::Label* label, std::string_view key, const std::vector<std::string>& args = {}) {
    if (label) label->text = args.empty() ? Strings::Get(key) : Strings::Get(key, args);
}

// Hides every look, shows the chosen one and gives the overlay the button type of that look: the
// log-in looks are the secondary button, every other look the grey one.
void showLook(std::initializer_list<eng::Node*> looks, eng::Node* look,
              std::initializer_list<eng::Node*> logInLooks, UIButtonOverlayOff* overlay) {
    // Hiding comes first because the chosen look is itself in the list; the other order would
    // switch it off again. A look missing from the list would stay visible beside the next one
    // chosen.
    for (eng::Node* each : looks)
        if (each) each->activate(false);
    // A null look leaves everything hidden and the overlay with the button type it had.
    if (!look) return;
    look->activate(true);
    if (!overlay) return;
    bool logIn = false;
    // The look is not null at this point, so an unwired entry in the list cannot match it. For the
    // friend-list button the list is just _logIn: choosing _logIn gives Secondary, while
    // _logInNoReward gives SocialGrey although it too is offered for a click.
    for (eng::Node* each : logInLooks) logIn = logIn || each == look;
    overlay->SetButtonType(logIn ? ButtonType::Secondary : ButtonType::SocialGrey);
}

// Forwards a press or release to the overlays so that they can draw it. The try-again overlay gets
// it only while its look is active in the tree, since it belongs to a node that is hidden in the
// other states.
void passPress(bool pressed, UIButtonOverlayOff* overlay, UIButtonOverlayOff* tryAgainOverlay,
               eng::Node* tryAgain) {
    if (overlay) overlay->OnPress(pressed);
    if (tryAgainOverlay && tryAgain && tryAgain->isActiveInTree()) tryAgainOverlay->OnPress(pressed);
}

// Takes a reference, so the callers check the overlay pointer first.
void showAvailable(UIButtonOverlayOff& overlay, bool enable) {
    if (enable)
        overlay.GoToNormalState();
    else
        overlay.GoToNotAvailableState();
}

}  // namespace

// ---- the friend lists' social-connect button ----

void FacebookLoginButton::awake() {
    // The texts of all the looks are set once here, the hidden ones included, so a later change of
    // look only has to switch nodes.
    localise(_loginToHalvexLabel1, "LOGINTOHALVEX_1");
    localise(_loginToHalvexLabel2, "LOGINTOHALVEX_2");
    localise(_loginToHalvexLabel3, "LOGINTOHALVEX_3");
    localise(_connectLabel, "CONNECTTOHALVEX");
    localise(_canNotConnectLabel, "CANNOTCONNECTTOHALVEX");
    localise(_tryAgainLabel, "CONNECTTOHALVEXTRYAGAIN");
    localise(_canNotConnectLabel1, "CANNOTCONNECTTOHALVEX_1");
    localise(_tryAgainLabel1, "CONNECTTOHALVEXTRYAGAIN_1");
    localise(_noLoginToHalvexLabel1, "NOLOGINTOHALVEX_1");
    localise(_noLoginToHalvexLabel2, "NOLOGINTOHALVEX_2");
}

// Subscribes before reading the state, then applies the present state by hand, because the login
// may have moved on while the button was disabled.
void FacebookLoginButton::onEnable() {
    stateChanged_ = SocialManager::FacebookStateChanged().subscribeScoped([this] { FacebookStateChanged(); });
    consolidated_ =
        SocialManager::FriendsConsolidated().subscribeScoped([this](bool ok) { FriendsConsolidated(ok); });
    // A player whose login reward has been paid out moves from None to NoneAndNoReward, which
    // brings up the look without a reward. Only None is replaced, so a login in progress or a
    // shown error is kept. HasInstance is asked before instance() is used.
    if (Corvala::Version_Halvex() && PlayerInfo::Instance().Social().hasPayedOutFacebook() &&
        SocialManager::loginState == State::None && SocialManager::HasInstance())
        SocialManager::instance().facebookState(State::NoneAndNoReward);
    FacebookStateChanged();
}

// Dropping the scoped handles ends both subscriptions, whose callbacks hold this button's pointer.
// Changes missed from here on are caught up by the next onEnable.
void FacebookLoginButton::onDisable() {
    stateChanged_.reset();
    consolidated_.reset();
}

// Maps the login state to a look and to whether touches are taken. It depends on nothing but the
// current state, so running it twice for the same state gives the same result.
void FacebookLoginButton::FacebookStateChanged() {
    switch (SocialManager::loginState) {
        // Signed out with the reward still open: only the fill colour is set, while the look and
        // the touch flag stay as they were.
        case State::None:
            if (buttonFill) buttonFill->color = SIGNED_OUT_FILL;
            break;
        case State::NoneAndNoReward:
            // Outside this version the state leaves the button unchanged.
            if (!Corvala::Version_Halvex()) break;
            SetStateGameObjectActive(_logInNoReward);
            EnableTouch(true);
            break;
        case State::Error:
            SetStateGameObjectActive(_connectionFailedTryAgain);
            EnableTouch(true);
            break;
        case State::LoggingIn:
            SetStateGameObjectActive(_connecting);
            EnableTouch(false);
            break;
        // A successful login changes nothing here; whether the friends came through is judged in
        // FriendsConsolidated.
        case State::LoggedIn:
            break;
    }
}

// The event's flag is ignored and the outcome is read from SocialManager instead. Logged in
// without the Facebook bit means the friend merge failed, which shows the failed look without a
// retry, so touch goes off. In other cases the look is left alone.
void FacebookLoginButton::FriendsConsolidated(bool /*success*/) {
    if (SocialManager::facebookIsLoggedIn() && !AreFacebookFriendsConsolidated()) {
        SetStateGameObjectActive(_connectionFailed);
        EnableTouch(false);
    }
}

bool FacebookLoginButton::AreFacebookFriendsConsolidated() {
    // The consolidation state is a set of bits, so only the Facebook one is masked out and tested;
    // other bits may be set or clear without changing the answer.
    return (SocialManager::consolidationState() & SocialManager::FACEBOOK_CONSOLIDATED) != 0;
}

void FacebookLoginButton::SetStateGameObjectActive(eng::Node* look) {
    showLook({_connecting, _connectionFailedTryAgain, _connectionFailed, _logIn, _logInNoReward}, look,
             {_logIn}, _btnOverlayOffDefault);
}

// The flag is stored in any case, and onPress and onClick go by it. The overlay follows only when
// it and both of the named looks are wired, so a partial layout still blocks touches but keeps its
// overlay as it was.
void FacebookLoginButton::EnableTouch(bool enable) {
    _enabled = enable;
    if (_btnOverlayOffDefault && _logIn && _connectionFailed) showAvailable(*_btnOverlayOffDefault, enable);
}

void FacebookLoginButton::onPress(bool pressed) {
    if (_enabled)
        passPress(pressed, _btnOverlayOffDefault, _btnOverlayOffTryAgain, _connectionFailedTryAgain);
}

void FacebookLoginButton::onClick() {
    // Together with EnableTouch(false) below, this makes a second click during a login do nothing.
    // Touch comes back when a state change such as Error turns it on again.
    if (!_enabled) return;
    // The connecting look is shown at once, before the login is started, rather than waiting for
    // the LoggingIn event.
    SetStateGameObjectActive(_connecting);
    EnableTouch(false);
    // A login started from the game-over screen also sets a global flag for that screen's
    // leaderboard. The controller must exist before its top screen name is read.
    if (UIScreenController::isInstanced() && UIScreenController::GetTopScreenName() == "GameoverUI")
        Globals::_hasInitForGamoverLeaderboard = true;
    SocialManager::UploadRegisterSinaUser();
    UIScreenController::FacebookLogIn(true);
}

// Points the copied button's references at the copy's own objects. The lists hold the addresses of
// the members, so the loops write back into the fields themselves. A new node, overlay, label or
// sprite field has to be added here as well as in registerType.
void FacebookLoginButton::remapReferences(const eng::CloneMap& map) {
    for (eng::Node** n :
         {&_connecting, &_connectionFailedTryAgain, &_connectionFailed, &_logIn, &_logInNoReward})
        *n = map.map(*n);
    _btnOverlayOffDefault = map.map(_btnOverlayOffDefault);
    _btnOverlayOffTryAgain = map.map(_btnOverlayOffTryAgain);
    for (ui::Label** l : {&_loginToHalvexLabel1, &_loginToHalvexLabel2, &_loginToHalvexLabel3, &_connectLabel,
                          &_canNotConnectLabel, &_tryAgainLabel, &_canNotConnectLabel1, &_tryAgainLabel1,
                          &_noLoginToHalvexLabel1, &_noLoginToHalvexLabel2})
        *l = map.map(*l);
    buttonFill = map.map(buttonFill);
    for (auto*& s : spriteFacebookIcons) s = map.map(s);
}

// The field list names the same references that remapReferences handles, so the two should be
// changed together.
void FacebookLoginButton::registerType() {
    using B = FacebookLoginButton;
    eng::TypeRegistry::add<B>(
        "FacebookLoginButton",
        {ENG_FIELD(B, _connecting), ENG_FIELD(B, _connectionFailedTryAgain), ENG_FIELD(B, _connectionFailed),
         ENG_FIELD(B, _logIn), ENG_FIELD(B, _logInNoReward), ENG_FIELD(B, _btnOverlayOffDefault),
         ENG_FIELD(B, _btnOverlayOffTryAgain), ENG_FIELD(B, _loginToHalvexLabel1),
         ENG_FIELD(B, _loginToHalvexLabel2), ENG_FIELD(B, _loginToHalvexLabel3), ENG_FIELD(B, _connectLabel),
         ENG_FIELD(B, _canNotConnectLabel), ENG_FIELD(B, _tryAgainLabel), ENG_FIELD(B, _canNotConnectLabel1),
         ENG_FIELD(B, _tryAgainLabel1), ENG_FIELD(B, _noLoginToHalvexLabel1),
         ENG_FIELD(B, _noLoginToHalvexLabel2), ENG_FIELD(B, buttonFill), ENG_FIELD(B, spriteFacebookIcons)});
}

// ---- the top-run list's variant ----

void FacebookLoginButtonOnline::Init(bool isLoggedIntoFacebook, bool isNoBonus, bool isAwardsSpecific,
                                     bool isLoggedIntoGC) {
    // Sets the button up for one showing. The flags are stored before SetupButton, which picks its
    // texts by them. When not logged in to Facebook, the awards look comes before the no-bonus
    // look, and the bonus look is what remains.
    localise(_upgradeLabel, "TOPRUN_UPGRADESLABEL");
    _isNoBonus = isNoBonus;
    // The awards offer needs a player who is not logged in to GC. With isAwardsSpecific and
    // isLoggedIntoGC both true this is false, so a player without a bonus gets the _logInNoBonus
    // look and its texts.
    _shouldDisplayAwardsSpecific = isAwardsSpecific && !isLoggedIntoGC;
    SetupButton();
    if (isLoggedIntoFacebook)
        SetStateGameObjectActive(_connectionFailedTryAgain);
    else if (_shouldDisplayAwardsSpecific)
        SetStateGameObjectActive(_logInAwards);
    else if (isNoBonus)
        SetStateGameObjectActive(_logInNoBonus);
    else
        SetStateGameObjectActive(_logInBonus);
    EnableTouch(true);
}

// Fills the texts shared by all cases, then only those of the login look that the stored flags
// select, and subscribes to the login events. It relies on Init having set the flags.
void FacebookLoginButtonOnline::SetupButton() {
    localise(_connectingTo, "SOCIAL_BUTTON_FEEDBACK_CONNECTING");
    localise(_couldNotConnect1, "SOCIAL_BUTTON_FEEDBACK_COULD_NOT_CONNECT_1");
    localise(_couldNotConnect2, "SOCIAL_BUTTON_FEEDBACK_COULD_NOT_CONNECT_2");
    localise(_tryAgain1, "SOCIAL_BUTTON_FEEDBACK_TRY_AGAIN_1");
    localise(_tryAgain2, "SOCIAL_BUTTON_FEEDBACK_TRY_AGAIN_2");
    if (_shouldDisplayAwardsSpecific) {
        localise(_loginToFb6, "SOCIAL_BUTTON_FEEDBACK_LOGIN_1_AWARDS");
        localise(_loginToFb7, "SOCIAL_BUTTON_FEEDBACK_LOGIN_2_AWARDS");
    } else {
        if (_isNoBonus) {
            localise(_loginToFb4, "FACEBOOK_BUTTON_FEEDBACK_LOGIN_1_NO_BONUS");
            localise(_loginToFb5, "FACEBOOK_BUTTON_FEEDBACK_LOGIN_2_NO_BONUS");
        } else {
            localise(_loginToFb1, "SOCIAL_BUTTON_FEEDBACK_LOGIN_1");
            localise(_loginToFb2, "SOCIAL_BUTTON_FEEDBACK_LOGIN_2");
        }
        // Set for both the bonus and the no-bonus case; the bonus amount is put into the text as
        // its decimal digits. The awards case leaves this label as it is.
        localise(_loginToFb3, "SOCIAL_BUTTON_FEEDBACK_LOGIN_3", {std::to_string(Globals::BONUS_FACEBOOK)});
    }
    localise(_downloadingDuels, "SOCIAL_BUTTON_FEEDBACK_DOWNLOADING_DUELS");
    // Scoped to the button: a second set-up replaces the first pair.
    stateChanged_ = SocialManager::FacebookStateChanged().subscribeScoped([this] { FacebookStateChanged(); });
    consolidated_ =
        SocialManager::FriendsConsolidated().subscribeScoped([this](bool ok) { FriendsConsolidated(ok); });
    FacebookStateChanged();
}

// Only a failed or a running login changes the look; in the other states the button keeps what it
// shows, such as the login look picked by Init.
void FacebookLoginButtonOnline::FacebookStateChanged() {
    if (SocialManager::loginState == State::Error) {
        SetStateGameObjectActive(_connectionFailedTryAgain);
        EnableTouch(true);
    } else if (SocialManager::loginState == State::LoggingIn) {
        // While logging in, _shouldWaitForDuels chooses between the downloading look and the plain
        // connecting look; touch is off for both.
        SetStateGameObjectActive(_shouldWaitForDuels ? _downloadingDuelsLook : _connecting);
        EnableTouch(false);
    }
}

// Follows the same rule as the friend-list button: the flag is ignored, and being logged in
// without the Facebook bit shows the failed look and blocks touches.
void FacebookLoginButtonOnline::FriendsConsolidated(bool /*success*/) {
    if (SocialManager::facebookIsLoggedIn() && !AreFacebookFriendsConsolidated()) {
        SetStateGameObjectActive(_connectionFailed);
        EnableTouch(false);
    }
}

bool FacebookLoginButtonOnline::AreFacebookFriendsConsolidated() {
    return FacebookLoginButton::AreFacebookFriendsConsolidated();
}

// All three login looks count as such here, so the bonus, no-bonus and awards looks each give the
// overlay the Secondary type and the other four give it SocialGrey.
void FacebookLoginButtonOnline::SetStateGameObjectActive(eng::Node* look) {
    showLook({_connecting, _connectionFailedTryAgain, _connectionFailed, _logInBonus, _logInNoBonus,
              _logInAwards, _downloadingDuelsLook},
             look, {_logInBonus, _logInNoBonus, _logInAwards}, _btnOverlayOffDefault);
}

// The overlay changes only when it, the three login looks and the failed look are all wired; the
// flag that onPress reads is stored regardless.
void FacebookLoginButtonOnline::EnableTouch(bool enable) {
    _enabled = enable;
    if (_btnOverlayOffDefault && _logInBonus && _logInNoBonus && _logInAwards && _connectionFailed)
        showAvailable(*_btnOverlayOffDefault, enable);
}

void FacebookLoginButtonOnline::onPress(bool pressed) {
    if (_enabled)
        passPress(pressed, _btnOverlayOffDefault, _btnOverlayOffTryAgain, _connectionFailedTryAgain);
}

// Unlike the friend-list button, a click here starts no login: it closes the current popup, queues
// the permanent upgrades popup in its place and logs the click as a game-over event.
void FacebookLoginButtonOnline::onClick() {
    UIScreenController::ClosePopup();
    UIScreenController::QueuePopup("UpgradesPermanentPopup");
    EventLog::LogStr(EventLogType::GameOver, "GameOver", "ClickRaiseMission");
}

// Covers the same references as the field list in registerType; a field added to one belongs in
// the other too.
void FacebookLoginButtonOnline::remapReferences(const eng::CloneMap& map) {
    for (eng::Node** n : {&_connecting, &_connectionFailedTryAgain, &_connectionFailed, &_logInBonus,
                          &_logInNoBonus, &_logInAwards, &_downloadingDuelsLook})
        *n = map.map(*n);
    _btnOverlayOffDefault = map.map(_btnOverlayOffDefault);
    _btnOverlayOffTryAgain = map.map(_btnOverlayOffTryAgain);
    for (ui::Label** l : {&_connectingTo, &_couldNotConnect1, &_couldNotConnect2, &_tryAgain1, &_tryAgain2,
                          &_loginToFb1, &_loginToFb2, &_loginToFb3, &_loginToFb4, &_loginToFb5, &_loginToFb6,
                          &_loginToFb7, &_downloadingDuels, &_upgradeLabel})
        *l = map.map(*l);
    _overlay = map.map(_overlay);
}

void FacebookLoginButtonOnline::registerType() {
    using B = FacebookLoginButtonOnline;
    eng::TypeRegistry::add<B>("FacebookLoginButtonOnline", {ENG_FIELD(B, _connecting),
                                                            ENG_FIELD(B, _connectionFailedTryAgain),
                                                            ENG_FIELD(B, _connectionFailed),
                                                            ENG_FIELD(B, _logInBonus),
                                                            ENG_FIELD(B, _logInNoBonus),
                                                            ENG_FIELD(B, _logInAwards),
                                                            ENG_FIELD(B, _downloadingDuelsLook),
                                                            ENG_FIELD(B, _btnOverlayOffDefault),
                                                            ENG_FIELD(B, _btnOverlayOffTryAgain),
                                                            ENG_FIELD(B, _connectingTo),
                                                            ENG_FIELD(B, _couldNotConnect1),
                                                            ENG_FIELD(B, _couldNotConnect2),
                                                            ENG_FIELD(B, _tryAgain1),
                                                            ENG_FIELD(B, _tryAgain2),
                                                            ENG_FIELD(B, _loginToFb1),
                                                            ENG_FIELD(B, _loginToFb2),
                                                            ENG_FIELD(B, _loginToFb3),
                                                            ENG_FIELD(B, _loginToFb4),
                                                            ENG_FIELD(B, _loginToFb5),
                                                            ENG_FIELD(B, _loginToFb6),
                                                            ENG_FIELD(B, _loginToFb7),
                                                            ENG_FIELD(B, _downloadingDuels),
                                                            ENG_FIELD(B, _upgradeLabel),
                                                            ENG_FIELD(B, _overlay)});
}

// ---- small pieces ----

void FacebookInviteButton::awake() {
    localise(_inviteFriends, "INVITEHALVEXFRIENDS");
}

void FacebookInviteButton::onClick() {
    Corvala::showInvitedFriendsView();
}

void FacebookInviteButton::registerType() {
    eng::TypeRegistry::add<FacebookInviteButton>("FacebookInviteButton",
                                                 {ENG_FIELD(FacebookInviteButton, _inviteFriends)});
}

void FacebookPayoutPopup::Init() {
    // The base screen is initialised first, then this popup's own texts are filled in; the
    // description carries the bonus amount as digits.
    UIPopUpScreen::Init();
    localise(titleLabel, "POPUP_PAYOUT_FACEBOOK_TITLE");
    localise(descLabel, "POPUP_PAYOUT_FACEBOOK_DESC", {std::to_string(Globals::BONUS_FACEBOOK)});
}

void FacebookPayoutPopup::OkClicked() {
    // Closes only while this popup is the current one, so a click that arrives after another popup
    // has taken its place does not close that one.
    if (UIScreenController::GetCurrentPopupName() == Name) UIScreenController::ClosePopup();
}

void FacebookPayoutPopup::registerType() {
    eng::TypeRegistry::add<FacebookPayoutPopup>(
        "FacebookPayoutPopup",
        {UISCREEN_FIELDS(FacebookPayoutPopup), ENG_FIELD(FacebookPayoutPopup, titleLabel),
         ENG_FIELD(FacebookPayoutPopup, descLabel)});
}

// Hangs the prop's node on the character's first attach point; the alternate set-up makes no
// difference to this prop.
void FacebookBuilding::Initialize(CharacterRig& characterRig, bool /*alternateSetup*/) {
    PlaceProp(node(), characterRig.AttachPoint1());
}

void FacebookBuilding::registerType() {
    eng::TypeRegistry::add<FacebookBuilding>("FacebookBuilding", {});
}

void ReloadFriendList::LoadFriendList() {
    SocialManager::StartCoroutineSocialSystemGetFriendList(true);
}

void ReloadFriendList::registerType() {
    eng::TypeRegistry::add<ReloadFriendList>("ReloadFriendList", {});
}

// Without a wired widget the call does nothing; otherwise both sizes are overwritten as given,
// with no range check.
void ResizeWidgetOnLoginFB_TopRun::SetEmptyWidgetSize(int width, int height) {
    if (!emptyWidget) return;
    emptyWidget->width = width;
    emptyWidget->height = height;
}

void ResizeWidgetOnLoginFB_TopRun::registerType() {
    eng::TypeRegistry::add<ResizeWidgetOnLoginFB_TopRun>(
        "ResizeWidgetOnLoginFB_TopRun", {ENG_FIELD(ResizeWidgetOnLoginFB_TopRun, emptyWidget)});
}

namespace facebook {
// A script type added to this file needs its own line here to be registered along with the rest.
// FacebookSession is implemented elsewhere but is registered through this function too.
void registerTypes() {
    FacebookSession::registerType();
    FacebookLoginButton::registerType();
    FacebookLoginButtonOnline::registerType();
    FacebookInviteButton::registerType();
    FacebookPayoutPopup::registerType();
    FacebookBuilding::registerType();
    ReloadFriendList::registerType();
    ResizeWidgetOnLoginFB_TopRun::registerType();
}
}  // namespace facebook
