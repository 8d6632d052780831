#pragma once
// The treasure-key shop ("TreasureCoinsUI"): one button per treasure-key product of the catalogue
// (`TreasureButtonHelper`), the balance, and the purchase through the purchase manager. A purchase
// started here closes and reopens the shop once its keys are delivered, so it comes back on top after
// the payment screens.
//
// Ownership: components of the layout; widget fields are links into it. Main thread only.
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Script.h"
#include "engine/math/Color.h"
#include "engine/math/Vec3.h"
#include "ui/framework/UIScreen.h"
#include "ui/framework/widgets/GlobalColors.h"

namespace ui {
class Label;
class Sprite;
}  // namespace ui

// One treasure-key product's button, in the key shop and in the coin shop screen. It draws the normal
// look (title, price, the most-popular or most-discounted sticker) or, while a shop sale of its tier
// runs, the sale look (grown fills, the crossed-out amount and the amount with the bonus); in the coin
// shop a button on sale moves into the sale banner "005". Every delivered purchase redraws it, as a
// purchase may use up its tier's sale.
class CoinScreen;

class TreasureButtonHelper : public eng::Script {
    ENG_MESSAGES(TreasureButtonHelper, M("OnClick", &TreasureButtonHelper::OnClick))
  public:
    // The sale look's colours, from the global colour tables.
    eng::Color titleColor = GlobalColorsGenerated::DISCOUNT_BUTTON_TITLE_COLOR;
    eng::Color titleColorShadow = GlobalColorsGenerated::DISCOUNT_BUTTON_TITLE_COLOR_SHADOW;
    eng::Color description1ColorInactive = GlobalColorsGenerated::DISCOUNT_BUTTON_DESCRIPTION1_INACTIVE_COLOR;
    eng::Color description1ColorShadowInactive =
        GlobalColorsGenerated::DISCOUNT_BUTTON_DESCRIPTION1_INACTIVE_SHADOW_COLOR;
    eng::Color description2Color = GlobalColors::DISCOUNT_BUTTON_DESCRIPTION2_COLOR;
    eng::Color description2ColorShadow = GlobalColors::DISCOUNT_BUTTON_DESCRIPTION2_SHADOW_COLOR;
    eng::Color priceColor = GlobalColorsGenerated::DISCOUNT_BUTTON_PRICE_COLOR;
    eng::Color priceColorShadow = GlobalColorsGenerated::DISCOUNT_BUTTON_PRICE_SHADOW_COLOR;
    eng::Color limitedTimerColor = GlobalColorsGenerated::DISCOUNT_BUTTON_LIMITED_TIME_COLOR;
    eng::Color limitedTimerColorShadow = GlobalColorsGenerated::DISCOUNT_BUTTON_LIMITED_TIME_SHADOW_COLOR;
    eng::Color lineThroughColor = GlobalColors::DISCOUNT_BUTTON_LINE_THROUGH_COLOR;
    eng::Color lineThroughShadowColor = GlobalColors::DISCOUNT_BUTTON_LINE_THROUGH_SHADOW_COLOR;
    // How much the fills and the outline grow in height in the sale look.
    static constexpr float SALE_BUTTON_GROWTH = 0.24f;

    // Widgets of the template; every one may be absent.
    ui::Sprite* iconBG = nullptr;
    ui::Sprite* iconSprite = nullptr;
    ui::Label* priceLabel = nullptr;
    ui::Label* titleLabel = nullptr;
    ui::Label* description1 = nullptr;
    ui::Label* description2 = nullptr;
    ui::Label* originProLable = nullptr;
    ui::Sprite* discountSticker = nullptr;
    ui::Label* discountLabelSingleLine = nullptr;
    ui::Label* limitedTitle = nullptr;
    ui::Label* limitedTime = nullptr;
    ui::Label* originProducts = nullptr;
    ui::Sprite* originProductsLine = nullptr;
    ui::Sprite* originProductsLineShadow = nullptr;
    ui::Sprite* fillGraySprite = nullptr;
    ui::Sprite* fillColorSprite = nullptr;
    ui::Sprite* outlineSprite = nullptr;
    eng::Node* content = nullptr;
    eng::Node* stickerTemplate = nullptr;
    eng::Node* Discount = nullptr;
    eng::Node* Limit = nullptr;
    eng::Node* OriginPro = nullptr;

    std::string product;
    int amount = 0;
    float price = 0.0f;
    std::string name;
    // The coin shop's sale banner among the button's siblings, and the coin shop holding the button
    // (both absent in the key shop).
    eng::Node* onDisplayParent = nullptr;
    CoinScreen* coinScreen = nullptr;
    bool m_hasSticker = false;
    eng::Node* m_stickerGo = nullptr;

    void awake() override;
    void init(const std::string& productId, int productAmount, const std::string& title, float productPrice,
              const std::string& spriteName);
    // Draws the sale look while a shop sale of the product's tier runs, the normal look otherwise.
    void Setup();
    // A shop sale of the product's tier runs; `bonus` is the bonus keys the sale look shows (the online
    // setting named by the product's tier, default 0).
    bool OnSale(int& bonus) const;
    void OnPurchaseSuccess() { Setup(); }
    void OnClick();
    void remapReferences(const eng::CloneMap& map) override;
    static void registerType();

  private:
    void Remember();
    void SaleLook(int bonus);
    void NormalLook();
    bool remembered_ = false;
    eng::Color originalTitleColor, originalTitleColorShadow;
    eng::Vec3 originalPricePosition, originalTitlePosition, originalFillGrayScale{1, 1, 1},
        originalFillColorScale{1, 1, 1}, originalOutlineScale{1, 1, 1};
    std::string originalFillColorSpirteName, originalFillGraySpriteName;
    eng::Color originalPriceColor_, originalPriceColorShadow_;
    // The delivered purchases; a copy of the button (a cloned row) starts without the subscription.
    struct Subscription {
        eng::ScopedConnection delivered;
        Subscription() = default;
        Subscription(const Subscription&) {}
        Subscription& operator=(const Subscription&) { return *this; }
    } purchases_;
};

class TreasureCoinsUI : public UIPopUpScreen {
    ENG_MESSAGES(TreasureCoinsUI, M("OnClickClose", &TreasureCoinsUI::OnClickClose))
  public:
    static inline TreasureCoinsUI* Instance = nullptr;
    ui::Label* TreasureKeyNum = nullptr;
    eng::Node* m_itemGrid = nullptr;
    eng::Node* productTemplate = nullptr;
    bool isNeedPopUI = false;

    static void Open();
    void start() override;
    void onDestroy() override;
    void Show() override;
    void update() override;
    void Fill();
    // A numbered button ("1" to "4"): starts that product's payment; the pending flag is set only when
    // a payment really starts.
    void OnClickBuyButton(int number);
    void BuyCallBack();
    void OnClickClose();
    void remapReferences(const eng::CloneMap& map) override;
    static void registerType();

  private:
    struct Subscriptions {
        eng::ScopedConnection delivered;
        Subscriptions() = default;
        Subscriptions(const Subscriptions&) {}
        Subscriptions& operator=(const Subscriptions&) { return *this; }
    } subs_;
    bool filled_ = false;
    double reopenAt_ = -1;
};

namespace treasureshop {
void registerTypes();
}
