/*
 * Shows one gift package and sells it or gives it away. Show fills texts and buttons, counts the
 * kinds of product inside and picks a layout by that count; the layouts fill small containers plus
 * one large one. A paid tap goes through Buy, which keeps an order id and closes the popup once
 * that order is delivered, while the ledger pays it out through PayOut. A free package goes
 * through ClaimFree, which may wait for a data upload and then pays out here. The members giftid,
 * orderId_, success_ and backup_ carry the state between a tap and its answer.
 */
#include "shop/offers/SpecialGiftPopup.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "data/settings/OnlineSettings.h"
#include "data/store/Globals.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/World.h"
#include "engine/platform/Prefs.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"
#include "framework/analytics/EventLog.h"
#include "framework/text/ProfileClock.h"
#include "meta/catalogue/Characters.h"
#include "meta/catalogue/Rovurirediz.h"
#include "meta/models/CharacterModel.h"
#include "meta/models/CharacterModelPreviewFactory.h"
#include "meta/models/HoverboardModelPreviewFactory.h"
#include "meta/profile/PlayerInfo.h"
#include "meta/profile/PlayerInfoBoards.h"
#include "meta/profile/PlayerInfoCollection.h"
#include "meta/profile/PlayerInfoDailyRecords.h"
#include "meta/profile/PlayerInfoMissions.h"
#include "meta/profile/PlayerInfoOffers.h"
#include "meta/profile/PlayerInfoPurchases.h"
#include "online/account/DataRestoreManager.h"
#include "online/account/binding/DataMigrateManager.h"
#include "online/platform/Corvala.h"
#include "online/social/SocialManager.h"
#include "shop/iap/InAppManager.h"
#include "shop/iap/QuickPayManager.h"
#include "shop/offers/CustomizationDataManager.h"
#include "shop/offers/FestivalPopupParts.h"
#include "shop/offers/GiftPictures.h"
#include "shop/store/BuyHoverboardButton.h"
#include "ui/framework/Strings.h"
#include "ui/framework/UIScreenController.h"
#include "ui/front/FrontScreen.h"
#include "ui/wardrobe/CharacterScreen.h"
#include "ui/wardrobe/UIModelController.h"
#include "ui/wardrobe/WardrobeAvatar.h"

using M = CustomizationDataManager;
using RT = CustomizationRewardType;
using CT = Characters::CharacterType;
using BT = Rovurirediz::BoardType;

using festival::kFeaturedLayer;
using festival::Localised;
using festival::PlaceCode;
using festival::PriceText;
using festival::RideBoard;
using festival::SetText;
using festival::Shown;

namespace {
bool has(const std::vector<int>& list, int v) {
    return std::find(list.begin(), list.end(), v) != list.end();
}
// Moves an anchor in the plane and keeps its z, so its depth in the popup does not change.
void place(eng::Node* anchor, float px, float py) {
    if (anchor) anchor->xform().setLocalPosition({px, py, anchor->xform().localPosition().z});
}
}  // namespace

// ---- showing --------------------------------------------------------------------------------------------

void SpecialGiftPopup::Show() {
    GiftPackagePopup::Show();
    // The helpers called below read the package without testing it, so an empty one has to end the
    // showing here.
    if (!data) {
        UIScreenController::ClosePopup(&node());
        return;
    }
    SetTimeLeft();
    InitTitles();
    InitButtons();
    SetDiscount();
    if (data->packageType == 12) {
        // The first-purchase texts replace those InitTitles has just written, so this has to come
        // after it.
        if (data->rebate == 1 && PlayerInfo::Instance().Purchases().IsFirstQuickBuyThirdPayment()) {
            SetText(title, data->rebateTitle);
            SetText(subtitle, data->rebateSubTitle);
        }
        EventLog::LogStr(EventLogType::QuickGift, "QuickGift", "QuickGiftOpenTimes");
    }
    // Counts the products for the switch below, so it must run first.
    setShowData();
    SetCloseButton();
    // Container 7 belongs to the double-coin layouts. It is hidden and its labels emptied on each
    // showing, so nothing is left from an earlier package; the layouts that need it bring it back.
    Shown(container7Anchor, false);
    SetText(DoubleCoinLabel, "");
    SetText(container7_DoubleCoinLabel, "");
    giftid = GetGiftProductId();
    layout_ = "none";
    // Five kinds put the double coins beside the four items, four kinds put a character or board
    // there, and one kind gets the double-coin picture alone. Any other count arranges no
    // containers and leaves the layout name at "none".
    switch (numberOfProducts) {
        case 5:
            SetUpDoubleCoinWith4Pack();
            break;
        case 4:
            SetupPackAndCharacter();
            break;
        case 1:
            SetUpDoubleCoin();
            break;
        default:
            break;
    }
    EventLog::LogStr(EventLogType::exposure, EventLog::GetPackagePlace(),
                     InAppManager::GetSubProductId(giftid), PriceText(data->price));
}

// A special package always reads "only once". For the others the rebate subtitle doubles as the
// time text, and an empty one hides the whole element.
void SpecialGiftPopup::SetTimeLeft() {
    if (data->IsSpecial()) {
        Shown(TimeLeft, true);
        SetText(_time, Strings::Get(std::string_view("ONLY_ONCE")));
    } else if (data->rebateSubTitle.empty()) {
        Shown(TimeLeft, false);
    } else {
        Shown(TimeLeft, true);
        SetText(_time, data->rebateSubTitle);
    }
}

void SpecialGiftPopup::InitTitles() {
    SetText(title, data->name);
    if (subtitle) {
        // SetupURL switches the subtitle's node off, so it is switched on again before the text is
        // set.
        subtitle->node().activate(true);
        subtitle->text = data->subTitle;
    }
}

// Chooses between one connect button and a pair of pay buttons. Type 12 goes by its pay types,
// with quick Alipay before message pay and the plain pair last. Type 2 and packages without Alipay
// get the single button, and the rest get the main popup's pair. The label and the register hint
// at the end depend on price and customer, and come last because they look at whether the pair
// ended up visible.
void SpecialGiftPopup::InitButtons() {
    const OnlineSettings& s = OnlineSettings::instance();
    const Package& d = *data;
    const auto at = [](const eng::Node* n) { return n ? n->xform().localPosition() : eng::Vec3{}; };
    // The layout's positions are stored once, before anything moves the buttons. Reading them on a
    // later showing could take a moved place for the original one.
    if (!pairPlaces_) pairPlaces_ = PairPlaces{at(weixinButton), at(alipayButton), at(alipayButtonAnchor)};
    const auto put = [](eng::Node* n, eng::Vec3 p) {
        if (n) n->xform().setLocalPosition(p);
    };
    const auto single = [&] {
        Shown(wechatAndAliBtns, false);
        Shown(connectButton, true);
        Shown(quickPayment, false);
        Shown(aliQuickPayButton, false);
        SetConnectButtonLabel();
    };
    // The one-yuan package's own pair: the buttons side by side, or the one it has in the middle.
    const auto pair = [&] {
        if (alipayButtonAnchor) place(alipayButtonAnchor, 0, 0);
        Shown(quickPayment, false);
        Shown(aliQuickPayButton, false);
        Shown(wechatAndAliBtns, true);
        Shown(connectButton, false);
        const bool ali = has(d.payType, s.ALIPAY), wechat = has(d.payType, s.WEIXINPAY);
        Shown(alipayButton, ali);
        Shown(weixinButton, wechat);
        // With both pay types Alipay sits at x -70 and WeChat at x 70; a button on its own goes to
        // x 0. Both are at height 65.
        if (ali && alipayButton) alipayButton->xform().setLocalPosition({wechat ? -70.0f : 0.0f, 65, 0});
        if (wechat && weixinButton) weixinButton->xform().setLocalPosition({ali ? 70.0f : 0.0f, 65, 0});
    };
    if (d.packageType == 12) {
        if (has(d.payType, s.ALIPAY_QUICK)) {
            Shown(wechatAndAliBtns, true);
            Shown(connectButton, false);
            Shown(aliQuickPayButton, true);
            if (aliQuickPayButton) aliQuickPayButton->xform().setLocalPosition({0, 55, 0});
            SetText(OriginalCostLabel, Strings::Get("CUSTOMIZE_GIFT_QUICK_BUY_PRICE", {d.costPrice}));
            // The label shows 0.01 only when the package has the rebate, the player has not used
            // the first quick purchase and limitNum is above zero; failing one of these it shows
            // 1.
            const bool first = d.rebate == 1 &&
                               PlayerInfo::Instance().Purchases().IsFirstQuickBuyThirdPayment() &&
                               d.limitNum > 0;
            SetText(aliQuickPayLabel,
                    Strings::Get("CUSTOMIZE_GIFT_QUICK_BUY_PRICE_DISCOUNT", {first ? "0.01" : "1"}));
            // Quick Alipay stands alone here, so the other buttons, the hint and the help tip are
            // hidden in case an earlier showing left them visible.
            for (eng::Node* n : {alipayButton, weixinButton, quickPayment, AlipayHelpTips}) Shown(n, false);
        } else if (has(d.payType, s.MESSAGEPAY)) {
            single();
        } else {
            pair();
        }
    } else if (d.packageType == 2 || !has(d.payType, s.ALIPAY)) {
        single();
    } else {
        // Every other Alipay package has the main gift popup's pair, quick Alipay included, where the
        // layout put it.
        put(weixinButton, pairPlaces_->weixin);
        put(alipayButton, pairPlaces_->alipay);
        put(alipayButtonAnchor, pairPlaces_->alipayAnchor);
        Shown(wechatAndAliBtns, true);
        Shown(connectButton, false);
        festival::ShowAlipayPair({aliQuickPayButton, alipayButton, weixinButton, quickPayment,
                                  OriginalCostLabel, aliQuickPayLabel},
                                 has(d.payType, s.ALIPAY_QUICK), d.price, d.discount);
        // Without WeChat the remaining Alipay group is centred sideways and keeps its height.
        if (!has(d.payType, s.WEIXINPAY)) {
            Shown(weixinButton, false);
            if (alipayButtonAnchor)
                place(alipayButtonAnchor, 0, alipayButtonAnchor->xform().localPosition().y);
        }
    }
    // Quick pay below 60 yuan for its customers; the register hint for anybody else up to 60.
    const bool quickCustomer = QuickPayManager::instance().isQuickCustomer;
    // At a price of 30 a quick customer gets the quick title, and another player gets the ordinary
    // title with the register hint. At 68 both get the ordinary title and no hint.
    if (quickCustomer || d.price > 60) {
        SetText(alipayButtonLabel,
                Strings::Get(d.price < 60 ? "ALIPAY_QUICK_BTN_TITLE" : "ALIPAY_BTN_TITLE"));
        Shown(quickPayment, false);
    } else {
        SetText(alipayButtonLabel, Strings::Get("ALIPAY_BTN_TITLE"));
        // The hint goes with the pair of pay buttons, so it is not switched on when the single
        // connect button was chosen above.
        if (wechatAndAliBtns && wechatAndAliBtns->isActiveSelf()) Shown(quickPayment, true);
        // The box as the player last left it, and the flag with it.
        gotoRegisterScreen = PlayerInfo::Instance().DailyRecords().showRegisterScreen();
        Shown(checkboxToggle, gotoRegisterScreen);
    }
}

// The first match wins: a discount comes before the free package's text, and that comes before the
// clickTitle variants, of which only number 3 puts the price on the button.
void SpecialGiftPopup::SetConnectButtonLabel() {
    const Package& d = *data;
    std::string text;
    // Both bounds are exclusive, so a discount of 0 and one of 1 both mean that there is none.
    const bool discount = d.discount < 0.99f && d.discount > 0.001f;
    if (discount)
        text = Strings::Get(std::string_view("SECONDCONFIRMPOPUP1_PAYTYPE2"));
    else if (d.packageType == 2)
        text = Strings::Get("EVENTS_POPUP_CHECKOUT_BUTTON_TITLE");
    else if (d.clickTitle == 3)
        text = Strings::Get("CUSTOMIZE_NEW_POPUP_PRICE_3", {PriceText(d.price)});
    else if (d.clickTitle == 2)
        text = Strings::Get("CUSTOMIZE_NEW_POPUP_PRICE_2");
    else
        text = Strings::Get("CUSTOMIZE_NEW_POPUP_PRICE");
    SetText(connectButtonLabel, std::move(text));
}

// The label gives the discount in tenths with at most one decimal. For 0.85, a is 8, b is 85 and
// rest is 5, giving "8.5"; for 0.8, rest is 0 and the label is just "8". Digits beyond the second
// decimal are cut off, not rounded.
void SpecialGiftPopup::SetDiscount() {
    const bool discount = data->discount < 0.99f && data->discount > 0.001f;
    Shown(DiscountObj, discount);
    if (discount) {
        const float v = data->discount;
        const int a = static_cast<int>(std::floor(v * 10.0f)), b = static_cast<int>(std::floor(v * 100.0f));
        const int rest = b - 10 * a;
        SetText(DiscountLabel,
                (rest < 1 ? std::to_string(a) : std::to_string(a) + "." + std::to_string(rest)) +
                    Strings::Get("GIFT_DISCOUNT_LABEL"));
    }
}

// Boards and score boosters share one container and so count as one kind. Coins, keys, headstarts
// and two boosters without boards make 4; adding double coins makes 5. Show picks the layout from
// this number.
void SpecialGiftPopup::setShowData() {
    const Package& d = *data;
    numberOfProducts = (d.iKeyNum != 0) + (d.iHoverboardNum != 0 || d.iPlus5ItemNum != 0) +
                       (d.iHeadStartNum != 0) + (d.iGoldNum != 0) + (d.isDoubleCoine ? 1 : 0);
}

void SpecialGiftPopup::SetCloseButton() {
    if (!_closeButton) return;
    const std::string name = M::GetCloseButtonType(data->packageType);
    _closeButton->spriteName = name;
    // The two close pictures differ in size, so the sprite is resized along with its name: 40 for
    // the big one and 30 for the others.
    const int side = name == "button_close_big" ? 40 : 30;
    _closeButton->setSize(side, side);
}

// A character on the special list has its name added to the product id, so "gift" with the
// character "x" becomes "gift_x"; other names leave the id as it is. Each call also logs an
// exposure, so this is not a plain getter.
std::string SpecialGiftPopup::GetGiftProductId() {
    std::string id = data->productId;
    const auto& special = Characters::specialCharacters;
    if (!data->characterName.empty() &&
        std::find(special.begin(), special.end(), data->characterName) != special.end())
        id += "_" + data->characterName;
    EventLog::LogStr(EventLogType::ExposureRate, PlaceCode(), EventLog::GetProduct(id));
    return id;
}

// ---- layouts --------------------------------------------------------------------------------------------

bool SpecialGiftPopup::NoBoards() const {
    // A true result makes FourItems show score boosters in the third container. A special package
    // does so only when it holds no boards, types 16 and 17 always do, and other packages never
    // do.
    if (data->IsSpecial()) return data->iHoverboardNum < 1;
    return data->packageType == 16 || data->packageType == 17;
}

// Gives the text for one kind of reward, or no value for a kind these containers do not show.
std::optional<std::string> SpecialGiftPopup::AmountOf(RewardType kind) const {
    const Package& d = *data;
    switch (kind) {
        case RT::Coins:
            return giftpopups::AmountText(d.iGoldNum);
        case RT::Keys:
            return giftpopups::AmountText(d.iKeyNum);
        case RT::Headstarts:
            return giftpopups::AmountText(d.iHeadStartNum);
        case RT::Rovurirediz:
            // These branches must agree with NoBoards, or the number would belong to a different
            // picture. A special package with no boards and two boosters gives the amount for 2
            // beside the booster model, while an ordinary package gives its board count even when
            // that is 0.
            if (d.IsSpecial())
                return giftpopups::AmountText(d.iHoverboardNum >= 1 ? d.iHoverboardNum : d.iPlus5ItemNum);
            if (d.packageType == 16 || d.packageType == 17) return giftpopups::AmountText(d.iPlus5ItemNum);
            return giftpopups::AmountText(d.iHoverboardNum);
        default:
            return std::nullopt;
    }
}

// Lays out two columns and two rows. Cells are 75 by 88 and set 80 and 92 apart, which leaves gaps
// of 5 and 4. With withoutModels set the prefab names are passed empty while the amounts are still
// given.
void SpecialGiftPopup::FourItems() {
    const bool noBoards = NoBoards();
    const auto model = [&](const std::string& p) { return withoutModels ? std::string() : p; };
    SetupContainer(75, 88, 18, 140, 1, AmountOf(RT::Headstarts), model(container1Prefab), offset1, rotation1,
                   scale1);
    SetupContainer(75, 88, 98, 140, 2, AmountOf(RT::Keys), model(container2Prefab), offset2, rotation2,
                   scale2);
    SetupContainer(75, 88, 18, 48, 3, AmountOf(RT::Rovurirediz),
                   model(noBoards ? container3Prefab_2 : container3Prefab), offset3,
                   noBoards ? rotation3_2 : rotation3, scale3);
    SetupContainer(75, 88, 98, 48, 4, AmountOf(RT::Coins), model(container4Prefab), offset4, rotation4,
                   scale4);
}

// The starting pose is the one for a board. A character gets its own upright pose, and in a
// special package it is drawn smaller and higher, at scale 23 and y -85 instead of 26 and -108.
void SpecialGiftPopup::Featured() {
    const Package& d = *data;
    eng::Vec3 pos{0, 0, 0}, rot{49, -159, 2};
    float scale = 20;
    if (!d.characterName.empty() && d.IsSpecial()) {
        pos = {0, -85, 0}, rot = {12, 170, 0}, scale = 23;
    } else if (!d.characterName.empty()) {
        pos = {0, -108, 0}, rot = {0, 170, 0}, scale = 26;
    }
    SetupContainer5(117, 181, -83, 94, pos, rot, scale);
}

// Fills the large container. The old lines are cleared before the package is looked at, so an
// empty package does not keep the previous name. An exact character name comes first, and the
// board is featured on its own only without one. Names are written even when no model can be made.
void SpecialGiftPopup::SetupContainer5(float w, float h, float px, float py, eng::Vec3 pos, eng::Vec3 rot,
                                       float scale) {
    Shown(container5Anchor, true);
    SetText(container5Line1, "");
    SetText(container5Line2, "");
    ResizeReward(container5Bg, container5Glow, container5Rays, w, h);
    if (!data) return;
    const Package& d = *data;
    const eng::Vec3 k{scale, scale, scale};
    eng::Node* host = container5Bg ? &container5Bg->node() : nullptr;
    // A null controller skips the model further down but not the texts, so both a missing
    // controller and withoutModels still leave a named container.
    UIModelController* models = withoutModels ? nullptr : UIModelController::Instance();
    if (M::IsExactCharacterName(d.characterName)) {
        // The dereference relies on the exact-name test above having accepted this same name.
        const CT c = *M::CharacterByName(d.characterName);
        const auto record = Characters::Find(c);
        std::string line = record ? Localised(record->name) : std::string();
        if (d.IsSpecial()) {
            if (const auto b =
                    M::IsExactBoardName(d.boardName) ? M::BoardByName(d.boardName) : std::nullopt) {
                const auto board = Rovurirediz::Find(*b);
                // A special package names both parts, in the form character+board.
                line += "+" + (board ? Localised(board->name) : std::string());
            }
            if (models)
                if (eng::Node* m = models->CreateModel(c, 0, UIModelController::ModelScreen::Boards, false)) {
                    // The model is remembered before it is dressed and placed, because the layouts
                    // disable this container by handing over its anchor together with this member.
                    container5Model = m;
                    M::SetLayerRecursively(m, kFeaturedLayer);
                    // The character rides the package's board when its model carries one.
                    if (const auto b =
                            M::IsExactBoardName(d.boardName) ? M::BoardByName(d.boardName) : std::nullopt)
                        RideBoard(*m, *b);
                    AdoptModel(*m, host, pos, k, rot);
                }
        } else if (!withoutModels) {
            // The builder answers later; a model arriving after this showing ended is destroyed.
            if (CharacterModelPreviewFactory* factory = CharacterModelPreviewFactory::Instance())
                factory->GetEventScreenModel(d.characterName, 0,
                                             LateFeaturedModel(host, pos, k, rot, kFeaturedLayer));
        }
        SetText(container5Line2, line);
    } else if (M::IsExactBoardName(d.boardName)) {
        FeaturedBoard(d.boardName, host, pos, k, rot);
    }
    place(container5Anchor, px, py);
}

// Clears containers 1 to 5 and both forms of the sixth. The seventh is not touched, since Show has
// already hidden it.
void SpecialGiftPopup::HideAllAnchor() {
    for (int n : {1, 2, 3, 4, 5}) {
        Slot s = slot(n);
        DisableContainer(s.anchor, s.model);
    }
    Shown(container6Sprite, false);
    if (container6Texture) container6Texture->node().activate(false);
}

// The full-size layout moves the title's parent, but only one named "TitleAnchor"; under another
// parent the title stays put. The small layout changes just the font size.
void SpecialGiftPopup::SetupCharacterTitle(bool isFullscreen) {
    if (!container5Line2) return;
    if (!isFullscreen) {
        container5Line2->fontSize = 16;
        return;
    }
    if (eng::Node* parent = container5Line2->node().parent(); parent && parent->name() == "TitleAnchor") {
        const eng::Vec3 at = parent->xform().localPosition();
        parent->xform().setLocalPosition({66, 27, at.z});
    }
}

// Gives the whole popup to the large container. A package without a character name gets the tilted
// pose for a board, and one with a name gets the upright pose at scale 32.
void SpecialGiftPopup::SetupCharacter() {
    layout_ = "SetupCharacter";
    ResizePopup(309, 363);
    for (int n : {1, 2, 3, 4}) {
        Slot s = slot(n);
        DisableContainer(s.anchor, s.model);
    }
    if (!data || data->characterName.empty())
        SetupContainer5(235, 182, 0, 95, {-13, -10, 0}, {33, 180, 8}, 28);
    else
        SetupContainer5(235, 182, 0, 95, {-13, -150, 0}, {0, 180, 0}, 32);
    ActivateStars(3);
    SetupCharacterTitle(true);
}

void SpecialGiftPopup::SetupAllCharacterAndBoard() {
    layout_ = "SetupAllCharacterAndBoard";
    ResizePopup(309, 366);
    HideAllAnchor();
    Shown(container6Sprite, true);
}

void SpecialGiftPopup::SetupURL() {
    layout_ = "SetupURL";
    ResizePopup(309, 366);
    HideAllAnchor();
    // The picture takes the subtitle's place; InitTitles brings the subtitle back on the next
    // showing.
    if (subtitle) subtitle->node().activate(false);
    if (!container6Texture || !data) return;
    container6Texture->node().activate(true);
    giftpictures::Show(data->popImg, container6Texture, {});
}

void SpecialGiftPopup::FeaturedBoard(const std::string& boardName, eng::Node* host, eng::Vec3 pos,
                                     eng::Vec3 scale, eng::Vec3 rot) {
    const auto b = M::BoardByName(boardName);
    // An unknown name is logged and leaves the container without name or model. The text comes
    // from online settings, so at most 64 characters of it go to the log.
    if (!b) {
        eng::Log::error("Special Power Board name is not accurate from Online Setting! : " +
                        boardName.substr(0, 64));
        return;
    }
    const auto board = Rovurirediz::Find(*b);
    const std::string name = board ? Localised(board->name) : std::string();
    // A name that is not empty also proves that the record exists, which the use of board further
    // down relies on.
    if (name.empty()) return;
    // The name is written before the model is attempted, so it stays when there is no factory or
    // the model cannot be made.
    SetText(container5Line2, name);
    if (withoutModels) return;
    HoverboardModelPreviewFactory* factory = HoverboardModelPreviewFactory::Instance();
    if (!factory) return;
    eng::Node* m = factory->GetHoverboardModelPreview(std::string(board->boardModelName), *b, false, 0);
    if (!m) {
        eng::Log::warning("Can not instantiate special power board from Online Settings");
        return;
    }
    container5Model = m;
    M::SetLayerRecursively(m, kFeaturedLayer);
    AdoptModel(*m, host, pos, scale, rot);
}

// No amount is passed to the container, so the texts are written here: alone, the double coin has
// a line of its own and an empty amount; beside the four items, its caption goes into the amount
// label and the line is emptied.
void SpecialGiftPopup::DoubleCoin(float w, float h, float px, float py, const std::string& prefab,
                                  eng::Vec3 scale, bool isOnlyOne) {
    SetupContainer(w, h, px, py, 7, std::nullopt, withoutModels ? std::string() : prefab, {0, -10, 0},
                   {0, 0, -34}, scale);
    if (isOnlyOne) {
        SetText(container7Amount, "");
        SetText(DoubleCoinLabel, Strings::Get(std::string_view("DOUBLE_COINS_FOR_EVER_LINE")));
    } else {
        SetText(container7Amount, Strings::Get(std::string_view("INAPP_DATA_DOUBLE_COINS")));
        SetText(DoubleCoinLabel, "");
    }
}

void SpecialGiftPopup::SetupPackAndCharacter() {
    layout_ = "SetupPackAndCharacter";
    ResizePopup(309, 362);
    FourItems();
    Featured();
    ActivateStars(1);
    // Hidden after ActivateStars, so whatever that call did with these four, they end up off.
    for (eng::Node* s : {stars4, stars5, stars6, stars7}) Shown(s, false);
    if (container5Line2) container5Line2->fontSize = 16;
    SetupLabelSize(fontSizeSmall);
    invoke("Delay", 0.1f);
}

void SpecialGiftPopup::SetUpDoubleCoin() {
    layout_ = "SetUpDoubleCoin";
    ResizePopup(309, 366);
    // The only product gets an area of 230 by 180, and the same scale of 13 plus sizeOffset2 on
    // each axis keeps its proportions. The five other containers are switched off below.
    DoubleCoin(230, 180, 0, 100, DoubleCoinPrefab, {13 + sizeOffset2, 13 + sizeOffset2, 13 + sizeOffset2},
               true);
    for (int n : {1, 4, 3, 5, 2}) {
        Slot s = slot(n);
        DisableContainer(s.anchor, s.model);
    }
    SetupLabelSize(fontSizeBig);
}

void SpecialGiftPopup::SetUpDoubleCoinWith4Pack() {
    layout_ = "SetUpDoubleCoinWith4Pack";
    ResizePopup(309, 362);
    FourItems();
    // This is the same area Featured uses, 117 by 181 at (-83, 94), so container 5 has to be
    // disabled below or the two would overlap.
    DoubleCoin(117, 181, -83, 94, container7Prefab, {13, 13, 13}, false);
    DisableContainer(container5Anchor, container5Model);
    ActivateStars(1);
    for (eng::Node* s : {stars4, stars5, stars6, stars7}) Shown(s, false);
    if (container5Line2) container5Line2->fontSize = 16;
    SetupLabelSize(fontSizeSmall);
    invoke("Delay", 0.1f);
}

void SpecialGiftPopup::ClickClose() {
    UIScreenController::ClosePopup(&node());
}

void SpecialGiftPopup::Hide() {
    // Only a package of type 16 touches the character screen's camera, and it does so before the
    // base class hides the popup.
    if (data && data->packageType == 16) CharacterScreen::SetCamera(true);
    GiftPackagePopup::Hide();
}

// ---- buying ---------------------------------------------------------------------------------------------

void SpecialGiftPopup::Buy(int payType) {
    // Starts a purchase through the ledger; callers must have checked that there is a package. The
    // pay type goes into a global because Succeeded looks at it later to log a quick-gift success.
    Globals::ThirddPayType = payType;
    // Subscribed before the order is placed, so the popup is already listening once the order
    // exists.
    success_ = InAppManager::buyCustomizationSuccessfullyEventHandle.subscribeScoped(
        [this](const PurchaseOrder& o) { OnBuyCustomizationSuccess(o); });
    // The order works on a copy carrying the product id with its character suffix, so the shown
    // package keeps its plain id.
    Package bought = *data;
    bought.productId = giftid;
    // With the id empty, a success event raised while BuyPackage is still running is ignored by
    // the handler. An order delivered on the spot is recognised by its returned state below, so it
    // is not handled twice.
    orderId_.clear();
    // The order names this popup: its delivery pays the captured package out through PayOut.
    const PurchaseOrder order = M::BuyPackage(bought, std::string(NAME));
    // A failed order, or one without an id, drops the subscription and leaves the popup open for
    // another try.
    if (order.state == PurchaseOrder::State::Failed || order.id.empty()) {
        success_ = {};
        return;
    }
    if (order.state == PurchaseOrder::State::Delivered) return Succeeded(false);
    // From here on the popup waits, and only an event with this id will close it.
    orderId_ = order.id;
}

void SpecialGiftPopup::OnConnectClicked() {
    if (!data) return UIScreenController::ClosePopup(&node());
    giftid = GetGiftProductId();
    EventLog::LogStr(EventLogType::cilckBuy, EventLog::GetPackagePlace(),
                     InAppManager::GetSubProductId(giftid), PriceText(data->price));
    EventLog::LogStr(EventLogType::ClickRate, PlaceCode(), EventLog::GetProduct(giftid));
    // The free package is tested before the pay types, so it can be claimed even with an empty
    // list.
    if (data->packageType == 2) return ClaimFree(true);
    if (data->payType.empty()) return;
    // The single button has no choice to offer and takes the last pay type listed: from a list of
    // two it uses the second.
    Buy(data->payType.back());
}

// A tap outside the buttons counts as a purchase only for a package with heat 1 or while the
// online setting allows it; otherwise it does nothing.
void SpecialGiftPopup::OnClickBigCollider() {
    if ((data && data->heat == 1) || OnlineSettings::instance().ShowBigCollider()) OnConnectClicked();
}

void SpecialGiftPopup::ClickWeiXinPay() {
    if (!data) return UIScreenController::ClosePopup(&node());
    EventLog::LogStr(EventLogType::ClickRate, PlaceCode(), EventLog::GetProduct(giftid));
    if (data->packageType == 12)
        EventLog::LogStr(EventLogType::QuickGift, "QuickGift", "QuickClickWeixinButton");
    if (data->packageType == 2) return ClaimFree(false);
    Buy(OnlineSettings::instance().WEIXINPAY);
    // Logged after Buy, which may already have closed the popup when the order was delivered at
    // once, so nothing of the package is read here.
    EventLog::LogStr(EventLogType::NewThirdPayment, "NewThirdPayment", "ClickWeChatButtonTimes");
}

void SpecialGiftPopup::ClickALiPay() {
    if (!data) return UIScreenController::ClosePopup(&node());
    giftid = GetGiftProductId();
    EventLog::LogStr(EventLogType::ClickRate, PlaceCode(), EventLog::GetProduct(giftid));
    if (data->packageType == 12)
        EventLog::LogStr(EventLogType::QuickGift, "QuickGift", "QuickClickAliPayButton");
    if (data->packageType == 2) return ClaimFree(false);
    QuickPayManager& quick = QuickPayManager::instance();
    const OnlineSettings& s = OnlineSettings::instance();
    // Someone who is not a quick customer and has the box ticked goes to registration instead of
    // paying, for a price such as 30. Dropping the subscription first means that an earlier order
    // can no longer close the popup from here.
    if (!quick.isQuickCustomer && gotoRegisterScreen && data->price < 60) {
        success_ = {};
        return festival::ToAlipayRegister(node(), giftid);
    }
    // A quick customer pays 30 through quick Alipay but 60 through the ordinary one, because the
    // limit itself is excluded.
    Buy(quick.isQuickCustomer && data->price < 60 ? s.ALIPAY_QUICK : s.ALIPAY);
    EventLog::LogStr(EventLogType::NewThirdPayment, "NewThirdPayment", "ClickAlipayButtonTimes");
}

void SpecialGiftPopup::ClickQuickALiPay() {
    if (!data) return UIScreenController::ClosePopup(&node());
    EventLog::LogStr(EventLogType::ClickRate, PlaceCode(), EventLog::GetProduct(giftid));
    // Always quick Alipay, whatever the customer status or the price, with the product id that
    // Show worked out.
    Buy(OnlineSettings::instance().ALIPAY_QUICK);
    EventLog::LogStr(EventLogType::QuickGift, "QuickGift", "QuickGiftClickAliQuickBuyTimes");
}

void SpecialGiftPopup::ClickQuickAliPayHelp() {
    if (AlipayHelpTips) AlipayHelpTips->activate(!AlipayHelpTips->isActiveSelf());
}

// Without a box in the layout the flag is flipped by itself. The profile receives the same value,
// and InitButtons reads it back on a later showing.
void SpecialGiftPopup::OnCheckMarkChange() {
    // The tap turns the box over; the flag and the profile take the box's new state.
    gotoRegisterScreen = checkboxToggle ? !checkboxToggle->isActiveSelf() : !gotoRegisterScreen;
    Shown(checkboxToggle, gotoRegisterScreen);
    PlayerInfo::Instance().DailyRecords().showRegisterScreen(gotoRegisterScreen);
    EventLog::LogStr(EventLogType::NewThirdPayment, "NewThirdPayment",
                     gotoRegisterScreen ? "CheckToRegisterUITimes" : "UncheckToRegisterUITimes");
}

// A player with a bound phone number or unlocked restore has the data uploaded first and gets the
// gift when GiveAward accepts the answer; anybody else gets it at once. The connect button is the
// only caller here that asks for the free-claim counter.
void SpecialGiftPopup::ClaimFree(bool countWeChat) {
    if (DataMigrateManager::Instance().HasBoundPhoneNumber() || PlayerInfo::Instance().HasUnlockedRestore()) {
        // While an upload is still waiting for its answer, another tap does not start a second
        // one, so one wait cannot give the gift twice.
        if (!backup_.connected()) {
            DataRestoreManager::Instance().NeedToAddGiftID = true;
            // Only this upload's own answer decides: another feature's upload answering is not it.
            backup_ =
                SocialManager::instance().SaveRestoreDataAndAwait([this](int code) { GiveAward(code); });
        }
    } else {
        Succeeded(true);
    }
    // The counter starts from 0 when the key is missing, so the first counted claim stores 1.
    if (countWeChat && Corvala::Version_WC())
        eng::Prefs::setInt(M::WECHAT_FREE_TIMES_KEY, eng::Prefs::getInt(M::WECHAT_FREE_TIMES_KEY, 0) + 1);
}

// Codes 0 and 3304 both release the gift. Other codes show the network message and leave the popup
// open; the connection is reset first, so the next tap can start a new upload.
void SpecialGiftPopup::GiveAward(int code) {
    backup_.reset();
    if (code == 0 || code == 3304) return Succeeded(true);
    UIScreenController::QueueErrorMessageRestoreDataSlidein(Strings::Get("MONTH_CARD_NETWORK_PROBLEM_RIGHT"),
                                                            Strings::Get("MONTH_CARD_NETWORK_PROBLEM_LEFT"));
}

// The event also reports orders this popup did not place, so only the awaited id counts. Clearing
// the id before going on makes a repeated event for the same order do nothing.
void SpecialGiftPopup::OnBuyCustomizationSuccess(const PurchaseOrder& order) {
    if (orderId_.empty() || order.id != orderId_) return;
    orderId_.clear();
    Succeeded(false);
}

// The common end of a paid and a free claim. With payHere false this only logs and closes, since
// paying out here as well would grant the order twice.
void SpecialGiftPopup::Succeeded(bool payHere) {
    if (Globals::ThirddPayType == OnlineSettings::instance().ALIPAY_QUICK)
        EventLog::LogStr(EventLogType::QuickGift, "QuickGift", "QuickGiftSuccess");
    success_ = {};
    // By name: the delivery may have put its celebrations in front of this popup.
    UIScreenController::ClosePopupNamed(std::string(NAME));
    // A ledger order was paid out by its delivery, from the package captured when it began.
    if (payHere) PayOutGift();
}

// ---- payout ---------------------------------------------------------------------------------------------

ItemData SpecialGiftPopup::GetSpecialAwardData(const Package& d) {
    ItemData item;
    // Type 15 grants the full character and board lists and returns early, so amounts and names in
    // the package itself are not added.
    if (d.packageType == 15) {
        for (CT c : M::CustomizeNewPopupList_AllChars()) item.AddCharacter(c);
        for (BT b : M::CustomizeNewPopupList_AllBoards()) item.AddHoverboard(b);
        return item;
    }
    // Only amounts above zero are added, so neither a zero nor a negative number reaches the
    // reward.
    if (d.iGoldNum > 0) item.AddCurrency(Currencys::CurrencyType::coin, d.iGoldNum);
    if (d.iKeyNum > 0) item.AddCurrency(Currencys::CurrencyType::key, d.iKeyNum);
    if (d.iHoverboardNum > 0) item.AddPowerup(PowerupType::hoverboard, d.iHoverboardNum);
    if (d.iPlus5ItemNum > 0) item.AddPowerup(PowerupType::scorebooster, d.iPlus5ItemNum);
    if (d.iHeadStartNum > 0) item.AddPowerup(PowerupType::headstart2000, d.iHeadStartNum);
    if (d.isDoubleCoine) item.AddDoubleCoin();
    if (!d.characterName.empty()) {
        // A name that is not in the catalogue is logged and left out, and the rest of the package
        // is still granted.
        if (const auto c = M::CharacterByName(d.characterName))
            item.AddCharacter(*c);
        else
            eng::Log::warning("Special gift " + d.productId + ": no character \"" + d.characterName + "\"");
    }
    if (!d.boardName.empty()) {
        if (const auto b = M::BoardByName(d.boardName))
            item.AddHoverboard(*b);
        else
            eng::Log::warning("Special gift " + d.productId + ": no board \"" + d.boardName + "\"");
    }
    return item;
}

void SpecialGiftPopup::PayOutGift() {
    // Runs after the popup was closed by name, so the package and giftid must outlast the closing;
    // without a package nothing is paid.
    if (data) PayOut(*data, giftid);
}

// Grants a package and does the bookkeeping around it. It reads only its arguments, not the
// popup's current package, because an order may be delivered while another package is shown.
void SpecialGiftPopup::PayOut(const Package& d, std::string_view giftid) {
    PlayerInfo& p = PlayerInfo::Instance();
    EventLog::LogStr(EventLogType::succeedBuy, EventLog::GetPackagePlace(),
                     InAppManager::GetSubProductId(std::string(giftid)), PriceText(d.price));
    const ItemData item = GetSpecialAwardData(d);
    // A reward that could not be given is logged, and the steps below still run.
    if (!item.Get()) eng::Log::error("Special gift " + d.productId + " not granted");
    // Type 15 carries no amounts of its own that were granted, so the money log, the selection and
    // the last-bought names are skipped for it.
    if (d.packageType != 15) {
        const int reason = EventLog::CurrencyReason().codeOf(EventLog::BUYPACKAGES);
        const int level = p.Missions().missionCompletedSum();
        // The balance passed on is read after the reward step above, with the granted amount next
        // to it.
        if (d.iGoldNum > 0)
            EventLog::MoneyFlow(EventLog::add, p.amountOfCoins(), d.iGoldNum, reason,
                                EventLog::CurrencyType().codeOf(EventLog::GOLD), level, "");
        if (d.iKeyNum > 0)
            EventLog::MoneyFlow(EventLog::add, p.amountOfKeys(), d.iKeyNum, reason,
                                EventLog::CurrencyType().codeOf(EventLog::KEY), level, "");
        if (d.iHoverboardNum > 0) BuyHoverboardButton::s_hoverBoardNum = d.iHoverboardNum;
        // Only a special package puts its new character and board to use at once. An empty or
        // unknown name gives no value and skips that half.
        if (d.IsSpecial()) {
            if (const auto c = d.characterName.empty() ? std::nullopt : M::CharacterByName(d.characterName))
                CharacterPurchaseSuccessful(*c);
            if (const auto b = d.boardName.empty() ? std::nullopt : M::BoardByName(d.boardName))
                BoardPurchaseSuccessful(*b);
        }
        // The profile keeps the name last bought for these two types, which markAsBought leaves
        // unflagged.
        if (d.packageType == 16) p.Offers().LastBuyHoverBoard_SC(d.boardName);
        if (d.packageType == 17) p.Offers().LastBuyChineseCharacter_SC(d.characterName);
    }
    // The purchase is flagged before the final save, so reward and flag are written together.
    markAsBought(d);
    if (DataMigrateManager::Instance().HasBoundPhoneNumber() || p.HasUnlockedRestore()) {
        DataRestoreManager::Instance().NeedToAddGiftID = true;
        SocialManager::instance().SaveRestoreData(true);
    }
    p.SetDirty();
    p.Save();
}

void SpecialGiftPopup::CharacterPurchaseSuccessful(CT c) {
    PlayerInfo::Instance().Collection().currentCharacter(c);
    // The runner wears it at once (or at the next run's build when none is loaded).
    WardrobeAvatar::ShowOnRunner(c, 0);
}

void SpecialGiftPopup::BoardPurchaseSuccessful(BT b) {
    PlayerInfo& p = PlayerInfo::Instance();
    // With a model controller present the choice goes through it; otherwise the board is set
    // straight in the profile. The animation afterwards takes its board from the profile, not from
    // the argument.
    if (UIModelController* models = UIModelController::Instance())
        models->SelectCurrentlyShownBoard(b);
    else
        p.Boards().currentHoverboard(b);
    UIScreenController::ShowUnlockAnimationForHoverboard(p.Boards().currentHoverboard(), 0, false, 0);
}

void SpecialGiftPopup::markAsBought(const Package& d) {
    // Special packages and types 16 and 17 get no purchase flag, and the front screen is not
    // refreshed for them either.
    if (d.IsSpecial() || d.packageType == 16 || d.packageType == 17) return;
    // The flag is made up of price, price type and version, stamped with the profile clock's local
    // time.
    PlayerInfo::Instance().Offers().updateCusomizationFlag(
        {d.price, d.priceType, d.version_num, ProfileClock::NowLocal()});
    // The front buttons are redrawn only while the front screen is on top and its instance exists.
    if (UIScreenController::GetTopScreenName() == "FrontUI")
        if (FrontScreen* front = FrontScreen::front_) {
            front->RefreshPackageButton2();
            front->RefreshButtons(front->rightButtons);
        }
}

// ---- registration ---------------------------------------------------------------------------------------

void SpecialGiftPopup::remapReferences(const eng::CloneMap& map) {
    // The base class remaps the members it owns, and the two loops below cover the nodes and
    // labels added here.
    GiftPackagePopup::remapReferences(map);
    for (eng::Node** n :
         {&connectButton, &wechatAndAliBtns, &weixinButton, &alipayButton, &alipayButtonAnchor,
          &aliQuickPayButton, &AlipayHelpTips, &quickPayment, &checkboxToggle, &DiscountObj, &TimeLeft})
        *n = map.map(*n);
    for (ui::Label** l : {&connectButtonLabel, &alipayButtonLabel, &aliQuickPayLabel, &OriginalCostLabel,
                          &DiscountLabel, &_time, &DoubleCoinLabel, &container7_DoubleCoinLabel})
        *l = map.map(*l);
}

void SpecialGiftPopup::registerType() {
    using P = SpecialGiftPopup;
    // Starts from the shared frame fields and adds this popup's own. DoubleCoinPrefab is
    // registered as well but has no place in remapReferences, because it is text and not a pointer
    // into the cloned tree.
    std::vector<eng::FieldInfo> fields = FrameFields<P>();
    for (auto&& f : {ENG_FIELD(P, connectButton),
                     ENG_FIELD(P, wechatAndAliBtns),
                     ENG_FIELD(P, weixinButton),
                     ENG_FIELD(P, alipayButton),
                     ENG_FIELD(P, alipayButtonAnchor),
                     ENG_FIELD(P, aliQuickPayButton),
                     ENG_FIELD(P, AlipayHelpTips),
                     ENG_FIELD(P, quickPayment),
                     ENG_FIELD(P, checkboxToggle),
                     ENG_FIELD(P, DiscountObj),
                     ENG_FIELD(P, TimeLeft),
                     ENG_FIELD(P, connectButtonLabel),
                     ENG_FIELD(P, alipayButtonLabel),
                     ENG_FIELD(P, aliQuickPayLabel),
                     ENG_FIELD(P, OriginalCostLabel),
                     ENG_FIELD(P, DiscountLabel),
                     ENG_FIELD(P, _time),
                     ENG_FIELD(P, DoubleCoinLabel),
                     ENG_FIELD(P, container7_DoubleCoinLabel),
                     ENG_FIELD(P, DoubleCoinPrefab)})
        fields.push_back(f);
    eng::TypeRegistry::add<P>(std::string(NAME), std::move(fields));
}
