#pragma once
// The invite-a-new-player popups:
//   InviteNewPlayerPopup     the five reward tiers (1, 2, 4, 7 and 10 invited players) as cards with
//                            their reward models, the invited count, sharing through QQ and WeChat,
//                            the inviter button and the rules; a get button claims its tier on the
//                            server and, once it agrees, pays through the celebration popup
//   InviteNewPlayerInfoPopup the rules; OK goes back to the reward popup
//   InputInviterPopup        a new player names the player who invited them: 3 keys and 6000 coins
//
// A tier claim is one request at a time; its answer names the tier it was for, and the tier is
// marked claimed and its reward handed to the reward keeper (saved) in the same step, so a killed
// game pays it after the restart and a double tap or a repeated answer never pays twice. The inviter
// answer is paid once: the submit is refused while one is under way, and the inviter is marked used
// and saved before the keys and coins are added and the profile saved.
//
// Ownership: the screen controller owns the popups; the fields are links into their layouts; the
// models live on the popup's model stage. Main thread only.
#include <array>
#include <functional>
#include <string>

#include "engine/core/Event.h"
#include "engine/math/Vec3.h"
#include "meta/catalogue/Characters.h"
#include "online/friends/InviteNewPlayerNetworkInfo.h"
#include "shop/offers/CustomizationDataStruct.h"
#include "ui/celebration/CelebrationReward.h"
#include "ui/framework/UIScreen.h"

namespace ui {
class Label;
class Meter;
class Sprite;
class TextField;
}  // namespace ui
class UIModelStage;

class InviteNewPlayerPopup : public UIPopUpScreen {
    ENG_MESSAGES(InviteNewPlayerPopup, M("GetOnePlayerGift", &InviteNewPlayerPopup::GetOnePlayerGift),
                 M("GetTwoPlayerGift", &InviteNewPlayerPopup::GetTwoPlayerGift),
                 M("GetFourPlayerGift", &InviteNewPlayerPopup::GetFourPlayerGift),
                 M("GetSevenPlayerGift", &InviteNewPlayerPopup::GetSevenPlayerGift),
                 M("GetTenPlayerGift", &InviteNewPlayerPopup::GetTenPlayerGift),
                 M("InviteQQBtn", &InviteNewPlayerPopup::InviteQQBtn),
                 M("InviteWXBtn", &InviteNewPlayerPopup::InviteWXBtn),
                 M("OnClickByInfo", &InviteNewPlayerPopup::OnClickByInfo),
                 M("InputInviterPopup", &InviteNewPlayerPopup::InputInviterPopup),
                 M("OnClickXiaoWuGe", &InviteNewPlayerPopup::OnClickXiaoWuGe),
                 M("OnClickLongZhou", &InviteNewPlayerPopup::OnClickLongZhou),
                 M("OnClickInvitedPlayerCountChanged",
                   &InviteNewPlayerPopup::OnClickInvitedPlayerCountChanged))
  public:
    // The character of the seven-player tier.
    static constexpr Characters::CharacterType character_ = Characters::CharacterType::lionMan;
    // The text id of the celebration title of the invitation reward.
    static constexpr const char* kWelfareText = "INVITE_FRIEND_REWARD_TITLE";
    // One reward card of the layout.
    struct Card {
        eng::Node* card = nullptr;  // the unclaimed card
        eng::Node* bg = nullptr;    // the model's guide
        ui::Label* amount = nullptr;
        eng::Node* getButton = nullptr;
        ui::Sprite* buttonFill = nullptr;  // also the button's collider
        ui::Sprite* buttonOverlay = nullptr;
        eng::Node* claimed = nullptr;  // the claimed view
        eng::Node* check = nullptr;
        ui::Label* claimedAmount = nullptr;
    };
    std::array<Card, 5> cards;
    ui::Meter* slider = nullptr;
    ui::Label* invitedNumText = nullptr;
    eng::Node* inputInviterButtonGo = nullptr;
    eng::Node* container1Char = nullptr;
    UIModelStage* modelStage = nullptr;
    // Model templates: the board, the gold key, the key, the legendary ticket.
    std::string boardTemplate = "Prefabs/Celebration/Rewards/SpecialBoard";
    std::string goldKeyTemplate = "Prefabs/Celebration/Rewards/GoldKey";
    std::string keyTemplate = "Prefabs/Celebration/Rewards/Key";
    std::string ticketTemplate = "Prefabs/Celebration/Rewards/TreasureTickLegend";
    // The five model slots' placements over their cards (offset after the move, Euler degrees, scale),
    // and the placements of slots 1 and 2 while their card shows what stands in for an owned item:
    //   slot 1: the lion character's card (its replacement: tier 4's keys)
    //   slot 2: tier 1's board (its replacement: the treasure keys)
    //   slot 3: tier 5's gold keys   slot 4: tier 2's keys   slot 5: tier 3's tickets
    eng::Vec3 offset1{0, 0, 0}, rotation1{0, 27, -34}, scale1{10, 10, 10};
    eng::Vec3 offset1_tibu{0, 0, 0}, rotation1_tibu{0, 27, -34}, scale1_tibu{9, 9, 9};
    eng::Vec3 offset2{0, 0, 0}, rotation2{-15, -76.23f, 38.19f}, scale2{7, 7, 7};
    eng::Vec3 offset2_tibu{0, 0, 0}, rotation2_tibu{0, 27, -34}, scale2_tibu{9, 9, 9};
    eng::Vec3 offset3{0, 0, 0}, rotation3{0, 27, -34}, scale3{9, 9, 9};
    eng::Vec3 offset4{0, 0, 0}, rotation4{0, 27, -34}, scale4{9, 9, 9};
    eng::Vec3 offset5{-5, 0, 0}, rotation5{10.26f, 53.01007f, -1.800018f}, scale5{7.2f, 7.2f, 7.2f};
    // The lion character's avatar, in avatar units (it stands about 18 tall).
    float lionScale = 10;

    static inline CustomizationDataStruct data;
    static inline std::function<void()> onClose;
    int rewardCount_ = 0;

    void Init() override;
    void Show() override;
    void Hide() override;
    void RefreshAllUI();
    void GetOnePlayerGift() { Claim(1); }
    void GetTwoPlayerGift() { Claim(2); }
    void GetFourPlayerGift() { Claim(3); }
    void GetSevenPlayerGift() { Claim(4); }
    void GetTenPlayerGift() { Claim(5); }
    // False when nothing was sent: claimed already, or another claim under way.
    bool Claim(int tier);
    bool claimInFlight() const { return inFlight_ != 0; }
    // The claim's answer for its tier.
    void On_updateComInfoBack_InviteAward(const InviteNewPlayerNetworkInfo::NetworkResult& result);
    void InviteQQBtn();
    void InviteWXBtn();
    void OnClickByInfo();
    void InputInviterPopup();
    void OnClickXiaoWuGe();
    void OnClickLongZhou();
    // The progress bar's change notification: the bar only shows the count.
    void OnClickInvitedPlayerCountChanged() {}

    // Enabled get buttons for an invited count: tiers whose count is reached (-1: leave as they are).
    static int EnabledTiers(int count);
    void RefreshUIByInvitedPlayerCount();
    void RefreshUIByRewardCount();
    void RefreshGetButtonEnableState();
    static void registerType();

  private:
    void SetupPackAndCharacter();
    // The lion avatar over its host, standing still.
    void SetupCharacterModel();
    void ShowReward(int tier);
    // The tiers' rewards; the first and the fourth pay their item, or what stands in for an owned one.
    void ShowReward1();
    void ShowReward1_0();
    void ShowReward1_1();
    void ShowReward2();
    void ShowReward3();
    void ShowReward4();
    void ShowReward4_0();
    void ShowReward4_1();
    void ShowReward5();
    static CelebrationReward TierReward(CelebrationRewardType type, int amount);
    // Hands the reward to the celebration, which this popup follows again.
    void Celebrate(const CelebrationReward& reward);
    int inFlight_ = 0;
    // QQ and WeChat each wait for their own share link.
    eng::ScopedConnection shareQQ_, shareWX_;
};

// The rules of the invitation: a plain screen shown in the popup queue, whose OK leads back to the
// invite popup.
class InviteNewPlayerInfoPopup : public UIScreen {
    ENG_MESSAGES(InviteNewPlayerInfoPopup, M("OKClicked", &InviteNewPlayerInfoPopup::OKClicked))
  public:
    void Show() override { UIScreen::Show(); }
    void OKClicked();
    static void registerType();
};

class InputInviterPopup : public UIPopUpScreen {
    ENG_MESSAGES(InputInviterPopup, M("OnClick", &InputInviterPopup::OnClick))
  public:
    ui::Label* uiInviterId = nullptr;
    ui::TextField* inviterInput = nullptr;
    ui::Label* container1Amount = nullptr;
    ui::Label* container2Amount = nullptr;
    eng::Node* container1Bg = nullptr;
    eng::Node* container2Bg = nullptr;
    UIModelStage* modelStage = nullptr;
    std::string keyTemplate = "Prefabs/Celebration/Rewards/Key";
    std::string coinTemplate = "Prefabs/Celebration/Rewards/Coins";
    // Each card's model over its background: moved by the offset, turned by the rotation (Euler
    // degrees), sized by the scale.
    eng::Vec3 offset1{0, 0, 0}, rotation1{0, 27, -34}, scale1{13, 13, 13};
    eng::Vec3 offset2{0, -1, 0}, rotation2{0, 18.5f, 0}, scale2{7, 7, 7};

    // Set on every showing: 3 keys and 6000 coins.
    static inline CustomizationDataStruct data;
    // An inviter was accepted and paid in this run.
    static inline bool inviterPaid = false;

    void Show() override;
    void OnClick();
    // The typed id's check, with its slide-ins; true when it may be sent.
    static bool Valified(const std::string& strInviterId);
    // Names the inviter to the server ("/game/updateComInfo" of type "inviteFriend").
    void UpdateComInfo_inviteFriend(const std::string& inviteId);
    void On_updateComInfoBack_inviteFriend(const std::string& inviteId,
                                           const InviteNewPlayerNetworkInfo::NetworkResult& result);
    // For the platform's invitation data: an id that is not empty once trimmed and not the player's
    // own goes into the field (the invite state's own handler is the one subscribed at start-up).
    void GetInviteUserId(const std::string& userid);
    bool submitting() const { return submitting_; }
    static void registerType();

  private:
    std::string Typed() const;
    // The server's answer, for the popup that asked or for none when it is gone.
    static void AnswerInviter(InputInviterPopup* popup, const std::string& inviteId,
                              const InviteNewPlayerNetworkInfo::NetworkResult& result);
    bool submitting_ = false;
};

// Registers the invite popups' types.
void RegisterInvitePopupTypes();
