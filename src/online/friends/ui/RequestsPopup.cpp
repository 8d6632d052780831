/*
 * Shows the pending friend requests as cloned rows and answers them singly or in bulk. The rows
 * are built from the shared GFellowRequestInfos list; an answered row erases its entry there,
 * hides itself and starts the popup's closing once the list is empty. Bulk accept sends the
 * leading ids as one string and brings the accepted results back through that same row step.
 * Closing waits in a routine on the popup, then the friend list is fetched again.
 */
#include "online/friends/ui/RequestsPopup.h"

#include <algorithm>
#include <cstdio>

#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/ui/Grid.h"
#include "engine/ui/Label.h"
#include "engine/ui/Panel.h"
#include "engine/ui/Scroller.h"
#include "engine/ui/Sprite.h"
#include "framework/analytics/EventLog.h"
#include "framework/text/ProfileClock.h"
#include "meta/progression/MissionsManager.h"
#include "online/account/profile/PlayerInfoPopup.h"
#include "online/friends/SocialSystemManager.h"
#include "online/friends/ui/FellowRows.h"
#include "online/friends/ui/FellowScreen.h"
#include "online/leaderboards/ChallengeRankHelper.h"
#include "online/social/SocialManager.h"
#include "ui/framework/Strings.h"
#include "ui/framework/UIScreenController.h"
#include "ui/framework/widgets/Buttons.h"

namespace {

SocialSystemManager& friends() {
    return SocialSystemManager::Instance();
}
// A reference to the shared list, not a copy: what a row erases in Answered is gone for the popup
// too.
std::vector<GFellow>& pending() {
    return friends().SocialSystem.GFellowRequestInfos;
}

const char* RequestMedal(int rank) {
    switch (rank) {
        case 1:
            return "icon_diamond_medal_big";
        case 2:
            return "icon_gold_medal";
        case 3:
            return "icon_silver_medal";
        case 4:
            return "icon_bronze_medal";
        default:
            return "";
    }
}

// The codes after which bulk accept treats a request as done. Another code leaves its row on
// screen and turns the closing banner into the error one.
bool AcceptedCode(int code) {
    return code == 0 || code == 3202 || code == 3203 || code == 3205 || code == 3206;
}

}  // namespace

// ---- one request ----

const char* RequestInfoCell::SourceTextId(int type) {
    switch (static_cast<AddFriendType>(type)) {
        case AddFriendType::Near:
            return "FRIEND_REQUEST_FROM_NEAR";
        case AddFriendType::SearchID:
            return "FRIEND_REQUEST_FROM_SEARCH";
        case AddFriendType::Rank:
            return "FRIEND_REQUEST_FROM_RANK";
        default:
            return "";
    }
}

void RequestInfoCell::LoadRequestInfo(const IGFellow& request, int) {
    _requestInfo = request;
    requestId = request.Id;
    // 2 means not answered yet; Send changes it to 1 for accept or 0 for reject.
    hasAccept = 2;
    waiting_ = false;
    if (name) name->text = request.Name;
    if (head) head->spriteName = request.Profile;
    ShowFellowMedal(topRunRank, RequestMedal(request.TopRank));
    if (addType) {
        // Types 2 and below hide the source line. A higher type that SourceTextId does not know
        // shows the line with empty text.
        addType->node().activate(request.AddType > 2);
        const char* id = SourceTextId(request.AddType);
        addType->text = *id ? Strings::Get(std::string_view(id)) : std::string();
    }
    if (score) score->text = std::to_string(request.Score);
    ShowFellowDuelFrame(spritePVPFrame, request.TrophyRank, true);
    ChallengeRankHelper::SetReward(rewardTex, request.UsingFrame);
}

void RequestInfoCell::Send(int accept) {
    // One answer per row at a time.
    if (waiting_ || hasAccept != 2 || requestId.empty()) return;
    // Both marks are set before the request starts, so a second tap is refused and a callback that
    // ran at once would still have the last word.
    waiting_ = true;
    hasAccept = accept;
    // The callback holds a Ref, not a bare pointer, because LoadRequests can destroy the row while
    // the answer is under way; the answer is then dropped.
    SocialManager::StartCoroutineSocialSystemInviteAction(
        requestId, accept, [self = eng::Ref<RequestInfoCell>(this), accept](bool ok) {
            RequestInfoCell* row = self.get();
            if (!row) return;
            row->waiting_ = false;
            if (ok) {
                row->Answered(accept == 1);
            } else {
                // Back to unanswered, so the player can try this row again.
                row->hasAccept = 2;
            }
        });
}

void RequestInfoCell::OnAcceptBtn() {
    // Send makes this test as well, but here it also keeps a repeated tap from adding mission
    // progress and a log entry.
    if (waiting_ || hasAccept != 2) return;
    MissionsManager::Instance().PlayerDidThis(MissionTarget::AddFriends, 1);
    Send(1);
    EventLog::LogStr(EventLogType::clickAllowFriendRequestOfSocial, "clickAllowFriendRequestOfSocial",
                     "clickAllowFriendRequestOfSocial");
}

void RequestInfoCell::OnRejectBtn() {
    if (waiting_ || hasAccept != 2) return;
    Send(0);
    EventLog::LogStr(EventLogType::clickRefuseFriendRequestOfSocial, "clickRefuseFriendRequestOfSocial",
                     "clickRefuseFriendRequestOfSocial");
}

// The common end of a single answer and a bulk one. The entry is erased before the empty test
// further down, so the last answer is the one that starts the closing.
void RequestInfoCell::Answered(bool accepted) {
    std::vector<GFellow>& list = pending();
    list.erase(
        std::remove_if(list.begin(), list.end(), [this](const GFellow& f) { return f.Id == requestId; }),
        list.end());
    if (accepted) {
        const auto kind = static_cast<AddFriendType>(_requestInfo.AddType);
        const char* detail = kind == AddFriendType::Near       ? "AddNearFriend"
                             : kind == AddFriendType::SearchID ? "AddSearchFriend"
                             : kind == AddFriendType::Rank     ? "AddRankFriend"
                                                               : nullptr;
        if (detail) EventLog::LogStr(EventLogType::Friends, detail, ProfileClock::TodayText());
    }
    // Hidden, not destroyed: the callers are still working with this row. The next LoadRequests
    // removes it.
    node().activate(false);
    RequestsPopup* popup = owner.get();
    if (list.empty() && popup) popup->ToClosePopup();
    if (popup) popup->Reposition();
}

void RequestInfoCell::OnClick() {
    UIScreenController::ClosePopup();
    PlayerInfoPopup::ShowInfoData(PlayerInfoPopup::PlayerRecord{_requestInfo.Id, _requestInfo.Profile,
                                                                _requestInfo.Name, _requestInfo.UsingFrame},
                                  false, AvatarFrameType::Normal);
}

// Points a cloned row at its own widgets in place of the template's. A new widget field has to be
// added here too, or the rows would write into the template. The owner is not mapped, since
// LoadRequests sets it.
void RequestInfoCell::remapReferences(const eng::CloneMap& map) {
    for (auto* p : {&name, &addType, &score}) *p = map.map(*p);
    for (auto* p : {&head, &topRunRank, &spritePVPFrame, &rewardTex}) *p = map.map(*p);
    acceptBtn = map.map(acceptBtn);
    rejectBtn = map.map(rejectBtn);
}

void RequestInfoCell::registerType() {
    using C = RequestInfoCell;
    eng::TypeRegistry::add<C>("RequestInfoCell",
                              {ENG_FIELD(C, name), ENG_FIELD(C, head), ENG_FIELD(C, topRunRank),
                               ENG_FIELD(C, addType), ENG_FIELD(C, score), ENG_FIELD(C, spritePVPFrame),
                               ENG_FIELD(C, rewardTex), ENG_FIELD(C, acceptBtn), ENG_FIELD(C, rejectBtn)});
}

// ---- the popup ----

void RequestsPopup::Init() {
    UIPopUpScreen::Init();
    friendLimit = 100;
    if (title) title->text = Strings::Get(std::string_view("REQUEST_POPUP_TITILE"));
    // The template itself stays hidden; LoadRequests activates the clones.
    if (_requestInfoCell) _requestInfoCell->node().activate(false);
}

void RequestsPopup::Show() {
    UIPopUpScreen::Show();
    if (addAllPopup) addAllPopup->activate(false);
    friends().sliderMark = false;
    requestCount = static_cast<int>(pending().size());
    // An empty list is not loaded here, because LoadRequests answers an empty list by starting the
    // delayed close.
    if (requestCount > 0) LoadRequests();
    // From here a change of the list rebuilds the rows from scratch. The rebuild that finds the
    // list empty drops this connection again.
    listChange_ = friends().mRequestListChange.subscribeScoped([this] { LoadRequests(); });
    SetAcceptAllLook(friends().fellowAmount < friendLimit);
    // ToClosePopup finds the popup through this link, so without it the last answered row could
    // not start the closing.
    if (auto* screen = dynamic_cast<FellowScreen*>(UIScreenController::GetScreenFromCache("FriendsUI")))
        screen->requestsPopup = this;
}

void RequestsPopup::Hide() {
    UIPopUpScreen::Hide();
    friends().sliderMark = false;
}

// Both handlers hold a bare pointer to this popup, so they have to go with it. Hide leaves them
// connected.
void RequestsPopup::onDestroy() {
    listChange_.reset();
    acceptAll_.reset();
}

void RequestsPopup::SetAcceptAllLook(bool usable) {
    if (!acceptAllBtn) return;
    if (usable)
        acceptAllBtn->GoToNormalState();
    else
        acceptAllBtn->GoToNotAvailableState();
}

namespace {
// The list view back where it started, at rest: the drag undone, the clip's offset at zero.
void ScrollToStart(ui::Scroller& view) {
    view.stopMoving();
    if (const ui::Panel* panel = ui::Panel::of(view.node())) {
        const eng::Vec2 dragged = panel->clipOffset();
        // Moving the view shifts the clip the opposite way, so a move by the offset itself cancels
        // it: from (0, -120), a move of (0, -120) ends at (0, 0).
        view.moveRelative({dragged.x, dragged.y, 0});
    }
}
}  // namespace

int RequestsPopup::rowCount() const {
    int n = 0;
    for (int i = 0; _table && i < _table->node().childCount(); ++i)
        if (!_table->node().child(i)->isDestroyed() && _table->node().child(i)->get<RequestInfoCell>()) ++n;
    return n;
}

// An answered row is still found until the next rebuild, so the caller has to look at hasAccept as
// well. Null when no row has the id.
RequestInfoCell* RequestsPopup::RowOf(const std::string& id) const {
    for (int i = 0; _table && i < _table->node().childCount(); ++i)
        if (auto* cell = _table->node().child(i)->get<RequestInfoCell>(); cell && cell->requestId == id)
            return cell;
    return nullptr;
}

void RequestsPopup::LoadRequests() {
    if (_table) {
        eng::Node& t = _table->node();
        // Runs backwards, because destroying a child at once would shift the indexes of the
        // children after it.
        for (int i = t.childCount() - 1; i >= 0; --i) {
            eng::Node* row = t.child(i);
            row->activate(false);
            world().destroyNow(*row);
        }
    }
    // The drag is undone before the rows are placed, because the table's height below is worked
    // out from the clip's offset.
    if (_scrollView) ScrollToStart(*_scrollView);
    requestCount = static_cast<int>(pending().size());
    // With nothing left to show, later list changes are ignored until the next Show, and the
    // delayed close begins.
    if (requestCount == 0) {
        listChange_.reset();
        SendToSever();
        return;
    }
    if (!_requestInfoCell || !_table) return;
    // A copy, so a change to the shared list while rows are being cloned cannot upset the loop.
    const std::vector<GFellow> list = pending();
    for (std::size_t i = 0; i < list.size(); ++i) {
        eng::Node& made = world().clone(_requestInfoCell->node(), &_table->node(), false);
        char rowName[16];
        // Padded to three digits so that name order matches list order: "002" comes before "010",
        // while "2" would come after "10".
        std::snprintf(rowName, sizeof rowName, "%03d", static_cast<int>(i));
        made.setName(rowName);
        made.activate(true);
        if (auto* cell = made.get<RequestInfoCell>()) {
            cell->owner = this;
            cell->LoadRequestInfo(list[i], static_cast<int>(i));
        }
    }
    _table->reposition();
    if (_scrollPanel) {
        // A few requests sit about the middle of the clip, a long list starts near its top.
        const float y = _scrollPanel->clipRegion.y + _scrollPanel->clipOffset().y;
        // The halving is done in whole numbers before the step is applied, so 4 and 5 rows give
        // the same height, two steps above the clip's middle.
        _table->node().xform().setLocalPosition(
            {kTableX, y + static_cast<float>(rowCount() / 2 * kHalfRowStep), 0.0f});
    }
    if (_scrollView) ScrollToStart(*_scrollView);
}

void RequestsPopup::Reposition() {
    if (_table) _table->reposition();
}

int RequestsPopup::FreePlaces() const {
    return friendLimit - friends().fellowAmount;
}

// The count is cut to the list's size, and zero or less gives an empty string. For the ids 11, 12,
// 13 and a count of 2 the result is "11,12".
std::string RequestsPopup::FirstIds(int count) {
    std::string ids;
    const std::vector<GFellow>& list = pending();
    count = std::min(count, static_cast<int>(list.size()));
    for (int i = 0; i < count; ++i) {
        if (!ids.empty()) ids += ',';
        ids += list[static_cast<std::size_t>(i)].Id;
    }
    return ids;
}

void RequestsPopup::OnAllAcceptBtn() {
    if (acceptAllInFlight()) return;
    const int free = FreePlaces();
    const int rows = rowCount();
    // With 97 friends of 100 and 5 rows, 3 places are free: the panel opens, showing 3 in both
    // spots of its text, and nothing is sent until GotoAddMore. With 3 rows the request goes out
    // at once.
    if (free < rows) {
        if (addAllPopup) addAllPopup->activate(true);
        if (overFriendsTip)
            overFriendsTip->text = Strings::Get(std::string_view("REQUEST_POPUP_OVER_FRIEND_TIP"),
                                                {std::to_string(free), std::to_string(free)});
    } else {
        ToAccept(rows);
    }
    EventLog::LogStr(EventLogType::clickAllowFriendRequestOfSocial, "clickAllowFriendRequestOfSocial",
                     "clickAllowAllFriendRequestOfSocial");
}

void RequestsPopup::GotoAddMore() {
    // Counted afresh, since the number of friends may have changed while the panel was open. With
    // no place free, ToAccept sends nothing.
    ToAccept(FreePlaces());
}

void RequestsPopup::CloseAddAllPopup() {
    if (addAllPopup) addAllPopup->activate(false);
}

void RequestsPopup::ToAccept(int count) {
    if (acceptAllInFlight()) return;
    SetAcceptAllLook(false);
    const std::string ids = count > 0 ? FirstIds(count) : std::string();
    // Nothing to ask for, so the look set above is undone according to the friend count.
    if (ids.empty()) {
        SetAcceptAllLook(friends().fellowAmount < friendLimit);
        return;
    }
    // Subscribed before the request starts, so that an early reply is not missed.
    acceptAll_ = SocialManager::socialSystemInviteOrAddSuccess().subscribeScoped(
        [this](const MyJsonData::Json& results) { OnAcceptAllReply(results); });
    SocialManager::StartCoroutineSocialSystemAddOrAcceptFriends(ids, 0);
}

void RequestsPopup::OnAcceptAllReply(const MyJsonData::Json& results) {
    // One reply per ask: the event is shared through SocialManager, and later results are not
    // meant for this request.
    acceptAll_.reset();
    // Without a usable list of results the rows and the friend count stay as they are, and the
    // button can be tried again.
    if (!results.is_array() || results.empty()) {
        SetAcceptAllLook(true);
        return;
    }
    bool all = true;
    for (const MyJsonData::Json& result : results) {
        const int code = result.is_object() ? MyJsonData::GetInt(result, "code") : -1;
        const std::string target =
            result.is_object() ? MyJsonData::GetString(result, "targetId") : std::string();
        // The presence of "code" is tested by itself because 0 is a success. A refused result
        // spoils the overall banner, but the loop goes on and the other results still count.
        if (!result.is_object() || !result.contains("code") || !AcceptedCode(code)) {
            all = false;
            continue;
        }
        RequestInfoCell* row = target.empty() ? nullptr : RowOf(target);
        // Skips a row already answered or waiting for its own answer, so a repeated targetId does
        // not add the same friend twice.
        if (!row || row->hasAccept != 2) continue;
        SocialSystemManager& m = friends();
        // Stops at the limit: 99 becomes 100, and 100 stays.
        if (m.fellowAmount <= friendLimit - 1) ++m.fellowAmount;
        row->hasAccept = 1;
        row->Answered(true);
    }
    UIScreenController::QueueSlideIn(
        all ? UIScreenController::SlideInType::TwoLineTip : UIScreenController::SlideInType::ErrorMessage,
        Strings::Get(std::string_view(all ? "ACCEPT_SUCCESS" : "ACCEPT_ERROR")));
    SetAcceptAllLook(friends().fellowAmount < friendLimit);
}

void RequestsPopup::ToClosePopup() {
    // With another screen on top nothing is closed. Otherwise the friends screen's request button
    // goes away, as no request is left, and the popup that screen links to starts its wait.
    if (UIScreenController::GetTopScreenName() != UIScreens::FRIENDS_SCREEN) return;
    auto* screen = dynamic_cast<FellowScreen*>(UIScreenController::GetScreenFromCache("FriendsUI"));
    if (!screen) return;
    if (screen->requestBtn) screen->requestBtn->activate(false);
    if (RequestsPopup* popup = screen->requestsPopup.get()) popup->SendToSever();
}

void RequestsPopup::SendToSever() {
    // Both an emptied list and the last answered row can lead here; dropping the earlier wait
    // leaves one close and one fetch.
    stopRoutines("LoadFList");
    // The popup is passed as a parameter, not captured: the coroutine keeps its own copy of a
    // parameter, while captures would die with the temporary lambda before the wait is over.
    startRoutine(
        [](RequestsPopup* self) -> eng::Routine {
            co_yield eng::RealSeconds{kCloseDelay};
            self->LoadFList();
        }(this),
        "LoadFList");
}

// The wait runs on this popup, so it ends when another popup hides it: when it ends here, the popup on
// screen is this one.
void RequestsPopup::LoadFList() {
    UIScreenController::ClosePopup();
    SocialManager::StartCoroutineSocialSystemGetFriendList(true);
}

void RequestsPopup::registerType() {
    using P = RequestsPopup;
    eng::TypeRegistry::add<P>(
        "RequestsPopup",
        {UISCREEN_FIELDS(P), ENG_FIELD(P, title), ENG_FIELD(P, _requestInfoCell), ENG_FIELD(P, _scrollView),
         ENG_FIELD(P, _scrollPanel), ENG_FIELD(P, _table), ENG_FIELD(P, acceptAllBtn),
         ENG_FIELD(P, addAllPopup), ENG_FIELD(P, overFriendsTip)});
}
