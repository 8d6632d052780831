#pragma once
// The super VIP card's popup and badge, the VIP tip pages, the super gold reminder, the diamond CT
// rule page and the month card's game-over offer.
// - SuperVipPopup ("SuperVipPopup"): offers the super VIP card; for a holder the days left, the daily
//   key (paid on the answer of its own update request alone), the three privilege switches and, in a
//   new calendar month after a collect, the card offered again (bought only on a tap: the store here
//   pays a started purchase without the player's confirming tap).
// - SuperVIPBtn: the super VIP badge beside a player's name; a tap opens "SuperVipPopup".
// - SuperVipTipPopup, GoldVipTipPopup, GoldVipShowPopup, DiamondCTRulePopup: information pages.
// - GameOverAdPopup's month-card offer (beside the platform's poster on the same popup).
// Main thread only.
#include <functional>
#include <string>

#include "engine/core/Event.h"
#include "engine/core/Script.h"
#include "engine/math/Color.h"
#include "ui/framework/UIScreen.h"

namespace ui {
class Button;
class Label;
class Sprite;
}  // namespace ui
struct PurchaseOrder;

class SuperVipPopup : public UIPopUpScreen {
    ENG_MESSAGES(SuperVipPopup, M("OnConnectClicked", &SuperVipPopup::OnConnectClicked),
                 M("OnClickBigCollider", &SuperVipPopup::OnClickBigCollider),
                 M("ClickClose", &SuperVipPopup::ClickClose), M("OnOpenInfo", &SuperVipPopup::OnOpenInfo),
                 M("SwitchSuperVIPBtn", &SuperVipPopup::SwitchSuperVIPBtn),
                 M("SwitchSuperVIPBtn2", &SuperVipPopup::SwitchSuperVIPBtn2),
                 M("SwitchSuperVIPBtn3", &SuperVipPopup::SwitchSuperVIPBtn3))
  public:
    static constexpr const char* NAME = "SuperVipPopup";
    static inline std::function<void()> onShow_;

    ui::Label* labelName = nullptr;
    ui::Label* title = nullptr;
    ui::Label* subtitle = nullptr;
    ui::Sprite* closeButton = nullptr;
    eng::Node* connectButton = nullptr;
    ui::Label* connectButtonLabel = nullptr;
    ui::Sprite* connectButtonFillSprite = nullptr;
    ui::Sprite* connectButtonOverlaySprite = nullptr;
    ui::Button* connectButtonTouch = nullptr;
    ui::Label* connecttitle = nullptr;
    eng::Node* checkSpriteObj = nullptr;
    eng::Node* connectBuyObj = nullptr;
    ui::Label* dayText = nullptr;
    eng::Node* SelectBtn = nullptr;
    eng::Node* SelectBtn2 = nullptr;
    eng::Node* SelectBtn3 = nullptr;
    eng::Node* SpriteSelected = nullptr;
    eng::Node* SpriteSelected2 = nullptr;
    eng::Node* SpriteSelected3 = nullptr;
    eng::Node* SpriteOwned = nullptr;
    eng::Node* SpriteOwned2 = nullptr;
    eng::Node* SpriteOwned3 = nullptr;
    eng::Node* DiscountObj = nullptr;
    eng::Color btnDisableColor_{0.51f, 0.51f, 0.51f, 1};
    eng::Color btnOverlayDisableColor{0.51f, 0.51f, 0.51f, 1};

    static void ShowPopup();
    // 0 not held, 1 held with today's key open, 2 held and taken.
    static int CardState();
    // The card is offered again this month (after a collect in a later month than the last purchase).
    bool reBuyOffered() const { return reBuyOffered_; }

    void Init() override;
    void Show() override;
    void Hide() override;
    void OnConnectClicked();
    void OnClickBigCollider();
    void ClickClose();
    void OnOpenInfo();
    void SwitchSuperVIPBtn();
    void SwitchSuperVIPBtn2();
    void SwitchSuperVIPBtn3();
    void RefreshUI();
    void SwitchButtonState(int state);
    // Pays today's key (saved, announced), then offers the re-buy when due and redraws.
    void GetDaily_SuperVIP();
    bool SetReBuy();
    bool collectInFlight() const { return !canGetDaily_; }
    // The VIP manager's update event: redraws on 0, shows the error banner otherwise (not for the status
    // read that follows a collect the server took: that collect was paid on its own answer).
    void VipCallback(int code);

    void remapReferences(const eng::CloneMap& map) override;
    static void registerType();
    // Today's key of the card, saved with its paid mark and announced; needs no popup.
    static void PayDailyKey();

  private:
    void Buy();
    void VipBuyCallback(const PurchaseOrder& order);
    // This popup's purchase: its own order, or the order the family-mode gate started in place of it.
    bool OwnOrder(const PurchaseOrder& order) const;
    // The "on" and "off" marks of the three privileges.
    void ShowPrivilegeMarks(bool held);
    eng::Color btnOriginColor_{1, 1, 1, 1}, btnOverlayOriginColor{1, 1, 1, 1};
    bool canGetDaily_ = true;
    bool reBuyOffered_ = false;
    // What to pay once the pending update record is confirmed (by its own answer).
    std::function<void()> vipCallbackAction_;
    // A collect the server took: the status read sent after it is not the player's error.
    bool readAfterCollect_ = false;
    std::string orderId_;
    eng::ScopedConnection bought_, update_;
};

class SuperVIPBtn : public eng::Script {
    ENG_MESSAGES(SuperVIPBtn, M("Click", &SuperVIPBtn::Click))
  public:
    ui::Sprite* vipSprite = nullptr;
    bool _hide3DLayer = false;
    bool _isPlayer = true;
    std::string vipOnSriteName = "cjhy_003";
    std::string vipOffSriteName = "cjhy_003_001";

    SuperVIPBtn() = default;
    // A copy (a row made from its template) takes the settings and starts with no popup to wait for.
    SuperVIPBtn(const SuperVIPBtn& o)
        : eng::Script(o),
          vipSprite(o.vipSprite),
          _hide3DLayer(o._hide3DLayer),
          _isPlayer(o._isPlayer),
          vipOnSriteName(o.vipOnSriteName),
          vipOffSriteName(o.vipOffSriteName) {}
    SuperVIPBtn& operator=(const SuperVIPBtn&) = delete;

    void Show(int superVip, bool isPlayer);
    void Click();
    bool waitsForClose() const { return waiting_; }
    void onEnable() override;
    void onDestroy() override;
    void remapReferences(const eng::CloneMap& map) override;
    static void registerType();

  private:
    void OnPopupClosed(const std::string& name);
    static void Restore();
    eng::ScopedConnection closed_;
    bool waiting_ = false;
    // The close of a popup whose badge was destroyed before it closed.
    static inline eng::ScopedConnection orphanClosed_;
};

class SuperVipTipPopup : public UIScreen {
    ENG_MESSAGES(SuperVipTipPopup, M("ClickClose", &SuperVipTipPopup::ClickClose),
                 M("CallPhone", &SuperVipTipPopup::CallPhone))
  public:
    eng::Node* m_androidTip = nullptr;
    eng::Node* m_iosTip = nullptr;
    void Init() override;
    void ClickClose();
    void CallPhone();
    void remapReferences(const eng::CloneMap& map) override;
    static void registerType();
};

class GoldVipTipPopup : public UIScreen {
    ENG_MESSAGES(GoldVipTipPopup, M("ClickClose", &GoldVipTipPopup::ClickClose))
  public:
    void ClickClose();
    static void registerType();
};

class GoldVipShowPopup : public UIScreen {
    ENG_MESSAGES(GoldVipShowPopup, M("OnConnectClicked", &GoldVipShowPopup::OnConnectClicked),
                 M("ClosePopup", &GoldVipShowPopup::ClosePopup))
  public:
    void OnConnectClicked();
    void ClosePopup();
    static void registerType();
};

class DiamondCTRulePopup : public UIPopUpScreen {
    ENG_MESSAGES(DiamondCTRulePopup, M("ClickClose", &DiamondCTRulePopup::ClickClose))
  public:
    void ClickClose();
    static void registerType();
};

// The month card offer after a run, on the game-over popup beside the platform's poster.
class GameOverAdPopup : public eng::Script {
    ENG_MESSAGES(GameOverAdPopup, M("CloseClicked", &GameOverAdPopup::CloseClicked),
                 M("OnGoBuyMonthCard", &GameOverAdPopup::OnGoBuyMonthCard))
  public:
    ui::Label* mBtnGetLabel = nullptr;
    void onEnable() override;
    void CloseClicked();
    // Buys the product of month card type 2 (its id is empty: the purchase manager answers it).
    void OnGoBuyMonthCard();
    void remapReferences(const eng::CloneMap& map) override;
    static void registerType();
};

namespace vipscreens {
// The VIP popups, badge, shop cards, month card entries and the reward banner.
void registerTypes();
}  // namespace vipscreens
