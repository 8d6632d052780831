/*
 * Keeps a Game Center button's look and touch in step with the sign-in state and the outcome of
 * merging friends. While enabled it listens to two events, one from SocialManagerIOS and one from
 * SocialManager, and each handler asks the managers for the current state. The handlers then pick
 * one of four alternative nodes to show and set the flag that lets presses through to the overlay
 * buttons. The front screen's button is separate and stateless: it answers a click with a native
 * popup when there is no sign-in and no login view to show.
 */
#include "online/social/gamecenter/GameCenterButton.h"

#include "data/device/DeviceUtility.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/TypeRegistry.h"
#include "online/social/SocialManager.h"
#include "online/social/gamecenter/SocialManagerIOS.h"
#include "ui/framework/Strings.h"
#include "ui/framework/widgets/Buttons.h"

namespace {
// Labels are optional: one that is not set is skipped.
void localise(ui::Label* label, std::string_view key) {
    if (label) label->text = Strings::Get(key);
}
}  // namespace

void GameCenterButton::awake() {
    localise(_loginToHalvexLabel1, "LOGINTOHALVEX_1");
    localise(_loginToHalvexLabel2, "LOGINTOHALVEX_2");
    localise(_loginToHalvexLabel3, "LOGINTOHALVEX_4");  // the fourth text, not the third
    localise(_connectLabel, "CONNECTTOHALVEX");
    localise(_canNotConnectLabel, "CANNOTCONNECTTOHALVEX");
    localise(_tryAgainLabel, "CONNECTTOHALVEXTRYAGAIN");
    localise(_canNotConnectLabel1, "CANNOTCONNECTTOHALVEX_1");
    localise(_tryAgainLabel1, "CONNECTTOHALVEXTRYAGAIN_1");
}

// The last call applies the current state at once, since changes made while the button was
// disabled were not heard.
void GameCenterButton::onEnable() {
    consolidated_ =
        SocialManager::FriendsConsolidated().subscribeScoped([this](bool ok) { FriendsConsolidated(ok); });
    stateChanged_ = SocialManagerIOS::instance().GameCenterStateChanged().subscribeScoped(
        [this] { GameCenterStateChanged(); });
    GameCenterStateChanged();
}

// Both callbacks capture `this`, so the subscriptions are let go here; onEnable takes new ones.
void GameCenterButton::onDisable() {
    consolidated_.reset();
    stateChanged_.reset();
}

void GameCenterButton::GameCenterStateChanged() {
    switch (SocialManagerIOS::instance().gameCenterState()) {
        case SocialManagerIOS::GCState::Authenticating:
        case SocialManagerIOS::GCState::LoadingFriends:
            SetStateGameObjectActive(_connecting);
            EnableTouch(false);
            break;
        case SocialManagerIOS::GCState::LoggedOut:
            SetStateGameObjectActive(_loginToGameCenter);
            EnableTouch(true);
            break;
        // Signing in changes nothing by itself: the look and touch set before stay, and
        // FriendsConsolidated may still switch to the failed look.
        case SocialManagerIOS::GCState::LoggedIn:
            break;
    }
}

// The argument is ignored; the state decides. The failed look appears only when signed in with the
// Game Center bit still unset, otherwise the button stays as it is.
void GameCenterButton::FriendsConsolidated(bool /*success*/) {
    if (SocialManager::gamecenterIsLoggedIn() && !AreGamecenterFriendsConsolidated()) {
        SetStateGameObjectActive(_connectionFailed);
        EnableTouch(false);
    }
}

// Tests one bit of a mask, so other bits set in the state do not matter.
bool GameCenterButton::AreGamecenterFriendsConsolidated() {
    return (SocialManager::consolidationState() & SocialManager::GAMECENTER_CONSOLIDATED) != 0;
}

// All four nodes are hidden first, so at most one of them stays active. A null look leaves them
// all hidden and the overlay's type unchanged.
void GameCenterButton::SetStateGameObjectActive(eng::Node* look) {
    for (eng::Node* each : {_connecting, _connectionFailedTryAgain, _connectionFailed, _loginToGameCenter})
        if (each) each->activate(false);
    if (!look) return;
    look->activate(true);
    if (_btnOverlayOffDefault)
        _btnOverlayOffDefault->SetButtonType(look == _loginToGameCenter ? ButtonType::Secondary
                                                                        : ButtonType::SocialGrey);
}

// The flag is stored before the null check, so onPress obeys it even when a widget is missing and
// no visual state can be set.
void GameCenterButton::EnableTouch(bool enable) {
    _enabled = enable;
    if (!_btnOverlayOffDefault || !_loginToGameCenter || !_connecting) return;
    if (enable)
        _btnOverlayOffDefault->GoToNormalState();
    else
        _btnOverlayOffDefault->GoToNotAvailableState();
}

// With touch off, presses and releases are both swallowed. The try-again overlay gets them only
// while its node is active in the tree.
void GameCenterButton::onPress(bool pressed) {
    if (!_enabled) return;
    if (_btnOverlayOffDefault) _btnOverlayOffDefault->OnPress(pressed);
    if (_btnOverlayOffTryAgain && _connectionFailedTryAgain && _connectionFailedTryAgain->isActiveInTree())
        _btnOverlayOffTryAgain->OnPress(pressed);
}

// Points a clone's references at the clone's own objects. A new node, button or label field must
// be added here as well as in registerType, or the clone would go on using the source's object.
void GameCenterButton::remapReferences(const eng::CloneMap& map) {
    for (eng::Node** n : {&_connecting, &_connectionFailedTryAgain, &_connectionFailed, &_loginToGameCenter})
        *n = map.map(*n);
    _btnOverlayOffDefault = map.map(_btnOverlayOffDefault);
    _btnOverlayOffTryAgain = map.map(_btnOverlayOffTryAgain);
    for (ui::Label** l : {&_loginToHalvexLabel1, &_loginToHalvexLabel2, &_loginToHalvexLabel3, &_connectLabel,
                          &_canNotConnectLabel, &_tryAgainLabel, &_canNotConnectLabel1, &_tryAgainLabel1})
        *l = map.map(*l);
}

// Registers the front screen's button as well, so one call covers both types.
void GameCenterButton::registerType() {
    eng::TypeRegistry::add<GameCenterButton>(
        "GameCenterButton",
        {ENG_FIELD(GameCenterButton, _connecting), ENG_FIELD(GameCenterButton, _connectionFailedTryAgain),
         ENG_FIELD(GameCenterButton, _connectionFailed), ENG_FIELD(GameCenterButton, _loginToGameCenter),
         ENG_FIELD(GameCenterButton, _btnOverlayOffDefault),
         ENG_FIELD(GameCenterButton, _btnOverlayOffTryAgain),
         ENG_FIELD(GameCenterButton, _loginToHalvexLabel1), ENG_FIELD(GameCenterButton, _loginToHalvexLabel2),
         ENG_FIELD(GameCenterButton, _loginToHalvexLabel3), ENG_FIELD(GameCenterButton, _connectLabel),
         ENG_FIELD(GameCenterButton, _canNotConnectLabel), ENG_FIELD(GameCenterButton, _tryAgainLabel),
         ENG_FIELD(GameCenterButton, _canNotConnectLabel1), ENG_FIELD(GameCenterButton, _tryAgainLabel1)});
    GameCenterFrontButton::registerType();
}

// ---- the front screen's button ----

void GameCenterFrontButton::onClick() {
    eng::Log::info("Game Center button clicked");
    // The popup is for the remaining case only: not signed in, and no login view held by
    // SocialManager.
    if (SocialManager::gamecenterIsLoggedIn() || SocialManager::instance().hasGameCenterShowLoginView())
        return;
    Tovrik::Plugins::DeviceUtility::DeviceUtility::ShowNativePopup(
        Strings::Get(DIALOG_TITLE), Strings::Get(DIALOG_MESSAGE), Strings::Get(DIALOG_BUTTON), nullptr);
}

void GameCenterFrontButton::registerType() {
    eng::TypeRegistry::add<GameCenterFrontButton>("GameCenterFrontButton", {});
}
