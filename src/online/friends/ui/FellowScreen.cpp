/*
 * Runs the friends screen, its connect button and the rules popup, and registers the types of this
 * part of the UI. The screen shows one of four pages: collect list, leaderboard, invitation with
 * the rules, or the connect button when offline. List changes and the connect event both end in
 * SetTargetContent, which checks the network, corrects `target` against the friend list and
 * switches the page. Two load flags let each list fill once, on its first opening after Show or a
 * list change. Subscriptions capture the screen, so they are held in fields and reset by onDestroy
 * at the latest.
 */
#include "online/friends/ui/FellowScreen.h"

#include "data/screen/HNotchSupport.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/TypeRegistry.h"
#include "engine/ui/Anchor.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Widget.h"
#include "online/friends/SocialSystemManager.h"
#include "online/friends/ui/AddFriendPopup.h"
#include "online/friends/ui/FellowLists.h"
#include "online/friends/ui/FellowRows.h"
#include "online/friends/ui/InviteNewPlayerPopup.h"
#include "online/social/SocialManager.h"
#include "ui/framework/Strings.h"
#include "ui/framework/UIScreenController.h"
#include "ui/framework/widgets/Buttons.h"

namespace {

// Null links are skipped, so a layout may leave out a widget. For an eng::Node* this overload wins
// over the template below, which takes the widgets and switches their whole node, not just the
// widget.
void show(eng::Node* n, bool on) {
    if (n) n->activate(on);
}
template <typename W>
void show(W* w, bool on) {
    if (w) w->node().activate(on);
}

// The rules of friend rewards, as both the screen's rules page and the popup show them.
void SetRuleTexts(const std::initializer_list<std::pair<ui::Label*, const char*>>& labels) {
    for (const auto& [label, id] : labels)
        if (label) label->text = Strings::Get(std::string_view(id));
}

// Works on member names alone: any class with these label fields fits, and a label that is null is
// passed over.
template <typename T>
void FillRules(T& t) {
    SetRuleTexts({{t.title, "FRIEND_COLLECT_INFO_POPUP_TITLE"},
                  {t.requirement1, "FRIEND_COLLECT_INFO_POPUP_REQUIREMENT_1"},
                  {t.award1, "FRIEND_COLLECT_INFO_POPUP_AWARD_1"},
                  {t.requirement2, "FRIEND_COLLECT_INFO_POPUP_REQUIREMENT_2"},
                  {t.award2, "FRIEND_COLLECT_INFO_POPUP_AWARD_2"},
                  {t.requirement3, "FRIEND_COLLECT_INFO_POPUP_REQUIREMENT_3"},
                  {t.award3, "FRIEND_COLLECT_INFO_POPUP_AWARD_3"},
                  {t.requirement4, "FRIEND_COLLECT_INFO_POPUP_REQUIREMENT_4"},
                  {t.tip1, "FRIEND_COLLECT_INFO_POPUP_TIP_1"},
                  {t.tip2, "FRIEND_COLLECT_INFO_POPUP_TIP_2"},
                  {t.tip3, "FRIEND_COLLECT_INFO_POPUP_TIP_3"}});
}

// Depth-first search that tests the root before its children and returns the first node carrying a
// T. It returns the node, not the component, so callers call get<T>() on the result. A null root
// gives null, which lets callers pass unset links.
template <typename T>
eng::Node* Find(eng::Node* root) {
    if (!root) return nullptr;
    if (root->get<T>()) return root;
    for (int i = 0; i < root->childCount(); ++i)
        if (eng::Node* n = Find<T>(root->child(i))) return n;
    return nullptr;
}

}  // namespace

// ---- connect button ----

void SocilSystemOfflineButtonHelper::SetState(OfflineState state) {
    // Each state sets every part that the other one changes, so a state can be entered from either
    // one or set twice with the same result.
    switch (state) {
        case OfflineState::TryAgain:
            // nullopt keeps the side the layout chose; only the offset changes.
            MoveOnAnchor(_offlineText, std::nullopt, {static_cast<float>(tryAgainOfflineLabelOffset), 0});
            if (_offlineOverlay) {
                _offlineOverlay->node().activate(true);
                _offlineOverlay->width = 278;
                _offlineOverlay->height = 33;
            }
            show(_tryAgainBackground, true);
            show(_tryAgainText, true);
            if (_tryAgainText)
                _tryAgainText->text = Strings::Get(std::string_view("TOPRUN_OFFLINE_BUTTON_TEXT_TRY"));
            show(_spinner, false);
            if (_connectionLabel) {
                _connectionLabel->text = Strings::Get(std::string_view("TOPRUN_OFFLINE_BUTTON_TEXT"));
                // Pivot and anchor side change together: here the label's left edge is placed from
                // the left side, while loading centres it. Changing just one would shift the text.
                _connectionLabel->pivot = ui::Pivot::Left;
            }
            MoveOnAnchor(_connectionLabel, ui::AnchorSide::Left, {55, 0});
            EnablePressOverlay(true);
            break;
        case OfflineState::Loading:
            MoveOnAnchor(_offlineText, std::nullopt, {static_cast<float>(loadingOfflineLabelOffset), 0});
            show(_offlineOverlay, false);
            show(_tryAgainBackground, false);
            show(_tryAgainText, false);
            show(_spinner, true);
            if (_connectionLabel) {
                _connectionLabel->text = Strings::Get(std::string_view("TOPRUN_OFFLINE_BUTTON_TEXT_LOADING"));
                _connectionLabel->pivot = ui::Pivot::Center;
            }
            MoveOnAnchor(_connectionLabel, ui::AnchorSide::Center, {-12, 0});
            EnablePressOverlay(false);
            break;
        default:
            eng::Log::error("No state found for " + std::to_string(static_cast<int>(state)) + ".");
            // Leaves before `state_` is written, so an unknown value keeps the last valid state.
            return;
    }
    state_ = state;
}

void SocilSystemOfflineButtonHelper::MoveOnAnchor(ui::Widget* w, std::optional<ui::AnchorSide> side,
                                                  eng::Vec2 offset) {
    ui::Anchor* a = w ? w->node().get<ui::Anchor>() : nullptr;
    if (!a) return;
    if (side) a->side = *side;
    // The offset is replaced, not added to, so repeated state changes don't make the widget drift.
    a->pixelOffset = offset;
}

void SocilSystemOfflineButtonHelper::EnablePressOverlay(bool on) {
    // The press look sits on the button this helper is part of.
    if (UIButtonOverlayOff* o = node().findInParents<UIButtonOverlayOff>(true)) o->setEnabled(on);
}

void SocilSystemOfflineButtonHelper::OnClick() {
    SetState(OfflineState::Loading);
    // The answer isn't awaited here. The screen listens for the connect event and swaps the page;
    // the timer below only brings the button back if nothing else does.
    SocialManager::StartCoroutineSocialSystemGetFriendList(false);
    SocialManager::StartCoroutineSocialSystemGetRequestList();
    // A second tap restarts the wait. With taps at 0 s and 2 s, the first timer would otherwise
    // end the loading look 2 s too early for the second request.
    if (reset_) stopRoutine(reset_);
    // The lambda captures nothing and takes its values as parameters, because those are copied
    // into the coroutine's frame. Captures would live in the temporary lambda, which is gone when
    // the routine resumes.
    reset_ = startRoutine(
        [](SocilSystemOfflineButtonHelper* self, float seconds) -> eng::Routine {
            co_yield eng::RealSeconds{seconds};
            // Cleared first, so that a later tap doesn't try to stop a routine that has already
            // run out.
            self->reset_ = 0;
            self->SetState(OfflineState::TryAgain);
        }(this, static_cast<float>(loadingTime)),
        "ResetAfterSeconds");
}

void SocilSystemOfflineButtonHelper::registerType() {
    using H = SocilSystemOfflineButtonHelper;
    eng::TypeRegistry::add<H>(
        "SocilSystemOfflineButtonHelper",
        {ENG_FIELD(H, _offlineText), ENG_FIELD(H, _offlineOverlay), ENG_FIELD(H, _connectionLabel),
         ENG_FIELD(H, _tryAgainText), ENG_FIELD(H, _tryAgainBackground), ENG_FIELD(H, _spinner)});
}

// ---- friends screen ----

void FellowScreen::Init() {
    UIScreen::Init();
    SetInfoContent();
    SetBtnActive(false, false, true, false);
    // Held from Init to onDestroy, unlike the request subscription, which lasts from Show to Hide.
    // OnListUpdate ignores changes that arrive while the screen is inactive.
    listChange_ = SocialSystemManager::Instance().mListChange.subscribeScoped([this] { OnListUpdate(); });
    if (HNotchSupport::isNotch()) {
        // A relative shift: an offset of -10 becomes -35. Running Init again would move the title
        // again.
        if (titleAnchor) titleAnchor->pixelOffset.y -= 25.0f;
        if (eng::Node* n = Find<CollectInfoHelper>(collectContent)) n->get<CollectInfoHelper>()->Notch();
    }
}

void FellowScreen::SetInfoContent() {
    FillRules(*this);
}

void FellowScreen::ReloadLists() {
    // One entry still counts as having no friends; the lists open from two entries on. Only
    // NO_FRIEND is turned into the collect list, so a player on the leaderboard stays there when
    // the list changes.
    if (SocialSystemManager::Instance().SocialSystem.GFellows.size() > 1) {
        show(infoBtn, true);
        if (target == FELLOWTARGET::NO_FRIEND) target = FELLOWTARGET::COLLECT_LIST;
    } else {
        target = FELLOWTARGET::NO_FRIEND;
    }
}

void FellowScreen::Show() {
    UIScreen::Show();
    hasLoadCollectList = hasLoadFellowRank = false;
    show(requestBtn, false);
    // Needs the node to be active already, since OnListUpdate returns at once otherwise; hence the
    // base Show comes first.
    OnListUpdate();
    // Subscribed before the request starts, so that even a quick answer is heard.
    requestList_ =
        SocialManager::socialSystemGetRequestListEventHandler().subscribeScoped([this] { RequestData(); });
    SocialManager::StartCoroutineSocialSystemGetRequestList();
}

void FellowScreen::Hide() {
    UIScreen::Hide();
    requestList_.reset();
}

void FellowScreen::onDestroy() {
    listChange_.reset();
    requestList_.reset();
    connect_.reset();
}

// The flags stand for collect list, leaderboard, invitation and offline page. The first three also
// record `target`; the offline page leaves it alone, so a player who loses the connection on the
// leaderboard returns to it afterwards, provided there are still friends.
void FellowScreen::SetBtnActive(bool l, bool c, bool i, bool n) {
    if (l) target = FELLOWTARGET::COLLECT_LIST;
    if (c) target = FELLOWTARGET::FELLOW_LEADERBOARD;
    if (i) target = FELLOWTARGET::NO_FRIEND;
    show(collectContent, l);
    show(changetoLeaderboardBtn, l);
    show(leaderboardcontent, c);
    show(changetoCollectBtn, c);
    show(inviteBtn, i);
    show(collectInfoContent, i);
    show(connectNetWorkBtn, n);
}

void FellowScreen::ShowLeaderboard() {
    SetBtnActive(false, true, false, false);
    // Switching back and forth reuses the filled rows; only OnListUpdate or Show makes the list
    // load again.
    if (!hasLoadFellowRank) {
        hasLoadFellowRank = true;
        ReloadFellows();
    }
}

void FellowScreen::ShowCollectList() {
    SetBtnActive(true, false, false, false);
    if (!hasLoadCollectList) {
        hasLoadCollectList = true;
        ReloadCollects();
    }
}

void FellowScreen::ReloadFellows() {
    if (eng::Node* n = Find<FellowLeaderboardhelper>(leaderboardcontent)) {
        auto* list = n->get<FellowLeaderboardhelper>();
        // The callers here have just activated the content, so its anchors are brought up to date
        // before the rows load.
        list->ForceUpdateAnchors();
        list->ReloadFellows();
    }
}

void FellowScreen::ReloadCollects() {
    if (eng::Node* n = Find<CollectInfoHelper>(collectContent)) n->get<CollectInfoHelper>()->ReloadList();
}

void FellowScreen::OnListUpdate() {
    if (!node().isActiveInTree()) return;
    // Both lists are now out of date, but only the visible one reloads at once; the other waits
    // until it is opened.
    hasLoadCollectList = hasLoadFellowRank = false;
    SetTargetContent();
}

void FellowScreen::RequestData() {
    startRoutine(
        [](FellowScreen* self) -> eng::Routine {
            // Reads the count one frame later, outside the event's own dispatch.
            co_yield eng::NextFrame{};
            self->ShowRequestCount();
        }(this),
        "HasRequest");
}

void FellowScreen::ConnectNetwork() {
    // Must come before SetTargetContent, which subscribes anew if the network is still down;
    // resetting afterwards would drop that new subscription and leave the page stuck offline.
    connect_.reset();
    SetTargetContent();
}

void FellowScreen::ShowRequestCount() {
    const std::size_t count = SocialSystemManager::Instance().SocialSystem.GFellowRequestInfos.size();
    // With 3 requests the button shows "3"; with none it is hidden and its old text stays unseen.
    show(requestBtn, count >= 1);
    if (count >= 1 && requestCount) requestCount->text = std::to_string(count);
}

void FellowScreen::SetTargetContent() {
    SocialSystemManager& m = SocialSystemManager::Instance();
    if (!m.IsNetworkConnected) {
        SetBtnActive(false, false, false, true);
        // A retry that fails also comes through here, so the button can leave its loading look
        // before its timer ends. The timer then just sets the same state again.
        if (eng::Node* n = Find<SocilSystemOfflineButtonHelper>(connectNetWorkBtn))
            n->get<SocilSystemOfflineButtonHelper>()->SetState(
                SocilSystemOfflineButtonHelper::OfflineState::TryAgain);
        // Both the friend list's refusal and its arrival bring the page back.
        connect_ = SocialManager::socialSystemConnectNetworkEventHandler().subscribeScoped(
            [this] { ConnectNetwork(); });
        return;
    }
    // Must run before the switch, as it may change `target`: NO_FRIEND from Init with five entries
    // becomes COLLECT_LIST, and an open leaderboard whose list shrinks to one entry becomes
    // NO_FRIEND.
    ReloadLists();
    switch (target) {
        case FELLOWTARGET::NO_FRIEND:
        case FELLOWTARGET::NO_NETWORK:
            SetBtnActive(false, false, true, false);
            // ReloadLists shows this button again once there are friends.
            show(infoBtn, false);
            break;
        case FELLOWTARGET::COLLECT_LIST:
            SetBtnActive(true, false, false, false);
            if (!hasLoadCollectList) {
                hasLoadCollectList = true;
                ReloadCollects();
            }
            break;
        case FELLOWTARGET::FELLOW_LEADERBOARD:
            SetBtnActive(false, true, false, false);
            if (!hasLoadFellowRank) {
                hasLoadFellowRank = true;
                ReloadFellows();
            }
            break;
    }
    // Done for every online page, since requests can be waiting even without friends.
    ShowRequestCount();
}

void FellowScreen::registerType() {
    using S = FellowScreen;
    // Lists the widget links only; `target`, the load flags and the subscriptions are run-time
    // state.
    eng::TypeRegistry::add<S>("FellowScreen", {UISCREEN_FIELDS(S),
                                               ENG_FIELD(S, infoBtn),
                                               ENG_FIELD(S, requestBtn),
                                               ENG_FIELD(S, requestCount),
                                               ENG_FIELD(S, changetoLeaderboardBtn),
                                               ENG_FIELD(S, changetoCollectBtn),
                                               ENG_FIELD(S, inviteBtn),
                                               ENG_FIELD(S, connectNetWorkBtn),
                                               ENG_FIELD(S, leaderboardcontent),
                                               ENG_FIELD(S, collectContent),
                                               ENG_FIELD(S, collectInfoContent),
                                               ENG_FIELD(S, title),
                                               ENG_FIELD(S, requirement1),
                                               ENG_FIELD(S, requirement2),
                                               ENG_FIELD(S, requirement3),
                                               ENG_FIELD(S, requirement4),
                                               ENG_FIELD(S, award1),
                                               ENG_FIELD(S, award2),
                                               ENG_FIELD(S, award3),
                                               ENG_FIELD(S, tip1),
                                               ENG_FIELD(S, tip2),
                                               ENG_FIELD(S, tip3),
                                               ENG_FIELD(S, titleAnchor)});
}

// ---- rules popup ----

void FriendCollectInfoPopup::Init() {
    UIPopUpScreen::Init();
    SetContent();
}

void FriendCollectInfoPopup::SetContent() {
    FillRules(*this);
    // Set apart from FillRules, which handles only the labels shared with the screen.
    if (ok) ok->text = Strings::Get(std::string_view("OK"));
}

void FriendCollectInfoPopup::Show() {
    UIPopUpScreen::Show();
    // Requested as the popup opens, so the list may already be fresh when OK leads to the friends
    // screen.
    SocialManager::StartCoroutineSocialSystemGetFriendList(true);
}

void FriendCollectInfoPopup::OKClicked() {
    UIScreenController::ClosePopup();
    // Checked after the popup is closed. OK opens the friends screen from the front screen only;
    // over any other screen, the friends screen included, it just closes the popup, so no second
    // copy is pushed.
    if (UIScreenController::GetTopScreenName() == UIScreens::FRONT_SCREEN)
        UIScreenController::PushScreen(UIScreens::FRIENDS_SCREEN);
}

void FriendCollectInfoPopup::registerType() {
    using P = FriendCollectInfoPopup;
    eng::TypeRegistry::add<P>(
        "FriendCollectInfoPopup",
        {UISCREEN_FIELDS(P), ENG_FIELD(P, title), ENG_FIELD(P, requirement1), ENG_FIELD(P, requirement2),
         ENG_FIELD(P, requirement3), ENG_FIELD(P, requirement4), ENG_FIELD(P, award1), ENG_FIELD(P, award2),
         ENG_FIELD(P, award3), ENG_FIELD(P, tip1), ENG_FIELD(P, tip2), ENG_FIELD(P, tip3), ENG_FIELD(P, ok)});
}

// The single entry point for registering rows, lists, screen and popups; a new type of this part
// needs its call here or in one of the two functions called last.
void RegisterFriendsTypes() {
    FellowRankCell::registerType();
    FellowCrewPokeHelper::registerType();
    FellowHelper::registerType();
    CollectHelperCrew::registerType();
    FellowLeaderboardhelper::registerType();
    FellowLeaderboardhelperForGameOver::registerType();
    CollectInfoHelper::registerType();
    SocilSystemOfflineButtonHelper::registerType();
    FellowScreen::registerType();
    FriendCollectInfoPopup::registerType();
    RegisterAddFriendTypes();
    RegisterInvitePopupTypes();
}
