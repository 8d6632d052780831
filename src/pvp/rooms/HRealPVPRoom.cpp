/*
 * Runs the friend-room part of the races: the members' places with their options panel, the invite
 * panel with its recycled rows, the room screen, and the popup that creates or joins a room. The
 * room's data stays in HRealPVPRoomManager; its events make HRealPVPRoom refill the places whose
 * member id changed and build their 3D models in a routine. Under popups the models are parked far
 * away and later put back, so hiding and showing must stay paired. A start runs through
 * StartRoomRun, _Lock, the match data and _DelayReadyRoomRun to PvpDirector, with a timeout that
 * unlocks the screen. Show takes the subscriptions; Hide drops them and quits the room.
 */
#include "pvp/rooms/HRealPVPRoom.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <initializer_list>
#include <optional>

#include "data/device/DeviceUtility.h"
#include "data/settings/OnlineSettings.h"
#include "data/store/Globals.h"
#include "engine/core/Node.h"
#include "engine/core/Time.h"
#include "engine/core/TypeRegistry.h"
#include "engine/platform/Input.h"
#include "engine/ui/Atlas.h"
#include "engine/ui/Button.h"
#include "engine/ui/Grid.h"
#include "engine/ui/Label.h"
#include "engine/ui/Meter.h"
#include "engine/ui/Panel.h"
#include "engine/ui/Picture.h"
#include "engine/ui/Scroller.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Table.h"
#include "engine/ui/TextField.h"
#include "engine/ui/Widget.h"
#include "events/lottery/TreasureItem.h"
#include "framework/analytics/EventLog.h"
#include "meta/catalogue/Characters.h"
#include "meta/catalogue/HoverboardCustomizationData.h"
#include "meta/catalogue/Rovurirediz.h"
#include "meta/models/CharacterModel.h"
#include "meta/models/CharacterRig.h"
#include "meta/models/HoverboardModelPreviewFactory.h"
#include "meta/profile/PlayerInfo.h"
#include "meta/profile/PlayerInfoDailyRecords.h"
#include "meta/progression/MissionsManager.h"
#include "online/account/clock/ServerTimeManager.h"
#include "online/account/profile/PlayerInfoPopup.h"
#include "online/friends/SocialSystemManager.h"
#include "online/platform/Corvala.h"
#include "online/platform/CorvalaSDKController.h"
#include "online/platform/PrintScreen.h"
#include "online/social/SocialManager.h"
#include "online/transport/AsyncImageDownload.h"
#include "pvp/chat/RoomChatBarComponent.h"
#include "pvp/core/RealPVPManager.h"
#include "pvp/duel/PVPDuelModels.h"
#include "pvp/home/RankWidgets.h"
#include "pvp/opponents/DummyMgr.h"
#include "pvp/realtime/RealPVPNetworkManager.h"
#include "pvp/realtime/RealPvpUtil.h"
#include "pvp/rooms/HRealPVPRoomManager.h"
#include "pvp/rooms/HShareInviteToRoom.h"
#include "run/character/Character.h"
#include "run/control/PvpDirector.h"
#include "shop/vip/VIPManager.h"
#include "shop/vip/VipPopups.h"
#include "ui/framework/BackBtnBehaviourAndroid.h"
#include "ui/framework/HUIModal.h"
#include "ui/framework/Strings.h"
#include "ui/framework/TopPlaceCode.h"
#include "ui/framework/UIScreenController.h"
#include "ui/framework/widgets/SmallWidgets.h"
#include "ui/ingame/UIModelStage.h"
#include "ui/wardrobe/UIModelController.h"

namespace {
// The node's own flag is compared, not its state in the tree, so a child can be prepared while its
// parent is still off. A call that changes nothing does not reach activate, and a null node is
// accepted because optional prefab fields may be unset.
void show(eng::Node* n, bool on) {
    if (n != nullptr && n->isActiveSelf() != on) n->activate(on);
}
void show(ui::Sprite* s, bool on) {
    if (s != nullptr) show(&s->node(), on);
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
// The ladder badge of the race atlas for a rank level, one per level.

// A model is hidden by moving it out of every camera's view: one below this local z counts as parked.
constexpr float kParkedBelowZ = -999.0f;
// The z here has to stay below kParkedBelowZ: -1000 is under -999, and that comparison is how
// Player3DParked recognises a hidden model. A model's normal place must in turn stay above -999.
constexpr eng::Vec3 kParkedAt{-1000.0f, -1000.0f, -1000.0f};
constexpr eng::Vec3 kModelRotation{9.0f, 160.0f, 0.0f};
}  // namespace

// ---- a member slot ---------------------------------------------------------------------------------------

void HRealPVPRoomMember::Init() {
    // Undoes DisableOperation, so taps on the place count again.
    enabled_ = true;
    // An emptied id differs from that of a real member, so the next _UpdateMembers fills this
    // place anew even if the same player still stands in it.
    memberId_.clear();
    _userID.clear();
    HideOptions();
}

void HRealPVPRoomMember::HideOptions() {
    if (_conMemberOption != nullptr) _conMemberOption->Hide();
}

bool HRealPVPRoomMember::OptionsOpen() const {
    return _conMemberOption != nullptr && _conMemberOption->node().isActiveSelf();
}

void HRealPVPRoomMember::Show(const HRoomMemberInRoom& m, HRealPVPRoom* room) {
    ShowRankTip(m.member.allRank, m.member.areaRank, m.member.areaIndex);
    // Set before ShowVip and the button check below, which both compare this id with the own user
    // id.
    memberId_ = m.id();
    _userID = memberId_;
    _room = room;
    show(conMember, true);
    show(conEmpty, false);
    // A panel opened for the previous occupant still holds his id; closed here, its buttons cannot
    // act on him once another member stands in the place.
    HideOptions();
    show(_btnAddMember, false);
    // A room's place shows no treasure.
    if (treasure != nullptr) treasure->node().activate(false);
    setText(labelName, m.member.nick);
    if (rankBox != nullptr) {
        // Hide and DisableOperation switch the rank box off, so it is switched on before it is
        // given a level.
        rankBox->setEnabled(true);
        // The packed rank is cut down to its major level: 312340056 gives level 3, and values
        // under 100000000 give level 1.
        rankBox->Rank(RealPvpUtil::GetRankLv(m.member.rank));
    }
    // The subscription of the last occupant goes first. ShowVip may store a new id in onSuperVip_,
    // and an old one overwritten there could no longer be unsubscribed.
    _UnsubscribeSuperVip();
    ShowVip(m);
    if (_table != nullptr) _table->reposition();
    // Only the own place's mark is a button (the offer of the membership).
    if (_btnVIP != nullptr)
        if (auto* b = _btnVIP->get<ui::Button>()) b->setIsEnabled(memberId_ == Corvala::_userid());
    // The member's character as a portrait of the profile atlas; characters without one show the first.
    static const char* const kPortraits[] = {"slick",  "nimble", "fresh", "spike", "kestrel", "frank",
                                             "tousle", "king",   "lucy",  "ninja", "tag"};
    // The role comes from the member's record, so it is range-checked before it indexes the table:
    // 3 gives "spike", 10 gives "tag", while 11 or -1 falls back to "slick".
    const int role = m.member.role;
    if (spritePlayer != nullptr)
        spritePlayer->spriteName =
            role >= 0 && role < static_cast<int>(std::size(kPortraits)) ? kPortraits[role] : "slick";
}

// The own place and the others take different sources: the own one follows the player's profile
// live, the others show the flag of the room record as it was when the place was filled.
void HRealPVPRoomMember::ShowVip(const HRoomMemberInRoom& m) {
    const bool show3 = VIPManager::CanShowSuperVip();
    if (show3 && memberId_ == Corvala::_userid()) {
        // The own place always carries the mark; a membership bought while in the room turns it at once.
        show(_imgVIP, true);
        // The event reports changes only, so the present state is drawn once by hand before
        // subscribing.
        UpdateVIP(PlayerInfo::Instance().DailyRecords().SuperVIP() == 1);
        // The handler holds a Ref rather than the bare pointer, so a change arriving after the
        // slot is gone is ignored. The returned id is kept for _UnsubscribeSuperVip.
        onSuperVip_ = PlayerInfo::Instance().updateSuperVIP.subscribe(
            [self = eng::Ref<HRealPVPRoomMember>(this)](bool isVIP) {
                if (HRealPVPRoomMember* slot = self.get()) slot->UpdateVIP(isVIP);
            });
        return;
    }
    // Both conditions are needed: with the super-VIP feature not shown, a member's flag is ignored
    // and the name stays white.
    const bool vip = show3 && m.member.isVip;
    show(_imgVIP, vip);
    if (vip && _imgVIP != nullptr) _imgVIP->spriteName = "cjhy_003";
    if (labelName != nullptr)
        labelName->color = vip ? eng::Color(VIPManager::SUPERVIP_RED_COLOUR) : eng::Color::white();
}

// Sets colour and sprite for both outcomes, because the same place can turn from one to the other
// while it is on screen.
void HRealPVPRoomMember::UpdateVIP(bool isVIP) {
    if (labelName != nullptr)
        labelName->color = isVIP ? eng::Color(VIPManager::SUPERVIP_RED_COLOUR) : eng::Color::white();
    if (_imgVIP != nullptr) _imgVIP->spriteName = isVIP ? "cjhy_003" : "cjhy_003_001";
}

// Turns the place into the empty one with its add button. It does not touch the 3D model; the room
// calls _DestroyPlayerModal beside it. Calling it on an already empty place does no harm.
void HRealPVPRoomMember::Hide() {
    HideRankIcon();
    if (rankBox != nullptr) {
        rankBox->setEnabled(false);
        rankBox->Hide();
    }
    // With the id gone, member() answers null and _UpdateMembers sees the next arrival as a new
    // occupant.
    memberId_.clear();
    _userID.clear();
    _room = nullptr;
    if (_btnVIP != nullptr)
        if (auto* b = _btnVIP->get<ui::Button>()) b->setIsEnabled(false);
    _UnsubscribeSuperVip();
    show(_imgVIP, false);
    // ShowVip may have coloured the name for the member who left.
    if (labelName != nullptr) labelName->color = eng::Color::white();
    // A bubble of the member who left goes with him.
    if (m_chatParent != nullptr)
        for (const auto& c : m_chatParent->children()) c->activate(false);
    show(conMember, false);
    show(conEmpty, true);
    HideOptions();
    show(_btnAddMember, true);
    setText(_txtReady, "");
    if (_table != nullptr) _table->reposition();
}

// The record is looked up again on each call, so the text follows the manager's current data. The
// room's master gets no ready text even when his record says ready, and an empty place gets a
// blank.
void HRealPVPRoomMember::UpdateReadyState() {
    const HRoomData* room = Rooms().roomData();
    const HRoomMemberInRoom* m = member();
    const bool master = room != nullptr && room->masterID && m != nullptr && m->id() == *room->masterID;
    setText(_txtReady, m != nullptr && m->isReady && !master
                           ? Strings::Get(std::string_view("REAL_PVP_ROOM_IS_READY"))
                           : std::string());
}

// Used by the room's _Lock. The occupant's id stays, so the place goes on showing him; Init is
// what makes it usable again.
void HRealPVPRoomMember::DisableOperation() {
    enabled_ = false;
    if (_btnVIP != nullptr)
        if (auto* b = _btnVIP->get<ui::Button>()) b->setIsEnabled(false);
    // Switched off, still drawn: the places keep their frames while the race is entered.
    if (rankBox != nullptr) rankBox->setEnabled(false);
    HideOptions();
}

void HRealPVPRoomMember::_UnsubscribeSuperVip() {
    PlayerInfo::Instance().updateSuperVIP.unsubscribe(onSuperVip_);
    // Zeroed so that a second call, for instance Hide followed by onDisable, does not hand the old
    // id in again.
    onSuperVip_ = 0;
}

// Being enabled again does not bring this subscription back here; ShowVip takes it the next time
// the place is filled.
void HRealPVPRoomMember::onDisable() {
    _UnsubscribeSuperVip();
}

bool HRealPVPRoomMember::VipButtonEnabled() const {
    const auto* b = _btnVIP != nullptr ? _btnVIP->get<ui::Button>() : nullptr;
    return b != nullptr && b->isEnabled();
}

namespace {
// Finds the record by id at the time of need, so slots need not keep a pointer across room
// updates. Places in the room may be null, hence the test before id(); an empty id never matches.
const HRoomMemberInRoom* FindMember(const std::string& id) {
    const HRoomData* room = Rooms().roomData();
    if (room == nullptr || id.empty()) return nullptr;
    for (const auto& slot : room->members)
        if (slot && slot->id() == id) return slot.get();
    return nullptr;
}
}  // namespace

const HRoomMemberInRoom* HRealPVPRoomMember::member() const {
    return FindMember(memberId_);
}

void HRealPVPRoomMember::OnClickMember() {
    // The own place opens no options, and taps are ignored while the race is being entered or when
    // the place is empty.
    if (!enabled_ || _room == nullptr || memberId_.empty() || memberId_ == Corvala::_userid()) return;
    const HRoomMemberInRoom* m = member();
    // CanShow is asked first so that a panel without a single button does not open and park the
    // model for nothing.
    if (m == nullptr || !HRealPVPRoomMemberOption::CanShow(*m) || _conMemberOption == nullptr) return;
    _conMemberOption->Show(*m, *this);
}

void HRealPVPRoomMember::OnClickVIP() {
    // The button state is checked again here, since the message could arrive from something other
    // than an enabled button.
    if (!enabled_ || !VipButtonEnabled() || memberId_ != Corvala::_userid() || _room == nullptr) return;
    _room->OnClickVIP();
}

void HRealPVPRoomMember::ShowMemberInfo(const HMemberData& data) {
    if (_room != nullptr) _room->ShowMemberInfo(data);
}

// ---- a member slot's options -----------------------------------------------------------------------------

bool HRealPVPRoomMemberOption::PlayerInfoAllowed() {
    return Globals::hasSIM && OnlineSettings::instance().UserInfo();
}

bool HRealPVPRoomMemberOption::CanShow(const HRoomMemberInRoom& member) {
    // Has to mirror the three button conditions in Show. A member who is not the master, looking
    // at a friend while player info is not allowed, gets false, because none of the buttons would
    // be there.
    return Rooms().IsMaster() || !HRealPVPRoomManager::IsFriend(member.id()) || PlayerInfoAllowed();
}

// Opens the panel for one member and remembers whom it is about; the button handlers work from
// these stored copies and not from the room's record, which may change while the panel is open.
void HRealPVPRoomMemberOption::Show(const HRoomMemberInRoom& member, HRealPVPRoomMember& owner) {
    // The search is done once, also when it finds nothing, so a panel without a grid is not
    // searched again at each opening.
    if (!gridLooked_) {
        gridLooked_ = true;
        _grid = node().findInTree<ui::Grid>(true);
    }
    if (_grid != nullptr) _grid->setEnabled(true);
    _member = member.id();
    _memberData = member.member;
    // The owning slot outlasts Hide in this field: the kick's answer and OwnerModelBack need it
    // after the member's id has been cleared.
    _owner = eng::Ref<HRealPVPRoomMember>(&owner);
    show(_btnKnockout, Rooms().IsMaster());
    show(_btnAdd, !HRealPVPRoomManager::IsFriend(_member));
    show(_btnInfo, PlayerInfoAllowed());
    node().activate(true);
    // Laid out last, when it is settled which of the buttons are shown.
    if (_grid != nullptr) _grid->reposition();
    // The panel is drawn where the model stands.
    owner.HidePlayer3D();
}

// Clears the chosen member, so a handler must copy or use _member and _memberData before calling
// it. The owner's model is not brought back here; each handler decides that for itself.
void HRealPVPRoomMemberOption::Hide() {
    _member.clear();
    _memberData = HMemberData{};
    node().activate(false);
}

// ShowPlayer3D also closes the options panel, which clears _member. Call this after the member's
// id has been used.
void HRealPVPRoomMemberOption::OwnerModelBack() {
    if (HRealPVPRoomMember* owner = _owner.get()) owner->ShowPlayer3D();
}

void HRealPVPRoomMemberOption::OnClickBtnKnockout() {
    // Copied because the Hide on the next line empties _member.
    const std::string id = _member;
    Hide();
    if (id.empty()) return;
    // The model stays parked until the answer.
    eng::Ref<HRealPVPRoomMember> owner = _owner;
    Rooms().Knockout(
        [owner](bool ok) {
            // The answer may come after the slot was destroyed, so the Ref is resolved at that
            // moment.
            HRealPVPRoomMember* o = owner.get();
            if (o == nullptr) return;
            // A refused kick leaves the member in place: the model comes back. A kick done empties the
            // place through the room's member update.
            if (!ok) o->ShowPlayer3D();
        },
        id);
}

void HRealPVPRoomMemberOption::OnClickBtnAdd() {
    if (!_member.empty()) {
        SocialManager::StartCoroutineSocialSystemInvite(_member, 1);
        // The mission counts the sending of the request; whether the other player accepts plays no
        // part.
        MissionsManager::Instance().PlayerDidThis(MissionTarget::AddFriends, 1);
        Tip(Strings::Get(std::string_view("FRIEND_REQUEST_SENT")));
        Log(EventLogTypeDetail::RealPVPRoom_RoomAddFriend, "");
    }
    // Runs even if no id was set, so the model comes back in either case.
    OwnerModelBack();
    Hide();
}

void HRealPVPRoomMemberOption::OnClickBtnInfo() {
    // The models stay parked while the popup is up: the screen parks them under any popup.
    if (!_member.empty())
        if (HRealPVPRoomMember* owner = _owner.get()) owner->ShowMemberInfo(_memberData);
    // Comes last because ShowMemberInfo is given _memberData by reference and Hide resets it.
    Hide();
}

void HRealPVPRoomMemberOption::OnClickBtnBG() {
    OwnerModelBack();
    Hide();
}

// After a prefab is cloned these pointers still name the original's children; the map leads them
// to the clone's. A new reference field belongs here as well as in registerType. The grid is
// absent because Show looks it up itself.
void HRealPVPRoomMemberOption::remapReferences(const eng::CloneMap& map) {
    _btnKnockout = map.map(_btnKnockout), _btnAdd = map.map(_btnAdd), _btnInfo = map.map(_btnInfo);
}

void HRealPVPRoomMemberOption::registerType() {
    using O = HRealPVPRoomMemberOption;
    eng::TypeRegistry::add<O>("HRealPVPRoomMemberOption",
                              {ENG_FIELD(O, _btnKnockout), ENG_FIELD(O, _btnAdd), ENG_FIELD(O, _btnInfo)});
}

// Parking is read from the position instead of a flag, so it cannot disagree with where the model
// stands. A place without a model counts as not parked.
bool HRealPVPRoomMember::Player3DParked() const {
    const eng::Node* m = player3D.get();
    return m != nullptr && m->xform().localPosition().z < kParkedBelowZ;
}

void HRealPVPRoomMember::HidePlayer3D() {
    eng::Node* m = player3D.get();
    // A second call must stop here. It would otherwise store the parked position as the home, and
    // ShowPlayer3D could then never bring the model back into view.
    if (m == nullptr || Player3DParked()) return;
    _player3DHomePosition = m->xform().localPosition();
    m->xform().setLocalPosition(kParkedAt);
    // The board is switched off in addition to the move, so ShowPlayer3D has to switch it on
    // again.
    if (const CharacterModel* cm = m->findInTree<CharacterModel>(true))
        if (eng::Node* board = cm->GetHoverboardGameObject()) board->activate(false);
}

void HRealPVPRoomMember::ShowPlayer3D() {
    // The options panel occupies the spot of the model, so it closes before the model returns.
    // This happens even when there is no model to bring back.
    HideOptions();
    eng::Node* m = player3D.get();
    // The stored home position holds a meaningful value only after HidePlayer3D has parked this
    // model, which is what this test ensures.
    if (m == nullptr || !Player3DParked()) return;
    m->xform().setLocalPosition(_player3DHomePosition);
    if (const CharacterModel* cm = m->findInTree<CharacterModel>(true))
        if (eng::Node* board = cm->GetHoverboardGameObject()) board->activate(true);
}

// Covers the fields inherited from PvpMatchingPlayerBase together with the own ones, the same set
// that registerType lists. The room, the model and the subscription are set while running and are
// left out.
void HRealPVPRoomMember::remapReferences(const eng::CloneMap& map) {
    labelName = map.map(labelName);
    spriteBG01 = map.map(spriteBG01), spriteBG02 = map.map(spriteBG02),
    spritePlayerm = map.map(spritePlayerm);
    tranPlayer = map.map(tranPlayer), rankBox = map.map(rankBox), _imgVIP = map.map(_imgVIP);
    sptiteBG = map.map(sptiteBG), labelRank = map.map(labelRank), objRank = map.map(objRank);
    m_chatParent = map.map(m_chatParent);
    treasure = map.map(treasure), _table = map.map(_table);
    spritePlayer = map.map(spritePlayer);
    _btnAddMember = map.map(_btnAddMember);
    _txtReady = map.map(_txtReady);
    _conMemberOption = map.map(_conMemberOption);
    conMember = map.map(conMember);
    conEmpty = map.map(conEmpty);
    _btnVIP = map.map(_btnVIP);
}

void HRealPVPRoomMember::registerType() {
    using B = PvpMatchingPlayerBase;
    using T = HRealPVPRoomMember;
    eng::TypeRegistry::add<T>(
        "HRealPVPRoomMember",
        {ENG_FIELD(B, labelName),     ENG_FIELD(B, spriteBG01),   ENG_FIELD(B, spriteBG02),
         ENG_FIELD(B, spritePlayerm), ENG_FIELD(B, tranPlayer),   ENG_FIELD(B, rankBox),
         ENG_FIELD(B, _imgVIP),       ENG_FIELD(B, sptiteBG),     ENG_FIELD(B, labelRank),
         ENG_FIELD(B, objRank),       ENG_FIELD(B, m_chatParent), ENG_FIELD(T, spritePlayer),
         ENG_FIELD(T, _btnAddMember), ENG_FIELD(T, _txtReady),    ENG_FIELD(T, _conMemberOption),
         ENG_FIELD(T, conMember),     ENG_FIELD(T, conEmpty),     ENG_FIELD(T, _btnVIP),
         ENG_FIELD(B, treasure),      ENG_FIELD(B, _table)});
}

// ---- the invite panel ------------------------------------------------------------------------------------

HRoomMember* HRealPVPInviteRoomMemberItem::currentData() const {
    // A row knows its group and the entry's number, not the entry itself. The list is read again
    // on each call, so if it became shorter the row gets null instead of a stale pointer.
    if (group_ == nullptr || index_ < 0) return nullptr;
    const std::vector<HRoomMember*> entries = group_->Entries();
    return static_cast<std::size_t>(index_) < entries.size() ? entries[static_cast<std::size_t>(index_)]
                                                             : nullptr;
}

// The index is the entry's number in the whole list, which differs from the row's own number once
// rows are recycled. The group is kept as a plain pointer; it destroys its rows in _Clear.
void HRealPVPInviteRoomMemberItem::FillItem(HRealPVPInviteRoomMemberGroup& group, int index) {
    group_ = &group;
    index_ = index;
    _Fill();
}

void HRealPVPInviteRoomMemberItem::onEnable() {
    // Zero stands for not subscribed; the test keeps a repeated enable from adding a second
    // handler whose id would overwrite the first.
    if (stateUpdate_ != 0) return;
    const eng::Ref<HRealPVPInviteRoomMemberItem> self(this);
    stateUpdate_ = Rooms().onMemberStateUpdate.subscribe([self](const std::string& id) {
        if (HRealPVPInviteRoomMemberItem* row = self.get()) row->OnMemberStateUpdate(id);
    });
}

void HRealPVPInviteRoomMemberItem::onDisable() {
    if (stateUpdate_ == 0) return;
    Rooms().onMemberStateUpdate.unsubscribe(stateUpdate_);
    stateUpdate_ = 0;
}

void HRealPVPInviteRoomMemberItem::OnMemberStateUpdate(const std::string& id) {
    // The event reaches all enabled rows, so each compares the id with the entry it shows at
    // present. Only the state is redrawn; name and picture stay.
    if (HRoomMember* e = currentData(); e != nullptr && e->id() == id) _State(e->state);
}

// Friends and history entries keep name, photo and rank in different fields, so the kind is found
// by dynamic_cast. An entry of another kind leaves the row as it was.
void HRealPVPInviteRoomMemberItem::_Fill() {
    HRoomMember* e = currentData();
    if (e == nullptr) return;
    SocialSystemManager& social = SocialSystemManager::Instance();
    if (const auto* h = dynamic_cast<const HRoomMemberHistory*>(e)) {
        // The call button needs both: the social system's permission and an entry that is offline.
        show(_btnCallFreiend, social.CanCallFriend(h->uid) && h->state == HMemberState::Offline);
        // A history entry without a photo passes its role instead, which _Content then uses as the
        // name of a built-in portrait.
        _Content(h->nick, h->photo.empty() ? h->role : h->photo, h->rank);
    } else if (const auto* f = dynamic_cast<const HRoomMemberFriend*>(e)) {
        show(_btnCallFreiend, social.CanCallFriend(f->member.Id) && f->state == HMemberState::Offline);
        _Content(f->member.Name, f->member.Profile, f->member.RealPVPRank);
    } else {
        return;
    }
    _State(e->state);
}

void HRealPVPInviteRoomMemberItem::_Content(const std::string& name, const std::string& photo, int rank) {
    setText(_txtName, name);
    // Searching backwards from position 0 can match at the start alone, so this tests for a
    // leading "http". Anything else is taken as a sprite name.
    const bool web = photo.rfind("http", 0) == 0;
    if (_imgLocalPhoto != nullptr) {
        // With a web photo the built-in portrait is set as well, to stand in while there is no
        // picture.
        _imgLocalPhoto->spriteName = photo.empty() || web ? std::string("slick") : photo;
    }
    if (_imgRemotePhoto != nullptr) {
        // The row may have shown another player before; without this his picture would stay and
        // make the test for a remote texture below come out true.
        _imgRemotePhoto->texture = nullptr;
        if (web && AsyncImageDownload::Instance != nullptr)
            AsyncImageDownload::Instance->SetAsyncImage(photo + "96", _imgRemotePhoto);
        // Checked directly after the request, so exactly one of the two portraits is shown
        // according to whether a texture is present at this point.
        const bool remote = _imgRemotePhoto->texture != nullptr;
        show(&_imgRemotePhoto->node(), remote);
        if (_imgLocalPhoto != nullptr) show(&_imgLocalPhoto->node(), !remote);
    }
    const int level = RealPvpUtil::GetRankLv(rank);
    if (_comFrame != nullptr) _comFrame->Rank(level);
    if (_imgRank != nullptr) _imgRank->spriteName = RankIcon(rank);
    // The rank name depends on two parts of the packed value: 312340056 asks for level 3, small
    // level 1. Stars and points are not used here.
    setText(_txtRank,
            RealPVPManager::Instance().DataControl().RankName(level, RealPvpUtil::GetRankSmallLv(rank)));
    // The stripe follows the entry's number, not the row object, so the pattern moves along with
    // the list when rows are reused. Entry 0 gets _bgColor1, entry 1 gets _bgColor2.
    if (_imgBG != nullptr) _imgBG->color = index_ % 2 == 1 ? _bgColor2 : _bgColor1;
}

std::string HRealPVPInviteRoomMemberItem::RankIcon(int rank) {
    // The two zeros are fixed text and not padding: rank 312340056 gives "PVP_Icon_003", and a
    // level of 10 would give "PVP_Icon_0010".
    return "PVP_Icon_00" + std::to_string(RealPvpUtil::GetRankLv(rank));
}

void HRealPVPInviteRoomMemberItem::_State(HMemberState state) {
    // Offline is the starting value, so a state without a case below is shown as offline and
    // cannot be invited.
    const char* text = "REAL_PVP_MEMBER_OFFLINE";
    switch (state) {
        case HMemberState::Online:
            // Null marks the one state that shows no text, because the invite button stands in its
            // place.
            text = nullptr;
            break;
        case HMemberState::InGame:
            text = "REAL_PVP_MEMBER_IN_GAME";
            break;
        case HMemberState::InRoom:
            text = "REAL_PVP_MEMBER_IN_ROOM";
            break;
        case HMemberState::Invited:
            text = "REAL_PVP_MEMBER_INVITED";
            break;
        default:
            break;
    }
    // Button and state text exclude each other: exactly the online entries can be invited.
    show(_btnInvite, state == HMemberState::Online);
    if (_txtState != nullptr) {
        show(&_txtState->node(), state != HMemberState::Online);
        _txtState->text = text != nullptr ? Strings::Get(std::string_view(text)) : std::string();
    }
}

void HRealPVPInviteRoomMemberItem::OnClickBtnInvite() {
    HRoomMember* e = currentData();
    if (e == nullptr) return;
    Rooms().InviteSingleMemberToRoom(e->id());
    // The row says invited even when the wait held the invitation back: the wait's tip tells why.
    e->state = HMemberState::Invited;
    // The new state was written to the manager's entry and not just drawn, so it is still there
    // when the row is recycled and the entry is shown again later.
    _State(e->state);
}

void HRealPVPInviteRoomMemberItem::OnClickBtnCallFriend() {
    // Hidden before the call so that it cannot be pressed twice; the next _Fill shows it again if
    // its conditions still hold.
    show(_btnCallFreiend, false);
    if (HRoomMember* e = currentData()) SocialSystemManager::Instance().CallFriend(e->id());
}

void HRealPVPInviteRoomMemberItem::remapReferences(const eng::CloneMap& map) {
    _txtName = map.map(_txtName);
    _imgRemotePhoto = map.map(_imgRemotePhoto);
    _imgLocalPhoto = map.map(_imgLocalPhoto);
    _imgRank = map.map(_imgRank);
    _comFrame = map.map(_comFrame);
    _txtRank = map.map(_txtRank);
    _btnInvite = map.map(_btnInvite);
    _btnCallFreiend = map.map(_btnCallFreiend);
    _txtState = map.map(_txtState);
    _imgBG = map.map(_imgBG);
}

void HRealPVPInviteRoomMemberItem::registerType() {
    using T = HRealPVPInviteRoomMemberItem;
    eng::TypeRegistry::add<T>(
        "HRealPVPInviteRoomMemberItem",
        {ENG_FIELD(T, _bgColor1), ENG_FIELD(T, _bgColor2), ENG_FIELD(T, _txtName),
         ENG_FIELD(T, _imgRemotePhoto), ENG_FIELD(T, _imgLocalPhoto), ENG_FIELD(T, _imgRank),
         ENG_FIELD(T, _comFrame), ENG_FIELD(T, _txtRank), ENG_FIELD(T, _btnInvite),
         ENG_FIELD(T, _btnCallFreiend), ENG_FIELD(T, _txtState), ENG_FIELD(T, _imgBG)});
}

// Builds a new list of borrowed pointers on each call. The manager owns the entries, so the
// pointers are for immediate use and should not be kept. A type other than friend or history gives
// an empty list.
std::vector<HRoomMember*> HRealPVPInviteRoomMemberGroup::Entries() const {
    std::vector<HRoomMember*> entries;
    if (_type == static_cast<int>(HMemberType::Friend))
        for (const auto& f : Rooms().friends()) entries.push_back(f.get());
    if (_type == static_cast<int>(HMemberType::History))
        for (const auto& h : Rooms().history()) entries.push_back(h.get());
    return entries;
}

// Rows are held as Refs, and those already destroyed are left out, so the result can be shorter
// than rows_.
std::vector<HRealPVPInviteRoomMemberItem*> HRealPVPInviteRoomMemberGroup::Rows() const {
    std::vector<HRealPVPInviteRoomMemberItem*> rows;
    for (const auto& r : rows_)
        if (HRealPVPInviteRoomMemberItem* row = r.get()) rows.push_back(row);
    return rows;
}

// The list is rebuilt each time the group becomes active, which is why the panel switches the
// groups off and on to refresh them.
void HRealPVPInviteRoomMemberGroup::onEnable() {
    const std::vector<HRoomMember*> entries = Entries();
    if (_type == static_cast<int>(HMemberType::History) && _txtTips != nullptr) {
        // The hint has to be set on both outcomes, since the history may have gained entries since
        // the last opening.
        show(&_txtTips->node(), entries.empty());
        _txtTips->text = Strings::Get(std::string_view("UI_REAL_PVP_ROOM_NO_HISTORY"));
    }
    if (_type != static_cast<int>(HMemberType::Friend) && _type != static_cast<int>(HMemberType::History))
        return;
    _CreateScrollView(entries.size());
}

void HRealPVPInviteRoomMemberGroup::onDisable() {
    _Clear();
}

void HRealPVPInviteRoomMemberGroup::_Clear() {
    // A row may already have been destroyed with its parents, so it is checked before it is
    // destroyed here.
    for (const auto& r : rows_)
        if (HRealPVPInviteRoomMemberItem* row = r.get(); row != nullptr && !row->node().isDestroyed())
            world().destroy(row->node());
    rows_.clear();
    // With wrap_ off, lateUpdate leaves the list alone until it is built again.
    wrap_ = false;
    count_ = 0;
}

// Makes no more rows than fit the view. A list shorter than that is laid out by the grid; from an
// exact fit upwards the rows are recycled by _Wrap as the view scrolls.
void HRealPVPInviteRoomMemberGroup::_CreateScrollView(std::size_t count) {
    _Clear();
    if (_uiGrid == nullptr || _prefab == nullptr) return;
    // The parent's position is recorded on the first build, before the list has been scrolled, and
    // later builds return to it. Taken again each time, it would drift with the scrolling.
    if (!looked_) {
        looked_ = true;
        if (eng::Node* parent = _uiGrid->node().parent()) {
            _uiScrollView = parent->get<ui::Scroller>();
            _uiPanel = parent->get<ui::Panel>();
            scrollHome_ = parent->xform().localPosition();
        }
    }
    // Guards the division below against a grid without a cell height.
    const float cell = _uiGrid->cellHeight > 0.0f ? _uiGrid->cellHeight : 1.0f;
    const float height = _uiPanel != nullptr ? _uiPanel->clipRegion.w : cell;
    // Rows that fit the view, halves to the even neighbour.
    const std::size_t visible = static_cast<std::size_t>(std::max(0.0f, std::nearbyint(height / cell)));
    // A view 450 high with cells of 100 gives 4.5, rounded to the even 4: ten entries then get
    // four rows, three entries get three.
    const std::size_t n = std::min(count, visible);
    count_ = count;
    // An exact fit also counts as wrapped: four entries in a view of four rows take the recycling
    // path. A view too small for one row makes none and does not wrap.
    wrap_ = count >= visible && visible > 0;
    for (std::size_t i = 0; i < n; ++i) {
        eng::Node& row = world().clone(*_prefab, &_uiGrid->node(), false);
        row.setName("item_" + std::to_string(i));
        // Enabling the row subscribes it to state updates before it has been filled. Until
        // FillItem gives it a group, currentData answers null and such an update is ignored.
        row.activate(true);
        if (auto* item = row.get<HRealPVPInviteRoomMemberItem>()) rows_.emplace_back(item);
    }
    // The view back at the top of the list.
    if (_uiScrollView != nullptr) {
        // The movement is stopped first so that the leftover scroll of the previous list cannot
        // carry the new one away. Node position and clip offset must then be reset together,
        // because _Wrap reads how far the list is scrolled from the clip offset.
        _uiScrollView->stopMoving();
        _uiScrollView->node().xform().setLocalPosition(scrollHome_);
        if (_uiPanel != nullptr) _uiPanel->setClipOffset({0, 0});
    }
    if (!wrap_) {
        for (std::size_t i = 0; i < rows_.size(); ++i)
            if (HRealPVPInviteRoomMemberItem* row = rows_[i].get()) row->FillItem(*this, static_cast<int>(i));
        _uiGrid->setEnabled(true);
        _uiGrid->reposition();
        if (_uiScrollView != nullptr) {
            // Removes the bounds a longer list may have set at an earlier build. All entries fit,
            // so the scroller is switched off too.
            _uiScrollView->setContentBoundsOverride(std::nullopt);
            _uiScrollView->setEnabled(false);
        }
        return;
    }
    // The rows stand where the recycler puts them: the whole list's height scrolls.
    _uiGrid->setEnabled(false);
    if (_uiScrollView != nullptr) {
        const float row = RowSize();
        const eng::Vec3 g = _uiGrid->node().xform().localPosition();
        const float w = _uiPanel != nullptr ? _uiPanel->clipRegion.z : _uiGrid->cellWidth;
        // Rows are centred on their position, so the content starts half a row above the first
        // one. With rows of 100, the grid at y 0 and ten entries, it runs from 50 down to -950,
        // exactly 1000.
        const float top = g.y + row / 2.0f;
        const float bottom = g.y - static_cast<float>(count) * row + row / 2.0f;
        _uiScrollView->setContentBoundsOverride(
            eng::Bounds::fromMinMax({g.x - w / 2.0f, bottom, 0.0f}, {g.x + w / 2.0f, top, 0.0f}));
        _uiScrollView->setEnabled(true);
    }
    // Forced because new rows must be filled and placed whatever index they carry.
    _Wrap(true);
}

// Gives each visible entry a row by the remainder of its number, so one step of scrolling moves a
// single row from one end to the other while the rest stay as they are.
void HRealPVPInviteRoomMemberGroup::_Wrap(bool force) {
    if (!wrap_ || rows_.empty()) return;
    const float cell = RowSize();
    // The clip offset goes negative as the list scrolls down, so it is negated to get a distance
    // that grows from 0.
    const float scrolled = _uiPanel != nullptr ? -_uiPanel->clipOffset().y : 0.0f;
    const std::size_t v = rows_.size();
    // The last entry that can stand first without running past the end. count_ is not below the
    // number of rows, so the subtraction cannot wrap round.
    const int last = static_cast<int>(count_ - v);
    // With ten entries, four rows of 100 and 250 scrolled, first is 2 and entries 2 to 5 stand in
    // rows 2, 3, 0 and 1. The clamp holds it at 0 when the list is pulled past its top and at 6
    // past its end.
    const int first = std::clamp(static_cast<int>(std::floor(scrolled / cell)), 0, std::max(0, last));
    // Entry i stands at row number -i, in the row of place i mod v.
    for (std::size_t k = 0; k < v; ++k) {
        const int i = first + static_cast<int>(k);
        HRealPVPInviteRoomMemberItem* row = rows_[static_cast<std::size_t>(i) % v].get();
        if (row == nullptr) continue;
        // Most frames end here without work. A change of the list behind an unchanged number is
        // not noticed; that takes a rebuild, while state changes reach the row by their own event.
        if (!force && row->index() == i) continue;
        row->node().xform().setLocalPosition({0.0f, -static_cast<float>(i) * cell, 0.0f});
        row->FillItem(*this, i);
    }
}

float HRealPVPInviteRoomMemberGroup::RowSize() const {
    // The recycler's rows are a whole number of units apart: the cell height cut to an integer.
    const float row = std::trunc(_uiGrid->cellHeight);
    // The floor of 1 matters because _Wrap divides by this value. A cell height of 92.5 gives 92,
    // and both the scroll bounds and the row positions use it so that they agree.
    return row >= 1.0f ? row : 1.0f;
}

void HRealPVPInviteRoomMemberGroup::lateUpdate() {
    // Asked each frame instead of on a scroll event; rows are refilled only when their entry
    // number changes.
    _Wrap(false);
}

void HRealPVPInviteRoomMemberGroup::remapReferences(const eng::CloneMap& map) {
    _uiGrid = map.map(_uiGrid);
    _prefab = map.map(_prefab);
    _txtTips = map.map(_txtTips);
}

void HRealPVPInviteRoomMemberGroup::registerType() {
    using T = HRealPVPInviteRoomMemberGroup;
    eng::TypeRegistry::add<T>(
        "HRealPVPInviteRoomMemberGroup",
        {ENG_FIELD(T, _type), ENG_FIELD(T, _uiGrid), ENG_FIELD(T, _prefab), ENG_FIELD(T, _txtTips)});
}

// Opens on the friends tab: the loading state first, then the list when the manager answers.
void HRealPVPInviteRoomMember::onEnable() {
    // Set before the request so that the tabs do not react until the first answer is in.
    _isWaitCallback = true;
    show(_conRule, false);
    // Switches both lists off. A group builds its rows in onEnable, so it has to be off before it
    // can be shown with fresh entries.
    Fill(static_cast<int>(HMemberType::None));
    // Both subscriptions stand before RequestFriends below, so an answer that comes at once is not
    // missed.
    friends_ = Rooms().onFriendsComplete.subscribeScoped([this] {
        _isWaitCallback = false;
        Fill(static_cast<int>(HMemberType::Friend));
    });
    history_ = Rooms().onHistoryComplete.subscribeScoped([this] {
        _isWaitCallback = false;
        Fill(static_cast<int>(HMemberType::History));
    });
    Rooms().RequestFriends();
    // The panel answers the back key itself while it is open.
    HUIModal::PushOtherEscapeUI(kEscapeId);
}

void HRealPVPInviteRoomMember::onDisable() {
    // Pairs with the push in onEnable; left out, the id would stay registered after the panel
    // closed.
    HUIModal::PopOtherEscapeUI(kEscapeId);
    // The handlers capture this panel directly, so they are dropped whenever it is disabled.
    friends_ = {};
    history_ = {};
}

void HRealPVPInviteRoomMember::update() {
    // A modal shown above the panel has the first claim on the back key, so the panel stays open
    // then.
    if (!eng::Input::getKeyDown(eng::KeyCode::Escape) || HUIModal::IsShown()) return;
    OnClickBtnClose();
    // Answered here: the room's own back key, later in the frame, must not leave the room too.
    eng::Input::resetInputAxes();
}

void HRealPVPInviteRoomMember::OnClickFriendTab() {
    // One request at a time for both tabs. The flag is cleared by the answer to either, so without
    // an answer the tabs stay unresponsive until the panel is opened again.
    if (_isWaitCallback) return;
    _isWaitCallback = true;
    Rooms().RequestFriends();
}

void HRealPVPInviteRoomMember::OnClickHistoryTab() {
    if (_isWaitCallback) return;
    _isWaitCallback = true;
    Rooms().RequestHistroy();
}

void HRealPVPInviteRoomMember::OnClickBtnClose() {
    // Keeps a second press from raising onCloseHandler again, which the room uses to bring its
    // models back.
    if (!node().isActiveSelf()) return;
    node().activate(false);
    onCloseHandler.invoke();
}

void HRealPVPInviteRoomMember::OnClickBtnRule() {
    show(_conRule, true);
}

void HRealPVPInviteRoomMember::OnClickBtnRuleClose() {
    show(_conRule, false);
}

// Shows exactly one of four states: friends, the search part in place of an empty friends list,
// history, or the loading text for other types.
void HRealPVPInviteRoomMember::Fill(int type) {
    _tabType = type;
    const bool friends = type == static_cast<int>(HMemberType::Friend);
    const bool history = type == static_cast<int>(HMemberType::History);
    const bool anyFriend = !Rooms().friends().empty();
    // Hidden first, so a list shown again is built again from the manager's list.
    show(_conHistory, history);
    show(_conFriends, friends && anyFriend);
    show(_conSearch, friends && !anyFriend);
    // 0 is passed for the tab in use and 1 for the other; while loading, both get 1.
    if (_tabFriends != nullptr) _tabFriends->UpdateState(friends ? 0 : 1);
    if (_tabHistory != nullptr) _tabHistory->UpdateState(history ? 0 : 1);
    if (txtLoading != nullptr) show(&txtLoading->node(), !friends && !history);
}

void HRealPVPInviteRoomMember::remapReferences(const eng::CloneMap& map) {
    _tabFriends = map.map(_tabFriends);
    _tabHistory = map.map(_tabHistory);
    _conSearch = map.map(_conSearch);
    _conFriends = map.map(_conFriends);
    _conHistory = map.map(_conHistory);
    _conRule = map.map(_conRule);
    txtLoading = map.map(txtLoading);
}

void HRealPVPInviteRoomMember::registerType() {
    using T = HRealPVPInviteRoomMember;
    eng::TypeRegistry::add<T>("HRealPVPInviteRoomMember",
                              {ENG_FIELD(T, _tabFriends), ENG_FIELD(T, _tabHistory), ENG_FIELD(T, _conSearch),
                               ENG_FIELD(T, _conFriends), ENG_FIELD(T, _conHistory), ENG_FIELD(T, _conRule),
                               ENG_FIELD(T, txtLoading)});
}

// ---- the room screen -------------------------------------------------------------------------------------

bool HRealPVPRoom::Loading() const {
    // The loading bar doubles as the flag for a race being entered: _Lock switches it on, _Unlock
    // off. Its own active flag is read, so a hidden parent does not matter. Without a bar assigned
    // this is false throughout.
    return _sliderLoading != nullptr && _sliderLoading->node().isActiveSelf();
}

void HRealPVPRoom::start() {
    // The chat bar, once: its pickers go under the screen, a bubble under each slot's chat anchor.
    if (chatBar_ != nullptr || m_chatBarPrefab == nullptr || m_chatBarParent == nullptr) return;
    eng::Node& bar = world().clone(*m_chatBarPrefab, m_chatBarParent, false);
    chatBar_ = bar.get<RoomChatBarComponent>();
    if (chatBar_ == nullptr) return;
    chatBar_->Init(node(), std::vector<RoomChatMemberComponent*>(_members.begin(), _members.end()));
    // Switched on after Init, so the bar is already linked to the screen and the members when it
    // becomes active.
    bar.activate(true);
}

// Brings the screen to a known state before reading the room, since it may have been left locked
// or filled by an earlier visit.
void HRealPVPRoom::Show() {
    UIScreen::Show();
    _Unlock();
    show(_conShareBtns, OnlineSettings::instance().isRealPVPShareEnable());
    for (HRealPVPRoomMember* m : _members)
        if (m != nullptr) {
            m->Init();
            m->HideRankIcon();
        }
    if (_inviteMember != nullptr) _inviteMember->node().activate(false);
    // The bar is made in start and may not exist yet at the first showing.
    if (chatBar_ != nullptr) {
        const std::initializer_list<RealPVPRoomChatPicker*> pickers{chatBar_->m_emojiComponent,
                                                                    chatBar_->m_wordComponent};
        for (RealPVPRoomChatPicker* picker : pickers)
            if (picker != nullptr) picker->Close();
    }
    // These connections are scoped and stored in fields, so showing the screen again replaces them
    // and does not add a second handler. Hide releases them by assigning empty ones.
    match_ = RealPVPManager::Instance().MatchControl.MatchPlayerData.subscribeScoped(
        [this](const std::vector<RealPvpRankPlayer>& datas, const std::string& roomID,
               const std::string& master, NetDirectorTypes::tLeagueType leagueType) {
            _OnMatchPlayerDataComplete(datas, roomID, master, leagueType);
        });
    memberUpdate_ = Rooms().onRoomMemberUpdate.subscribeScoped([this] { _UpdateMembers(); });
    readyUpdate_ = Rooms().onMemberReadyStateUpdate.subscribeScoped(
        [this](const std::string&) { _UpdateMemberStates(); });
    knockout_ = Rooms().onKnockoutFromRoom.subscribeScoped(
        [this] { _Leave(Strings::Get(std::string_view("REAL_PVP_ROOM_YOU_WERE_REMOVED"))); });
    disconnect_ = Rooms().onDisconnectFromRoom.subscribeScoped(
        [this] { _Leave(Strings::Get(std::string_view("REAL_PVP_ROOM_DISCONNECTED"))); });
    for (HRealPVPRoomMember* m : _members)
        if (m != nullptr) {
            _DestroyPlayerModal(*m);
            m->Hide();
        }
    // The room was entered before this screen subscribed, so its present members are read directly
    // instead of waiting for the next update event.
    _UpdateMembers();
}

// The connections are released before QuitRoom, so events raised by quitting cannot refill the
// places or start another _Leave.
void HRealPVPRoom::Hide() {
    match_ = {};
    memberUpdate_ = {};
    readyUpdate_ = {};
    knockout_ = {};
    disconnect_ = {};
    shareQQ_ = {};
    shareWeChat_ = {};
    inviteClosed_ = {};
    playerInfoClose_ = {};
    Rooms().QuitRoom();
    // The pending model placings and the race entry.
    stopAllRoutines();
    // A negative value means no start is pending; left at zero or above, the timeout would go on
    // counting at the next showing.
    startWait_ = -1.0f;
    for (HRealPVPRoomMember* m : _members)
        if (m != nullptr) {
            m->HidePlayer3D();
            _DestroyPlayerModal(*m);
            m->Hide();
        }
    UIScreen::Hide();
}

void HRealPVPRoom::_EnableBackKey(bool on) {
    if (!_btnBackForAndroid)
        _btnBackForAndroid = eng::Ref<BackBtnBehaviourAndroid>(node().get<BackBtnBehaviourAndroid>());
    if (BackBtnBehaviourAndroid* back = _btnBackForAndroid.get()) back->setEnabled(on);
}

void HRealPVPRoom::_EnableBackButton(bool on) {
    if (ui::Button* b = _btnBack != nullptr ? _btnBack->get<ui::Button>() : nullptr) b->setIsEnabled(on);
}

// Counterpart of _Lock for the screen's own controls. The places are not included; callers run
// Init on each of them to undo DisableOperation.
void HRealPVPRoom::_Unlock() {
    _EnableBackKey(true);
    _EnableBackButton(true);
    // The grey button stays until _UpdateMemberStates has found the room's data and puts the live
    // one in its place.
    show(_btnStart, false);
    show(_btnStartGrey, true);
    if (_sliderLoading != nullptr) _sliderLoading->node().activate(false);
    show(_conShareBar, true);
}

// Runs twice for the master, once at his press and once when the match data arrives, and once for
// the others. Each step can be repeated without harm.
void HRealPVPRoom::_Lock() {
    _EnableBackKey(false);
    _EnableBackButton(false);
    show(_btnStart, false);
    show(_btnStartGrey, true);
    show(_conShareBar, false);
    if (_sliderLoading != nullptr) {
        // From here Loading() is true, which stops member updates, further starts, invitations and
        // the expiry check.
        _sliderLoading->node().activate(true);
        _sliderLoading->setValue(0.0f);
    }
    for (HRealPVPRoomMember* m : _members)
        if (m != nullptr) m->DisableOperation();
}

void HRealPVPRoom::_UpdateMembers() {
    // The places stay as they are while the race is entered, even if somebody leaves at that
    // moment.
    if (Loading()) return;
    const HRoomData* room = Rooms().roomData();
    if (room == nullptr) return;
    const HRoomMemberInRoom* master = room->master();
    setText(_txtRoomTitle, Strings::Get(std::string_view("REAL_PVP_ROOM_OF"),
                                        {master != nullptr ? master->member.nick : std::string()}));
    setText(_txtRoomNum, Strings::Get(std::string_view("REAL_PVP_ROOM_NUMBER_IS"), {room->roomID}));
    for (std::size_t i = 0; i < _members.size(); ++i) {
        HRealPVPRoomMember* slot = _members[i];
        if (slot == nullptr) continue;
        // The screen may have more places than the room; those beyond its list are treated as
        // empty.
        const HRoomMemberInRoom* m = i < room->members.size() ? room->members[i].get() : nullptr;
        if (m == nullptr) {
            // Before Hide, which does not deal with the model itself.
            _DestroyPlayerModal(*slot);
            slot->Hide();
        } else if (slot->MemberId() != m->id()) {
            // Reached only when the occupant changed. A member who stays keeps his model, so an
            // update about somebody else does not make it vanish and be rebuilt.
            _DestroyPlayerModal(*slot);
            slot->Show(*m, this);
            // Must follow Show: the routine compares the slot's member id with this record before
            // it makes a model.
            _CreatePlayerModal(*slot, *m);
        }
    }
    // Comes after the loop because the ready texts look their members up by the ids just assigned.
    _UpdateMemberStates();
}

void HRealPVPRoom::_CreatePlayerModal(HRealPVPRoomMember& slot, const HRoomMemberInRoom& m) {
    if (slot.player3D) return;
    // The routine outlives this call, so it gets a Ref to the slot and its own copy of the record
    // instead of references into the room's data.
    startRoutine(_ShowModel(eng::Ref<HRealPVPRoomMember>(&slot), m.member), "ShowModel");
}

// Makes and dresses the model of one member once the layout has settled. Slot and member are
// checked again after the wait, because both may have changed by then.
eng::Routine HRealPVPRoom::_ShowModel(eng::Ref<HRealPVPRoomMember> slotRef, HMemberData m) {
    co_yield eng::EndOfFrame{};
    co_yield eng::EndOfFrame{};
    HRealPVPRoomMember* slot = slotRef.get();
    // The member left (or another took the place) while the layout settled: his model is not made.
    if (slot == nullptr || slot->MemberId() != m.uid || slot->player3D) co_return;
    const ui::Widget* guide =
        slot->trsPlayer3D() != nullptr ? slot->trsPlayer3D()->get<ui::Widget>() : nullptr;
    // The record's enums were checked when it was read; a character without a model keeps the portrait.
    eng::Node* made =
        modelStage != nullptr && guide != nullptr
            ? pvpmodels::MakeOnStage(*modelStage, static_cast<Characters::CharacterType>(m.role), m.theme,
                                     static_cast<Rovurirediz::BoardType>(m.skids),
                                     UIModelController::ModelScreen::Boards)
            : nullptr;
    // Without a stage, a guide or a model for this character the portrait remains visible. The
    // stage pointer is certain to be set beyond this line.
    if (made == nullptr) co_return;
    modelStage->Place(*made, *guide, {0, 0, 0}, kModelRotation,
                      eng::Vec3{_standardScale, _standardScale, _standardScale} * pvpmodels::kStageScale);
    // The member's own board looks, as the record carries them, and the switched-on effect skills.
    const HoverboardCustomizationData customization(m.hbd);
    pvpmodels::Dress(*made, static_cast<Rovurirediz::BoardType>(m.skids), &customization,
                     m.uid == Corvala::_userid(), RealPVPNetworkManager::EffectListOrNone(m.effectList));
    // Stored after placing, so the first parking of this model records its proper position as
    // home.
    slot->player3D = made;
    // The portrait gives way now that there is a model; _DestroyPlayerModal shows it again.
    if (slot->spritePlayer != nullptr) show(&slot->spritePlayer->node(), false);
    // The invite panel may have opened during the wait, when there was no model to park yet. It is
    // parked now and returns when the panel closes.
    if (_inviteMember != nullptr && _inviteMember->node().isActiveSelf()) slot->HidePlayer3D();
}

void HRealPVPRoom::ShowMemberInfo(const HMemberData& data) {
    // The models are parked and the close event is subscribed before the popup opens, so its
    // closing cannot be missed.
    _HidePlayer3D();
    _SubscribePlayerInfoClose();
    PlayerInfoPopup::PlayerRecord record;
    record.UserId = data.uid;
    record.Profile = data.photo;
    record.Name = data.nick;
    record.UsingFrame = data.trophyRank;  // a member's frame is its trophy class
    PlayerInfoPopup::ShowInfoData(record, true, AvatarFrameType::Normal);
}

void HRealPVPRoom::OnClickVIP() {
    if (!VIPManager::CanShowSuperVip()) return;
    _HidePlayer3D();
    _SubscribePlayerInfoClose();
    SuperVipPopup::ShowPopup();
    EventLog::LogStr(EventLogType::ClickRate, TopPlaceCode(), "SuperVIPBtn");
}

// May be called for a place without a model; it then just makes sure that the portrait shows.
void HRealPVPRoom::_DestroyPlayerModal(HRealPVPRoomMember& slot) {
    if (eng::Node* p = slot.player3D.get()) {
        // Switched off first, so it is out of sight whenever the destruction itself takes effect.
        p->activate(false);
        world().destroy(*p);
    }
    // Cleared so that _CreatePlayerModal, which does nothing while a model is set, can make one
    // for the next member.
    slot.player3D = nullptr;
    if (slot.spritePlayer != nullptr) show(&slot.spritePlayer->node(), true);
}

void HRealPVPRoom::_HidePlayer3D() {
    for (HRealPVPRoomMember* slot : _members)
        if (slot != nullptr) slot->HidePlayer3D();
}

// Also closes the options panels of all the places, since each slot does so before its model
// returns.
void HRealPVPRoom::_ShowPlayer3D() {
    for (HRealPVPRoomMember* slot : _members)
        if (slot != nullptr) slot->ShowPlayer3D();
}

void HRealPVPRoom::onEnable() {
    UIScreen::onEnable();
    changedScreen_ = UIScreenController::OnChangedScreen().subscribeScoped(
        [this](const std::string& screenName) { AutoSyncer(screenName); });
}

void HRealPVPRoom::onDisable() {
    changedScreen_ = {};
    UIScreen::onDisable();
}

void HRealPVPRoom::AutoSyncer(const std::string& screenName) {
    // Nothing to hide while the room is on top with no popup over it. With another screen, or a
    // popup above the room, the models are parked until a popup closes.
    if (screenName == "RealPVPRoom" && !UIScreenController::isShowingPopup()) return;
    _HidePlayer3D();
    _SubscribePlayerInfoClose();
}

void HRealPVPRoom::_SubscribePlayerInfoClose() {
    // Assigning replaces the earlier connection, so several popups opened in a row still leave a
    // single handler.
    playerInfoClose_ = UIScreenController::OnPopupClosed().subscribeScoped(
        [this](const std::string& screenName) { _OnPlayerInfoClose(screenName); });
}

void HRealPVPRoom::_OnPlayerInfoClose(const std::string&) {
    // Another popup still shows: the models wait for its close.
    if (UIScreenController::isShowingPopup()) return;
    // Routines are meant for an active node, so on an inactive one the models are put back at once
    // instead of a frame later.
    if (!node().isActiveInTree()) {
        _BringBackAfterPopups();
        return;
    }
    // The lambda captures nothing and takes the Ref as a parameter on purpose: captures live in
    // the lambda object, which is gone after this statement, while parameters are copied into the
    // coroutine's own frame and survive the wait.
    startRoutine(
        [](eng::Ref<HRealPVPRoom> self) -> eng::Routine {
            co_yield eng::EndOfFrame{};
            if (HRealPVPRoom* room = self.get()) room->_BringBackAfterPopups();
        }(eng::Ref<HRealPVPRoom>(this)),
        "PlayerInfoClose");
}

void HRealPVPRoom::_BringBackAfterPopups() {
    // One popup closing is enough; the next call that parks the models for a popup subscribes
    // again.
    playerInfoClose_ = {};
    _ShowPlayer3D();
}

void HRealPVPRoom::_inviteMember_onCloseHandler() {
    inviteClosed_ = {};
    _ShowPlayer3D();
}

// Redraws the ready texts and the caption of the shared start button. The caption names what a
// press would do, so a member who is ready reads the word for taking it back.
void HRealPVPRoom::_UpdateMemberStates() {
    const HRoomData* room = Rooms().roomData();
    if (room == nullptr) return;
    for (HRealPVPRoomMember* slot : _members)
        if (slot != nullptr) slot->UpdateReadyState();
    std::string caption = Strings::Get(std::string_view("UI_LAYOUT_PVP_FIGHT"));
    if (!Rooms().IsMaster()) {
        // If the own record is not in the list, the caption stays with getting ready.
        const HRoomMemberInRoom* own = nullptr;
        for (const auto& s : room->members)
            if (s && s->id() == Corvala::_userid()) own = s.get();
        caption = Strings::Get(std::string_view(own != nullptr && own->isReady ? "REAL_PVP_ROOM_UNREADY"
                                                                               : "UI_REAL_PVP_ROOM_READY"));
    }
    setText(_txtBtnStart, caption);
    setText(_txtBtnStartGrey, caption);
    // While loading, _Lock has put the grey button up and a late ready update must not bring the
    // live one back.
    if (!Loading()) {
        show(_btnStart, true);
        show(_btnStartGrey, false);
    }
}

// One button with two meanings: for an ordinary member it changes the own ready state, for the
// master it starts the race after the checks below.
void HRealPVPRoom::StartRoomRun() {
    const HRoomData* room = Rooms().roomData();
    if (room == nullptr || !room->masterID || Loading()) return;
    if (!Rooms().IsMaster()) {
        Rooms().CommitRoomMemberReadyState();
        return;
    }
    if (room->memberCount() <= 1) {
        Log(EventLogTypeDetail::RealPVPRoom_StartRun, "NotEnoughGuy");
        Tip(Strings::Get(std::string_view("REAL_PVP_ROOM_TOO_FEW")));
        return;
    }
    // The master's own entry is not exempt from this check, although his place shows no ready
    // text. The first one not ready ends the attempt.
    for (const auto& s : room->members)
        if (s && !s->isReady) {
            Log(EventLogTypeDetail::RealPVPRoom_StartRun, "NotPrepare");
            Tip(Strings::Get(std::string_view("REAL_PVP_ROOM_NOT_ALL_READY")));
            return;
        }
    _Lock();
    // Set before the request goes out. If the match data came back within that call, the handler's
    // -1 would otherwise be overwritten and the timeout would run during the entry.
    startWait_ = 0.0f;
    Rooms().StartRoomRun();
    Log(EventLogTypeDetail::RealPVPRoom_StartRun, "");
}

void HRealPVPRoom::_OnMatchPlayerDataComplete(const std::vector<RealPvpRankPlayer>& datas,
                                              const std::string& roomID, const std::string&,
                                              NetDirectorTypes::tLeagueType) {
    // For members other than the master this is the first sign of the start, so the screen is
    // locked here as well.
    _Lock();
    // The answer has arrived, so the timeout in update no longer applies.
    startWait_ = -1.0f;
    startRoutine(_DelayReadyRoomRun(static_cast<int>(datas.size()), roomID), "DelayReadyRoomRun");
}

// Fills the loading bar over kEntrySeconds and then enters the race. The room id is taken by value
// because the caller's string need not live that long.
eng::Routine HRealPVPRoom::_DelayReadyRoomRun(int players, std::string roomId) {
    const float wait = kEntrySeconds;
    float elapsed = 0.0f;
    for (;;) {
        if (elapsed < wait) {
            // With a wait of, say, 2 seconds and frames of 0.5, the bar shows 0.25, 0.5, 0.75 and
            // 1, then stands full for one more frame.
            elapsed += eng::Time::delta();
            if (_sliderLoading != nullptr) _sliderLoading->setValue(elapsed / wait);
        } else {
            // The full bar stands for one frame before the race is entered.
            if (_sliderLoading != nullptr) _sliderLoading->setValue(1.0f);
            co_yield eng::NextFrame{};
            break;
        }
        co_yield eng::NextFrame{};
    }
    DummyMgr::ClearDummy();
    // Exactly two players choose KP2; other counts choose KP3.
    if (PvpDirector* d = PvpDirector::Shared())
        d->OnClickPvp(players == 2 ? NetDirectorTypes::tRoomType::KP2 : NetDirectorTypes::tRoomType::KP3,
                      NetDirectorTypes::tLeagueType::FriendRoom, roomId);
}

void HRealPVPRoom::update() {
    UIScreen::update();
    // At zero or above, a start is waiting for its answer. Unscaled time is used, so a changed
    // game speed does not stretch the wait.
    if (startWait_ >= 0.0f) {
        // The room never answered the start: free the screen rather than leave it loading for ever.
        startWait_ += eng::Time::unscaledDelta();
        if (startWait_ >= kStartTimeoutSeconds) {
            startWait_ = -1.0f;
            Tip(Strings::Get(std::string_view("REAL_PVP_ROOM_START_FAILED")));
            _Unlock();
            for (HRealPVPRoomMember* m : _members)
                if (m != nullptr) m->Init();
            _UpdateMemberStates();
        }
        // While a start is pending the expiry of the room is not looked at, so the two ways out
        // cannot run together.
        return;
    }
    const HRoomData* room = Rooms().roomData();
    // The comparison uses the server's clock, because closeTime comes with the room and the
    // device's clock may differ. The second equal to closeTime already counts as expired.
    if (room != nullptr && !Loading() && ServerTimeManager::instance().ServerTime() >= room->closeTime)
        _Leave(Strings::Get(std::string_view("REAL_PVP_ROOM_EXPIRED")));
}

void HRealPVPRoom::_Leave(const std::string& tip) {
    Tip(tip);
    // The back button pressed as a tap would press it: nothing while it is unusable.
    if (ui::Button* b = _btnBack != nullptr ? _btnBack->get<ui::Button>() : nullptr) b->onClick();
}

void HRealPVPRoom::OnClickBack() {
    // Changes the screen and nothing more; quitting the room at the manager is done in Hide.
    UIScreenController::PushScreen("PvpSelection");
}

void HRealPVPRoom::OnClickBtnAddMember() {
    if (_inviteMember == nullptr || Rooms().roomData() == nullptr || Loading()) return;
    _inviteMember->node().activate(true);
    // Closing the panel brings back the models parked on the next line.
    inviteClosed_ = _inviteMember->onCloseHandler.subscribeScoped([this] { _inviteMember_onCloseHandler(); });
    _HidePlayer3D();
}

// Packs the room's id and closing time with the inviting player's id, name and game version into
// the text that goes with the share url. Without a room it falls back to an empty id and time 0.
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

// Sharing takes two steps: the platform is asked for a url, and its event then opens the share
// with the localized words. Each channel has its own connection field.
void HRealPVPRoom::_Share(bool qq) {
    if (Rooms().roomData() == nullptr) return;
    eng::ScopedConnection& wait = qq ? shareQQ_ : shareWeChat_;
    // Connected before the url is requested, so an immediate answer is caught. A repeated press
    // replaces the waiting handler of the same channel and does not add another.
    wait =
        CorvalaSDKController::OnGetFeatureShareUrlEvent.subscribeScoped([this, qq](const std::string& url) {
            const HRoomData* room = Rooms().roomData();
            // The room may have ended while the url was being fetched; nothing is shared then.
            if (room == nullptr) return;
            const std::string id = room->roomID;
            (qq ? shareQQ_ : shareWeChat_) = {};
            const std::string icon = PrintScreen::Instance().GetIconByte();
            // The invitation's words are for the one who reads it; the room travels in the url.
            const std::string title = Strings::Get(std::string_view("REAL_PVP_ROOM_SHARE_TITLE"));
            const std::string message = Strings::Get(std::string_view("REAL_PVP_ROOM_SHARE_MESSAGE"), {id});
            if (qq) {
                Corvala::ShareQQ(title, message, url, icon);
                Log(EventLogTypeDetail::RealPVPRoom_QQShare, "");
            } else {
                Corvala::ShareWeChat(title, message, url, icon);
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
    // The base screen maps its own fields first; those are not repeated below.
    UIScreen::remapReferences(map);
    _txtRoomTitle = map.map(_txtRoomTitle);
    _txtRoomNum = map.map(_txtRoomNum);
    // The reference to the pointer matters: the array's entry itself is rewritten, where a copy
    // would leave it naming the original's slot.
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
    m_chatBarParent = map.map(m_chatBarParent);
    m_chatBarPrefab = map.map(m_chatBarPrefab);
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
         ENG_FIELD(T, m_chatBarParent), ENG_FIELD(T, m_chatBarPrefab), ENG_FIELD(T, modelStage),
         ENG_FIELD(T, _standardScale)});
}

// ---- the create-or-join popup ----------------------------------------------------------------------------

void HRealPVPCreateOrJoinRoom::Show() {
    UIPopUpScreen::Show();
    if (_txtJoinRoomID != nullptr) _txtJoinRoomID->setValue("");
    // Cleared at each opening, so a request that never answered does not block the buttons the
    // next time.
    _isJoining = false;
}

void HRealPVPCreateOrJoinRoom::OnClickBtnJoin() {
    const std::string typed = _txtJoinRoomID != nullptr ? _txtJoinRoomID->value() : std::string();
    // Only spaces make a number empty; it goes to the manager as typed.
    if (typed.find_first_not_of(' ') == std::string::npos) {
        Tip(Strings::Get(std::string_view("REAL_PVP_ROOM_ENTER_NUMBER")));
        return;
    }
    // Shared with OnClickBtnCreate, so joining and creating cannot be under way together. It
    // stands after the empty check, so that tip still appears while a request runs.
    if (_isJoining) return;
    Log(EventLogTypeDetail::RealPVPRoom_JoinOrCreate_Join, "");
    _isJoining = true;
    eng::Ref<HRealPVPCreateOrJoinRoom> self(this);
    // The result is not looked at: the popup closes on success and on failure. The Ref covers a
    // popup destroyed before the answer came.
    Rooms().JoinRoom(typed, [self](bool) {
        if (HRealPVPCreateOrJoinRoom* s = self.get()) s->_isJoining = false;
        UIScreenController::ClosePopup();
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
            UIScreenController::ClosePopup();
        },
        3);
}

void HRealPVPCreateOrJoinRoom::OnClickBtnClose() {
    UIScreenController::ClosePopup();
}

void HRealPVPCreateOrJoinRoom::remapReferences(const eng::CloneMap& map) {
    // Without this call the fields of the popup base would still point into the prefab.
    UIPopUpScreen::remapReferences(map);
    _txtJoinRoomID = map.map(_txtJoinRoomID);
}

void HRealPVPCreateOrJoinRoom::registerType() {
    using T = HRealPVPCreateOrJoinRoom;
    eng::TypeRegistry::add<T>("HRealPVPCreateOrJoinRoom", {UISCREEN_FIELDS(T), ENG_FIELD(T, _txtJoinRoomID)});
}

namespace pvprooms {
// A component type added to the room screens has to be listed here too, or its registerType is not
// run from this place.
void registerTypes() {
    HRealPVPRoomMemberOption::registerType();
    HRealPVPRoomMember::registerType();
    HRealPVPInviteRoomMemberItem::registerType();
    HRealPVPInviteRoomMemberGroup::registerType();
    HRealPVPInviteRoomMember::registerType();
    HRealPVPRoom::registerType();
    HRealPVPCreateOrJoinRoom::registerType();
}
}  // namespace pvprooms
