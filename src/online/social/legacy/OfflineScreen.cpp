/*
 * Fills the texts of the login-offer screen and moves the player to an online screen once a Game
 * Center sign-in is under way. awake sets the texts, Show arranges the buttons, and onEnable and
 * onDisable bracket a subscription to the social manager's state event. Each event runs through
 * OnGameCenterStateChanged to GoOnline, which picks its target from the name of the screen on top,
 * not from this object's own type field.
 */
#include "online/social/legacy/OfflineScreen.h"

#include "engine/core/Node.h"
#include "engine/core/TypeRegistry.h"
#include "online/social/gamecenter/SocialManagerIOS.h"
#include "online/social/rows/FriendRows.h"
#include "ui/framework/Strings.h"
#include "ui/framework/UIScreenController.h"

namespace {
// An unset label is skipped, so a layout may leave out any of the texts.
void localise(ui::Label* label, std::string_view key) {
    if (label) label->text = Strings::Get(key);
}
}  // namespace

// Matches by substring, so "LeaderboardUI" and "LeaderboardUI_offline" give the same target, and
// an online name gives itself. "FriendsUI" is tested first and wins if a name holds both.
std::string OfflineScreen::OnlineScreenFor(const std::string& topScreen) {
    if (topScreen.find("FriendsUI") != std::string::npos) return "FriendsUI_online";
    if (topScreen.find("LeaderboardUI") != std::string::npos) return "LeaderboardUI_online";
    return {};
}

void OfflineScreen::GoOnline() {
    const std::string top = UIScreenController::GetTopScreenName();
    const std::string target = OnlineScreenFor(top);
    // An empty target means the top screen has no online version. The second test is needed
    // because "FriendsUI_online" maps to itself: without it, a further sign-in event would push
    // that screen again.
    if (!target.empty() && target != top) UIScreenController::PushScreen(target);
}

void OfflineScreen::awake() {
    UIScreen::awake();
    localise(topTitleLabel, "FRIENDS_FOOTER_FRIENDS");
    localise(facebookButtonLabel1, "FRIENDS_UI_OFFLINE_FACEBOOK_BUTTON_LABEL_1");
    localise(facebookButtonLabel2, "FRIENDS_UI_OFFLINE_FACEBOOK_BUTTON_LABEL_2");
    localise(facebookButtonLabel3, "FRIENDS_UI_OFFLINE_FACEBOOK_BUTTON_LABEL_3");
    localise(gamecenterButtonLabel1, "FRIENDS_UI_OFFLINE_GAMECENTER_BUTTON_LABEL_1");
    localise(gamecenterButtonLabel2, "FRIENDS_UI_OFFLINE_GAMECENTER_BUTTON_LABEL_2");
    localise(gamecenterButtonLabel3, "FRIENDS_UI_OFFLINE_GAMECENTER_BUTTON_LABEL_3");
    localise(bulletLine1Label, "FRIENDS_UI_OFFLINE_BULLET_1");
    localise(bulletLine2Label, "FRIENDS_UI_OFFLINE_BULLET_2");
    localise(bulletLine3Label, "FRIENDS_UI_OFFLINE_BULLET_3");
    localise(disclaimerLabel, "FRIENDS_UI_OFFLINE_DISCLAIMER");
    if (friendHighScore) friendHighScore->node().activate(false);
    if (facebookButtonTaiwan) facebookButtonTaiwan->activate(false);
}

void OfflineScreen::Show() {
    UIScreen::Show();
    if (facebookButton) {
        // Only x is replaced, so a button at (80, -40, 0) goes to (0, -40, 0). Setting a fixed
        // value instead of shifting keeps repeated calls from moving it further.
        eng::Vec3 p = facebookButton->xform().localPosition();
        p.x = 0.0f;
        facebookButton->xform().setLocalPosition(p);
    }
    if (gameCenterButton) gameCenterButton->activate(false);
}

// The callback captures this, so the connection must not outlive the object; the scoped member
// sees to that. Subscribing does not look at the present state: a sign-in already under way is
// noticed at its next change.
void OfflineScreen::onEnable() {
    gameCenterState_ = SocialManagerIOS::instance().GameCenterStateChanged().subscribeScoped(
        [this] { OnGameCenterStateChanged(); });
}

void OfflineScreen::onDisable() {
    gameCenterState_.reset();
}

void OfflineScreen::OnGameCenterStateChanged() {
    using S = SocialManagerIOS::GCState;
    const S state = SocialManagerIOS::instance().gameCenterState();
    // One sign-in can pass through several of these states and call GoOnline each time; the check
    // on the top screen there absorbs the repeats.
    if (state == S::Authenticating || state == S::LoadingFriends || state == S::LoggedIn) GoOnline();
}

// A new pointer field needs a line here, or a cloned screen would keep pointing at the source's
// objects. topTitleLabelTransform and offlineScreenType are plain values and need none.
void OfflineScreen::remapReferences(const eng::CloneMap& map) {
    GameCenterBonus = map.map(GameCenterBonus);
    GameCenterNoBonus = map.map(GameCenterNoBonus);
    FacebookBonus = map.map(FacebookBonus);
    FacebookNoBonus = map.map(FacebookNoBonus);
    facebookButton = map.map(facebookButton);
    facebookButtonTaiwan = map.map(facebookButtonTaiwan);
    gameCenterButton = map.map(gameCenterButton);
    bullets = map.map(bullets);
    friendHighScore = map.map(friendHighScore);
    topTitleLabel = map.map(topTitleLabel);
    facebookButtonLabel1 = map.map(facebookButtonLabel1);
    facebookButtonLabel2 = map.map(facebookButtonLabel2);
    facebookButtonLabel3 = map.map(facebookButtonLabel3);
    gamecenterButtonLabel1 = map.map(gamecenterButtonLabel1);
    gamecenterButtonLabel2 = map.map(gamecenterButtonLabel2);
    gamecenterButtonLabel3 = map.map(gamecenterButtonLabel3);
    bulletLine1Label = map.map(bulletLine1Label);
    bulletLine2Label = map.map(bulletLine2Label);
    bulletLine3Label = map.map(bulletLine3Label);
    disclaimerLabel = map.map(disclaimerLabel);
    spriteFacebookButton = map.map(spriteFacebookButton);
}

// gameCenterState_ is left out: it is run-time state that onEnable makes anew.
void OfflineScreen::registerType() {
    using O = OfflineScreen;
    eng::TypeRegistry::add<O>("OfflineScreen", {UISCREEN_FIELDS(O),
                                                ENG_FIELD(O, GameCenterBonus),
                                                ENG_FIELD(O, GameCenterNoBonus),
                                                ENG_FIELD(O, FacebookBonus),
                                                ENG_FIELD(O, FacebookNoBonus),
                                                ENG_FIELD(O, facebookButton),
                                                ENG_FIELD(O, facebookButtonTaiwan),
                                                ENG_FIELD(O, gameCenterButton),
                                                ENG_FIELD(O, bullets),
                                                ENG_FIELD(O, friendHighScore),
                                                ENG_FIELD(O, topTitleLabel),
                                                ENG_FIELD(O, facebookButtonLabel1),
                                                ENG_FIELD(O, facebookButtonLabel2),
                                                ENG_FIELD(O, facebookButtonLabel3),
                                                ENG_FIELD(O, gamecenterButtonLabel1),
                                                ENG_FIELD(O, gamecenterButtonLabel2),
                                                ENG_FIELD(O, gamecenterButtonLabel3),
                                                ENG_FIELD(O, bulletLine1Label),
                                                ENG_FIELD(O, bulletLine2Label),
                                                ENG_FIELD(O, bulletLine3Label),
                                                ENG_FIELD(O, disclaimerLabel),
                                                ENG_FIELD(O, spriteFacebookButton),
                                                ENG_FIELD(O, topTitleLabelTransform),
                                                ENG_FIELD(O, offlineScreenType)});
}
