#include "pvp/rooms/HRealPVPRoom.h"

#include <algorithm>
#include <cctype>

#include "data/device/DeviceUtility.h"
#include "data/settings/OnlineSettings.h"
#include "engine/core/Node.h"
#include "engine/core/Time.h"
#include "engine/core/TypeRegistry.h"
#include "engine/ui/Label.h"
#include "engine/ui/Meter.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/TextField.h"
#include "framework/analytics/EventLog.h"
#include "meta/catalogue/Characters.h"
#include "meta/catalogue/Rovurirediz.h"
#include "meta/models/CharacterModel.h"
#include "meta/profile/PlayerInfo.h"
#include "meta/profile/PlayerInfoDailyRecords.h"
#include "meta/progression/MissionsManager.h"
#include "online/account/clock/ServerTimeManager.h"
#include "online/platform/Corvala.h"
#include "online/platform/CorvalaSDKController.h"
#include "online/platform/PrintScreen.h"
#include "online/social/SocialManager.h"
#include "pvp/core/RealPVPManager.h"
#include "pvp/duel/PVPDuelModels.h"
#include "pvp/opponents/DummyMgr.h"
#include "pvp/rooms/HRealPVPRoomManager.h"
#include "pvp/rooms/HShareInviteToRoom.h"
#include "pvp/rooms/RealPVPChatManager.h"
#include "run/control/PvpDirector.h"
#include "shop/vip/VIPManager.h"
#include "ui/framework/UIScreenController.h"
#include "ui/ingame/UIModelStage.h"

namespace {
void show(eng::Node* n, bool on) {
    if (n != nullptr && n->isActiveSelf() != on) n->activate(on);
}
void setText(ui::Label* l, const std::string& t) {
    if (l != nullptr) l->text = t;
}
void Tip(const std::string& text) {
    UIScreenController::QueueSlideIn(UIScreenController::SlideInType::TwoLineTip, text);
}
void Log(EventLogTypeDetail detail, const std::string& value) {
    EventLog::LogStr(EventLogType::RealPVP, std::string(ToString(detail)), value);
}
HRealPVPRoomManager& Rooms() {
    return HRealPVPRoomManager::instance();
}
// A model is hidden by moving it out of every camera's view: one below this local z counts as parked.
constexpr float kParkedBelowZ = -999.0f;
constexpr eng::Vec3 kParkedAt{-1000.0f, -1000.0f, -1000.0f};
constexpr eng::Vec3 kModelRotation{9.0f, 160.0f, 0.0f};
}  // namespace

// ---- a member slot ---------------------------------------------------------------------------------------

void HRealPVPRoomMember::Init() {
    enabled_ = true;
    show(conOption, false);
}

void HRealPVPRoomMember::Show(const HRoomMemberInRoom& m) {
    memberId_ = m.id();
    show(conMember, true);
    show(conEmpty, false);
    show(conOption, false);
    setText(labelName, m.member.nick.empty() ? m.member.uid : m.member.nick);
    const int rank = m.member.rank;
    setText(labelRank, rank > 0 ? RealPVPManager::Instance().DataControl().RankName(rank, 0) : "新手");
    ownVip_ = -1;
    ShowVip(m.member.isVip);
    // The member's character as a portrait of the profile atlas; characters without one show the first.
    static const char* const kPortraits[] = {"slick",  "nimble", "fresh", "spike", "kestrel", "frank",
                                             "tousle", "king",   "lucy",  "ninja", "tag"};
    const int role = m.member.role;
    if (spritePlayer != nullptr)
        spritePlayer->spriteName =
            role >= 0 && role < static_cast<int>(std::size(kPortraits)) ? kPortraits[role] : "slick";
}

void HRealPVPRoomMember::ShowVip(bool otherIsVip) {
    const bool own = memberId_ == Corvala::_userid();
    const int superVip = PlayerInfo::Instance().DailyRecords().SuperVIP();
    bool mark = false, red = false;
    std::string sprite = "cjhy_003";
    if (VIPManager::CanShowSuperVip()) {
        // The own place always carries the mark: grey without a membership, as an offer.
        mark = own || otherIsVip;
        red = own ? superVip == 1 : otherIsVip;
        if (own && superVip != 1) sprite = "cjhy_003_001";
    }
    if (own) ownVip_ = superVip;
    show(imgVIP, mark);
    if (imgVIP != nullptr)
        if (auto* s = imgVIP->get<ui::Sprite>(); s != nullptr && s->spriteName != sprite)
            s->spriteName = sprite;
    if (labelName != nullptr)
        labelName->color = red ? eng::Color(VIPManager::SUPERVIP_RED_COLOUR) : eng::Color::white();
}

void HRealPVPRoomMember::Hide() {
    memberId_.clear();
    ownVip_ = -1;
    show(imgVIP, false);
    if (labelName != nullptr) labelName->color = eng::Color::white();
    bubbleLeft_ = 0.0f;
    show(bubble, false);
    show(conMember, false);
    show(conEmpty, true);
    show(conOption, false);
    setText(labelReady, "");
}

void HRealPVPRoomMember::UpdateReadyState(const HRoomMemberInRoom* m, bool isMaster) {
    setText(labelReady, m != nullptr && m->isReady && !isMaster ? "已准备" : "");
    show(imgMaster, m != nullptr && isMaster);
}

void HRealPVPRoomMember::DisableOperation() {
    enabled_ = false;
    show(conOption, false);
}

void HRealPVPRoomMember::ShowChat(const HChatData& chat) {
    const RealPVPChatConfig* row = RealPVPChatManager::instance().GetChatConfig(chat.chatId);
    const bool emoji = chat.chatType == RealPVPChatType::Emoji && row != nullptr && !row->SpriteName.empty();
    if (bubbleEmoji != nullptr) {
        show(&bubbleEmoji->node(), emoji);
        if (emoji) bubbleEmoji->spriteName = row->SpriteName;
    }
    std::string text;
    if (chat.chatType == RealPVPChatType::FixedWord && row != nullptr) text = row->Content;
    if (chat.chatType == RealPVPChatType::FreeWord) text = chat.content;
    setText(bubbleText, text);
    // The own lines in orange, everybody else's in blue.
    if (bubbleFrame != nullptr)
        bubbleFrame->color = chat.uid == Corvala::_userid() ? eng::Color(eng::Color32{248, 151, 0, 255})
                                                            : eng::Color(eng::Color32{36, 134, 187, 255});
    show(bubble, true);
    bubbleLeft_ = kBubbleSeconds;
}

void HRealPVPRoomMember::update() {
    // A membership bought while in the room turns the own mark and name at once.
    if (ownVip_ >= 0 && PlayerInfo::Instance().DailyRecords().SuperVIP() != ownVip_) ShowVip(false);
    if (bubbleLeft_ <= 0.0f) return;
    bubbleLeft_ -= eng::Time::unscaledDelta();
    if (bubbleLeft_ <= 0.0f) show(bubble, false);
}

void HRealPVPRoomMember::OnClickMember() {
    if (!enabled_ || memberId_.empty() || memberId_ == Corvala::_userid()) return;
    const bool open = conOption != nullptr && !conOption->isActiveSelf();
    show(conOption, open);
    // Only the master may remove a member; a friend request only to someone not a friend yet.
    show(btnKick, open && Rooms().IsMaster());
    show(btnAdd, open && !HRealPVPRoomManager::IsFriend(memberId_));
}

void HRealPVPRoomMember::OnClickAdd() {
    show(conOption, false);
    if (!enabled_ || memberId_.empty()) return;
    SocialManager::StartCoroutineSocialSystemInvite(memberId_, 1);
    MissionsManager::Instance().PlayerDidThis(MissionTarget::AddFriends, 1);
    Tip("已发送好友请求");
    Log(EventLogTypeDetail::RealPVPRoom_RoomAddFriend, "");
}

void HRealPVPRoomMember::OnClickKick() {
    show(conOption, false);
    if (!enabled_ || memberId_.empty()) return;
    Rooms().Knockout([](bool ok) { Tip(ok ? "已将玩家移出房间" : "移出失败"); }, memberId_);
}

void HRealPVPRoomMember::OnClickInfo() {
    show(conOption, false);
    const HRoomData* room = Rooms().roomData();
    if (room == nullptr) return;
    for (const auto& slot : room->members)
        if (slot && slot->id() == memberId_)
            Tip(slot->member.nick + "\n段位：" +
                (slot->member.rank > 0
                     ? RealPVPManager::Instance().DataControl().RankName(slot->member.rank, 0)
                     : std::string("新手")));
}

bool HRealPVPRoomMember::Player3DParked() const {
    const eng::Node* m = player3D.get();
    return m != nullptr && m->xform().localPosition().z < kParkedBelowZ;
}

void HRealPVPRoomMember::HidePlayer3D() {
    eng::Node* m = player3D.get();
    if (m == nullptr || Player3DParked()) return;
    player3DHome_ = m->xform().localPosition();
    m->xform().setLocalPosition(kParkedAt);
    if (const CharacterModel* cm = m->findInTree<CharacterModel>(true))
        if (eng::Node* board = cm->GetHoverboardGameObject()) board->activate(false);
}

void HRealPVPRoomMember::ShowPlayer3D() {
    show(conOption, false);
    eng::Node* m = player3D.get();
    if (m == nullptr || !Player3DParked()) return;
    m->xform().setLocalPosition(player3DHome_);
    if (const CharacterModel* cm = m->findInTree<CharacterModel>(true))
        if (eng::Node* board = cm->GetHoverboardGameObject()) board->activate(true);
}

void HRealPVPRoomMember::remapReferences(const eng::CloneMap& map) {
    labelName = map.map(labelName);
    spritePlayer = map.map(spritePlayer);
    labelRank = map.map(labelRank);
    labelReady = map.map(labelReady);
    imgVIP = map.map(imgVIP);
    imgMaster = map.map(imgMaster);
    conMember = map.map(conMember);
    conEmpty = map.map(conEmpty);
    conOption = map.map(conOption);
    btnKick = map.map(btnKick);
    btnAdd = map.map(btnAdd);
    bubble = map.map(bubble);
    bubbleText = map.map(bubbleText);
    bubbleEmoji = map.map(bubbleEmoji);
    bubbleFrame = map.map(bubbleFrame);
    trsPlayer3D = map.map(trsPlayer3D);
}

void HRealPVPRoomMember::registerType() {
    using T = HRealPVPRoomMember;
    eng::TypeRegistry::add<T>(
        "HRealPVPRoomMember",
        {ENG_FIELD(T, labelName), ENG_FIELD(T, spritePlayer), ENG_FIELD(T, labelRank),
         ENG_FIELD(T, labelReady), ENG_FIELD(T, imgVIP), ENG_FIELD(T, imgMaster), ENG_FIELD(T, conMember),
         ENG_FIELD(T, conEmpty), ENG_FIELD(T, conOption), ENG_FIELD(T, btnKick), ENG_FIELD(T, btnAdd),
         ENG_FIELD(T, bubble), ENG_FIELD(T, bubbleText), ENG_FIELD(T, bubbleEmoji), ENG_FIELD(T, bubbleFrame),
         ENG_FIELD(T, trsPlayer3D)});
}

// ---- the invite panel ------------------------------------------------------------------------------------

void HRealPVPInviteRoomMember::onEnable() {
    waiting_ = true;
    show(conRule, false);
    Fill(static_cast<int>(HMemberType::None));
    friends_ = Rooms().onFriendsComplete.subscribeScoped([this] {
        waiting_ = false;
        Fill(static_cast<int>(HMemberType::Friend));
    });
    history_ = Rooms().onHistoryComplete.subscribeScoped([this] {
        waiting_ = false;
        Fill(static_cast<int>(HMemberType::History));
    });
    Rooms().RequestFriends();
}

void HRealPVPInviteRoomMember::onDisable() {
    friends_ = {};
    history_ = {};
}

void HRealPVPInviteRoomMember::OnClickFriendTab() {
    if (waiting_) return;
    waiting_ = true;
    Rooms().RequestFriends();
}

void HRealPVPInviteRoomMember::OnClickHistoryTab() {
    if (waiting_) return;
    waiting_ = true;
    Rooms().RequestHistroy();
}

void HRealPVPInviteRoomMember::OnClickBtnClose() {
    node().activate(false);
    onCloseHandler.invoke();
}

void HRealPVPInviteRoomMember::OnClickBtnRule() {
    show(conRule, true);
}

void HRealPVPInviteRoomMember::OnClickBtnRuleClose() {
    show(conRule, false);
}

std::string HRealPVPInviteRoomMember::StateText(int state) {
    switch (static_cast<HMemberState>(state)) {
        case HMemberState::Online:
            return "";
        case HMemberState::InGame:
            return "游戏中";
        case HMemberState::InRoom:
            return "已进房";
        case HMemberState::Invited:
            return "已邀请";
        default:
            return "离线";
    }
}

std::vector<HRoomMember*> HRealPVPInviteRoomMember::Entries() const {
    std::vector<HRoomMember*> entries;
    if (type_ == static_cast<int>(HMemberType::Friend))
        for (const auto& f : Rooms().friends()) entries.push_back(f.get());
    if (type_ == static_cast<int>(HMemberType::History))
        for (const auto& h : Rooms().history()) entries.push_back(h.get());
    return entries;
}

int HRealPVPInviteRoomMember::pageCount() const {
    const std::size_t perPage = std::max<std::size_t>(rows.size(), 1);
    const std::size_t n = Entries().size();
    return std::max(1, static_cast<int>((n + perPage - 1) / perPage));
}

void HRealPVPInviteRoomMember::OnClickPrevPage() {
    if (page_ <= 0) return;
    --page_;
    ShowPage();
}

void HRealPVPInviteRoomMember::OnClickNextPage() {
    if (page_ + 1 >= pageCount()) return;
    ++page_;
    ShowPage();
}

void HRealPVPInviteRoomMember::Fill(int type) {
    // An answer for the list already shown keeps its page; another list starts at its first.
    if (type != type_) page_ = 0;
    type_ = type;
    show(tabFriendsOn, type == static_cast<int>(HMemberType::Friend));
    show(tabHistoryOn, type == static_cast<int>(HMemberType::History));
    ShowPage();
}

void HRealPVPInviteRoomMember::ShowPage() {
    const std::vector<HRoomMember*> entries = Entries();
    page_ = std::clamp(page_, 0, pageCount() - 1);
    const std::size_t first = static_cast<std::size_t>(page_) * rows.size();
    rowIds_.clear();
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const std::size_t at = first + i;
        const bool has = at < entries.size();
        show(rows[i], has);
        if (!has) continue;
        const HRoomMember& e = *entries[at];
        rowIds_.push_back(e.id());
        std::string name = e.id();
        if (const auto* f = dynamic_cast<const HRoomMemberFriend*>(&e); f != nullptr && !f->nick.empty())
            name = f->nick;
        if (const auto* h = dynamic_cast<const HRoomMemberHistory*>(&e); h != nullptr && !h->nick.empty())
            name = h->nick;
        if (i < rowNames.size()) setText(rowNames[i], name);
        if (i < rowStates.size()) setText(rowStates[i], StateText(static_cast<int>(e.state)));
        // Only a player in the menus can take an invitation.
        if (i < rowInvites.size()) show(rowInvites[i], e.state == HMemberState::Online);
        // Rows alternate from the list's first entry, whichever page shows.
        if (i < rowBacks.size() && rowBacks[i] != nullptr)
            rowBacks[i]->color = at % 2 == 0 ? eng::Color(eng::Color32{44, 62, 102, 255})
                                             : eng::Color(eng::Color32{51, 72, 122, 255});
    }
    const bool pages = pageCount() > 1;
    show(txtPage != nullptr ? &txtPage->node() : nullptr, pages);
    setText(txtPage, std::to_string(page_ + 1) + "/" + std::to_string(pageCount()));
    show(btnPrevPage, pages && page_ > 0);
    show(btnNextPage, pages && page_ + 1 < pageCount());
    const char* tip = "";
    if (type_ == static_cast<int>(HMemberType::Friend) && entries.empty()) tip = "还没有好友，去好友页添加吧";
    if (type_ == static_cast<int>(HMemberType::History) && entries.empty())
        tip = "暂无历史战斗玩家，玩一局试试？";
    if (type_ == static_cast<int>(HMemberType::None)) tip = "加载中…";
    setText(txtTips, tip);
}

void HRealPVPInviteRoomMember::Invite(std::size_t row) {
    if (row >= rowIds_.size()) return;
    const std::string id = rowIds_[row];
    Rooms().InviteSingleMemberToRoom(id);
    // The row says invited even when the wait held the invitation back: the wait's tip tells why.
    for (HRoomMember* e : Entries())
        if (e->id() == id) e->state = HMemberState::Invited;
    ShowPage();
}

void HRealPVPInviteRoomMember::remapReferences(const eng::CloneMap& map) {
    for (auto*& l : rowNames) l = map.map(l);
    for (auto*& l : rowStates) l = map.map(l);
    for (auto*& r : rows) r = map.map(r);
    for (auto*& r : rowInvites) r = map.map(r);
    for (auto*& r : rowBacks) r = map.map(r);
    txtTips = map.map(txtTips);
    tabFriendsOn = map.map(tabFriendsOn);
    tabHistoryOn = map.map(tabHistoryOn);
    conRule = map.map(conRule);
    txtPage = map.map(txtPage);
    btnPrevPage = map.map(btnPrevPage);
    btnNextPage = map.map(btnNextPage);
}

void HRealPVPInviteRoomMember::registerType() {
    using T = HRealPVPInviteRoomMember;
    eng::TypeRegistry::add<T>("HRealPVPInviteRoomMember",
                              {ENG_FIELD(T, rowNames), ENG_FIELD(T, rowStates), ENG_FIELD(T, rows),
                               ENG_FIELD(T, rowInvites), ENG_FIELD(T, rowBacks), ENG_FIELD(T, txtTips),
                               ENG_FIELD(T, tabFriendsOn), ENG_FIELD(T, tabHistoryOn), ENG_FIELD(T, conRule),
                               ENG_FIELD(T, txtPage), ENG_FIELD(T, btnPrevPage), ENG_FIELD(T, btnNextPage)});
}

// ---- the room screen -------------------------------------------------------------------------------------

bool HRealPVPRoom::Loading() const {
    return _sliderLoading != nullptr && _sliderLoading->node().isActiveSelf();
}

void HRealPVPRoom::Show() {
    UIScreen::Show();
    _Unlock();
    show(_conShareBtns, OnlineSettings::instance().isRealPVPShareEnable());
    for (HRealPVPRoomMember* m : _members)
        if (m != nullptr) m->Init();
    if (_inviteMember != nullptr) _inviteMember->node().activate(false);
    match_ = RealPVPManager::Instance().MatchControl.MatchPlayerData.subscribeScoped(
        [this](const std::vector<RealPvpRankPlayer>& players, const std::string& roomId, const std::string&,
               NetDirectorTypes::tLeagueType) { _OnMatchPlayerDataComplete(players, roomId); });
    memberUpdate_ = Rooms().onRoomMemberUpdate.subscribeScoped([this] { _UpdateMembers(); });
    readyUpdate_ = Rooms().onMemberReadyStateUpdate.subscribeScoped(
        [this](const std::string&) { _UpdateMemberStates(); });
    knockout_ = Rooms().onKnockoutFromRoom.subscribeScoped([this] { _Leave("您被移出房间"); });
    disconnect_ = Rooms().onDisconnectFromRoom.subscribeScoped([this] { _Leave("网络断开"); });
    chat_ = Rooms().onRoomChat.subscribeScoped([this](const HChatData& c) { _OnRoomChat(c); });
    for (HRealPVPRoomMember* m : _members)
        if (m != nullptr) {
            _DestroyPlayerModal(*m);
            m->Hide();
        }
    _UpdateMembers();
}

void HRealPVPRoom::Hide() {
    match_ = {};
    memberUpdate_ = {};
    readyUpdate_ = {};
    knockout_ = {};
    disconnect_ = {};
    chat_ = {};
    shareUrl_ = {};
    inviteClosed_ = {};
    Rooms().QuitRoom();
    entryElapsed_ = -1.0f;
    startWait_ = -1.0f;
    for (HRealPVPRoomMember* m : _members)
        if (m != nullptr) {
            m->HidePlayer3D();
            _DestroyPlayerModal(*m);
            m->Hide();
        }
    UIScreen::Hide();
}

void HRealPVPRoom::_Unlock() {
    show(_btnBack, true);
    show(_btnStart, false);
    show(_btnStartGrey, true);
    if (_sliderLoading != nullptr) _sliderLoading->node().activate(false);
    show(_conShareBar, true);
}

void HRealPVPRoom::_Lock() {
    show(_btnBack, false);
    show(_btnStart, false);
    show(_btnStartGrey, true);
    show(_conShareBar, false);
    if (_sliderLoading != nullptr) {
        _sliderLoading->node().activate(true);
        _sliderLoading->setValue(0.0f);
    }
    for (HRealPVPRoomMember* m : _members)
        if (m != nullptr) m->DisableOperation();
}

void HRealPVPRoom::_UpdateMembers() {
    if (Loading()) return;
    const HRoomData* room = Rooms().roomData();
    if (room == nullptr) return;
    const HRoomMemberInRoom* master = room->master();
    setText(_txtRoomTitle, (master != nullptr ? master->member.nick : std::string()) + "的对战房间");
    setText(_txtRoomNum, "房间号：" + room->roomID);
    for (std::size_t i = 0; i < _members.size(); ++i) {
        HRealPVPRoomMember* slot = _members[i];
        if (slot == nullptr) continue;
        const HRoomMemberInRoom* m = i < room->members.size() ? room->members[i].get() : nullptr;
        if (m == nullptr) {
            _DestroyPlayerModal(*slot);
            slot->Hide();
        } else if (slot->MemberId() != m->id()) {
            _DestroyPlayerModal(*slot);
            slot->Show(*m);
            _CreatePlayerModal(*slot, *m);
        }
    }
    _UpdateMemberStates();
}

void HRealPVPRoom::_CreatePlayerModal(HRealPVPRoomMember& slot, const HRoomMemberInRoom& m) {
    if (slot.player3D) return;
    // The record's enums were checked when it was read; a character without a model keeps the portrait.
    eng::Node* made = pvpmodels::ShowOnStage(
        *this, modelStage, slot.trsPlayer3D, static_cast<Characters::CharacterType>(m.member.role),
        m.member.theme, static_cast<Rovurirediz::BoardType>(m.member.skids), kModelRotation, _standardScale);
    slot.player3D = made;
    if (slot.spritePlayer != nullptr) show(&slot.spritePlayer->node(), made == nullptr);
}

void HRealPVPRoom::_DestroyPlayerModal(HRealPVPRoomMember& slot) {
    if (eng::Node* p = slot.player3D.get()) {
        p->activate(false);
        world().destroy(*p);
    }
    slot.player3D = nullptr;
    if (slot.spritePlayer != nullptr) show(&slot.spritePlayer->node(), true);
}

bool HRealPVPRoom::ModelsCovered() const {
    return (_inviteMember != nullptr && _inviteMember->node().isActiveSelf()) ||
           !UIScreenController::getTopPup().empty();
}

void HRealPVPRoom::_SyncParking() {
    const bool covered = ModelsCovered();
    for (HRealPVPRoomMember* slot : _members) {
        if (slot == nullptr) continue;
        const eng::Node* model = slot->player3D.get();
        // A model stands once it is placed (made inactive, activated where it stands).
        if (model == nullptr || !model->isActiveSelf()) continue;
        const bool hide = covered || (slot->conOption != nullptr && slot->conOption->isActiveSelf());
        if (hide)
            slot->HidePlayer3D();
        else if (slot->Player3DParked())
            slot->ShowPlayer3D();
    }
}

void HRealPVPRoom::_UpdateMemberStates() {
    const HRoomData* room = Rooms().roomData();
    if (room == nullptr) return;
    for (std::size_t i = 0; i < _members.size(); ++i) {
        HRealPVPRoomMember* slot = _members[i];
        if (slot == nullptr) continue;
        const HRoomMemberInRoom* m = i < room->members.size() ? room->members[i].get() : nullptr;
        slot->UpdateReadyState(m, m != nullptr && room->masterID && m->id() == *room->masterID);
    }
    std::string caption = "开始对战";
    if (!Rooms().IsMaster()) {
        const HRoomMemberInRoom* own = nullptr;
        for (const auto& s : room->members)
            if (s && s->id() == Corvala::_userid()) own = s.get();
        caption = own != nullptr && own->isReady ? "取消准备" : "准备";
    }
    setText(_txtBtnStart, caption);
    setText(_txtBtnStartGrey, caption);
    if (!Loading()) {
        show(_btnStart, true);
        show(_btnStartGrey, false);
    }
}

void HRealPVPRoom::StartRoomRun() {
    const HRoomData* room = Rooms().roomData();
    if (room == nullptr || !room->masterID || Loading()) return;
    if (!Rooms().IsMaster()) {
        Rooms().CommitRoomMemberReadyState();
        return;
    }
    if (room->memberCount() <= 1) {
        Log(EventLogTypeDetail::RealPVPRoom_StartRun, "NotEnoughGuy");
        Tip("对战人数不足");
        return;
    }
    for (const auto& s : room->members)
        if (s && !s->isReady) {
            Log(EventLogTypeDetail::RealPVPRoom_StartRun, "NotPrepare");
            Tip("小伙伴还未准备");
            return;
        }
    _Lock();
    startWait_ = 0.0f;
    Rooms().StartRoomRun();
    Log(EventLogTypeDetail::RealPVPRoom_StartRun, "");
}

void HRealPVPRoom::_OnMatchPlayerDataComplete(const std::vector<RealPvpRankPlayer>& players,
                                              const std::string& roomId) {
    _Lock();
    startWait_ = -1.0f;
    entryElapsed_ = 0.0f;
    entryPlayers_ = static_cast<int>(players.size());
    entryRoom_ = roomId;
}

void HRealPVPRoom::update() {
    UIScreen::update();
    _SyncParking();
    const float dt = eng::Time::unscaledDelta();
    if (entryElapsed_ >= 0.0f) {
        if (entryElapsed_ < kEntrySeconds) {
            entryElapsed_ += dt;
            if (_sliderLoading != nullptr)
                _sliderLoading->setValue(std::min(1.0f, entryElapsed_ / kEntrySeconds));
            return;
        }
        if (_sliderLoading != nullptr) _sliderLoading->setValue(1.0f);
        entryElapsed_ = -1.0f;
        DummyMgr::ClearDummy();
        if (PvpDirector* d = PvpDirector::Shared())
            d->OnClickPvp(
                entryPlayers_ == 2 ? NetDirectorTypes::tRoomType::KP2 : NetDirectorTypes::tRoomType::KP3,
                NetDirectorTypes::tLeagueType::FriendRoom, entryRoom_);
        return;
    }
    if (startWait_ >= 0.0f) {
        // The room never answered the start: free the screen rather than leave it loading for ever.
        startWait_ += dt;
        if (startWait_ >= kStartTimeoutSeconds) {
            startWait_ = -1.0f;
            Tip("开始对战失败，请重试");
            _Unlock();
            for (HRealPVPRoomMember* m : _members)
                if (m != nullptr) m->Init();
            _UpdateMemberStates();
        }
        return;
    }
    const HRoomData* room = Rooms().roomData();
    if (room != nullptr && !Loading() && ServerTimeManager::instance().ServerTime() >= room->closeTime)
        _Leave("房间已过期");
}

void HRealPVPRoom::_Leave(const std::string& tip) {
    Tip(tip);
    OnClickBack();
}

void HRealPVPRoom::OnClickBack() {
    if (_btnBack != nullptr && !_btnBack->isActiveSelf() && Rooms().roomData() != nullptr) return;
    UIScreenController::PushScreen("PvpSelection");
}

void HRealPVPRoom::_SendChat(std::size_t button) {
    if (button >= std::size(kChatIds) || Rooms().roomData() == nullptr) return;
    const RealPVPChatConfig* row = RealPVPChatManager::instance().GetChatConfig(kChatIds[button]);
    if (row == nullptr) return;
    const RealPVPChatType type = row->Type == static_cast<int>(RealPVPChatConfig::ChatType::Emoji)
                                     ? RealPVPChatType::Emoji
                                     : RealPVPChatType::FixedWord;
    RealPVPChatManager::instance().SendRoomChat(type, row->ChatId, "");
}

void HRealPVPRoom::OnClickBtnSend() {
    if (_chatInput == nullptr) return;
    const std::string typed = _chatInput->value();
    const auto blank = [](unsigned char c) { return std::isspace(c) != 0; };
    const auto first = std::find_if_not(typed.begin(), typed.end(), blank);
    const auto last = std::find_if_not(typed.rbegin(), typed.rend(), blank).base();
    _chatInput->setValue("");
    if (first >= last) return;
    // The chat manager refuses banned words and a line sent too soon after the last, with its own tip.
    if (Rooms().roomData() != nullptr)
        RealPVPChatManager::instance().SendRoomChat(RealPVPChatType::FreeWord, 0, std::string(first, last));
    Log(EventLogTypeDetail::RealPVPRoom_ChatSpeak, "");
}

void HRealPVPRoom::_OnRoomChat(const HChatData& chat) {
    // Only the room's members speak here, and only what the chat rules let show.
    if (!RealPVPChatManager::instance().CanShowReceived(chat)) return;
    for (HRealPVPRoomMember* m : _members)
        if (m != nullptr && m->MemberId() == chat.uid) m->ShowChat(chat);
}

void HRealPVPRoom::OnClickBtnAddMember() {
    if (_inviteMember == nullptr || Rooms().roomData() == nullptr || Loading()) return;
    _inviteMember->node().activate(true);
}

std::string HRealPVPRoom::_BuildRoomInviteStr() {
    const HRoomData* room = Rooms().roomData();
    RoomShareData d;
    d.playerId = Corvala::_userid();
    d.roomId = room != nullptr ? room->roomID : std::string();
    d.playerName = PlayerInfo::Instance().playerNickName();
    d.closeTime = room != nullptr ? room->closeTime : 0;
    d.bundleVersion = Tovrik::Plugins::DeviceUtility::DeviceUtility::GetBundleVersion();
    return d.Build();
}

void HRealPVPRoom::_Share(bool qq) {
    if (Rooms().roomData() == nullptr) return;
    shareUrl_ =
        CorvalaSDKController::OnGetFeatureShareUrlEvent.subscribeScoped([this, qq](const std::string& url) {
            const HRoomData* room = Rooms().roomData();
            if (room == nullptr) return;
            const std::string id = room->roomID;
            shareUrl_ = {};
            const std::string icon = PrintScreen::Instance().GetIconByte();
            if (qq) {
                Corvala::ShareQQ("开房间邀请", "快加入我的房间：" + id, url, icon);
                Log(EventLogTypeDetail::RealPVPRoom_QQShare, "");
            } else {
                Corvala::ShareWeChat("开房间邀请", "快加入我的房间：" + id, url, icon);
                Log(EventLogTypeDetail::RealPVPRoom_WeChatShare, "");
            }
        });
    Corvala::GetFeatureShareUrl(RoomShareData::kShareKey, _BuildRoomInviteStr());
}

void HRealPVPRoom::OnClickBtnQQShare() {
    _Share(true);
}

void HRealPVPRoom::OnClickBtnWeChatShare() {
    _Share(false);
}

void HRealPVPRoom::remapReferences(const eng::CloneMap& map) {
    UIScreen::remapReferences(map);
    _txtRoomTitle = map.map(_txtRoomTitle);
    _txtRoomNum = map.map(_txtRoomNum);
    for (auto*& m : _members) m = map.map(m);
    _btnBack = map.map(_btnBack);
    _btnStart = map.map(_btnStart);
    _btnStartGrey = map.map(_btnStartGrey);
    _txtBtnStart = map.map(_txtBtnStart);
    _txtBtnStartGrey = map.map(_txtBtnStartGrey);
    _inviteMember = map.map(_inviteMember);
    _sliderLoading = map.map(_sliderLoading);
    _conShareBar = map.map(_conShareBar);
    _conShareBtns = map.map(_conShareBtns);
    _chatInput = map.map(_chatInput);
    modelStage = map.map(modelStage);
}

void HRealPVPRoom::registerType() {
    using T = HRealPVPRoom;
    eng::TypeRegistry::add<T>(
        "HRealPVPRoom",
        {UISCREEN_FIELDS(T), ENG_FIELD(T, _txtRoomTitle), ENG_FIELD(T, _txtRoomNum), ENG_FIELD(T, _members),
         ENG_FIELD(T, _btnBack), ENG_FIELD(T, _btnStart), ENG_FIELD(T, _btnStartGrey),
         ENG_FIELD(T, _txtBtnStart), ENG_FIELD(T, _txtBtnStartGrey), ENG_FIELD(T, _inviteMember),
         ENG_FIELD(T, _sliderLoading), ENG_FIELD(T, _conShareBar), ENG_FIELD(T, _conShareBtns),
         ENG_FIELD(T, _chatInput), ENG_FIELD(T, modelStage), ENG_FIELD(T, _standardScale)});
}

// ---- the create-or-join popup ----------------------------------------------------------------------------

void HRealPVPCreateOrJoinRoom::Show() {
    UIPopUpScreen::Show();
    if (_txtJoinRoomID != nullptr) _txtJoinRoomID->setValue("");
    _isJoining = false;
}

void HRealPVPCreateOrJoinRoom::OnClickBtnJoin() {
    const std::string typed = _txtJoinRoomID != nullptr ? _txtJoinRoomID->value() : std::string();
    std::string bare = typed;
    bare.erase(std::remove_if(bare.begin(), bare.end(), [](unsigned char c) { return std::isspace(c); }),
               bare.end());
    if (bare.empty()) {
        Tip("请输入房间号");
        return;
    }
    if (_isJoining) return;
    Log(EventLogTypeDetail::RealPVPRoom_JoinOrCreate_Join, "");
    _isJoining = true;
    eng::Ref<HRealPVPCreateOrJoinRoom> self(this);
    Rooms().JoinRoom(typed, [self](bool) {
        if (HRealPVPCreateOrJoinRoom* s = self.get()) s->_isJoining = false;
        UIScreenController::ClosePopupNamed("RealPVPCreateRoomPopup");
    });
}

void HRealPVPCreateOrJoinRoom::OnClickBtnCreate() {
    if (_isJoining) return;
    Log(EventLogTypeDetail::RealPVPRoom_JoinOrCreate_Create, "");
    _isJoining = true;
    eng::Ref<HRealPVPCreateOrJoinRoom> self(this);
    Rooms().CreateRoom(
        [self](bool) {
            if (HRealPVPCreateOrJoinRoom* s = self.get()) s->_isJoining = false;
            UIScreenController::ClosePopupNamed("RealPVPCreateRoomPopup");
        },
        3);
}

void HRealPVPCreateOrJoinRoom::OnClickBtnClose() {
    UIScreenController::ClosePopup();
}

void HRealPVPCreateOrJoinRoom::remapReferences(const eng::CloneMap& map) {
    UIPopUpScreen::remapReferences(map);
    _txtJoinRoomID = map.map(_txtJoinRoomID);
}

void HRealPVPCreateOrJoinRoom::registerType() {
    using T = HRealPVPCreateOrJoinRoom;
    eng::TypeRegistry::add<T>("HRealPVPCreateOrJoinRoom", {UISCREEN_FIELDS(T), ENG_FIELD(T, _txtJoinRoomID)});
}

namespace pvprooms {
void registerTypes() {
    HRealPVPRoomMember::registerType();
    HRealPVPInviteRoomMember::registerType();
    HRealPVPRoom::registerType();
    HRealPVPCreateOrJoinRoom::registerType();
}
}  // namespace pvprooms
