/*
 * Dresses a shop button in one of four looks: on sale, two forms of extra stuff, and no discount.
 * Each look first has Remember record the layout's own sprites, scales, positions and colours,
 * then computes its changes from those records, so looks can follow one another on the same button
 * without adding up. DealFrame gives the three deal looks their shared frame and PlainLook takes
 * it off again. Each look ends with Common, which stores the product and writes its price, and
 * then with _setUpTheIcon, which needs the icon sprite Common has set. The static questions at the
 * top tell which discounts are running.
 */
#include "shop/store/DiscountButton.h"

#include <cctype>
#include <cstdlib>

#include "data/device/DeviceInfo.h"
#include "data/settings/OnlineSettings.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"
#include "meta/profile/PlayerInfo.h"
#include "meta/profile/PlayerInfoPowerups.h"
#include "online/platform/Corvala.h"
#include "shop/iap/InAppData.h"
#include "shop/iap/InAppManager.h"
#include "shop/store/PayChannelPopups.h"
#include "shop/store/ShopDiscountManager.h"
#include "ui/framework/Strings.h"
#include "ui/framework/widgets/WidgetLooks.h"

namespace {

constexpr const char* kSaleFillColor = "button_fill_shopItem_highlight_sale";
constexpr const char* kSaleFillGray = "button_fill_shopItem_main_sale";
constexpr const char* kThemeIconBackground = "icon_background_theme";

// The sticker, its labels, the limited-time title and countdown, the amount before the bonus and its
// line switch their widget and their object.
void ShowBoth(ui::Widget* w, bool on) {
    if (!w) return;
    w->setEnabled(on);
    w->node().activate(on);
}

// The other texts and sprites switch their widget alone.
void ShowWidget(ui::Widget* w, bool on) {
    if (w) w->setEnabled(on);
}

using WidgetLooks::Place;
using WidgetLooks::PositionOf;
using WidgetLooks::Scale;
using WidgetLooks::ScaleOf;
using WidgetLooks::SetColors;

// Takes the remembered scale, not the current one, so that showing a deal twice does not grow the
// button twice.
eng::Vec3 Grown(eng::Vec3 scale) {
    return WidgetLooks::GrownBy(scale, DiscountButton::SALE_BUTTON_GROWTH);
}

std::string TextOf(const std::string& id) {
    // A catalogue text the tables lack reads as none (the look then takes its fallback).
    return !id.empty() && Strings::Exists(id) ? Strings::Get(std::string_view(id)) : std::string();
}

std::string TitleOf(const InAppProfile* profile) {
    return profile ? TextOf(profile->title) : std::string();
}

std::string DescriptionOf(const InAppProfile* profile) {
    return profile ? TextOf(profile->description) : std::string();
}

}  // namespace

bool DiscountButton::Discount() {
    return ShopDiscountManager::instance().IsDiscountAvailable();
}

// Discounts are kept by tier name, so the product id is first looked up in the catalogue. An id
// the catalogue lacks has no discount.
bool DiscountButton::DiscountTier(const std::string& productId) {
    const InAppProfile* profile = InAppData::inAppData.get(productId);
    return profile && ShopDiscountManager::instance().HasDiscount(profile->inAppTierName);
}

bool DiscountButton::DiscountInCoinShop() {
    for (const std::string& id : InAppData::getInAppTiersAndInAppTiersDiscount())
        if (DiscountTier(id)) return true;
    // The third-party payment tiers are not asked about in this version; a discount on one of them
    // alone does not count there.
    if (Corvala::Version_CM()) return false;
    for (const std::string& id : InAppData::getInThirdPayTiers())
        if (DiscountTier(id)) return true;
    return false;
}

// The offer needs all of these: the player lacks double coins, a discount is running, the online
// setting is negative, and the catalogue lists the discounted product as valid.
bool DiscountButton::DiscountDoubleCoins() {
    if (PlayerInfo::Instance().Powerups().hasDoubleCoins()) return false;
    if (!Discount()) return false;
    // A missing setting reads as 0 and keeps the offer off; -20, for example, lets it through.
    if (OnlineSettings::instance().GetValue("double_coin_discount", 0) >= 0) return false;
    const auto it = InAppData::inAppData.find(std::string(InAppData::inAppDoubleCoinsDiscount));
    return it != InAppData::inAppData.end() && it->second.validInApp;
}

Tovrik::DateTime DiscountButton::ChangeToDateTime(double datetime) {
    return InAppManager::ChangeToDateTime(datetime);
}

std::string DiscountButton::PriceText(const std::string& productString) {
    const InAppProfile* profile = InAppData::inAppData.get(productString);
    return profile ? profile->price : std::string();
}

// ---- wake-up and the common steps ----

void DiscountButton::Remember() {
    // Recording happens once. A second pass after a look has been applied would take the grown
    // scales and sale sprites for the originals, and PlainLook could no longer undo them.
    if (_remembered) return;
    // A button made in code wakes before its widgets are linked: it remembers at its first look.
    if (!fillColorSprite && !fillGraySprite && !outlineSprite && !title && !description1 && !price && !icon &&
        !iconBG && !content)
        return;
    // Set only when at least one of the tested widgets is linked, so a call made too early leaves
    // the chance to a later one. Widgets linked after this point are not recorded.
    _remembered = true;
    if (fillColorSprite) originalFillColorSpirteName = fillColorSprite->spriteName;
    if (fillGraySprite) originalFillGraySpriteName = fillGraySprite->spriteName;
    originalFillGrayScale = ScaleOf(fillGraySprite);
    originalFillColorScale = ScaleOf(fillColorSprite);
    originalOutlineScale = ScaleOf(outlineSprite);
    if (content) originalContentPosition = content->xform().localPosition();
    originalDescriptionPosition = PositionOf(description1);
    originalPricePosition = PositionOf(price);
    originalIconBgPosition = PositionOf(iconBG);
    originalIconPosition = PositionOf(icon);
    originalTitlePosition = PositionOf(title);
    originalGiftIconBgPosition = PositionOf(giftIconBG);
    originalGiftIconPosition = PositionOf(giftIcon);
    if (title) {
        originalTitleColor = title->color;
        originalTitleColorShadow = title->effectColor;
    }
    if (description1) {
        originalDescriptionColor = description1->color;
        originalDescriptionColorShadow = description1->effectColor;
    }
}

void DiscountButton::awake() {
    Remember();
    if (Corvala::Version_GOOGLE()) {
        // Drops an earlier subscription first, so waking again does not leave two. The callback
        // captures this button, so the connection must not outlive it.
        _googlePrices.reset();
        _googlePrices = Corvala::OnGoogleGetPriceSuccess.subscribeScoped([this] { UpdatePrice(); });
    }
}

// The product id has to be stored before UpdatePrice, which works from m_productId and takes no
// argument. For an unknown product the icon keeps the sprite it had.
void DiscountButton::Common(const std::string& productString, bool) {
    m_productId = productString;
    const InAppProfile* profile = InAppData::inAppData.get(productString);
    if (icon && profile) icon->spriteName = profile->iconName;
    UpdatePrice();
}

// Sets the icon at the background's x plus half the difference in width, keeping its own y and
// taking the background's z. With a background 100 wide and an icon 70 wide the difference is 30
// and the shift 15.
void DiscountButton::_setUpTheIcon() {
    if (!icon) return;
    // The icon takes its sprite's own size here, so this has to precede the width comparison.
    icon->makePixelPerfect();
    if (!iconBG) return;
    const int difference = iconBG->width - icon->width;
    // An icon more than one unit wider than its background stays where it is. A difference of -1
    // still passes and, halved as an integer, gives a shift of 0.
    if (difference < -1) return;
    const eng::Vec3 bg = iconBG->node().xform().localPosition();
    const eng::Vec3 own = icon->node().xform().localPosition();
    icon->node().xform().setLocalPosition({bg.x + static_cast<float>(difference / 2), own.y, bg.z});
}

// Runs from Common and again whenever the Google prices arrive, so it relies on nothing but the
// stored product id. Without an id or a catalogue entry the price text is left alone.
void DiscountButton::UpdatePrice() {
    // Hidden before any return, so the waiting sign cannot stay behind; the Google branch alone
    // switches it on again.
    if (m_waitObject) m_waitObject->activate(false);
    if (m_productId.empty()) return;
    const InAppProfile* profile = InAppData::inAppData.get(m_productId);
    if (!profile) return;
    // Tested before the Google branch, so the Unicom rule decides the price text even in a Google
    // version. Here and in the last branch the text is built from the number nPrice, while Google
    // shows the catalogue's price string.
    if (Corvala::Version_CU() || OnlineSettings::instance().UnicomRule()) {
        if (price)
            price->text = Strings::Get("POPUP_MANAGER_CLICK_3", {paychannels::FloatText(profile->nPrice)});
    } else if (Corvala::Version_GOOGLE()) {
        // Until the prices have arrived the label is disabled and the waiting object stands in for
        // it. The subscription made in awake brings the button back here to swap them.
        const bool arrived = Corvala::HasGetGooglePrice();
        if (m_waitObject) m_waitObject->activate(!arrived);
        if (!price) return;
        price->setEnabled(arrived);
        price->text = profile->price;
    } else if (price) {
        price->text = Strings::Get("UI_COINBOX_CURRENT_PRICE", {paychannels::FloatText(profile->nPrice)});
    }
}

// ---- the four looks ----

void DiscountButton::DealFrame(bool growFills) {
    if (growFills) {
        Scale(fillGraySprite, Grown(originalFillGrayScale));
        Scale(fillColorSprite, Grown(originalFillColorScale));
    }
    Scale(outlineSprite, Grown(originalOutlineScale));
    if (content) content->xform().setLocalPosition(originalContentPosition + eng::Vec3{0, 0.12f, 0});
    if (fillColorSprite) fillColorSprite->spriteName = kSaleFillColor;
    if (fillGraySprite) fillGraySprite->spriteName = kSaleFillGray;
    if (iconBG) iconBG->spriteName = kThemeIconBackground;
    SetColors(price, priceColor, priceColorShadow);
    if (discountSticker) discountSticker->color = GlobalColorsGenerated::DISCOUNT_STICKER_COLOR;
    if (discountLabel) discountLabel->color = GlobalColorsGenerated::DISCOUNT_STICKER_LABEL_COLOR;
}

// The deal's name takes the title, so the product's own title moves down into description1 and its
// description goes into description2. The moves of -7 and 7 start from remembered positions and
// can be repeated.
void DiscountButton::ShowOnSale(const std::string& productString, const std::string& sendDescription) {
    Remember();
    const InAppProfile* profile = InAppData::inAppData.get(productString);
    DealFrame(true);
    Place(iconBG, originalIconBgPosition + eng::Vec3{0, -7, 0});
    Place(icon, originalIconPosition + eng::Vec3{0, -7, 0});
    Place(price, originalPricePosition + eng::Vec3{0, 7, 0});
    ShowBoth(limitedTitle, true);
    ShowBoth(limitedTime, true);
    ShowBoth(discountSticker, true);
    ShowBoth(discountLabel, true);
    ShowWidget(lineThrough, false);
    if (title) {
        // The online setting can rename the deal; the translated text is its default.
        title->text = OnlineSettings::instance().GetValue("discount_deal_name",
                                                          Strings::Get("DISCOUNT_BUTTON_COOL_SPACIAL_DEAL"));
    }
    if (description1) {
        description1->text = TitleOf(profile);
        Place(description1, originalDescriptionPosition + eng::Vec3{0, 3, 0});
    }
    if (description2) {
        ShowWidget(description2, true);
        const std::string text = DescriptionOf(profile);
        // The caller's text is used only when the catalogue has no description whose text exists.
        description2->text = text.empty() ? sendDescription : text;
    }
    // The sign is dropped for display: a modifier of -30 reads as 30, a space and the "off" text.
    if (discountLabel)
        discountLabel->text = std::to_string(std::abs(static_cast<long long>(priceModifier))) + " " +
                              Strings::Get("DISCOUNT_BUTTON_COOL_OFF");
    SetColors(title, titleColor, titleColorShadow);
    SetColors(description1, description1ColorActive, description1ColorShadowActive);
    SetColors(description2, description2Color, description2ColorShadow);
    SetColors(limitedTitle, limitedTimerColor, limitedTimerColorShadow);
    SetColors(limitedTime, limitedTimerColor, limitedTimerColorShadow);
    Common(productString, false);
    _setUpTheIcon();
}

// The look with a struck-through line: the title is emptied, the sticker carries one line, and the
// strike is fitted to description1. It writes no text into description1, so the line fits whatever
// that label holds at the time.
void DiscountButton::ShowExtraStuff(const std::string& productString, const std::string&,
                                    const std::string&) {
    Remember();
    DealFrame(true);
    Place(price, originalPricePosition);
    ShowBoth(limitedTime, true);
    ShowBoth(discountSticker, true);
    ShowBoth(discountLabelSingleLine, true);
    if (title) title->text.clear();
    if (discountLabelSingleLine) {
        discountLabelSingleLine->text = Strings::Get("DISCOUNT_BUTTON_COOL_DEAL_SINGLE_LINE");
        discountLabelSingleLine->color = GlobalColorsGenerated::DISCOUNT_STICKER_LABEL_COLOR;
    }
    SetColors(limitedTime, limitedTimerColor, limitedTimerColorShadow);
    if (lineThrough) {
        ShowWidget(lineThrough, true);
        // The printed width is unscaled, so it is multiplied by the label's x scale before 6 is
        // added: 120 printed at scale 0.5 gives 66. The result is set as the line's x scale.
        const float width =
            description1 ? description1->printedSize().x * description1->node().xform().localScale().x + 6
                         : 6;
        const eng::Vec3 own = lineThrough->node().xform().localScale();
        lineThrough->node().xform().setLocalScale({width, own.y, 1});
        lineThrough->spriteName =
            DeviceInfo::Instance().isHighres() ? "sale_strikeover_hi" : "sale_strikeover_lo";
    } else {
        eng::Log::error("There is a missing reference to the \"lineThrough\" variable in the DiscountButton");
    }
    Common(productString, false);
    _setUpTheIcon();
}

// The look for coin and key packs with a bonus: the plain amount appears as the former offer and
// the amount plus bonus as the present one. A product of another type, or an unknown one, starts
// from 0 without a unit.
void DiscountButton::ShowExtraStuff(const std::string& productString, const std::string&, int, bool) {
    Remember();
    const InAppProfile* profile = InAppData::inAppData.get(productString);
    int amount = 0;
    // The amount as a plain number directly followed by the unit text; neither coins nor keys: no unit.
    std::string unit;
    if (profile && profile->type == InAppData::DataType::Key) {
        amount = profile->amountOfKeys;
        unit = Strings::Get("COIN_BUTTON_HELPER_DISCOUNT_KEYS");
    } else if (profile && profile->type == InAppData::DataType::Coin) {
        amount = profile->amountOfCoins;
        unit = Strings::Get("COIN_BUTTON_HELPER_COINS");
    }
    const int bonus = profile ? ShopDiscountManager::instance().GetDiscountNum(profile->inAppTierName) : 0;
    // Written as the language writes it: Chinese puts the unit straight after the number, a unit in
    // Latin letters stands a space apart.
    const bool latinUnit = !unit.empty() && std::isalpha(static_cast<unsigned char>(unit.front()));
    const auto withUnit = [&unit, latinUnit](long long n) {
        return std::to_string(n) + (latinUnit ? " " : "") + unit;
    };
    // A pack of 1000 with a bonus of 200 shows 1000 in description1 and originProducts, and 1200
    // in description2.
    const std::string before = withUnit(amount);
    DealFrame(false);
    Place(iconBG, originalIconBgPosition);
    Place(icon, originalIconPosition);
    Place(giftIconBG, originalGiftIconBgPosition);
    Place(giftIcon, originalGiftIconPosition);
    Place(price, originalPricePosition + eng::Vec3{0, 8, 0});
    ShowBoth(limitedTitle, true);
    ShowBoth(limitedTime, true);
    ShowBoth(discountSticker, true);
    ShowBoth(discountLabel, true);
    ShowBoth(discountLabelSingleLine, true);
    ShowBoth(originProductsLine, true);
    ShowWidget(lineThrough, false);
    if (title) title->text = Strings::Get("COIN_SHOP_SPECIAL_DEAL");
    if (description1) {
        ShowWidget(description1, true);
        description1->text = before;
    }
    if (description2) {
        ShowWidget(description2, true);
        // The amount is widened before the addition, so the sum cannot overflow an int.
        description2->text = withUnit(static_cast<long long>(amount) + bonus);
    }
    if (limitedTitle) limitedTitle->text = Strings::Get("LIMIT_TIME_COINSSHOP");
    if (originProducts) originProducts->text = before;
    SetColors(title, titleColor, titleColorShadow);
    SetColors(description1, description1ColorInactive, description1ColorShadowInactive);
    SetColors(description2, description2Color, description2ColorShadow);
    SetColors(limitedTitle, limitedTimerColor, limitedTimerColorShadow);
    SetColors(limitedTime, limitedTimerColor, limitedTimerColorShadow);
    if (discountLabelSingleLine) discountLabelSingleLine->color = stickerLabelColor;
    SetColors(originProducts, description1ColorInactive, description1ColorShadowInactive);
    if (originProductsLine) originProductsLine->color = lineThroughColor;
    if (originProductsLineShadow) originProductsLineShadow->color = lineThroughShadowColor;
    Common(productString, false);
    _setUpTheIcon();
}

// Takes a deal look off by writing the remembered values back, and hides the parts that only deals
// use. On a button that never showed a deal it changes little, so it can run first every time.
void DiscountButton::PlainLook(bool hasSticker) {
    Remember();
    Scale(fillGraySprite, originalFillGrayScale);
    Scale(fillColorSprite, originalFillColorScale);
    Scale(outlineSprite, originalOutlineScale);
    if (content) content->xform().setLocalPosition(originalContentPosition);
    if (fillColorSprite) fillColorSprite->spriteName = originalFillColorSpirteName;
    if (fillGraySprite) fillGraySprite->spriteName = originalFillGraySpriteName;
    Place(iconBG, originalIconBgPosition);
    Place(icon, originalIconPosition);
    Place(giftIconBG, originalGiftIconBgPosition);
    Place(giftIcon, originalGiftIconPosition);
    Place(price, originalPricePosition);
    Place(description1, originalDescriptionPosition);
    for (ui::Widget* w :
         std::initializer_list<ui::Widget*>{limitedTitle, limitedTime, discountSticker, discountLabel,
                                            discountLabelSingleLine, originProducts, originProductsLine})
        ShowBoth(w, false);
    // The gift background is switched off only together with a gift icon; without the icon it is
    // left as it is.
    if (giftIcon) {
        giftIcon->node().activate(false);
        if (giftIconBG) giftIconBG->node().activate(false);
    }
    ShowWidget(lineThrough, false);
    ShowWidget(description2, false);
    // The title is lowered by 18 from its remembered place, so repeated calls do not push it
    // further down. Without a sticker its position is not touched.
    if (hasSticker && title) Place(title, originalTitlePosition + eng::Vec3{0, -18, 0});
    SetColors(title, originalTitleColor, originalTitleColorShadow);
    SetColors(description1, originalDescriptionColor, originalDescriptionColorShadow);
}

void DiscountButton::ShowNoDiscount(const std::string& productString, const std::string& backupDescription,
                                    bool hasSticker) {
    const InAppProfile* profile = InAppData::inAppData.get(productString);
    PlainLook(hasSticker);
    // PlainLook does not restore this sprite, which DealFrame replaces, so it is chosen anew from
    // the product type. Coins and hoverboards get the normal background; other types and unknown
    // products get the keys one.
    if (iconBG) {
        const bool normal = profile && (profile->type == InAppData::DataType::Coin ||
                                        profile->type == InAppData::DataType::hoverboard);
        iconBG->spriteName = normal ? "icon_background_normal" : "icon_background_keys";
    }
    if (title) title->text = TitleOf(profile);
    if (description1) {
        const std::string text = DescriptionOf(profile);
        // The text is filled in although the label is disabled right after, so it is there when
        // another look measures or shows the label.
        description1->text = text.empty() ? backupDescription : text;
        ShowWidget(description1, false);
    }
    Common(productString, false);
    _setUpTheIcon();
}

// After a copy these pointers still name the widgets of the button it was copied from; the map
// turns them into the copy's own. A widget pointer added to the class needs its line here, or the
// copy would change the source's widget.
void DiscountButton::remapReferences(const eng::CloneMap& map) {
    iconBG = map.map(iconBG);
    icon = map.map(icon);
    giftIconBG = map.map(giftIconBG);
    giftIcon = map.map(giftIcon);
    title = map.map(title);
    description1 = map.map(description1);
    description2 = map.map(description2);
    lineThrough = map.map(lineThrough);
    price = map.map(price);
    originProducts = map.map(originProducts);
    originProductsLine = map.map(originProductsLine);
    originProductsLineShadow = map.map(originProductsLineShadow);
    fillGraySprite = map.map(fillGraySprite);
    fillColorSprite = map.map(fillColorSprite);
    outlineSprite = map.map(outlineSprite);
    content = map.map(content);
    discountSticker = map.map(discountSticker);
    discountLabel = map.map(discountLabel);
    discountLabelSingleLine = map.map(discountLabelSingleLine);
    limitedTitle = map.map(limitedTitle);
    limitedTime = map.map(limitedTime);
    m_waitObject = map.map(m_waitObject);
}
