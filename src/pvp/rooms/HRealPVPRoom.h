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
#include "engine/core/Script.h"
#include "engine/math/Vec3.h"
#include "pvp/net/race/NetTypes.h"
#include "ui/framework/UIScreen.h"

namespace ui {
class Label;
class Sprite;
class Meter;
class TextField;
}  // namespace ui
class HRoomMember;
class HRoomMemberInRoom;
class UIModelStage;
struct HChatData;
struct HMemberData;
struct RealPvpRankPlayer;

// One member place of the room: the member's name, rank, VIP mark and ready text, or the empty
// place with its add-member button; a tap on a member opens its options (kick for the master, info).
class HRealPVPRoomMember : public eng::Script {
    ENG_MESSAGES(HRealPVPRoomMember, M("OnClickMember", &HRealPVPRoomMember::OnClickMember),
                 M("OnClickKick", &HRealPVPRoomMember::OnClickKick),
                 M("OnClickInfo", &HRealPVPRoomMember::OnClickInfo),
                 M("OnClickAdd", &HRealPVPRoomMember::OnClickAdd))
  public:
    ui::Label* labelName = nullptr;
    ui::Sprite* spritePlayer = nullptr;
    ui::Label* labelRank = nullptr;
    ui::Label* labelReady = nullptr;
    eng::Node* imgVIP = nullptr;
    eng::Node* imgMaster = nullptr;
    eng::Node* conMember = nullptr;
    eng::Node* conEmpty = nullptr;
    eng::Node* conOption = nullptr;
    eng::Node* btnKick = nullptr;
    eng::Node* btnAdd = nullptr;
    // The chat bubble over the member: an emoji picture or a short text, for a few seconds.
    eng::Node* bubble = nullptr;
    ui::Label* bubbleText = nullptr;
    ui::Sprite* bubbleEmoji = nullptr;
    ui::Sprite* bubbleFrame = nullptr;
    static constexpr float kBubbleSeconds = 4.0f;
    // Where the member's model stands (a widget of the layout).
    eng::Node* trsPlayer3D = nullptr;
    // The member's 3D model on the screen's stage, made and destroyed by the screen; none while the
    // place is empty.
    eng::Ref<eng::Node> player3D;
    // Parks the model far away (it stays alive, so a popup's closing spares it), keeping its place.
    void HidePlayer3D();
    // Brings a parked model back to where it stood; first closes the options.
    void ShowPlayer3D();
    bool Player3DParked() const;

    void Init();
    void Show(const HRoomMemberInRoom& m);
    void Hide();
    // "已准备" for a ready member other than the master.
    void UpdateReadyState(const HRoomMemberInRoom* m, bool isMaster);
    void DisableOperation();
    void ShowChat(const HChatData& chat);
    void update() override;
    void OnClickMember();
    void OnClickKick();
    void OnClickInfo();
    // Sends the member a friend request (offered only for a member who is not a friend yet).
    void OnClickAdd();
    const std::string& MemberId() const { return memberId_; }
    bool HasMember() const { return !memberId_.empty(); }

    void remapReferences(const eng::CloneMap& map) override;
    static void registerType();

  private:
    void ShowVip(bool otherIsVip);
    std::string memberId_;
    // The own membership the mark shows (-1: not the own place).
    int ownVip_ = -1;
    bool enabled_ = true;
    float bubbleLeft_ = 0.0f;
    eng::Vec3 player3DHome_{0, 0, 0};
};

// The invite panel: the player's friends or recent opponents, a page of rows at a time, each row with
// its state and, for an online player, an invite button; and the page of the invitation rules.
class HRealPVPInviteRoomMember : public eng::Script {
    ENG_MESSAGES(HRealPVPInviteRoomMember, M("OnClickFriendTab", &HRealPVPInviteRoomMember::OnClickFriendTab),
                 M("OnClickHistoryTab", &HRealPVPInviteRoomMember::OnClickHistoryTab),
                 M("OnClickBtnClose", &HRealPVPInviteRoomMember::OnClickBtnClose),
                 M("OnClickBtnRule", &HRealPVPInviteRoomMember::OnClickBtnRule),
                 M("OnClickBtnRuleClose", &HRealPVPInviteRoomMember::OnClickBtnRuleClose),
                 M("OnClickPrevPage", &HRealPVPInviteRoomMember::OnClickPrevPage),
                 M("OnClickNextPage", &HRealPVPInviteRoomMember::OnClickNextPage),
                 M("OnClickInvite0", &HRealPVPInviteRoomMember::OnClickInvite0),
                 M("OnClickInvite1", &HRealPVPInviteRoomMember::OnClickInvite1),
                 M("OnClickInvite2", &HRealPVPInviteRoomMember::OnClickInvite2),
                 M("OnClickInvite3", &HRealPVPInviteRoomMember::OnClickInvite3))
  public:
    std::vector<ui::Label*> rowNames;
    std::vector<ui::Label*> rowStates;
    std::vector<eng::Node*> rows;
    std::vector<eng::Node*> rowInvites;
    std::vector<ui::Sprite*> rowBacks;
    ui::Label* txtTips = nullptr;
    eng::Node* tabFriendsOn = nullptr;
    eng::Node* tabHistoryOn = nullptr;
    // The rules page and the page turner ("2/3" and its two arrows).
    eng::Node* conRule = nullptr;
    ui::Label* txtPage = nullptr;
    eng::Node* btnPrevPage = nullptr;
    eng::Node* btnNextPage = nullptr;
    eng::Event<> onCloseHandler;

    void onEnable() override;
    void onDisable() override;
    void OnClickFriendTab();
    void OnClickHistoryTab();
    void OnClickBtnClose();
    void OnClickBtnRule();
    void OnClickBtnRuleClose();
    void OnClickPrevPage();
    void OnClickNextPage();
    void OnClickInvite0() { Invite(0); }
    void OnClickInvite1() { Invite(1); }
    void OnClickInvite2() { Invite(2); }
    void OnClickInvite3() { Invite(3); }
    int page() const { return page_; }
    int pageCount() const;

    void remapReferences(const eng::CloneMap& map) override;
    static void registerType();

  private:
    void Invite(std::size_t row);
    void Fill(int type);
    void ShowPage();
    std::vector<HRoomMember*> Entries() const;
    static std::string StateText(int state);
    bool waiting_ = false;
    int type_ = 0;
    int page_ = 0;
    std::vector<std::string> rowIds_;
    eng::ScopedConnection friends_, history_;
};

class HRealPVPRoom : public UIScreen {
    ENG_MESSAGES(HRealPVPRoom, M("StartRoomRun", &HRealPVPRoom::StartRoomRun),
                 M("OnClickBtnAddMember", &HRealPVPRoom::OnClickBtnAddMember),
                 M("OnClickBtnQQShare", &HRealPVPRoom::OnClickBtnQQShare),
                 M("OnClickBtnWeChatShare", &HRealPVPRoom::OnClickBtnWeChatShare),
                 M("OnClickBack", &HRealPVPRoom::OnClickBack), M("OnClickChat0", &HRealPVPRoom::OnClickChat0),
                 M("OnClickChat1", &HRealPVPRoom::OnClickChat1),
                 M("OnClickChat2", &HRealPVPRoom::OnClickChat2),
                 M("OnClickChat3", &HRealPVPRoom::OnClickChat3),
                 M("OnClickBtnSend", &HRealPVPRoom::OnClickBtnSend))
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
    // The free chat line; the send button empties it whether or not the chat rules let the line go.
    ui::TextField* _chatInput = nullptr;
    // The stage the members' models stand on, drawn into the layout's model view.
    UIModelStage* modelStage = nullptr;
    // The uniform scale of every member's model.
    float _standardScale = 20.0f;
    // The chat rows the chat bar's buttons send, in button order: two emojis and the room's two words.
    static constexpr int kChatIds[] = {101, 106, 201, 202};

    void Show() override;
    void Hide() override;
    void update() override;
    void StartRoomRun();
    void OnClickBtnAddMember();
    void OnClickBtnQQShare();
    void OnClickBtnWeChatShare();
    void OnClickBack();
    void OnClickChat0() { _SendChat(0); }
    void OnClickChat1() { _SendChat(1); }
    void OnClickChat2() { _SendChat(2); }
    void OnClickChat3() { _SendChat(3); }
    // Sends the typed line (without its surrounding blanks) to every member; a blank line sends nothing.
    void OnClickBtnSend();
    // The room's share text, as the share link carries it.
    static std::string _BuildRoomInviteStr();
    bool Loading() const;

    void remapReferences(const eng::CloneMap& map) override;
    static void registerType();

    // Whether the members' models are parked now: the invite panel, a member's options or a popup
    // stands where they would be drawn.
    bool ModelsCovered() const;

  private:
    void _UpdateMembers();
    void _CreatePlayerModal(HRealPVPRoomMember& slot, const HRoomMemberInRoom& m);
    void _DestroyPlayerModal(HRealPVPRoomMember& slot);
    void _SyncParking();
    void _UpdateMemberStates();
    void _Lock();
    void _Unlock();
    void _Share(bool qq);
    void _Leave(const std::string& tip);
    void _SendChat(std::size_t button);
    void _OnRoomChat(const HChatData& chat);
    void _OnMatchPlayerDataComplete(const std::vector<RealPvpRankPlayer>& players, const std::string& roomId);

    eng::ScopedConnection memberUpdate_, readyUpdate_, knockout_, disconnect_, match_, shareUrl_,
        inviteClosed_, chat_;
    // The race entry: -1 while none runs; else the seconds filled so far.
    float entryElapsed_ = -1.0f;
    int entryPlayers_ = 0;
    std::string entryRoom_;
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
