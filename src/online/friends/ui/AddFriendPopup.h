#pragma once
// The add-friend popup ("Invite_Friends_Popup") and its parts:
//   SearchByIdHelper      the search-by-id tab: the own id (tap to copy), the id input, the found
//                         player's card with its invite button, and invitations through QQ and WeChat
//   CheckIDInfo           one nearby player's row with distance, medal, score, frames and invite
//   ShowNearList          the nearby tab: batches of at most five off the nearby queue, invite-all in
//                         one request, and a change button that puts the batch back for the next one
//   AddFriendTabHelpler   the strip of the two tabs
//   InvitFriendsPopup     the popup: asks the platform for nearby players while none are on hand;
//                         on the WeChat channel only the id search, in a smaller frame
//   InviteFriendButton, InviteFriendsButtonHelper  buttons that open it, the second with a red dot
//                         once per server day
//
// Invite-all answers are matched by position to the batch that was sent; rows are named by their
// index in the batch. Ownership: the screen controller owns the popup, the grid owns the rows; the
// fields are links into the layout. Main thread only.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Script.h"
#include "engine/math/Color.h"
#include "online/friends/GSocialSystem.h"
#include "online/leaderboards/RowConnection.h"
#include "ui/framework/UIScreen.h"

namespace ui {
class Grid;
class Label;
class Picture;
class Sprite;
class TextField;
}  // namespace ui

class SearchByIdHelper : public eng::Script {
    ENG_MESSAGES(SearchByIdHelper, M("CheckId", &SearchByIdHelper::CheckId),
                 M("InviteById", &SearchByIdHelper::InviteById),
                 M("ShowPlayerInfo", &SearchByIdHelper::ShowPlayerInfo),
                 M("InviteQQBtn", &SearchByIdHelper::InviteQQBtn),
                 M("InviteWCBtn", &SearchByIdHelper::InviteWCBtn),
                 M("InvitHalvexBtn", &SearchByIdHelper::InvitHalvexBtn),
                 M("CopyMyId", &SearchByIdHelper::CopyMyId))
  public:
    static constexpr float kCopyAgainSeconds = 3.0f;
    ui::Label* meIDLbl_tips = nullptr;
    ui::Label* meIDLbl = nullptr;
    ui::Sprite* meID_uisp_underLine = nullptr;
    ui::TextField* checkIdInput = nullptr;
    ui::Label* checkIdLbl = nullptr;
    ui::Label* resultLbl = nullptr;
    eng::Node* inviteContent = nullptr;
    ui::Sprite* headSprite = nullptr;
    ui::Picture* textureProfile = nullptr;
    ui::Label* nameLbl = nullptr;
    ui::Sprite* topRankModel = nullptr;
    ui::Label* score = nullptr;
    ui::Sprite* spritePVPFrame = nullptr;
    ui::Sprite* rewardTex = nullptr;
    eng::Node* wechatBtn = nullptr;
    eng::Node* qqBtn = nullptr;
    eng::Node* thdBtn = nullptr;

    void awake() override;
    void onEnable() override { Reset(); }
    void Reset();
    void CheckId();
    void CheckIdSuccess(const std::string& data);
    void CheckIdFail();
    void InviteById();
    void ShowPlayerInfo();
    void InviteQQBtn();
    void InviteWCBtn();
    void InvitHalvexBtn();
    void CopyMyId();
    void ResetCopyMyIdColliderEnable();
    // The own id's copy button: the id label's touch area.
    ui::Label* CopyMyIdCollider() const { return meIDLbl; }
    static const char* MedalSprite(int topRank);
    static void registerType();

  private:
    // QQ's and WeChat's share links are asked apart: each invitation waits for its own.
    eng::ScopedConnection found_, failed_, shareQQ_, shareWX_;
};

class CheckIDInfo : public eng::Script {
    ENG_MESSAGES(CheckIDInfo, M("InviteById", &CheckIDInfo::InviteById), M("OnClick", &CheckIDInfo::OnClick))
  public:
    ui::Sprite* bg = nullptr;
    ui::Label* name = nullptr;
    ui::Sprite* head = nullptr;
    ui::Sprite* topRunRank = nullptr;
    ui::Label* distance = nullptr;
    ui::Label* score = nullptr;
    ui::Sprite* spritePVPFrame = nullptr;
    ui::Sprite* rewardTex = nullptr;
    ui::Label* inviteBtnLabel = nullptr;
    ui::Sprite* inviteBtnfill = nullptr;  // also the button's touch area
    ui::Sprite* inviteBtnOverlay = nullptr;
    eng::Color localPlayerColor{1, 1, 1, 255};

    IGFellowRequestInfo _requestInfo;
    std::string nearId;
    bool hasInvite = false;
    int num = 0;

    void LoadNearInfo(const IGFellowRequestInfo& nearInfo, int n);
    void InviteById();
    void OnClick();
    void InviteSuccess();
    void InviteFailed();
    void SetInviteBtnNormal();
    void SetInviteBtnDisable();
    static std::string DistanceText(int metres);
    static const char* MedalSprite(int topRank);
    void remapReferences(const eng::CloneMap& map) override;
    static void registerType();

  private:
    RowConnection success_, failed_;
};

class ShowNearList : public eng::Script {
    ENG_MESSAGES(ShowNearList, M("OnClickPushBtn", &ShowNearList::OnClickPushBtn),
                 M("OnClickChangeBtn", &ShowNearList::OnClickChangeBtn))
  public:
    static constexpr int kBatch = 5;
    ::CheckIDInfo* CheckIDInfo = nullptr;  // the row template
    ui::Grid* _grid = nullptr;
    ui::Label* _noNearTip = nullptr;
    ui::Label* pushButtonLable = nullptr;
    ui::Sprite* pushBtnSprite = nullptr;  // also the button's touch area
    ui::Sprite* pushOverlaySprite = nullptr;
    ui::Label* changeButtonLable = nullptr;

    std::vector<IGFellowRequestInfo> NearInfoShow;
    int amoutNow = 0;
    bool showList = false;
    bool gridTransform = false;
    static inline bool hasGetCallBack = false;

    void awake() override;
    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;
    void ReloadList();
    void OnClickPushBtn();
    void OnClickChangeBtn();
    void GotoCheck();
    // The invite-all reply: result k for the batch's player k.
    void OnInviteAllReply(const MyJsonData::Json& results);
    std::vector<::CheckIDInfo*> Rows() const;
    static bool InvitedCode(int code);
    static void registerType();

  private:
    void FillToGrid();
    void ReflashQueue();
    void ClearGrid();
    void RefleshGlid();
    void SetPushButton(bool normal);
    eng::ScopedConnection reload_, check_, inviteAll_;
    // The ids sent by the invite-all under way, in the order sent.
    std::vector<std::string> sent_;
};

class AddFriendTabHelpler : public eng::Script {
    ENG_MESSAGES(AddFriendTabHelpler, M("ClickTabForId", &AddFriendTabHelpler::ClickTabForId),
                 M("ClickTabForNear", &AddFriendTabHelpler::ClickTabForNear))
  public:
    ui::Sprite* _idActive = nullptr;
    ui::Sprite* _idInactive = nullptr;
    ui::Sprite* _nearActive = nullptr;
    ui::Sprite* _nearInactive = nullptr;
    eng::Node* _tabIdContainer = nullptr;
    eng::Node* _tabNearContainer = nullptr;
    ui::Label* _tabIdLable = nullptr;
    ui::Label* _tabNearLable = nullptr;

    void ClickTabForId();
    void ClickTabForNear();
    static void registerType();
};

class InvitFriendsPopup : public UIPopUpScreen {
    ENG_MESSAGES(InvitFriendsPopup, M("OnClickRule", &InvitFriendsPopup::OnClickRule),
                 M("NearTabTapped", &InvitFriendsPopup::NearTabTapped),
                 M("InvitedTabTapped", &InvitFriendsPopup::InvitedTabTapped))
  public:
    ui::Sprite* bg = nullptr;
    ui::Sprite* outline = nullptr;
    eng::Node* closeBtn = nullptr;
    ui::Label* titleLbl = nullptr;
    eng::Node* inviteIdContainer = nullptr;
    eng::Node* nearContainer = nullptr;
    eng::Node* ContainerTab = nullptr;
    static inline std::function<void()> onClose_;

    void Init() override;
    void Show() override;
    void Hide() override;
    // The platform's answer to the nearby search: its "data" fills the nearby queue when its
    // "error_code" is 0 (or missing); anything else is ignored.
    void GetNearPeople(const std::string& std);
    void NearTabTapped();
    void InvitedTabTapped();
    void OnClickRule();
    static void registerType();

  private:
    eng::ScopedConnection nearPeople_;
};

class InviteFriendButton : public eng::Script {
    ENG_MESSAGES(InviteFriendButton, M("Click", &InviteFriendButton::Click))
  public:
    void Click();
    static void registerType();
};

class InviteFriendsButtonHelper : public eng::Script {
    ENG_MESSAGES(InviteFriendsButtonHelper, M("OnClick", &InviteFriendsButtonHelper::OnClick))
  public:
    eng::Node* spriteRedInfo = nullptr;
    void onEnable() override;
    void OnClick();
    static bool IsFirstOpenFriendUIByData();
    static void SaveFirstOpenFriendUIData();
    static int FirstOpenCurrentDay();
    static std::string FirstOpenKey();
    static void registerType();
};

// Registers the add-friend popup's and the requests popup's types.
void RegisterAddFriendTypes();
