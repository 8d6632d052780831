#pragma once
// The shop button that sells the permanent double coins. Three looks: the normal offer, the discounted
// offer while a shop sale runs, and the owned state (a grey check, no price, no longer clickable). A
// click buys through the purchase manager, or asks how to pay first when the direct-payment
// configuration wants it; the purchase manager grants the coins, the button only shows the result.
//
// Its subscriptions to the purchase manager are held by the button: one for the price updates, at
// most one for the purchase answer, both ended when the button goes away. Main thread only.
#include <functional>
#include <string>

#include "engine/core/Event.h"
#include "engine/math/Vec3.h"
#include "shop/store/DiscountButton.h"

class DoubleCoinUpgradeHelper : public DiscountButton {
    ENG_MESSAGES(DoubleCoinUpgradeHelper, M("OnClick", &DoubleCoinUpgradeHelper::OnClick),
                 M("ForceEndDiscount", &DoubleCoinUpgradeHelper::ForceEndDiscount))
  public:
    static constexpr const char* OWNED_SPRITE = "button_check_grey";
    // The child of the button's parent that holds the sale look, where the shop has one.
    static constexpr std::string_view SALE_PLACE = "000";
    // The text id of the line under the button, shown in the player's language.
    static constexpr const char* DESCRIPTION = "DOUBLE_COINS_UPGRADE_DESCRIPTION";

    eng::Vec3 _shownDiscStickerPos{126, 28, 0};
    eng::Vec3 _shownDiscLabelPos{125, 28.5f, 0};
    eng::Vec3 _shownDiscLabelSingleLinePos{127, 29, 0};
    std::string doubleCoinVersion;
    eng::Node* giftContent = nullptr;
    eng::Node* titleContent = nullptr;
    float titleNoSimHigh = -16.5f;
    int contentNoSimHigh = 54;
    bool IsRecommend = false;
    bool inited = false;

    // The payment tab chosen on the upgrades shop (0: none); the shop installs it.
    static inline std::function<int()> upgradesShopPayType;

    void Init();
    bool OnSale();
    void _Setup(bool forceEndDiscount);
    void ForceEndDiscount();
    void UpdatePrice();
    void OnClick();
    void _DefaultSetup(const std::string& productId);
    void ShowOnSale(const std::string& productString, const std::string& sendDescription) override;
    void ShowExtraStuff(const std::string& productString, const std::string& sendDescription,
                        const std::string& sendDescription2) override;
    void ShowNoDiscount(const std::string& productString, const std::string& backupDescription,
                        bool hasSticker) override;
    void EnableDiscount();
    void DisableDiscount();

    // Tests read whether a purchase answer is awaited and whether prices are followed.
    bool awaitingPurchase() const { return _purchase.connected(); }
    bool followingPrices() const { return _prices.connected(); }

    void onEnable() override;
    void onDisable() override;
    void remapReferences(const eng::CloneMap& map) override;
    static void registerType();

  private:
    void Buy(const std::string& productId, const std::string& title, float price);
    eng::ScopedConnection _prices, _storePrices, _purchase, _restore;
};
