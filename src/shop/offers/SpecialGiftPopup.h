#pragma once
// "SpecialGiftPopup": the package-centre package that the offer manager shows by login day. A near
// copy of the main gift package popup with a double-coins item and a fixed time text in place of the
// countdown; no try and no ultimate panel. Its layouts give every container a fixed reward kind.
//
// The popup pays out by itself, from its own award list (GetSpecialAwardData) with its own selection
// and notes, not through the package manager's grant. A paid purchase is still a ledger order of the
// gift-package manager: the package is captured when the order begins, and the delivery of that order
// (after a restart too) hands the capture to PayOut, once. A free package is paid out here. The popup
// acts on its own order only. Main thread only.
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Event.h"
#include "engine/math/Vec3.h"
#include "meta/catalogue/Characters.h"
#include "meta/catalogue/ItemData.h"
#include "meta/catalogue/Rovurirediz.h"
#include "shop/iap/PurchaseLedger.h"
#include "shop/offers/GiftPackagePopup.h"

class SpecialGiftPopup : public GiftPackagePopup {
    ENG_MESSAGES_EXTENDS(SpecialGiftPopup, GiftPackagePopup, M("ClickClose", &SpecialGiftPopup::ClickClose),
                         M("OnConnectClicked", &SpecialGiftPopup::OnConnectClicked),
                         M("OnClickBigCollider", &SpecialGiftPopup::OnClickBigCollider),
                         M("ClickWeiXinPay", &SpecialGiftPopup::ClickWeiXinPay),
                         M("ClickALiPay", &SpecialGiftPopup::ClickALiPay),
                         M("ClickQuickALiPay", &SpecialGiftPopup::ClickQuickALiPay),
                         M("ClickQuickAliPayHelp", &SpecialGiftPopup::ClickQuickAliPayHelp),
                         M("OnCheckMarkChange", &SpecialGiftPopup::OnCheckMarkChange))
  public:
    static constexpr std::string_view NAME = "SpecialGiftPopup";
    using Package = CustomizationDataStruct;
    static inline std::optional<Package> data;

    eng::Node *connectButton = nullptr, *wechatAndAliBtns = nullptr, *weixinButton = nullptr,
              *alipayButton = nullptr, *alipayButtonAnchor = nullptr, *aliQuickPayButton = nullptr,
              *AlipayHelpTips = nullptr, *quickPayment = nullptr, *checkboxToggle = nullptr,
              *DiscountObj = nullptr, *TimeLeft = nullptr;
    ui::Label *connectButtonLabel = nullptr, *alipayButtonLabel = nullptr, *aliQuickPayLabel = nullptr,
              *OriginalCostLabel = nullptr, *DiscountLabel = nullptr, *_time = nullptr,
              *DoubleCoinLabel = nullptr, *container7_DoubleCoinLabel = nullptr;
    std::string DoubleCoinPrefab;

    std::string giftid;
    int numberOfProducts = 0;
    bool gotoRegisterScreen = true;
    // Skips the 3D models (the layout table of the tests).
    bool withoutModels = false;

    void Show() override;
    void Hide() override;
    // Containers 1 to 5 and the two pictures; the double-coin container 7 is left to the layouts (the
    // showing hides it first).
    void HideAllAnchor() override;
    void ClickClose();
    void SetTimeLeft();
    void InitTitles();
    void InitButtons();
    void SetConnectButtonLabel();
    void SetDiscount();
    void setShowData();
    void SetCloseButton();
    std::string GetGiftProductId();
    // The layouts. The popup itself picks one of the first three by the package's item count; the
    // single-feature and the two picture layouts stand ready for the package shapes the main popup
    // shows with them.
    void SetupPackAndCharacter();
    void SetUpDoubleCoin();
    void SetUpDoubleCoinWith4Pack();
    void SetupCharacter();
    void SetupAllCharacterAndBoard();
    void SetupURL();
    // The featured container: shown, both lines cleared, sized, the package's character (titled with its
    // board for a special package) or else its board, then moved to the pixel offset.
    void SetupContainer5(float w, float h, float px, float py, eng::Vec3 position, eng::Vec3 rotation,
                         float scale);
    // Full size: the title's anchor moves to (66, 27) and the font stays; otherwise the font becomes 16.
    void SetupCharacterTitle(bool isFullscreen);
    std::string_view layoutName() const { return layout_; }
    // Container 3 shows score boosters in place of boards.
    bool NoBoards() const;
    std::optional<std::string> AmountOf(RewardType kind) const;

    void OnConnectClicked();
    void OnClickBigCollider();
    void ClickWeiXinPay();
    void ClickALiPay();
    void ClickQuickALiPay();
    void ClickQuickAliPayHelp();
    void OnCheckMarkChange();
    void OnBuyCustomizationSuccess(const PurchaseOrder& order);
    void GiveAward(int code);
    const std::string& pendingOrder() const { return orderId_; }

    // What a package of this popup grants: every character and board of the all-characters list for
    // type 15; otherwise its coins, keys, power-ups, double coins, character and board. An unknown
    // character or board name is left out (logged).
    static ItemData GetSpecialAwardData(const Package& d);
    ItemData GetSpecialAwardData() const { return data ? GetSpecialAwardData(*data) : ItemData(); }
    // The payout of a bought package, bought under `giftid`: the grant, its money flows, the selection
    // of a special package's character and board, the city-edition notes, the purchase note and the
    // backup. The ledger's delivery of this popup's order calls it with the captured package.
    static void PayOut(const Package& d, std::string_view giftid);
    void PayOutGift();
    static void CharacterPurchaseSuccessful(Characters::CharacterType c);
    static void BoardPurchaseSuccessful(Rovurirediz::BoardType b);
    // Notes the purchase, except for a special package and the city-edition kinds (16, 17).
    static void markAsBought(const Package& d);

    void remapReferences(const eng::CloneMap& map) override;
    static void registerType();

  private:
    void FourItems();
    void Featured();
    void FeaturedBoard(const std::string& boardName, eng::Node* host, eng::Vec3 pos, eng::Vec3 scale,
                       eng::Vec3 rot);
    void DoubleCoin(float w, float h, float px, float py, const std::string& prefab, eng::Vec3 scale,
                    bool isOnlyOne);
    void Buy(int payType);
    void ClaimFree(bool countWeChat);
    void Succeeded(bool payHere);
    std::string layout_;
    // Where the layout put the pay buttons, taken before the one-yuan package first moves them.
    struct PairPlaces {
        eng::Vec3 weixin, alipay, alipayAnchor;
    };
    std::optional<PairPlaces> pairPlaces_;
    std::string orderId_;
    eng::ScopedConnection success_;
    eng::ScopedConnection backup_;  // the free claim's own backup upload, while it waits
};
