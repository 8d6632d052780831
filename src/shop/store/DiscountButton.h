#pragma once
// The base of the shop buttons that sell a product: it remembers the button's look when it is created
// and draws the three looks of an offer: no discount (the initial look, an optional sticker), on sale
// (the discount sticker with the amount off and the sale colour) and the extra-bonus look.
#include <string>

#include "engine/core/Script.h"
#include "engine/math/Color.h"

namespace ui {
class Label;
class Sprite;
}  // namespace ui

class DiscountButton : public eng::Script {
  public:
    int priceModifier = 0;
    ui::Label* price = nullptr;
    ui::Label* description1 = nullptr;
    ui::Label* discountLabel = nullptr;
    ui::Label* discountLabelSingleLine = nullptr;
    ui::Sprite* fillColorSprite = nullptr;
    ui::Sprite* fillGraySprite = nullptr;
    ui::Sprite* outlineSprite = nullptr;
    ui::Sprite* discountSticker = nullptr;
    // Optional parts of the coin packs' buttons: title, second description, icon, the countdown.
    ui::Label* title = nullptr;
    ui::Label* description2 = nullptr;
    ui::Sprite* icon = nullptr;
    eng::Node* limitedTime = nullptr;
    // The product the last look drew.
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

    virtual void ShowOnSale(const std::string& productString, const std::string& sendDescription);
    virtual void ShowExtraStuff(const std::string& productString, const std::string& sendDescription,
                                const std::string& sendDescription2);
    // The gift-count look: the amount before the bonus, the bonus of the activity, the countdown.
    virtual void ShowExtraStuff(const std::string& productString, const std::string& backupDescription,
                                int giftNum, bool ExtraStuff);
    virtual void ShowNoDiscount(const std::string& productString, const std::string& backupDescription,
                                bool hasSticker);

    void awake() override;
    void remapReferences(const eng::CloneMap& map) override;

    // The sale colour of the fill.
    static eng::Color SaleFill() { return {0.93f, 0.33f, 0.2f, 1.0f}; }

  protected:
    // The plain look's widgets (fill, stickers, countdown) without its texts.
    void PlainLook(bool hasSticker);
    // The catalogue's price text of a product (empty when the store has not priced it).
    static std::string PriceText(const std::string& productString);

  private:
    bool _remembered = false;
    eng::Color _fillColor{1, 1, 1, 1};
    std::string _fillSpriteName;
};
