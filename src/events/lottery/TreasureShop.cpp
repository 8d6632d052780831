/*
 * Sells treasure keys: it draws the key products as buttons and passes their payments to the
 * purchase manager. TreasureCoinsUI::Fill clones a button for each key product with a catalogue
 * row, and init gives it the product before Setup picks the sale or the normal look. Both looks
 * are built from the template values that Remember saved, so Remember has to run before the first
 * look changes a widget. A delivered purchase comes back through OnPurchaseDelivered, where
 * buttons redraw and the key shop renews its balance. Reopening the shop takes three steps:
 * OnClickBuyButton raises a flag, BuyCallBack sets a time, and update closes and queues the popup
 * once that time has passed.
 */
#include "events/lottery/TreasureShop.h"

#include <algorithm>

#include "data/settings/OnlineSettings.h"
#include "engine/core/Node.h"
#include "engine/core/Time.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/ui/Grid.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Widget.h"
#include "events/lottery/TreasureScreens.h"
#include "framework/analytics/EventLog.h"
#include "framework/text/ProfileClock.h"
#include "meta/profile/PlayerInfo.h"
#include "meta/profile/PlayerInfoTreasures.h"
#include "shop/iap/InAppData.h"
#include "shop/iap/InAppManager.h"
#include "shop/store/CoinScreen.h"
#include "shop/store/DiscountButton.h"
#include "shop/store/ShopListWidgets.h"
#include "ui/framework/Strings.h"
#include "ui/framework/UIScreenController.h"
#include "ui/framework/widgets/WidgetLooks.h"

namespace {
// Accepts null, as does text below, so the looks can address optional widgets without testing each
// one.
void show(eng::Node* n, bool on) {
    if (n) n->activate(on);
}
void text(ui::Label* l, const std::string& t) {
    if (l) l->text = t;
}
// Gives the shortest text that reads back as the same float, whatever the locale: 4.99f becomes
// "4.99" and 5.0f becomes "5". to_chars writes no terminating zero, so the string's length comes
// from r.ptr.
std::string Number(float v) {
    char buf[32];
    const auto r = std::to_chars(buf, buf + sizeof buf, v);
    return std::string(buf, r.ptr);
}
// The four products of the numbered buttons.
constexpr std::string_view kNumbered[] = {InAppData::inAppTier81, InAppData::inAppTier82,
                                          InAppData::inAppTier83, InAppData::inAppTier87};
// Yields 0 for an id outside the purchase table; StartPayment has already turned such ids away
// before it asks for the price.
float PurchasePrice(const std::string& id) {
    const auto it = InAppData::inPurchaseData.find(id);
    return it == InAppData::inPurchaseData.end() ? 0.0f : it->second.price;
}
// True means the order is waiting, paid or delivered. An unknown id returns false without creating
// an order, and an order in any other state also counts as not started.
bool StartPayment(const std::string& id) {
    if (InAppData::inPurchaseData.find(id) == InAppData::inPurchaseData.end()) return false;
    // The price sent comes from the purchase table, not from the price a button displays.
    const PurchaseOrder order =
        InAppManager::Instance().BuyInApp(id, "", PurchasePrice(id), false, nullptr, "TreasureCoinsUI");
    return order.state == PurchaseOrder::State::Pending || order.state == PurchaseOrder::State::Paid ||
           order.state == PurchaseOrder::State::Delivered;
}
}  // namespace

// ---- TreasureButtonHelper -----------------------------------------------------------------------------

namespace {
using WidgetLooks::Place;
using WidgetLooks::PositionOf;
using WidgetLooks::Scale;
using WidgetLooks::ScaleOf;
using WidgetLooks::SetColors;

eng::Vec3 Grown(eng::Vec3 scale) {
    return WidgetLooks::GrownBy(scale, TreasureButtonHelper::SALE_BUTTON_GROWTH);
}
// A description shown and drawn, or hidden.
void Describe(ui::Label* label, bool on) {
    if (!label) return;
    // The label component and its node are switched together, since either one being off would
    // keep the text hidden.
    label->setEnabled(on);
    label->node().activate(on);
}
}  // namespace

// Subscribes to the delivery of any product, not just this button's own. The handler waits for a
// product id because awake can run before init has supplied one.
void TreasureButtonHelper::awake() {
    Remember();
    purchases_.delivered.reset();
    purchases_.delivered = InAppManager::OnPurchaseDelivered.subscribeScoped([this](const PurchaseOrder&) {
        if (!product.empty()) OnPurchaseSuccess();
    });
}

void TreasureButtonHelper::Remember() {
    // A button made from a template may wake before its widgets are linked: it remembers at its first look.
    if (remembered_ || (!titleLabel && !priceLabel && !fillGraySprite && !fillColorSprite && !outlineSprite))
        return;
    // Set once and never cleared here: a second pass after SaleLook would save the sale colours,
    // scales and sprites as the originals, and NormalLook could no longer restore the template's
    // look.
    remembered_ = true;
    if (titleLabel) {
        originalTitleColor = titleLabel->color;
        originalTitleColorShadow = titleLabel->effectColor;
    }
    if (priceLabel) {
        originalPriceColor_ = priceLabel->color;
        originalPriceColorShadow_ = priceLabel->effectColor;
    }
    originalPricePosition = PositionOf(priceLabel);
    originalTitlePosition = PositionOf(titleLabel);
    originalFillGrayScale = ScaleOf(fillGraySprite);
    originalFillColorScale = ScaleOf(fillColorSprite);
    originalOutlineScale = ScaleOf(outlineSprite);
    if (fillColorSprite) originalFillColorSpirteName = fillColorSprite->spriteName;
    if (fillGraySprite) originalFillGraySpriteName = fillGraySprite->spriteName;
}

// Binds the button to a product and draws it. The button must already hang under its final parent,
// because both the coin shop and the sale banner are looked up from there.
void TreasureButtonHelper::init(const std::string& productId, int productAmount, const std::string& title,
                                float productPrice, const std::string& spriteName) {
    Remember();
    // Cleared first because the loop stops as soon as coinScreen is set; a value from an earlier
    // init would end the search at once. Without a CoinScreen among the ancestors it stays null,
    // and SaleLook then leaves the button where it is.
    coinScreen = nullptr;
    for (eng::Node* up = node().parent(); up && !coinScreen; up = up->parent())
        coinScreen = up->get<CoinScreen>();
    product = productId;
    amount = productAmount;
    name = title;
    price = productPrice;
    text(titleLabel, Strings::Get(std::string_view(name), {std::to_string(amount)}));
    // The price text is written only here; the two looks change just the label's position and
    // colours.
    text(priceLabel, Strings::Get(std::string_view("UI_COINBOX_CURRENT_PRICE"), {Number(price)}));
    if (iconSprite) {
        iconSprite->spriteName = spriteName;
        iconSprite->makePixelPerfect();
        iconSprite->node().xform().setLocalScale({0.8f, 0.8f, 0.8f});
    }
    // The coin shop's sale banner "005"; a row of that name that is no banner (another treasure-key
    // pack of a pay tab) takes nobody in.
    onDisplayParent = CoinScreen::GatheringRow(node().parent(), "005");
    // Comes last, as both looks read the product, amount, name and parents stored above.
    Setup();
}

// Needs a catalogue row, a running discount and a discount on this product's tier. The bonus is
// zeroed first, so a false result leaves 0; a true result can also carry 0 when the online setting
// is absent.
bool TreasureButtonHelper::OnSale(int& bonus) const {
    bonus = 0;
    const InAppProfile* row = InAppData::inAppData.get(product);
    if (!row || !DiscountButton::Discount() || !DiscountButton::DiscountTier(product)) return false;
    bonus = OnlineSettings::instance().GetValue(row->inAppTierName, 0);
    return true;
}

void TreasureButtonHelper::Setup() {
    Remember();
    int bonus = 0;
    if (OnSale(bonus))
        SaleLook(bonus);
    else
        NormalLook();
}

void TreasureButtonHelper::SaleLook(int bonus) {
    // The parent test lets a button enter the banner once: on later redraws it already sits there
    // and must not raise the shared counter again.
    if (coinScreen && onDisplayParent && node().parent() != onDisplayParent) {
        const int count = ++coinScreen->counterForElementsOnDisplay;
        // The counter is raised before use, so the first button lands at y 0, the second at -80
        // and the third at -160.
        node().setParent(onDisplayParent, false);
        node().xform().setLocalPosition({0, 80.0f - 80.0f * static_cast<float>(count), 0});
    }
    // Growth starts from the remembered scale, not the current one, so repeated redraws do not add
    // up.
    Scale(fillGraySprite, Grown(originalFillGrayScale));
    Scale(fillColorSprite, Grown(originalFillColorScale));
    Scale(outlineSprite, Grown(originalOutlineScale));
    if (fillColorSprite) fillColorSprite->spriteName = "button_fill_shopItem_highlight_sale";
    if (fillGraySprite) fillGraySprite->spriteName = "button_fill_shopItem_main_sale";
    if (iconBG) iconBG->spriteName = "icon_background_theme";
    Place(priceLabel, originalPricePosition + eng::Vec3{0, 8, 0});
    SetColors(priceLabel, priceColor, priceColorShadow);
    show(Discount, true);
    show(Limit, true);
    show(OriginPro, true);
    // With an amount of 100 and a bonus of 20, the original-amount label and description1 show the
    // text for 100, while description2 shows it for 120. The title gives way to the special-deal
    // text.
    const std::string plain = Strings::Get(std::string_view(name), {std::to_string(amount)});
    text(originProLable, plain);
    text(description1, plain);
    text(titleLabel, Strings::Get(std::string_view("COIN_SHOP_SPECIAL_DEAL")));
    SetColors(titleLabel, titleColor, titleColorShadow);
    // Undoes the shift NormalLook gives the title of a button with a sticker.
    Place(titleLabel, originalTitlePosition);
    text(description2, Strings::Get(std::string_view(name), {std::to_string(amount + bonus)}));
    Describe(description1, true);
    Describe(description2, true);
    SetColors(description1, description1ColorInactive, description1ColorShadowInactive);
    SetColors(description2, description2Color, description2ColorShadow);
    SetColors(limitedTitle, limitedTimerColor, limitedTimerColorShadow);
    SetColors(limitedTime, limitedTimerColor, limitedTimerColorShadow);
    if (discountSticker) discountSticker->color = GlobalColorsGenerated::DISCOUNT_STICKER_COLOR;
    if (discountLabelSingleLine)
        discountLabelSingleLine->color = GlobalColorsGenerated::DISCOUNT_STICKER_LABEL_COLOR;
    SetColors(originProducts, description1ColorInactive, description1ColorShadowInactive);
    if (originProductsLine) originProductsLine->color = lineThroughColor;
    if (originProductsLineShadow) originProductsLineShadow->color = lineThroughShadowColor;
    // The sale's own sticker takes the place of the most-popular one.
    show(m_stickerGo, false);
}

// Reverses what SaleLook changed on the fills, outline, price and title. It is also the first look
// of a button without a sale, where restoring the remembered values changes nothing.
void TreasureButtonHelper::NormalLook() {
    Scale(fillGraySprite, originalFillGrayScale);
    Scale(fillColorSprite, originalFillColorScale);
    Scale(outlineSprite, originalOutlineScale);
    if (fillColorSprite) fillColorSprite->spriteName = originalFillColorSpirteName;
    if (fillGraySprite) fillGraySprite->spriteName = originalFillGraySpriteName;
    Place(priceLabel, originalPricePosition);
    SetColors(priceLabel, originalPriceColor_, originalPriceColorShadow_);
    if (iconBG) iconBG->spriteName = "icon_background_treasurekey";
    Describe(description1, false);
    Describe(description2, false);
    show(Discount, false);
    show(Limit, false);
    show(OriginPro, false);
    SetColors(titleLabel, originalTitleColor, originalTitleColorShadow);
    // Written again because SaleLook replaces the title with the special-deal text.
    text(titleLabel, Strings::Get(std::string_view(name), {std::to_string(amount)}));
    m_hasSticker = InAppData::IsMostPopular(product) || InAppData::IsMostDiscount(product);
    // The sticker is cloned once and kept in m_stickerGo; later redraws only show or hide it.
    // Without a template or a content node none is made.
    if (m_hasSticker && !m_stickerGo && stickerTemplate && content) {
        eng::Node& made = content->world().clone(*stickerTemplate, content, false);
        made.xform().setLocalPosition({-90, 9, 0});
        made.xform().setLocalScale({0.9f, 0.9f, 0.9f});
        // A product that is both most popular and most discounted gets the most-popular title.
        const std::string title = Strings::Get(
            std::string_view(InAppData::IsMostPopular(product) ? "MOST_POPULAR" : "MOST_DISCOUNT"));
        // The sticker's helper sets the title if the template has one; otherwise the text goes
        // straight into its child named "Label".
        if (auto* sticker = made.get<MostPopularStickerHelper>())
            sticker->SetTitle(title);
        else if (eng::Node* n = made.findChild("Label"); n && n->get<ui::Label>())
            n->get<ui::Label>()->text = title;
        m_stickerGo = &made;
    }
    // A discount tier hides the sticker even in the normal look, which such a product still gets
    // while no discount is running.
    show(m_stickerGo, m_hasSticker && !DiscountButton::DiscountTier(product));
    // The offset is taken from the remembered position, so the title sits at -18 with a sticker
    // and at its template place without one, however often it is redrawn.
    Place(titleLabel, originalTitlePosition + eng::Vec3{0, m_hasSticker ? -18.0f : 0.0f, 0});
}

void TreasureButtonHelper::OnClick() {
    StartPayment(product);
}

// Points a copy's links at its own widgets, including a sticker already made. coinScreen is not
// mapped; init finds it again from the copy's parents.
void TreasureButtonHelper::remapReferences(const eng::CloneMap& map) {
    for (auto* p : {&iconBG, &iconSprite, &discountSticker, &originProductsLine, &originProductsLineShadow,
                    &fillGraySprite, &fillColorSprite, &outlineSprite})
        *p = map.map(*p);
    for (auto* p : {&priceLabel, &titleLabel, &description1, &description2, &originProLable,
                    &discountLabelSingleLine, &limitedTitle, &limitedTime, &originProducts})
        *p = map.map(*p);
    for (auto* p :
         {&content, &stickerTemplate, &Discount, &Limit, &OriginPro, &onDisplayParent, &m_stickerGo})
        *p = map.map(*p);
}

void TreasureButtonHelper::registerType() {
    using B = TreasureButtonHelper;
    // Lists the template's links only. The product data, the banner and the made sticker are
    // filled at run time by init and the looks.
    eng::TypeRegistry::add<B>("TreasureButtonHelper", {ENG_FIELD(B, iconBG),
                                                       ENG_FIELD(B, iconSprite),
                                                       ENG_FIELD(B, priceLabel),
                                                       ENG_FIELD(B, titleLabel),
                                                       ENG_FIELD(B, description1),
                                                       ENG_FIELD(B, description2),
                                                       ENG_FIELD(B, originProLable),
                                                       ENG_FIELD(B, discountSticker),
                                                       ENG_FIELD(B, discountLabelSingleLine),
                                                       ENG_FIELD(B, limitedTitle),
                                                       ENG_FIELD(B, limitedTime),
                                                       ENG_FIELD(B, originProducts),
                                                       ENG_FIELD(B, originProductsLine),
                                                       ENG_FIELD(B, originProductsLineShadow),
                                                       ENG_FIELD(B, fillGraySprite),
                                                       ENG_FIELD(B, fillColorSprite),
                                                       ENG_FIELD(B, outlineSprite),
                                                       ENG_FIELD(B, content),
                                                       ENG_FIELD(B, stickerTemplate),
                                                       ENG_FIELD(B, Discount),
                                                       ENG_FIELD(B, Limit),
                                                       ENG_FIELD(B, OriginPro)});
}

// ---- TreasureCoinsUI ----------------------------------------------------------------------------------

void TreasureCoinsUI::Open() {
    // Logged here and not in update, so the reopening after a purchase, which queues the popup
    // directly, adds no entry.
    EventLog::LogStr(EventLogType::Treasure, "TreasureKey", ProfileClock::TodayText());
    UIScreenController::QueuePopup("TreasureCoinsUI");
}

void TreasureCoinsUI::start() {
    Instance = this;
    Fill();
    // Only treasure-key products reach BuyCallBack; deliveries of other goods leave the shop
    // alone.
    subs_.delivered = InAppManager::OnPurchaseDelivered.subscribeScoped([this](const PurchaseOrder& order) {
        if (InAppManager::IsTreasureKeyTier(order.productId)) BuyCallBack();
    });
}

void TreasureCoinsUI::onDestroy() {
    // Show can hand Instance to another copy of the shop, so a copy being destroyed clears it only
    // if it is still the current one.
    if (Instance == this) Instance = nullptr;
}

// Called from both start and Show, so whichever runs first builds the rows and filled_ stops the
// other from doubling them. With the grid or template unlinked it returns before setting filled_,
// and a later call can try again.
void TreasureCoinsUI::Fill() {
    if (filled_ || !m_itemGrid || !productTemplate) return;
    InAppData::Build();
    filled_ = true;
    for (const std::string& id : InAppData::inAppTierTreasureKeys) {
        const InAppProfile* row = InAppData::inAppData.get(id);
        // A key product without a catalogue row gets no button.
        if (!row) continue;
        eng::Node& made = m_itemGrid->world().clone(*productTemplate, m_itemGrid, false);
        made.setName(id);
        made.activate(true);
        if (auto* b = made.get<TreasureButtonHelper>())
            b->init(id, row->amountOfTreasureKeys, row->title, row->nPrice, row->iconName);
    }
    // Hidden only after the copying; the copies were activated one by one. The grid is laid out
    // once, when all rows exist.
    show(productTemplate, false);
    if (auto* g = m_itemGrid->get<ui::Grid>()) g->reposition();
}

void TreasureCoinsUI::Show() {
    UIPopUpScreen::Show();
    Instance = this;
    Fill();
    text(TreasureKeyNum, std::to_string(PlayerInfo::Instance().Treasures().treasureKey()));
}

void TreasureCoinsUI::OnClickBuyButton(int number) {
    // Keeps the index within the table of four: button 1 reads entry 0 and button 4 reads entry 3,
    // the tier 87 product.
    if (number < 1 || number > 4) return;
    // Only a payment that really starts waits for its delivery to reopen the shop.
    if (StartPayment(std::string(kNumbered[number - 1]))) isNeedPopUI = true;
}

void TreasureCoinsUI::BuyCallBack() {
    // Only sets the time, a hundredth of a second ahead, and leaves the closing to update, so the
    // popup is not closed from inside the delivery callback. Without the flag just the balance
    // changes.
    if (isNeedPopUI) reopenAt_ = eng::Time::realtimeSinceStartup() + 0.01;
    // The buttons redraw themselves after every delivered purchase.
    text(TreasureKeyNum, std::to_string(PlayerInfo::Instance().Treasures().treasureKey()));
}

void TreasureCoinsUI::update() {
    // A negative time means no reopening is due.
    if (reopenAt_ < 0 || eng::Time::realtimeSinceStartup() < reopenAt_) return;
    // Time and flag are cleared before the popup is closed and queued, so one purchase reopens the
    // shop once.
    reopenAt_ = -1;
    isNeedPopUI = false;
    UIScreenController::ClosePopupNamed("TreasureCoinsUI");
    UIScreenController::QueuePopup("TreasureCoinsUI");
}

void TreasureCoinsUI::OnClickClose() {
    // Over the treasure screen, closing leads back to the draw popup, and the screen beneath is
    // redrawn first so that it shows the current profile. Over any other screen the shop simply
    // closes.
    if (UIScreenController::GetTopScreenName() == "TreasureScreen") {
        if (TreasureScreen::Instance) TreasureScreen::Instance->UpdateUI();
        UIScreenController::ClosePopup();
        TreasureLotteryPop::Open();
        return;
    }
    UIScreenController::ClosePopup();
}

void TreasureCoinsUI::remapReferences(const eng::CloneMap& map) {
    // The base class maps its own links first; the shop then adds its three.
    UIPopUpScreen::remapReferences(map);
    TreasureKeyNum = map.map(TreasureKeyNum);
    m_itemGrid = map.map(m_itemGrid);
    productTemplate = map.map(productTemplate);
}

void TreasureCoinsUI::registerType() {
    using P = TreasureCoinsUI;
    eng::TypeRegistry::add<P>("TreasureCoinsUI", {UISCREEN_FIELDS(P), ENG_FIELD(P, TreasureKeyNum),
                                                  ENG_FIELD(P, m_itemGrid), ENG_FIELD(P, productTemplate)});
}

namespace treasureshop {
// Registers the button and the shop by name, so layouts that use either need this call beforehand.
void registerTypes() {
    TreasureButtonHelper::registerType();
    TreasureCoinsUI::registerType();
}
}  // namespace treasureshop
