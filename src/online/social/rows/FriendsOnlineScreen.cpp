/*
 * Builds the player's crew list while the screen is shown, and drives the captions of the footer
 * bar. Show subscribes to the hub's friends-changed event and builds the list; each event builds
 * it again, and Hide drops the subscription before it clears the rows. A rebuild releases the crew
 * rows to the pool, takes them back under running names, then puts the login row before them and
 * adds the invite row. The footer works alone: it sets its labels on waking and changes one of
 * them with the challenge state.
 */
#include "online/social/rows/FriendsOnlineScreen.h"

#include <cstdio>

#include "data/screen/HNotchSupport.h"
#include "data/settings/OnlineSettings.h"
#include "data/store/Globals.h"
#include "engine/core/Node.h"
#include "engine/core/Resources.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/ui/Panel.h"
#include "engine/ui/Scroller.h"
#include "engine/ui/Sprite.h"
#include "meta/profile/PlayerInfo.h"
#include "meta/profile/PlayerInfoSocial.h"
#include "online/leaderboards/ChallengeManager.h"
#include "online/social/Friend.h"
#include "online/social/SocialManager.h"
#include "online/social/rows/FriendHelperCrew.h"
#include "ui/framework/Strings.h"
#include "ui/framework/UIScreenController.h"

namespace {
// An empty path gives null without asking the loader, so a template left unset in the layout just
// means that its row is not made.
std::shared_ptr<const eng::Template> templateAt(const std::string& path) {
    return path.empty() ? nullptr : eng::Resources::loadTemplate(path);
}
// Pads to six digits, so that names sort as text in the order of their numbers: 7 gives "000007"
// and 12 gives "000012". The buffer holds the longest int with its sign.
std::string rowName(int index) {
    char name[16];
    std::snprintf(name, sizeof name, "%06d", index);
    return name;
}
// A row and the empty holder it sits in, both of the same name.
eng::Node& addHeldRow(eng::Node& grid, const eng::Template& tpl, const std::string& name, float y) {
    eng::Node& holder = FriendRows::AddRow(grid, nullptr, name);
    eng::Node& row = FriendRows::AddRow(holder, &tpl, name);
    row.xform().setLocalPosition({0.0f, y, 0.0f});
    return holder;
}
}  // namespace

void FriendsOnlineScreen::Init() {
    UIScreen::Init();
    InitializeCoinbox(nullptr, true, true, true, false, 0.0f, 0.0f, 0.0f, false);
    // The shifts below are relative, so a second Init would add them again; the flag lets them
    // through once per screen object.
    if (!HNotchSupport::isNotch() || _hasSetiPhoneXOffsetsIfNecessary) return;
    _hasSetiPhoneXOffsetsIfNecessary = true;
    // The notch takes the top: the list's bottom edge and the scroll bar rise, the title comes down.
    if (_scrollPanel)
        if (ui::Panel* panel = _scrollPanel->node().get<ui::Panel>()) {
            // The region's y is its centre and w its height, so the two changes together keep the
            // top edge in place. With centre 0 and height 400 the edges are 200 and -200; centre 8
            // and height 384 give 200 and -184.
            panel->clipRegion.w -= 16.0f;
            panel->clipRegion.y += 8.0f;
        }
    if (title) {
        // Both anchors move by the same amount, which shifts the title without changing its
        // height.
        title->topAnchor.absolute -= 20;
        title->bottomAnchor.absolute -= 20;
    }
    if (_scrollBar) _scrollBar->bottomAnchor.absolute += 16;
}

void FriendsOnlineScreen::Show() {
    UIScreen::Show();
    // Subscribed before the refresh, so that a change announced during it is not missed. The
    // direct ReloadFriends below fills the list from what the hub holds already, without waiting
    // for an event.
    friendsChanged_ = SocialManager::FriendsChanged().subscribeScoped([this] { ReloadFriends(); });
    SocialManager::instance().RefreshFriends();
    ReloadFriends();
}

void FriendsOnlineScreen::Hide() {
    UIScreen::Hide();
    // Dropped before the rows are cleared, so that no later event builds rows on a hidden screen.
    friendsChanged_.reset();
    UnloadFriends();
}

void FriendsOnlineScreen::UnloadFriends() {
    if (ui::Panel* own = node().get<ui::Panel>()) own->isStatic = false;
    if (_grid) rows_.Clear(_grid->node());
    countedRows_ = 0;
}

// Runs on Show and on each friends-changed event, so it must cope with rows left from the last
// build. The pool's order is fixed: Release, then a Take for each crew row, then Finish.
void FriendsOnlineScreen::ReloadFriends() {
    if (ui::Panel* own = node().get<ui::Panel>()) own->isStatic = false;
    // The crew rows of the last build are filled again; the login and invite rows are made anew.
    if (_grid) rows_.Release(_grid->node());
    countedRows_ = 0;
    SocialManager& hub = SocialManager::instance();
    // A local list of shared pointers: each friend stays alive while the rows are filled, even if
    // the hub's own list changes meanwhile.
    const std::vector<std::shared_ptr<Friend>> friends = hub.FriendsSortedByCash();
    PlayerInfoSocial& social = PlayerInfo::Instance().Social();
    int rows = 0;
    if (_grid) {
        eng::Node& grid = _grid->node();
        eng::Node* loginRow = nullptr;
        const Globals::LogInState state = Globals::GetLoginState();
        const bool facebookState =
            state == Globals::LogInState::Facebook || state == Globals::LogInState::Both;
        const bool consolidated =
            (SocialManager::consolidationState() & SocialManager::FACEBOOK_CONSOLIDATED) != 0;
        // The login row is made when nobody is logged in to Facebook now, both templates are set,
        // and the stored state does not show a Facebook login that is also consolidated. A stored
        // state of Both with the flag set gives no row; Both without the flag still gives one. The
        // template with the bonus is used until the bonus has been paid out.
        if (SocialManager::loginState != SocialManager::FacebookState::LoggedIn &&
            !facebookLoginWithBonusTemplate.empty() && !facebookLoginWithoutBonusTemplate.empty() &&
            (!facebookState || !consolidated))
            if (const auto tpl = templateAt(social.hasPayedOutFacebook() ? facebookLoginWithoutBonusTemplate
                                                                         : facebookLoginWithBonusTemplate))
                loginRow = &addHeldRow(grid, *tpl, "-001fb", -HALF_LOGIN_BAR_HEIGHT);
        const auto rowTpl = templateAt(friendRowTemplate);
        const auto addCrewRow = [&](const std::string& name) -> FriendHelperCrew& {
            eng::Node& made = rows_.Take(grid, rowTpl.get(), name);
            // A reused row already carries its helper, and a template may bring one; it is added
            // only when missing, so the caller always gets one to fill.
            FriendHelperCrew* crew = made.get<FriendHelperCrew>();
            return crew ? *crew : made.add<FriendHelperCrew>();
        };
        // The bonus friend takes name "000000" and counts as a row, so the first real friend is
        // then "000001" and gets false for the alternating flag. Without the bonus friend, the
        // first real friend is "000000" and gets true.
        if (social.dummyFriendShouldShow() && !social.dummyFriendCollected()) {
            addCrewRow(rowName(0)).InitDummyFriend(true, true);
            ++rows;
        }
        for (const auto& f : friends) {
            addCrewRow(rowName(rows)).InitFriend(f, rows % 2 == 0);
            ++rows;
        }
        rows_.Finish();
        // The crew rows were filled where they stood: the login row goes first.
        if (loginRow) loginRow->setSiblingIndex(0);
        // The invite row is made after the crew rows are finished and is left out of the count, as
        // the login row is.
        if (SocialManager::loginState == SocialManager::FacebookState::LoggedIn)
            if (const auto tpl = templateAt(inviteRowTemplate))
                addHeldRow(grid, *tpl, "invite", -_grid->cellHeight / 2.0f);
    }
    countedRows_ = rows;
    // First sightings stamped by the rows are kept.
    hub.SaveIfDirty();
    // Hidden on every reload, whatever the count; an empty list shows as "(0)" in the header.
    // Three friends and the bonus row show as "(4)".
    if (NoFriends) {
        NoFriends->color.a = 0.0f;
        NoFriends->node().activate(false);
    }
    if (CrewHeader)
        CrewHeader->text =
            Strings::Get(std::string_view("FRIENDS_FOOTER_FRIENDS")) + " (" + std::to_string(rows) + ")";
    if (_grid) {
        // With sorting off the rows keep their child order, which the move of the login row to
        // index 0 relies on. The layout is run once all rows are in place.
        _grid->sorting = ui::GridSorting::None;
        _grid->node().post("Start");
        _grid->reposition();
    }
    if (_scrollPanel) {
        ui::Panel* panel = _scrollPanel->node().get<ui::Panel>();
        rest_.Take(panel);
        rest_.Restore(panel);
    }
}

// Points the copied screen's references at its own copies of the widgets. A new pointer field set
// in the layout needs a line here as well as in registerType.
void FriendsOnlineScreen::remapReferences(const eng::CloneMap& map) {
    title = map.map(title);
    CrewHeader = map.map(CrewHeader);
    NoFriends = map.map(NoFriends);
    _grid = map.map(_grid);
    _scrollBar = map.map(_scrollBar);
    _scrollPanel = map.map(_scrollPanel);
}

void FriendsOnlineScreen::registerType() {
    using S = FriendsOnlineScreen;
    // The names listed here are those the layout data can set. The notch flag is not among them,
    // being state of the running screen.
    eng::TypeRegistry::add<S>(
        "FriendsOnlineScreen",
        {UISCREEN_FIELDS(S), ENG_FIELD(S, friendRowTemplate), ENG_FIELD(S, inviteRowTemplate),
         ENG_FIELD(S, facebookLoginWithBonusTemplate), ENG_FIELD(S, facebookLoginWithoutBonusTemplate),
         ENG_FIELD(S, gameCenterLoginWithBonusTemplate), ENG_FIELD(S, gameCenterLoginWithoutBonusTemplate),
         ENG_FIELD(S, title), ENG_FIELD(S, CrewHeader), ENG_FIELD(S, NoFriends), ENG_FIELD(S, _grid),
         ENG_FIELD(S, _scrollBar), ENG_FIELD(S, _scrollPanel)});
}

// ---- the footer ----

void FriendsFooter::awake() {
    // The setting picks the wording of the menu label only; what the button does is the same
    // either way.
    const bool back = OnlineSettings::instance().NewSecondConfirm();
    if (menuLabel)
        menuLabel->text =
            Strings::Get(std::string_view(back ? "NEW_SECOND_COMFIRM_2" : "FRIENDS_FOOTER_MENU"));
    if (friendsLabel) friendsLabel->text = Strings::Get(std::string_view("FRIENDS_FOOTER_LEADERBOARD"));
    if (toprunLabel) toprunLabel->text = Strings::Get(std::string_view("FRIENDS_FOOTER_TOPRUN"));
    challengeState_ =
        ChallengeManager::Instance().mCallBack.subscribeScoped([this] { OnChallengeActivityStateChanged(); });
    // Called once by hand, so that the caption is right before the first event arrives.
    OnChallengeActivityStateChanged();
}

void FriendsFooter::onDestroy() {
    // The subscription's callback holds a bare pointer to this footer, so it must end with it.
    challengeState_.reset();
}

// Reads the state afresh from the manager, so it can be called at any time. Any state other than a
// running challenge gives the high-score title.
void FriendsFooter::OnChallengeActivityStateChanged() {
    if (!challengePrizeLabel) return;
    const bool running = ChallengeManager::Instance().ActivityState ==
                         ChallengeManager::CHALLENGE_ACTIVITY_STATE::ChanllengeActivity;
    challengePrizeLabel->text = Strings::Get(
        std::string_view(running ? "FRIENDS_FOOTER_CHALLENGE_PRIZE" : "HIGH_SCORE_SCREEN_TITLE"));
}

// Reached by its name through the message table in the class. It pushes the front screen by name,
// whichever friends screen the footer stands on.
void FriendsFooter::OnButtonBack() {
    UIScreenController::PushScreen("FrontUI");
}

void FriendsFooter::remapReferences(const eng::CloneMap& map) {
    menuLabel = map.map(menuLabel);
    friendsLabel = map.map(friendsLabel);
    toprunLabel = map.map(toprunLabel);
    challengePrizeLabel = map.map(challengePrizeLabel);
}

void FriendsFooter::registerType() {
    eng::TypeRegistry::add<FriendsFooter>(
        "FriendsFooter",
        {ENG_FIELD(FriendsFooter, menuLabel), ENG_FIELD(FriendsFooter, friendsLabel),
         ENG_FIELD(FriendsFooter, toprunLabel), ENG_FIELD(FriendsFooter, challengePrizeLabel)});
}
