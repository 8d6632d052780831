#pragma once
// "CustomizeGiftNewPopup": the main gift package popup. It shows one package of the server's list
// (title and subtitle, up to four items and a featured character, board or treasure with 3D models, or
// the package's own picture), the price on a buy button or on WeChat and Alipay buttons, a discount
// badge, a countdown and, where the package allows it, a try of its character or board.
//
// Whoever opens it stores the package in `data` and queues it; the popup builds its content one frame
// after it shows. A purchase goes through the gift-package manager's ledger order (BuyPackage): the
// package is captured with the order when the purchase starts and the delivery of that order grants it,
// once; the popup acts on its own order only (closes on its delivery, stays on its failure), so another
// delivery neither closes it nor grants its package. Key packages pay with keys (or the shortfall
// purchase); free packages are claimed at once or after the cloud backup answers.
//
// Class-wide state lives for the run; main thread only.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Event.h"
#include "engine/math/Color.h"
#include "engine/math/Vec3.h"
#include "framework/text/DateTime.h"
#include "shop/iap/PurchaseLedger.h"
#include "shop/offers/GiftPackagePopup.h"

namespace ui {
class Anchor;
class Picture;
}
namespace UI::Generic {
class TimerHelper;
}
namespace UI::Generic::Layout {
class HorizontalLayout;
}

class CustomizeGiftNewPopup : public GiftPackagePopup {
    ENG_MESSAGES_EXTENDS(CustomizeGiftNewPopup, GiftPackagePopup,
                         M("ClickClose", &CustomizeGiftNewPopup::ClickClose),
                         M("OnConnectClicked", &CustomizeGiftNewPopup::OnConnectClicked),
                         M("OnClickBigCollider", &CustomizeGiftNewPopup::OnClickBigCollider),
                         M("ClickWeiXinPay", &CustomizeGiftNewPopup::ClickWeiXinPay),
                         M("ClickALiPay", &CustomizeGiftNewPopup::ClickALiPay),
                         M("ClickQuickALiPay", &CustomizeGiftNewPopup::ClickQuickALiPay),
                         M("ClickQuickAliPayHelp", &CustomizeGiftNewPopup::ClickQuickAliPayHelp),
                         M("OnCheckMarkChange", &CustomizeGiftNewPopup::OnCheckMarkChange),
                         M("OnClickTry", &CustomizeGiftNewPopup::OnClickTry))
  public:
    static constexpr std::string_view NAME = "CustomizeGiftNewPopup";
    using Package = CustomizationDataStruct;

    // ---- class-wide state -------------------------------------------------------------------------------
    static inline std::optional<Package> data;
    // The showcase of a city-edition package: opened from the game-over screen, and the special board
    // or Chinese-edition character shown with its position in the edition list.
    static inline bool isFromGameOverScreen_ = false;
    static inline int lasVegasSpecialBoard_ = 0;
    static inline int lasVegasSpecialBoardIndex_ = -1;
    static inline int lasVegasChineseCharacter_ = 0;
    static inline int lasVegasChineseCharacterdIndex_ = -1;

    // ---- openers ----------------------------------------------------------------------------------------
    static void ShowCustomizeNewPopUpIfNeeded();
    static void ShowCustomizeNewPopUpIfNeeded_AllChrs();
    static void ShowCustomizeQuickBuyPopUpIfNeeded();
    static void ShowCustomizeNewPopUpIfNeeded_Normal();
    static void ShowCustomizeNewPopUpIfNeededInFrontScreen_Normal();
    static void ShowCustomizeNewPopUpIfNeeded_Normal_By_Position(CUSTOMIZATION_POP_TYPE pos);

    // ---- texts ------------------------------------------------------------------------------------------
    static bool IsDiscount();
    static std::string GetDiscountTest(float ignored);
    // The factor as tenths, worked in single precision: 0.75 → "7.5", 0.8 → "8".
    static std::string GetDiscountText2(float v);
    // The product id a package is bought under (price tiers, the special characters' suffix).
    static std::string GetGiftProductId(const Package& d);
    // Grants the all-characters-and-boards package: every character of its list its full token price,
    // then every board of its list unlocked, each logged under the package's name. The purchase
    // manager calls it for that product when no gift popup waits for the answer.
    static void PayAllCharacterAndBoard(const std::string& packageName);

    // ---- widgets ----------------------------------------------------------------------------------------
    eng::Node *connectButton = nullptr, *connectButtonAnchor = nullptr, *priceTwoObj = nullptr,
              *m_keyPriceObj = nullptr, *ConnectObj = nullptr;
    ui::Label *connectButtonLabel = nullptr, *connectButtonLabel2 = nullptr, *originalPriceLabel2 = nullptr,
              *m_keyPirceLabel = nullptr;
    eng::Node *wechatAndAliBtns = nullptr, *weixinButton = nullptr, *alipayButton = nullptr,
              *alipayButtonAnchor = nullptr, *aliQuickPayButton = nullptr, *AlipayHelpTips = nullptr,
              *quickPayment = nullptr, *checkboxToggle = nullptr;
    ui::Label *alipayButtonLabel = nullptr, *aliQuickPayLabel = nullptr, *OriginalCostLabel = nullptr;
    eng::Node *TryObj = nullptr, *tryBuyButton = nullptr, *TryOriginPriceObj = nullptr,
              *TryDiscountObj = nullptr, *m_videoIcon = nullptr;
    // Centres the try button's video mark and title, whether the mark shows or not.
    UI::Generic::Layout::HorizontalLayout* m_videoLayout = nullptr;
    ui::Label *TryConnectLabel = nullptr, *purchaseLabel = nullptr, *originPrice = nullptr,
              *TryDiscountLabel = nullptr;
    eng::Node* DiscountObj = nullptr;
    ui::Label* DiscountLabel = nullptr;
    // Holds the top-left corner of the frame (the discount badge): on the outline's corner, or for an
    // ultimate package (no outline) on the screen's, 20 in from each side.
    ui::Anchor* m_topLeftAnchor = nullptr;
    eng::Node *m_timerAuthor = nullptr, *m_bottomAnchor = nullptr;
    std::string m_timerPrefab;
    UI::Generic::TimerHelper* m_timerHelper = nullptr;
    ui::Label* _timeLeftLabel = nullptr;
    ui::Label *m_ultimateTips = nullptr, *m_ultimateOriginalCost = nullptr, *m_ultimateNowCost = nullptr;
    ui::Picture* m_iconTexture = nullptr;
    eng::Node* m_waitSprite = nullptr;
    std::string m_ultimateCharacterUrl, m_ultimateBoardUrl;
    std::string goldKeyPrefab;
    eng::Vec3 offsetGoldKey{-3, 0, 0}, rotationGoldKey{0, 27, -34}, scaleGoldKey{13, 13, 13};

    // ---- working state ----------------------------------------------------------------------------------
    std::string giftid;
    int numberOfProducts = 0;
    bool hasSpecialCharacterOrHoverboard = false;
    Tovrik::DateTime m_openDateTime;
    bool gotoRegisterScreen = true;
    eng::Color normalColor{78 / 255.0f, 146 / 255.0f, 206 / 255.0f, 1.0f};

    // ---- lifecycle --------------------------------------------------------------------------------------
    void awake() override;
    void Show() override;
    void Hide() override;
    void ClickClose();
    void InitTimer();
    void SetTimeLeft();
    void InitTitles();
    void InitButtons();
    void SetButton();
    void SetConnectButtonLabel();
    void SetDiscount();
    void setShowData();
    void ShowCloseButton(bool on);
    bool InitUltimateGiftShow();
    void RefreshUltimateView();
    // The content, built at the end of the frame in which the popup showed (tests call it directly).
    void BuildContent();

    // ---- layouts ----------------------------------------------------------------------------------------
    // Picks and runs the layout of the package (first match).
    void ChooseLayout();
    void SetupPackWithTwoProducts();
    void SetupPackWithThreeProducts();
    void SetupPackAndCharacterWithTwoProducts();
    void SetupPackAndCharacter();
    void SetupCharacter();
    void SetupAllCharacterAndBoard();
    void SetupURL();
    void SetupContainer5(float w, float h, float px, float py, eng::Vec3 position, eng::Vec3 rotation,
                         float scale);
    void SetupCharacterTitle(bool isFullscreen);
    void ActivateStars(int set) override;
    // The model template and placement of a reward kind, and the amount it shows.
    // One row of the popup's placement fields: what a reward kind shows, for the four getters below.
    struct AwardLook {
        const std::string& prefab;
        const eng::Vec3 &offset, &rotate, &scale;
    };
    std::optional<AwardLook> LookOf(RewardType kind) const;
    std::string GetAwardPrefab(RewardType kind) const;
    eng::Vec3 GetOffset(RewardType kind) const;
    eng::Vec3 GetRotate(RewardType kind) const;
    eng::Vec3 GetScale(RewardType kind) const;
    std::optional<std::string> AmountOf(RewardType kind) const;
    // The layout chosen last (tests and the benchmark).
    std::string_view layoutName() const { return layout_; }
    // Skips the 3D models (the benchmark and the layout table of the tests).
    bool withoutModels = false;

    // ---- buying -----------------------------------------------------------------------------------------
    void OnConnectClicked();
    void OnClickBigCollider();
    void ClickWeiXinPay();
    void ClickALiPay();
    void ClickQuickALiPay();
    void ClickQuickAliPayHelp();
    void OnCheckMarkChange();
    void OnClickTry();
    void OnBuyCustomizationSuccess(const PurchaseOrder& order);
    void OnBuyCustomizationFail(const PurchaseOrder& order);
    void GiveAward(int code);
    void VideoPlayComplete(const std::string& id);
    void StartTry();
    std::string DlogExtStr() const;
    // The order the popup waits for (empty: none).
    const std::string& pendingOrder() const { return orderId_; }
    bool claimWaiting() const { return backup_.connected(); }

    void remapReferences(const eng::CloneMap& map) override;
    static void registerType();
    static void ResetForTests();

  private:
    void ClearContent();
    // Starts the ledger purchase of the package with the pay type; listens for that order's delivery
    // and, from the buy button, for its failure.
    void BuyWithLedger(int payType, bool withFailure);
    void ListenForOrder(bool withFailure);
    void StopListening();
    // The free package: at once, or after the cloud backup answers.
    void ClaimFree(bool countWeChat);
    // Closes and grants a package paid outside the ledger (keys, free); the ledger's own deliveries are
    // granted by the manager.
    void Succeeded(bool grantHere);
    void PayOutGift(bool grantHere);
    std::string layout_;
    // The Alipay button's place beside the WeChat button, as the layout put it.
    std::optional<eng::Vec3> alipayBeside_;
    std::string orderId_;
    // An answer heard while the purchase call runs, before the call names its order.
    struct Early {
        std::string orderId;
        bool paid = false;
    };
    bool starting_ = false;
    std::optional<Early> early_;
    eng::ScopedConnection success_, failure_;
    eng::ScopedConnection backup_;  // the free claim's own backup upload, while it waits
    eng::Connection video_ = 0;
};
