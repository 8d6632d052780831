/*
 * Drives the screens for finding and inviting friends: a search by id, a list of nearby players,
 * the tabs, the popup around them and the buttons that open it. Requests here answer through
 * events: a method subscribes, starts the request, and the handler drops the subscription. The
 * popup hands the nearby answer to the friend manager, and when the manager's
 * GetSearchNearBySuccessEvent is raised, ShowNearList moves a batch from the CheckNearInfos queue
 * into NearInfoShow and clones a row per player. The manager's invitePerson map links rows and
 * list: a player recorded there is not queued again when the batch changes.
 */
#include "online/friends/ui/AddFriendPopup.h"

#include <cstdio>

#include "data/settings/OnlineSettings.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/platform/Prefs.h"
#include "engine/ui/Grid.h"
#include "engine/ui/Label.h"
#include "engine/ui/Picture.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/TextField.h"
#include "framework/analytics/EventLog.h"
#include "framework/text/DateTime.h"
#include "meta/profile/PlayerInfo.h"
#include "meta/progression/MissionsManager.h"
#include "online/account/clock/ServerTimeManager.h"
#include "online/account/profile/PlayerInfoPopup.h"
#include "online/friends/SocialSystemManager.h"
#include "online/friends/ui/FellowRows.h"
#include "online/friends/ui/InviteShare.h"
#include "online/friends/ui/RequestsPopup.h"
#include "online/leaderboards/ChallengeRankHelper.h"
#include "online/platform/Corvala.h"
#include "online/platform/CorvalaSDKController.h"
#include "online/social/SocialManager.h"
#include "online/transport/AsyncImageDownload.h"
#include "ui/framework/Strings.h"
#include "ui/framework/UIScreenController.h"

namespace {

using SlideInType = UIScreenController::SlideInType;

SocialSystemManager& friends() {
    return SocialSystemManager::Instance();
}
// Does nothing on null, so a widget that a layout leaves unbound needs no test at the call. For an
// eng::Node pointer this plain overload wins over the template below.
void show(eng::Node* n, bool on) {
    if (n) n->activate(on);
}
// For components: the whole node is switched, so other components on the same node and its
// children go with it.
template <typename W>
void show(W* w, bool on) {
    if (w) w->node().activate(on);
}
std::string text(const char* id) {
    return Strings::Get(std::string_view(id));
}
void logClick(EventLogType type, const char* detail) {
    EventLog::LogStr(type, std::string(ToString(type)), detail);
}

// The same green as kPushGreen, written as fractions: 70/255 is 0.2745, 157/255 is 0.6157 and
// 43/255 is 0.1686. kInvitedGrey matches kPushGrey in the same way, 118/255 being 0.4627. A change
// to one pair member makes the row buttons and the push button differ.
const eng::Color kGreen{0.27450982f, 0.6156863f, 0.16862746f, 1};
const eng::Color kInvitedGrey{0.4627451f, 0.4627451f, 0.4627451f, 1};
const eng::Color kPushGreen{70.0f / 255, 157.0f / 255, 43.0f / 255, 1};
const eng::Color kPushGrey{118.0f / 255, 118.0f / 255, 118.0f / 255, 1};

void fillFrames(ui::Sprite* duelFrame, ui::Sprite* avatarFrame, int trophyRank, int usingFrame) {
    ShowFellowDuelFrame(duelFrame, trophyRank, true);
    ChallengeRankHelper::SetReward(avatarFrame, usingFrame);
}

}  // namespace

// ---- search by id ----

const char* SearchByIdHelper::MedalSprite(int topRank) {
    return FellowRankCell::MedalSprite(topRank);
}

void SearchByIdHelper::awake() {
    show(wechatBtn, true);
    show(qqBtn, true);
    // Either of the two versions, or the online setting alone, is enough to take both share
    // buttons away. The third button, thdBtn, is hidden whatever the outcome.
    const bool noInvites =
        Corvala::Version_CM() || Corvala::Version_JL() || !OnlineSettings::instance().InviteFriends();
    if (noInvites) {
        show(wechatBtn, false);
        show(qqBtn, false);
    }
    show(thdBtn, false);
}

// Returns the tab to its state before a search: own id shown and copyable, no result line, no
// found player, empty input. Turning the collider on here also ends a copy lock that CopyMyId may
// have left.
void SearchByIdHelper::Reset() {
    if (meIDLbl_tips) meIDLbl_tips->text = text("ME_ID");
    if (meIDLbl) {
        meIDLbl->text = PlayerInfo::Instance().corvalaUserId();
        meIDLbl->collider = true;
    }
    // The underline follows the label's width by a fixed ratio and the cast cuts the fraction off:
    // a label 186 wide gives 186 / 1.863 = 99.8, so 99.
    if (meID_uisp_underLine && meIDLbl)
        meID_uisp_underLine->width = static_cast<int>(static_cast<float>(meIDLbl->width) / 1.863f);
    show(resultLbl, false);
    show(inviteContent, false);
    if (checkIdInput) checkIdInput->setValue("");
    if (checkIdLbl) checkIdLbl->text.clear();
}

void SearchByIdHelper::CheckId() {
    SocialSystemManager& m = friends();
    // The id is kept in the manager because InviteById reads it from there and not from the field.
    // Typing something else after the search therefore does not change who gets invited. Without
    // an input widget the label's text is used, and without either an empty id is sent.
    m.checkId = checkIdInput ? checkIdInput->value() : (checkIdLbl ? checkIdLbl->text : std::string());
    // Both handlers are in place before the request starts, so an answer that comes at once is not
    // missed. Assigning to the members replaces the subscriptions of an earlier search still
    // waiting, which keeps one search from being handled twice.
    found_ = SocialManager::socialSystemCheckIdEventSuccessHandler().subscribeScoped(
        [this](const std::string& data) { CheckIdSuccess(data); });
    failed_ = SocialManager::socialSystemCheckIdEventFailHandler().subscribeScoped([this] { CheckIdFail(); });
    SocialManager::StartCoroutineSocialSystemSubmitCheckId(m.checkId);
}

void SearchByIdHelper::CheckIdSuccess(const std::string& data) {
    found_.reset();
    failed_.reset();
    show(resultLbl, false);
    // The event's string carries just the verdict; the player is read from the manager's
    // CheckIdInfo, which has to be filled before the event is raised.
    const IGFellowRequestInfo& found = friends().SocialSystem.CheckIdInfo;
    // "1" with an id shows the player. "1" with an empty id falls through to the next branch and
    // is treated like "0", as no such id. With another string the result line stays hidden and the
    // player card is left as it was.
    if (data == "1" && !found.Id.empty()) {
        show(inviteContent, true);
        if (headSprite) headSprite->spriteName = found.Profile;
        bool picture = false;
        if (textureProfile) {
            // rfind with start position 0 can match at the very beginning only, so this is a
            // prefix test: a web address is downloaded, while a plain sprite name is left to
            // headSprite.
            if (!textureProfile->texture && found.Profile.rfind("http", 0) == 0) {
                AsyncImageDownload* images = AsyncImageDownload::Instance;
                if (!images) images = &AsyncImageDownload::CreateSingleton();
                images->SetAsyncImage(found.Profile + "96", textureProfile);
            }
            // Tested after the download call: the picture is shown if its texture is there by now,
            // otherwise the sprite takes its place, so one of the two is visible and never both.
            picture = textureProfile->texture != nullptr;
            show(textureProfile, picture);
        }
        show(headSprite, !picture);
        if (nameLbl) nameLbl->text = found.Name;
        ShowFellowMedal(topRankModel, MedalSprite(found.TopRank));
        if (score) score->text = std::to_string(found.Score);
        fillFrames(spritePVPFrame, rewardTex, found.TrophyRank, found.UsingFrame);
    } else if (data == "0" || data == "1") {
        show(resultLbl, true);
        if (resultLbl) resultLbl->text = text("INVITE_RESULT_NO_ID");
        show(inviteContent, false);
    }
}

void SearchByIdHelper::CheckIdFail() {
    found_.reset();
    failed_.reset();
    show(resultLbl, true);
    if (resultLbl) resultLbl->text = text("INVITE_RESULT_FAIL_NOT_INTERNET");
    show(inviteContent, false);
}

void SearchByIdHelper::InviteById() {
    logClick(EventLogType::clickGetFriendButtonWithIdOfSocial, "clickGetFriendButtonWithIdOfSocial");
    // Hidden before anything is sent, so the invite button goes away with the card and a second
    // tap cannot send the same invite. It stays hidden for the own id too, where the error line
    // appears instead.
    show(inviteContent, false);
    const std::string id = friends().checkId;
    if (id == PlayerInfo::Instance().corvalaUserId()) {
        show(resultLbl, true);
        if (resultLbl) resultLbl->text = text("INVITE_ME_ERROR");
        return;
    }
    SocialManager::StartCoroutineSocialSystemInvite(id, static_cast<int>(AddFriendType::SearchID));
    // The mission counts the sending of an invite, not its acceptance. The early return above
    // keeps an attempt with the own id from counting.
    MissionsManager::Instance().PlayerDidThis(MissionTarget::AddFriends, 1);
}

void SearchByIdHelper::ShowPlayerInfo() {
    const IGFellowRequestInfo& found = friends().SocialSystem.CheckIdInfo;
    PlayerInfoPopup::ShowInfoData(
        PlayerInfoPopup::PlayerRecord{found.Id, found.Profile, found.Name, found.UsingFrame}, false,
        AvatarFrameType::Normal);
    PlayerInfoPopup::ShowFrom = PlayerInfoPopup::AddFriendType::SearchID;
}

void SearchByIdHelper::InviteQQBtn() {
    EventLog::LogStr(EventLogType::clickQQRequestOfSocial, "clickQQRequestOfSocial",
                     "clickQQRequestOfScocial");
    invite::AskShareLinkThenInvite(shareQQ_, invite::Channel::QQ);
}

void SearchByIdHelper::InviteWCBtn() {
    logClick(EventLogType::clickWeiXinRequestOfSocial, "clickWeiXinRequestOfSocial");
    invite::AskShareLinkThenInvite(shareWX_, invite::Channel::WeChat);
}

void SearchByIdHelper::InvitHalvexBtn() {
    logClick(EventLogType::clickHalvexRequestOfSocial, "clickHalvexRequestOfSocial");
    SocialManager::instance().getHalvexFriendList();
}

void SearchByIdHelper::CopyMyId() {
    // The label's collider doubles as the lock: while it is off, a copy was made less than
    // kCopyAgainSeconds ago and further calls do nothing.
    if (!meIDLbl || !meIDLbl->collider) return;
    Corvala::ClipBoardSet(PlayerInfo::Instance().corvalaUserId());
    UIScreenController::QueueSlideIn(SlideInType::Unlock, "clipboard");
    meIDLbl->collider = false;
    // A waiting timer from an earlier copy is stopped first. If Reset had opened the lock early
    // and the player copied again, the old timer would otherwise end the new lock too soon.
    stopRoutines("ResetCopyMyIdColliderEnable");
    // The object is passed as a parameter and not captured. A coroutine keeps its parameters in
    // its own frame, but captures live in the lambda object, which is gone once this statement
    // ends, while the routine is still waiting.
    startRoutine(
        [](SearchByIdHelper* self) -> eng::Routine {
            co_yield eng::RealSeconds{kCopyAgainSeconds};
            self->ResetCopyMyIdColliderEnable();
        }(this),
        "ResetCopyMyIdColliderEnable");
}

void SearchByIdHelper::ResetCopyMyIdColliderEnable() {
    if (meIDLbl) meIDLbl->collider = true;
}

void SearchByIdHelper::registerType() {
    using H = SearchByIdHelper;
    eng::TypeRegistry::add<H>(
        "SearchByIdHelper",
        {ENG_FIELD(H, meIDLbl_tips), ENG_FIELD(H, meIDLbl), ENG_FIELD(H, meID_uisp_underLine),
         ENG_FIELD(H, checkIdInput), ENG_FIELD(H, checkIdLbl), ENG_FIELD(H, resultLbl),
         ENG_FIELD(H, inviteContent), ENG_FIELD(H, headSprite), ENG_FIELD(H, textureProfile),
         ENG_FIELD(H, nameLbl), ENG_FIELD(H, topRankModel), ENG_FIELD(H, score), ENG_FIELD(H, spritePVPFrame),
         ENG_FIELD(H, rewardTex), ENG_FIELD(H, wechatBtn), ENG_FIELD(H, qqBtn), ENG_FIELD(H, thdBtn)});
}

// ---- one nearby player ----

std::string CheckIDInfo::DistanceText(int metres) {
    // Exactly 1000 is still given in metres; from 1001 on it is kilometres with the fraction cut
    // off, so 1001 shows 1 and 2999 shows 2.
    if (metres > 1000)
        return Strings::Get(std::string_view("FRIEND_DISTANCE_KM"), {std::to_string(metres / 1000)});
    return Strings::Get(std::string_view("FRIEND_DISTANCE_M"), {std::to_string(metres)});
}

// Rank 1 has a sprite of its own in this list; the other ranks use the friend leaderboard's
// choice. The search tab uses that choice for rank 1 as well.
const char* CheckIDInfo::MedalSprite(int topRank) {
    return topRank == 1 ? "icon_diamond_medal_big" : FellowRankCell::MedalSprite(topRank);
}

void CheckIDInfo::LoadNearInfo(const IGFellowRequestInfo& nearInfo, int n) {
    // Copied because the queue entry is gone once the row is made, and OnClick needs the id,
    // picture, name and frame later.
    _requestInfo = nearInfo;
    nearId = nearInfo.Id;
    if (name) name->text = nearInfo.Name;
    if (head) head->spriteName = nearInfo.Profile;
    if (distance) distance->text = DistanceText(nearInfo.Distance);
    num = n;
    ShowFellowMedal(topRunRank, MedalSprite(nearInfo.TopRank));
    // Striping by position in the batch: rows 1, 3, 5 take localPlayerColor, even rows keep the
    // background of the cloned template.
    if (n % 2 == 1 && bg) bg->color = localPlayerColor;
    if (score) score->text = std::to_string(nearInfo.Score);
    fillFrames(spritePVPFrame, rewardTex, nearInfo.TrophyRank, nearInfo.UsingFrame);
    SetInviteBtnNormal();
}

void CheckIDInfo::InviteById() {
    // hasInvite is set before the request goes out, so a second tap while the answer is pending
    // sends nothing. InviteFailed clears it to allow another try; InviteSuccess leaves it set.
    if (hasInvite) return;
    SocialSystemManager& m = friends();
    // ReflashQueue and RefleshGlid test whether the id is present and do not read the bool.
    // emplace leaves an entry that already exists as it is.
    m.invitePerson.emplace(nearId, true);
    hasInvite = true;
    success_ = SocialManager::socialSystemNearInviteSuccess().subscribeScoped([this] { InviteSuccess(); });
    failed_ = SocialManager::socialSystemNearInviteFailed().subscribeScoped([this] { InviteFailed(); });
    SocialManager::StartCoroutineSocialSystemInvite(nearId, static_cast<int>(AddFriendType::Near));
    logClick(EventLogType::clickGetFriendButtonWithIdOfSocial, "clickGetFriendButtonWithIdOfSocial");
    MissionsManager::Instance().PlayerDidThis(MissionTarget::AddFriends, 1);
}

// Reached in two ways: by the answer to this row's own invite, and directly from OnInviteAllReply.
// In the second case InviteById never ran, so the flag and the invitePerson entry are set here;
// after a single invite both repeat harmlessly.
void CheckIDInfo::InviteSuccess() {
    SetInviteBtnDisable();
    hasInvite = true;
    friends().invitePerson.emplace(nearId, true);
    success_.reset();
    failed_.reset();
}

void CheckIDInfo::InviteFailed() {
    SetInviteBtnNormal();
    hasInvite = false;
    success_.reset();
    failed_.reset();
}

void CheckIDInfo::OnClick() {
    PlayerInfoPopup::ShowInfoData(PlayerInfoPopup::PlayerRecord{_requestInfo.Id, _requestInfo.Profile,
                                                                _requestInfo.Name, _requestInfo.UsingFrame},
                                  false, AvatarFrameType::Normal);
    PlayerInfoPopup::ShowFrom = PlayerInfoPopup::AddFriendType::Near;
}

void CheckIDInfo::SetInviteBtnNormal() {
    if (inviteBtnfill) {
        inviteBtnfill->color = kGreen;
        inviteBtnfill->collider = true;
    }
    show(inviteBtnOverlay, true);
    if (inviteBtnLabel) inviteBtnLabel->text = text("NEAR_PEOPLE_INVITE");
}

void CheckIDInfo::SetInviteBtnDisable() {
    if (inviteBtnfill) {
        inviteBtnfill->color = kInvitedGrey;
        inviteBtnfill->collider = false;
    }
    show(inviteBtnOverlay, false);
    if (inviteBtnLabel) inviteBtnLabel->text = text("NEAR_PEOPLE_HAS_INVITED");
}

// A row cloned from the template must point to its own widgets and not to the template's. A new
// widget pointer has to be added here as well as in registerType. There are two loops because a
// braced list of pointers must have a single type: labels in the first, sprites in the second.
void CheckIDInfo::remapReferences(const eng::CloneMap& map) {
    for (auto* p : {&name, &distance, &score, &inviteBtnLabel}) *p = map.map(*p);
    for (auto* p : {&bg, &head, &topRunRank, &spritePVPFrame, &rewardTex, &inviteBtnfill, &inviteBtnOverlay})
        *p = map.map(*p);
}

void CheckIDInfo::registerType() {
    using C = CheckIDInfo;
    eng::TypeRegistry::add<C>(
        "CheckIDInfo", {ENG_FIELD(C, bg), ENG_FIELD(C, name), ENG_FIELD(C, head), ENG_FIELD(C, topRunRank),
                        ENG_FIELD(C, distance), ENG_FIELD(C, score), ENG_FIELD(C, spritePVPFrame),
                        ENG_FIELD(C, rewardTex), ENG_FIELD(C, inviteBtnLabel), ENG_FIELD(C, inviteBtnfill),
                        ENG_FIELD(C, inviteBtnOverlay), ENG_FIELD(C, localPlayerColor)});
}

// ---- the nearby tab ----

bool ShowNearList::InvitedCode(int code) {
    return code == 0 || code == 3202 || code == 3203 || code == 3205 || code == 3206;
}

void ShowNearList::awake() {
    if (_noNearTip) _noNearTip->text = text("INVITE_FRIEND_POPUP_LOADING_TIP");
    if (pushButtonLable) pushButtonLable->text = text("INVITE_FRIENDS_PUSHBUTTON_LABLE");
    if (changeButtonLable) changeButtonLable->text = text("INVITE_FRIENDS_CHANGEBUTTON_LABLE");
    // The template row is hidden here and stays hidden; FillToGrid activates its clones.
    if (CheckIDInfo) CheckIDInfo->node().activate(false);
    // Held until onDestroy and not dropped in onDisable, so nearby players that arrive while the
    // other tab is open still fill the list.
    reload_ = friends().GetSearchNearBySuccessEvent.subscribeScoped([this] { ReloadList(); });
}

void ShowNearList::onEnable() {
    friends().inviteAllBtn = false;
    friends().sliderMark = false;
    check_ = SocialManager::socialSystemNearInviteSuccess().subscribeScoped([this] { GotoCheck(); });
    if (_grid) _grid->reposition();
    // False until the first ReloadList, so opening the tab before nearby players have arrived
    // leaves the loading text alone. Afterwards RefleshGlid swaps out a batch that was fully
    // invited, and ReloadList brings the tip and the push button up to date.
    if (hasGetCallBack) {
        RefleshGlid();
        ReloadList();
    }
}

void ShowNearList::onDisable() {
    check_.reset();
    friends().sliderMark = false;
}

void ShowNearList::onDestroy() {
    reload_.reset();
    check_.reset();
    // Unlike check_, this subscription outlives a hidden tab, so the answer to a group invite is
    // still handled after a tab change.
    inviteAll_.reset();
}

// The leading :: is needed: the class has a field named CheckIDInfo, which hides the type of the
// same name inside its methods.
std::vector<::CheckIDInfo*> ShowNearList::Rows() const {
    std::vector<::CheckIDInfo*> rows;
    for (int i = 0; _grid && i < _grid->node().childCount(); ++i) {
        eng::Node* n = _grid->node().child(i);
        // Nodes marked destroyed can still be listed as children. Counting them would spoil the
        // comparison in GotoCheck and the empty test before a group invite.
        if (n->isDestroyed()) continue;
        if (auto* row = n->get<::CheckIDInfo>()) rows.push_back(row);
    }
    return rows;
}

void ShowNearList::ClearGrid() {
    if (!_grid) return;
    eng::Node& g = _grid->node();
    // Runs from the last child to the first, because destroyNow takes the child out at once and a
    // forward loop would skip the one that moves into its place.
    for (int i = g.childCount() - 1; i >= 0; --i) {
        eng::Node* row = g.child(i);
        row->activate(false);
        world().destroyNow(*row);
    }
}

void ShowNearList::FillToGrid() {
    std::deque<IGFellowRequestInfo>& queue = friends().SocialSystem.CheckNearInfos;
    // Takes a full batch or whatever is left. With three players queued and a larger kBatch, n is
    // 3, the rows get the numbers 0 to 2 and the queue ends up empty.
    const int n = std::min<int>(kBatch, static_cast<int>(queue.size()));
    for (int i = 0; i < n; ++i) {
        IGFellowRequestInfo player = queue.front();
        queue.pop_front();
        gridTransform = false;
        if (CheckIDInfo && _grid) {
            eng::Node& made = world().clone(CheckIDInfo->node(), &_grid->node(), false);
            // Every row of a batch is named by the batch's size; the grid keeps the order they came in.
            char rowName[16];
            std::snprintf(rowName, sizeof rowName, "%03d", n);
            made.setName(rowName);
            made.activate(true);
            if (auto* row = made.get<::CheckIDInfo>()) row->LoadNearInfo(player, i);
        }
        showList = true;
        NearInfoShow.push_back(std::move(player));
    }
    // gridTransform means that the last fill found nothing to show; ReloadList then keeps the push
    // button from being enabled.
    if (n == 0) gridTransform = true;
    if (_grid) _grid->reposition();
}

void ShowNearList::SetPushButton(bool normal) {
    if (pushBtnSprite) {
        pushBtnSprite->color = normal ? kPushGreen : kPushGrey;
        pushBtnSprite->collider = normal;
    }
    show(pushOverlaySprite, normal);
}

void ShowNearList::ReloadList() {
    amoutNow = 0;
    hasGetCallBack = true;
    const auto& queue = friends().SocialSystem.CheckNearInfos;
    if (!queue.empty()) {
        // showList stays true from the first player filled in until OnClickChangeBtn clears it.
        // That makes repeated reloads harmless: onEnable may call this right after RefleshGlid has
        // already filled a batch, and no second batch is added below it.
        if (!showList) FillToGrid();
        if (!Rows().empty() && !gridTransform) {
            show(_noNearTip, false);
            SetPushButton(true);
        }
    } else if (NearInfoShow.empty()) {
        // Shown when nothing is queued and nothing is on show. With an empty queue but a batch
        // still on show, the tip and the button are left as they are.
        show(_noNearTip, true);
        if (_noNearTip) _noNearTip->text = text("INVITE_FRIEND_POPUP_NO_NEAR_TIP");
        SetPushButton(false);
    }
}

void ShowNearList::OnClickPushBtn() {
    if (Rows().empty()) return;
    SocialSystemManager& m = friends();
    m.inviteAllBtn = true;
    // Offline the tap leaves inviteAllBtn set and sends nothing. OnClickChangeBtn and the next
    // onEnable clear the flag.
    if (!m.IsNetworkConnected) return;
    std::string ids;
    sent_.clear();
    for (const IGFellowRequestInfo& p : NearInfoShow) {
        if (!ids.empty()) ids += ',';
        ids += p.Id;
        // Kept in the same order as the joined ids, because the answer is matched to players by
        // position. Players a, b and c send "a,b,c", and result 1 belongs to b.
        sent_.push_back(p.Id);
        MissionsManager::Instance().PlayerDidThis(MissionTarget::AddFriends, 1);
    }
    inviteAll_ = SocialManager::socialSystemInviteOrAddSuccess().subscribeScoped(
        [this](const MyJsonData::Json& results) { OnInviteAllReply(results); });
    SocialManager::StartCoroutineSocialSystemAddOrAcceptFriends(ids, 1);
}

void ShowNearList::OnInviteAllReply(const MyJsonData::Json& results) {
    inviteAll_.reset();
    const std::vector<std::string> sent = std::move(sent_);
    sent_.clear();
    // Results can be matched by position only if there are as many as ids sent. An answer of
    // another size or kind is dropped without a message, and the rows and the button stay as they
    // were.
    if (!results.is_array() || results.size() != sent.size() || results.empty()) return;
    bool all = true;
    const std::vector<::CheckIDInfo*> rows = Rows();
    for (std::size_t k = 0; k < results.size(); ++k) {
        const MyJsonData::Json& r = results[k];
        const bool ok = r.is_object() && r.contains("code") && InvitedCode(MyJsonData::GetInt(r, "code"));
        if (!ok) {
            all = false;
            continue;
        }
        for (::CheckIDInfo* row : rows)
            if (row->nearId == sent[k]) row->InviteSuccess();
    }
    // One refused player is enough to keep the button on. With codes 0, 3202 and 1, the first two
    // rows turn to invited, `all` is false, the button stays green and the error message is shown.
    SetPushButton(!all);
    UIScreenController::QueueSlideIn(all ? SlideInType::TwoLineTip : SlideInType::ErrorMessage,
                                     text(all ? "INVITE_RESULT_SUCCESS" : "INVITE_ERROR"));
}

void ShowNearList::GotoCheck() {
    ++amoutNow;
    const int rows = static_cast<int>(Rows().size());
    eng::Log::info("nearby rows " + std::to_string(rows) + ", answered " + std::to_string(amoutNow));
    // Counts successful single invites since the last ReloadList. With three rows, the third
    // answer makes both numbers 3 and nobody is left for the push button.
    if (rows == amoutNow) SetPushButton(false);
}

void ShowNearList::ReflashQueue() {
    SocialSystemManager& m = friends();
    // Players not invited go to the back of the queue, so the ones still waiting come first and
    // the list rotates. With A and B queued, C and D on show and D invited, the queue becomes A,
    // B, C. D is dropped.
    for (IGFellowRequestInfo& p : NearInfoShow)
        if (!m.invitePerson.count(p.Id)) m.SocialSystem.CheckNearInfos.push_back(std::move(p));
    NearInfoShow.clear();
}

void ShowNearList::OnClickChangeBtn() {
    SocialSystemManager& m = friends();
    m.inviteAllBtn = false;
    m.sliderMark = false;
    if (!m.IsNetworkConnected) {
        UIScreenController::QueueSlideIn(SlideInType::ErrorMessage, text("INVITE_RESULT_NO_INTERNET"));
        return;
    }
    // The order matters: ReloadList fills the grid only when showList is false, the old rows must
    // be gone before new ones are cloned, and the shown players must be back in the queue before a
    // batch is drawn from it.
    showList = false;
    ClearGrid();
    ReflashQueue();
    ReloadList();
    if (_grid) _grid->reposition();
}

void ShowNearList::RefleshGlid() {
    const SocialSystemManager& m = friends();
    bool allInvited = true;
    for (const IGFellowRequestInfo& p : NearInfoShow)
        if (!m.invitePerson.count(p.Id)) allInvited = false;
    // An empty NearInfoShow counts as all invited, so the next batch is tried then too. Offline,
    // this brings up the no-internet message.
    if (allInvited) OnClickChangeBtn();
}

void ShowNearList::registerType() {
    using L = ShowNearList;
    eng::TypeRegistry::add<L>("ShowNearList",
                              {ENG_FIELD(L, CheckIDInfo), ENG_FIELD(L, _grid), ENG_FIELD(L, _noNearTip),
                               ENG_FIELD(L, pushButtonLable), ENG_FIELD(L, pushBtnSprite),
                               ENG_FIELD(L, pushOverlaySprite), ENG_FIELD(L, changeButtonLable)});
}

// ---- the tab strip ----

namespace {
void styleTab(ui::Label* l, bool active) {
    if (!l) return;
    l->color = active ? eng::Color{28.0f / 255, 103.0f / 255, 156.0f / 255, 1} : eng::Color{1, 1, 1, 1};
    l->effectColor = active ? eng::Color{1, 1, 1, 1} : eng::Color{0, 0, 0, 1};
}
}  // namespace

// Sets every part of both tabs and keeps no state, so tapping the active tab again changes
// nothing.
void AddFriendTabHelpler::ClickTabForId() {
    show(_idActive, true);
    show(_idInactive, false);
    show(_nearActive, false);
    show(_nearInactive, true);
    show(_tabIdContainer, true);
    show(_tabNearContainer, false);
    styleTab(_tabIdLable, true);
    styleTab(_tabNearLable, false);
}

void AddFriendTabHelpler::ClickTabForNear() {
    show(_idActive, false);
    show(_idInactive, true);
    show(_nearActive, true);
    show(_nearInactive, false);
    show(_tabIdContainer, false);
    show(_tabNearContainer, true);
    styleTab(_tabIdLable, false);
    styleTab(_tabNearLable, true);
}

void AddFriendTabHelpler::registerType() {
    using T = AddFriendTabHelpler;
    eng::TypeRegistry::add<T>(
        "AddFriendTabHelpler",
        {ENG_FIELD(T, _idActive), ENG_FIELD(T, _idInactive), ENG_FIELD(T, _nearActive),
         ENG_FIELD(T, _nearInactive), ENG_FIELD(T, _tabIdContainer), ENG_FIELD(T, _tabNearContainer),
         ENG_FIELD(T, _tabIdLable), ENG_FIELD(T, _tabNearLable)});
}

// ---- the popup ----

void InvitFriendsPopup::Init() {
    UIPopUpScreen::Init();
    // This version has the search by id alone: no nearby list and no tab strip, in a smaller
    // frame. The outline is kept 12 larger than the background both ways, 312 by 322 around 300 by
    // 310.
    if (Corvala::Version_WC()) {
        show(inviteIdContainer, true);
        show(nearContainer, false);
        show(ContainerTab, false);
        if (bg) bg->setSize(300, 310);
        if (outline) outline->setSize(312, 322);
        if (inviteIdContainer) inviteIdContainer->xform().setLocalPosition({0, -45, 0});
    }
    if (titleLbl) titleLbl->text = text("INVITEHALVEXFRIENDS");
}

void InvitFriendsPopup::Show() {
    UIPopUpScreen::Show();
    friends().sliderMark = false;
    // Players still queued from an earlier opening are used up before new ones are asked for.
    if (!friends().SocialSystem.CheckNearInfos.empty()) return;
    // An earlier opening's request that was never answered gives way to this one.
    nearPeople_ = CorvalaSDKController::GetSearchNearBySuccessEvent.subscribeScoped(
        [this](const std::string& answer) { GetNearPeople(answer); });
    Corvala::NearBy();
}

void InvitFriendsPopup::GetNearPeople(const std::string& std) {
    nearPeople_.reset();
    const auto parsed = MyJsonData::Parse(std);
    if (!parsed || !parsed->is_object()) return;
    const auto code = parsed->find("error_code");
    // A missing error_code passes. If it is there it must be the integer 0; the string "0" or any
    // other value drops the answer, and the nearby tab hears nothing.
    if (code != parsed->end() && (!code->is_number_integer() || code->get<int64_t>() != 0)) return;
    const auto data = parsed->find("data");
    // Without a data object the manager is still called, with null. The pointer leads into
    // `parsed` and is valid only during this call.
    friends().LoadNearIdAndDistance(data != parsed->end() && data->is_object() ? &*data : nullptr);
}

void InvitFriendsPopup::Hide() {
    UIPopUpScreen::Hide();
    friends().sliderMark = false;
    // The member is emptied before the callback runs, so it runs at most once, even if it leads
    // back to Hide, and a callback it sets meanwhile is not wiped.
    if (onClose_) std::exchange(onClose_, nullptr)();
}

void InvitFriendsPopup::NearTabTapped() {
    show(nearContainer, true);
    show(inviteIdContainer, false);
}

void InvitFriendsPopup::InvitedTabTapped() {
    show(inviteIdContainer, true);
    show(nearContainer, false);
}

void InvitFriendsPopup::OnClickRule() {
    // Dropped before closing, so that going on to the rules popup does not run the opener's close
    // callback from Hide.
    onClose_ = nullptr;
    UIScreenController::ClosePopup();
    UIScreenController::QueuePopup("FriendCollectInfoPopup");
}

void InvitFriendsPopup::registerType() {
    using P = InvitFriendsPopup;
    eng::TypeRegistry::add<P>(
        "InvitFriendsPopup", {UISCREEN_FIELDS(P), ENG_FIELD(P, bg), ENG_FIELD(P, outline),
                              ENG_FIELD(P, closeBtn), ENG_FIELD(P, titleLbl), ENG_FIELD(P, inviteIdContainer),
                              ENG_FIELD(P, nearContainer), ENG_FIELD(P, ContainerTab)});
}

// ---- the opener buttons ----

void InviteFriendButton::Click() {
    UIScreenController::PushPopup("Invite_Friends_Popup");
}

void InviteFriendButton::registerType() {
    eng::TypeRegistry::add<InviteFriendButton>("InviteFriendButton", {});
}

// The key holds the user id, so accounts that share a phone have separate marks: user "u7" gets
// "u7_friendUI".
std::string InviteFriendsButtonHelper::FirstOpenKey() {
    return Corvala::_userid() + "_" + "friendUI";
}

int InviteFriendsButtonHelper::FirstOpenCurrentDay() {
    const Tovrik::DateTime now = ServerTimeManager::instance().DServerTime();
    // Packs the server's day into one number that grows with time, so a plain < compares days:
    // year 2000, month 3, day 7 gives 20000000 + 300 + 7 = 20000307.
    return now.Year() * 10000 + now.Month() * 100 + now.Day();
}

bool InviteFriendsButtonHelper::IsFirstOpenFriendUIByData() {
    const std::string key = FirstOpenKey();
    // True for a user with no record and on a later server day than the saved one. If the clock
    // reads earlier than the saved day, the answer is false.
    return !eng::Prefs::hasKey(key) || eng::Prefs::getInt(key, 0) < FirstOpenCurrentDay();
}

void InviteFriendsButtonHelper::SaveFirstOpenFriendUIData() {
    eng::Prefs::setInt(FirstOpenKey(), FirstOpenCurrentDay());
    eng::Prefs::save();
}

void InviteFriendsButtonHelper::onEnable() {
    show(spriteRedInfo, IsFirstOpenFriendUIByData());
}

void InviteFriendsButtonHelper::OnClick() {
    show(spriteRedInfo, false);
    // Saves today's number, which keeps the red mark off when the button is enabled again, until
    // the server's day changes. InviteFriendButton opens the same popup without touching the mark.
    SaveFirstOpenFriendUIData();
    UIScreenController::PushPopup("Invite_Friends_Popup");
}

void InviteFriendsButtonHelper::registerType() {
    using H = InviteFriendsButtonHelper;
    eng::TypeRegistry::add<H>("InviteFriendsButtonHelper", {ENG_FIELD(H, spriteRedInfo)});
}

// Also registers the two types of the requests popup, so one call covers both popups.
void RegisterAddFriendTypes() {
    SearchByIdHelper::registerType();
    CheckIDInfo::registerType();
    ShowNearList::registerType();
    AddFriendTabHelpler::registerType();
    InvitFriendsPopup::registerType();
    InviteFriendButton::registerType();
    InviteFriendsButtonHelper::registerType();
    RequestInfoCell::registerType();
    RequestsPopup::registerType();
}
