#pragma once
// The friend-room screens: "RealPVPRoom", the lobby of a room (three member slots, the master's start
// or a member's ready toggle, the invite panel, share buttons and the loading bar of the race entry),
// and "RealPVPCreateRoomPopup", where a player types a room number to join or makes a new room.
// Everything shown comes from the room manager and its events; the screens talk to no server.
//
// Ownership: the screen controller owns the screen nodes; slots, rows and buttons are the layout's.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Script.h"
#include "engine/math/Color.h"
#include "engine/math/Vec3.h"
#include "pvp/home/RealPVPMatchPopUp.h"
#include "pvp/net/race/NetTypes.h"
#include "pvp/rooms/HRoomData.h"
#include "ui/framework/UIScreen.h"

namespace ui {
class Grid;
class Label;
class Meter;
class Panel;
class Picture;
class Scroller;
class Sprite;
class TextField;
}  // namespace ui
class HRoomMember;
class RankBox;
class RoomChatBarComponent;
class HRoomMemberInRoom;
class HRealPVPRoom;
class UIModelStage;
struct HMemberData;
struct RealPvpRankPlayer;

class HRealPVPRoomMember;
class BackBtnBehaviourAndroid;

// The options of a member place, drawn where the member's model stands (the model is parked while it
// is open): remove the member (the master only), send a friend request (a member who is not a friend
// yet) and look at the member's player info (while player info may be shown). Every button closes it;
// a button pressed after its member has left the room only closes it.
//
// Ownership: the buttons are links into the place's layout; the owner is the place whose layout holds
// the panel, looked up again through its reference after the kick's answer.
class HRealPVPRoomMemberOption : public eng::Script {
    ENG_MESSAGES(HRealPVPRoomMemberOption,
                 M("OnClickBtnKnockout", &HRealPVPRoomMemberOption::OnClickBtnKnockout),
                 M("OnClickBtnAdd", &HRealPVPRoomMemberOption::OnClickBtnAdd),
                 M("OnClickBtnInfo", &HRealPVPRoomMemberOption::OnClickBtnInfo),
                 M("OnClickBtnBG", &HRealPVPRoomMemberOption::OnClickBtnBG))
  public:
    eng::Node* _btnKnockout = nullptr;
    eng::Node* _btnAdd = nullptr;
    eng::Node* _btnInfo = nullptr;

    // Whether a tap on `member`'s place opens the options: the master may kick, a stranger may be
    // added, and anyone may be looked at while player info is on.
    static bool CanShow(const HRoomMemberInRoom& member);
    static bool PlayerInfoAllowed();
    void Show(const HRoomMemberInRoom& member, HRealPVPRoomMember& owner);
    void Hide();
    void OnClickBtnKnockout();
    void OnClickBtnAdd();
    void OnClickBtnInfo();
    void OnClickBtnBG();
    // The member the panel is open for (its id; empty when closed).
    const std::string& member() const { return _member; }
    void remapReferences(const eng::CloneMap& map) override;
    static void registerType();

  private:
    void OwnerModelBack();
    ui::Grid* _grid = nullptr;  // found among the panel's children on first use
    bool gridLooked_ = false;
    // The member the panel was opened for, held while it is open (also when he left the room since).
    std::string _member;
    HMemberData _memberData;
    eng::Ref<HRealPVPRoomMember> _owner;
};

// One member place of the room: the member's name, rank frame, rank badge, VIP mark and ready text, or
// the empty place with its add-member button; a tap on another member opens the place's options. The
// slot widgets it shares with the race's matching slots (name, backgrounds, placeholder, model anchor,
// rank frame and badge, VIP mark, chat anchor) are its base's.
class HRealPVPRoomMember : public PvpMatchingPlayerBase {
    ENG_MESSAGES(HRealPVPRoomMember, M("OnClickMember", &HRealPVPRoomMember::OnClickMember),
                 M("OnClickVIP", &HRealPVPRoomMember::OnClickVIP))
  public:
    // The member's portrait.
    ui::Sprite* spritePlayer = nullptr;
    // The empty place's button to the invite panel.
    eng::Node* _btnAddMember = nullptr;
    ui::Label* _txtReady = nullptr;
    HRealPVPRoomMemberOption* _conMemberOption = nullptr;
    eng::Node* conMember = nullptr;
    eng::Node* conEmpty = nullptr;
    // The VIP mark as a button: on the own place it opens the super-VIP offer; elsewhere it does nothing.
    eng::Node* _btnVIP = nullptr;
    // Where the member's model stands (the base's model anchor, a widget of the layout).
    eng::Node* trsPlayer3D() const { return tranPlayer; }
    // The member's 3D model on the screen's stage, made and destroyed by the screen; none while the
    // place is empty.
    eng::Ref<eng::Node> player3D;
    // Parks the model far away (it stays alive, so a popup's closing spares it), keeping its place.
    void HidePlayer3D();
    // Brings a parked model back to where it stood; first closes the options.
    void ShowPlayer3D();
    bool Player3DParked() const;

    void Init();
    void Show(const HRoomMemberInRoom& m, HRealPVPRoom* room);
    void Hide();
    // "已准备" for a ready member other than the room's master, else empty text.
    void UpdateReadyState();
    // The own place's mark and name: red with "cjhy_003" for a super VIP, white with "cjhy_003_001"
    // (the offer of the membership) without.
    void UpdateVIP(bool isVIP);
    void DisableOperation();
    void onDisable() override;
    // Opens the options for another member, when any of them applies.
    void OnClickMember();
    void OnClickVIP();
    // Hands the member's record to the screen, which opens the player-info popup.
    void ShowMemberInfo(const HMemberData& data);
    bool OptionsOpen() const;
    bool VipButtonEnabled() const;
    bool Enabled() const { return enabled_; }
    // The shown member's id; empty while the place is empty.
    std::string MemberId() override { return memberId_; }
    // The shown member's entry of the current room, or none (looked up each time, never kept).
    const HRoomMemberInRoom* member() const;
    bool HasMember() const { return !memberId_.empty(); }

    void remapReferences(const eng::CloneMap& map) override;
    static void registerType();

  private:
    void ShowVip(const HRoomMemberInRoom& m);
    void HideOptions();
    std::string memberId_;
    HRealPVPRoom* _room = nullptr;
    void _UnsubscribeSuperVip();
    // The own place hears the profile's membership changes while it shows the local player.
    eng::Connection onSuperVip_ = 0;
    bool enabled_ = true;
    eng::Vec3 _player3DHomePosition{0, 0, 0};
};

class HRealPVPInviteRoomMemberGroup;
class HUITab;

// One row of an invite list: the player's picture, name and rank, the state or the invite button, and
// for a player who is away the call-back button. A row shows the entry at its index of its list; the
// list recycles the rows while it scrolls.
class HRealPVPInviteRoomMemberItem : public eng::Script {
    ENG_MESSAGES(HRealPVPInviteRoomMemberItem,
                 M("OnClickBtnInvite", &HRealPVPInviteRoomMemberItem::OnClickBtnInvite),
                 M("OnClickBtnCallFriend", &HRealPVPInviteRoomMemberItem::OnClickBtnCallFriend))
  public:
    // The small rank icon of a packed rank value's big rank ("PVP_Icon_00" and the level).
    static std::string RankIcon(int rank);
    eng::Color _bgColor1{0, 0, 1, 1};
    eng::Color _bgColor2{1, 1, 1, 1};
    ui::Label* _txtName = nullptr;
    ui::Picture* _imgRemotePhoto = nullptr;
    ui::Sprite* _imgLocalPhoto = nullptr;
    ui::Sprite* _imgRank = nullptr;
    // The rank frame around the picture, of the rank's big level.
    RankBox* _comFrame = nullptr;
    ui::Label* _txtRank = nullptr;
    eng::Node* _btnInvite = nullptr;
    eng::Node* _btnCallFreiend = nullptr;
    ui::Label* _txtState = nullptr;
    ui::Sprite* _imgBG = nullptr;

    // Shows entry `index` of the list.
    void FillItem(HRealPVPInviteRoomMemberGroup& group, int index);
    int index() const { return index_; }
    // The entry shown, or none (the list changed or the row is unfilled).
    HRoomMember* currentData() const;
    void OnClickBtnInvite();
    void OnClickBtnCallFriend();
    // While active the row hears the manager's state updates: one for its member shows the entry's state.
    void onEnable() override;
    void onDisable() override;
    void OnMemberStateUpdate(const std::string& id);

    void remapReferences(const eng::CloneMap& map) override;
    static void registerType();

  private:
    // Rows are copies of an inactive template, which holds no subscription.
    eng::Connection stateUpdate_ = 0;
    void _Fill();
    void _Content(const std::string& name, const std::string& photo, int rank);
    void _State(HMemberState state);
    HRealPVPInviteRoomMemberGroup* group_ = nullptr;
    int index_ = -1;
};

// One list of the invite panel (friends or recent opponents): built from the room manager's list when
// its container shows, destroyed when it hides. A list longer than the view keeps one row per visible
// place and refills the rows as they scroll.
class HRealPVPInviteRoomMemberGroup : public eng::Script {
  public:
    // HMemberType::Friend or HMemberType::History.
    int _type = 0;
    ui::Grid* _uiGrid = nullptr;
    // The row template (an inactive row of the layout).
    eng::Node* _prefab = nullptr;
    ui::Label* _txtTips = nullptr;

    void onEnable() override;
    void onDisable() override;
    void lateUpdate() override;
    std::vector<HRoomMember*> Entries() const;
    // The rows under the grid now, in place order.
    std::vector<HRealPVPInviteRoomMemberItem*> Rows() const;
    bool Scrolls() const { return wrap_; }
    ui::Scroller* scrollView() const { return _uiScrollView; }

    void remapReferences(const eng::CloneMap& map) override;
    static void registerType();

  private:
    void _CreateScrollView(std::size_t count);
    void _Wrap(bool force);
    float RowSize() const;
    void _Clear();
    ui::Scroller* _uiScrollView = nullptr;
    ui::Panel* _uiPanel = nullptr;
    eng::Vec3 scrollHome_{0, 0, 0};
    bool looked_ = false;
    bool wrap_ = false;
    std::size_t count_ = 0;
    // Weak: the rows are children of the grid, and a tree torn down may take them first.
    std::vector<eng::Ref<HRealPVPInviteRoomMemberItem>> rows_;
};

// The invite panel: the player's friends or recent opponents, each row with its state and, for an
// online player, an invite button; and the page of the invitation rules. The back key closes it.
class HRealPVPInviteRoomMember : public eng::Script {
    ENG_MESSAGES(HRealPVPInviteRoomMember, M("OnClickFriendTab", &HRealPVPInviteRoomMember::OnClickFriendTab),
                 M("OnClickHistoryTab", &HRealPVPInviteRoomMember::OnClickHistoryTab),
                 M("OnClickBtnClose", &HRealPVPInviteRoomMember::OnClickBtnClose),
                 M("OnClickBtnRule", &HRealPVPInviteRoomMember::OnClickBtnRule),
                 M("OnClickBtnRuleClose", &HRealPVPInviteRoomMember::OnClickBtnRuleClose))
  public:
    static constexpr const char* kEscapeId = "HRealPVPInviteRoomMember";
    // The two tabs: state 0 the selected look, 1 the unselected.
    HUITab* _tabFriends = nullptr;
    HUITab* _tabHistory = nullptr;
    // Shown in place of the friend list while the player has no friends.
    eng::Node* _conSearch = nullptr;
    eng::Node* _conFriends = nullptr;
    eng::Node* _conHistory = nullptr;
    eng::Node* _conRule = nullptr;
    ui::Label* txtLoading = nullptr;
    eng::Event<> onCloseHandler;

    void onEnable() override;
    void onDisable() override;
    void update() override;
    void OnClickFriendTab();
    void OnClickHistoryTab();
    void OnClickBtnClose();
    void OnClickBtnRule();
    void OnClickBtnRuleClose();
    int tabType() const { return _tabType; }
    bool waiting() const { return _isWaitCallback; }

    void remapReferences(const eng::CloneMap& map) override;
    static void registerType();

  private:
    void Fill(int type);
    // True while a list request of the manager is outstanding: tab presses are ignored meanwhile.
    bool _isWaitCallback = false;
    int _tabType = 0;
    eng::ScopedConnection friends_, history_;
};

class HRealPVPRoom : public UIScreen {
    ENG_MESSAGES(HRealPVPRoom, M("StartRoomRun", &HRealPVPRoom::StartRoomRun),
                 M("OnClickBtnAddMember", &HRealPVPRoom::OnClickBtnAddMember),
                 M("OnClickBtnQQShare", &HRealPVPRoom::OnClickBtnQQShare),
                 M("OnClickBtnWeChatShare", &HRealPVPRoom::OnClickBtnWeChatShare),
                 M("OnClickBack", &HRealPVPRoom::OnClickBack), M("OnClickVIP", &HRealPVPRoom::OnClickVIP))
  public:
    // The race entry's bar fills over this many seconds of frame time.
    static constexpr float kEntrySeconds = 3.0f;
    // A start press the room never answers with its players frees the screen after this long.
    static constexpr float kStartTimeoutSeconds = 15.0f;

    ui::Label* _txtRoomTitle = nullptr;
    ui::Label* _txtRoomNum = nullptr;
    std::vector<HRealPVPRoomMember*> _members;
    eng::Node* _btnBack = nullptr;
    eng::Node* _btnStart = nullptr;
    eng::Node* _btnStartGrey = nullptr;
    ui::Label* _txtBtnStart = nullptr;
    ui::Label* _txtBtnStartGrey = nullptr;
    HRealPVPInviteRoomMember* _inviteMember = nullptr;
    ui::Meter* _sliderLoading = nullptr;
    eng::Node* _conShareBar = nullptr;
    eng::Node* _conShareBtns = nullptr;
    // The room chat bar: made from the template under its parent when the screen starts, with the
    // member slots (in their order) as the chat's members.
    eng::Node* m_chatBarParent = nullptr;
    eng::Node* m_chatBarPrefab = nullptr;
    // The stage the members' models stand on, drawn into the layout's model view.
    UIModelStage* modelStage = nullptr;
    // The uniform scale of every member's model.
    float _standardScale = 20.0f;

    void start() override;
    void onEnable() override;
    void onDisable() override;
    void Show() override;
    void Hide() override;
    void update() override;
    void StartRoomRun();
    void OnClickBtnAddMember();
    void OnClickBtnQQShare();
    void OnClickBtnWeChatShare();
    void OnClickBack();
    // The own place's VIP button: the super-VIP offer, where super VIP may show.
    void OnClickVIP();
    // The player-info popup for a member, look-only.
    void ShowMemberInfo(const HMemberData& data);
    // The chat bar made from the template; none before the screen starts or without a template.
    RoomChatBarComponent* chatBar() const { return chatBar_; }
    // The room's share text, as the share link carries it.
    static std::string _BuildRoomInviteStr();
    bool Loading() const;

    void remapReferences(const eng::CloneMap& map) override;
    static void registerType();

  private:
    void _UpdateMembers();
    void _CreatePlayerModal(HRealPVPRoomMember& slot, const HRoomMemberInRoom& m);
    // Two frame ends after the slot was filled: the member's avatar on his board with his effects,
    // placed over the slot, as the slot's model.
    eng::Routine _ShowModel(eng::Ref<HRealPVPRoomMember> slot, HMemberData m);
    void _DestroyPlayerModal(HRealPVPRoomMember& slot);
    // Park and bring back every slot's model.
    void _HidePlayer3D();
    void _ShowPlayer3D();
    // Popups and screens over the room: the models stay parked until the last popup has closed.
    void AutoSyncer(const std::string& screenName);
    void _OnPlayerInfoClose(const std::string& screenName);
    void _SubscribePlayerInfoClose();
    void _BringBackAfterPopups();
    void _inviteMember_onCloseHandler();
    void _UpdateMemberStates();
    void _Lock();
    void _Unlock();
    // The screen's back key, switched off while the race is entered.
    void _EnableBackKey(bool on);
    void _Share(bool qq);
    void _Leave(const std::string& tip);
    // The back button's collider: off, a tap (or a press sent by the screen) does nothing.
    void _EnableBackButton(bool on);
    // The master id and the race kind are not used.
    void _OnMatchPlayerDataComplete(const std::vector<RealPvpRankPlayer>& datas, const std::string& roomID,
                                    const std::string& master, NetDirectorTypes::tLeagueType leagueType);
    // The race entry: the bar fills over three seconds of frame time, then the race is entered.
    eng::Routine _DelayReadyRoomRun(int players, std::string roomId);

    // The screen's back-key behaviour, looked up on the screen on first use.
    eng::Ref<BackBtnBehaviourAndroid> _btnBackForAndroid;
    // Each share button keeps its own wait for the link, so both may be waiting at once.
    eng::ScopedConnection memberUpdate_, readyUpdate_, knockout_, disconnect_, match_, shareQQ_, shareWeChat_,
        inviteClosed_, changedScreen_, playerInfoClose_;
    RoomChatBarComponent* chatBar_ = nullptr;
    // Seconds since the master's start press while the room has not answered (-1: none).
    float startWait_ = -1.0f;
};

class HRealPVPCreateOrJoinRoom : public UIPopUpScreen {
    ENG_MESSAGES(HRealPVPCreateOrJoinRoom, M("OnClickBtnJoin", &HRealPVPCreateOrJoinRoom::OnClickBtnJoin),
                 M("OnClickBtnCreate", &HRealPVPCreateOrJoinRoom::OnClickBtnCreate),
                 M("OnClickBtnClose", &HRealPVPCreateOrJoinRoom::OnClickBtnClose))
  public:
    ui::TextField* _txtJoinRoomID = nullptr;

    void Show() override;
    void OnClickBtnJoin();
    void OnClickBtnCreate();
    void OnClickBtnClose();
    bool joining() const { return _isJoining; }

    void remapReferences(const eng::CloneMap& map) override;
    static void registerType();

  private:
    bool _isJoining = false;
};

namespace pvprooms {
void registerTypes();
}
