#pragma once
// The base of the shop buttons that sell a product. It remembers the button's look when it wakes and
// draws four looks from those remembered values (so a look drawn again never moves a widget further):
// the sale look (the amount off on the sticker, the countdown), the deal look with three texts (the
// single-line sticker and the strike line), the deal look with the bonus count (the amount before and
// after the shop bonus activity's bonus, the countdown) and the plain look. The base never picks a
// look: each derived button does. Its static queries tell the rest of the game whether a shop deal
// runs.
#include <string>

#include "engine/core/Event.h"
#include "engine/core/Script.h"
#include "engine/math/Color.h"
#include "engine/math/Vec3.h"
#include "framework/text/DateTime.h"
#include "ui/framework/widgets/GlobalColors.h"

namespace ui {
class Label;
class Sprite;
}  // namespace ui

class DiscountButton : public eng::Script {
  public:
    eng::Color titleColor = GlobalColorsGenerated::DISCOUNT_BUTTON_TITLE_COLOR;
    eng::Color titleColorShadow = GlobalColorsGenerated::DISCOUNT_BUTTON_TITLE_COLOR_SHADOW;
    eng::Color description1ColorInactive = GlobalColorsGenerated::DISCOUNT_BUTTON_DESCRIPTION1_INACTIVE_COLOR;
    eng::Color description1ColorShadowInactive =
        GlobalColorsGenerated::DISCOUNT_BUTTON_DESCRIPTION1_INACTIVE_SHADOW_COLOR;
    eng::Color description1ColorActive = GlobalColors::DISCOUNT_BUTTON_DESCRIPTION1_ACTIVE_COLOR;
    eng::Color description1ColorShadowActive = GlobalColors::DISCOUNT_BUTTON_DESCRIPTION1_ACTIVE_SHADOW_COLOR;
    eng::Color description2Color = GlobalColors::DISCOUNT_BUTTON_DESCRIPTION2_COLOR;
    eng::Color description2ColorShadow = GlobalColors::DISCOUNT_BUTTON_DESCRIPTION2_SHADOW_COLOR;
    eng::Color priceColor = GlobalColorsGenerated::DISCOUNT_BUTTON_PRICE_COLOR;
    eng::Color priceColorShadow = GlobalColorsGenerated::DISCOUNT_BUTTON_PRICE_SHADOW_COLOR;
    eng::Color limitedTimerColor = GlobalColorsGenerated::DISCOUNT_BUTTON_LIMITED_TIME_COLOR;
    eng::Color limitedTimerColorShadow = GlobalColorsGenerated::DISCOUNT_BUTTON_LIMITED_TIME_SHADOW_COLOR;
    eng::Color lineThroughColor = GlobalColors::DISCOUNT_BUTTON_LINE_THROUGH_COLOR;
    eng::Color lineThroughShadowColor = GlobalColors::DISCOUNT_BUTTON_LINE_THROUGH_SHADOW_COLOR;
    eng::Color stickerLabelColor = GlobalColorsGenerated::DISCOUNT_STICKER_LABEL_COLOR;
    // How much the fills and the outline grow in height in the deal looks.
    static constexpr float SALE_BUTTON_GROWTH = 0.24f;
    // As laid out, remembered at wake-up.
    eng::Color originalTitleColor, originalTitleColorShadow, originalDescriptionColor,
        originalDescriptionColorShadow;
    eng::Vec3 originalDescriptionPosition, originalPricePosition, originalFillGrayScale{1, 1, 1},
        originalFillColorScale{1, 1, 1}, originalOutlineScale{1, 1, 1}, originalContentPosition,
        originalTitlePosition, originalIconBgPosition, originalIconPosition, originalGiftIconBgPosition,
        originalGiftIconPosition;
    std::string originalFillColorSpirteName, originalFillGraySpriteName;
    // The product's icon and its background; the gift icon and its background (either may be absent).
    ui::Sprite* iconBG = nullptr;
    ui::Sprite* icon = nullptr;
    ui::Sprite* giftIconBG = nullptr;
    ui::Sprite* giftIcon = nullptr;
    ui::Label* title = nullptr;
    ui::Label* description1 = nullptr;
    ui::Label* description2 = nullptr;
    // The strike line of the deal look with three texts (may be absent).
    ui::Sprite* lineThrough = nullptr;
    ui::Label* price = nullptr;
    // The amount before the bonus and its strike line with the line's shadow (each may be absent).
    ui::Label* originProducts = nullptr;
    ui::Sprite* originProductsLine = nullptr;
    ui::Sprite* originProductsLineShadow = nullptr;
    ui::Sprite* fillGraySprite = nullptr;
    ui::Sprite* fillColorSprite = nullptr;
    ui::Sprite* outlineSprite = nullptr;
    // The group of the button's texts and icons (may be absent).
    eng::Node* content = nullptr;
    ui::Sprite* discountSticker = nullptr;
    ui::Label* discountLabel = nullptr;
    ui::Label* discountLabelSingleLine = nullptr;
    ui::Label* limitedTitle = nullptr;
    // The countdown (it carries a UIDiscountTimer).
    ui::Label* limitedTime = nullptr;
    // Shown while the store's prices are fetched (may be absent).
    eng::Node* m_waitObject = nullptr;
    // The sale amount the derived button sets before the sale look; shown as its absolute value.
    int priceModifier = 0;
    // The product the last look drew; empty until one is drawn.
    std::string m_productId;

    // Double coins not owned, a shop sale running, "double_coin_discount" below 0 and the discounted
    // product known to the store.
    static bool DiscountDoubleCoins();
    // The shop bonus activity still has a tier the player has not used.
    static bool Discount();
    // The product's tier carries an unused bonus of the running activity.
    static bool DiscountTier(const std::string& productId);
    // Some coin or key pack of the coin shop carries a bonus (the direct-payment tiers too, except on
    // the phone operators' channels).
    static bool DiscountInCoinShop();
    // An eight-digit yyyyMMdd number as a date (1 January 1970 and a warning when it is none).
    static Tovrik::DateTime ChangeToDateTime(double datetime);

    void awake() override;
    virtual void ShowExtraStuff(const std::string& productString, const std::string& sendDescription,
                                const std::string& sendDescription2);
    // The bonus-count look: the amount before the bonus, the bonus of the activity, the countdown.
    virtual void ShowExtraStuff(const std::string& productString, const std::string& backupDescription,
                                int giftNum, bool ExtraStuff);
    virtual void ShowOnSale(const std::string& productString, const std::string& sendDescription);
    virtual void ShowNoDiscount(const std::string& productString, const std::string& backupDescription,
                                bool hasSticker);

    // Binds the product, sets its icon and its price.
    void Common(const std::string& productString, bool ExtraStuff);
    // The icon at its sprite's size, centred over its background unless it is wider.
    void _setUpTheIcon();
    // The price text of the bound product for the channel.
    void UpdatePrice();

    void remapReferences(const eng::CloneMap& map) override;

  protected:
    // The plain look's widgets (sizes, places, sprites, colours; the deal widgets hidden) without its
    // texts, for a derived button that writes the plain texts itself.
    void PlainLook(bool hasSticker);
    // The catalogue's store price text of a product (empty when the store has not priced it).
    static std::string PriceText(const std::string& productString);

  private:
    // The deal looks' common part: the sale fills (and their growth when `growFills`), the grown
    // outline, the raised content, the theme icon background, the price and sticker colours.
    void DealFrame(bool growFills);
    void Remember();
    bool _remembered = false;
    eng::ScopedConnection _googlePrices;
};
