/*
 * Sells one gift package in a popup. The openers choose a package and either store it in the
 * shared data and queue the popup or hand it to PackageGiftButtonHelper. Show hides the panel and
 * leaves the filling to BuildContent one frame later, which sets texts, buttons and countdown and
 * lets ChooseLayout arrange the goods. A paid purchase goes through BuyWithLedger, which listens
 * for the answer before it places the order; key payments and free claims skip the ledger. A
 * successful purchase or claim ends in Succeeded, which closes the view and calls PayOutGift.
 */
#include "shop/offers/CustomizeGiftNewPopup.h"

#include <algorithm>
#include <cmath>
#include <span>
#include <utility>

#include "data/settings/OnlineSettings.h"
#include "data/store/Globals.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/Resources.h"
#include "engine/core/World.h"
#include "engine/fx/ParticleEmitter.h"
#include "engine/platform/Prefs.h"
#include "engine/ui/Anchor.h"
#include "engine/ui/Label.h"
#include "engine/ui/Picture.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Tween.h"
#include "events/lottery/TreasureMgr.h"
#include "framework/analytics/EventLog.h"
#include "framework/analytics/TapReasonEvent.h"
#include "framework/text/ProfileClock.h"
#include "meta/catalogue/Characters.h"
#include "meta/catalogue/Rovurirediz.h"
#include "meta/models/CharacterModel.h"
#include "meta/models/HoverboardModelPreviewFactory.h"
#include "meta/profile/PlayerInfo.h"
#include "meta/profile/PlayerInfoBoards.h"
#include "meta/profile/PlayerInfoCollection.h"
#include "meta/profile/PlayerInfoDailyRecords.h"
#include "meta/profile/PlayerInfoPurchases.h"
#include "online/account/DataRestoreManager.h"
#include "online/account/binding/DataMigrateManager.h"
#include "online/platform/Corvala.h"
#include "online/platform/CorvalaSDKController.h"
#include "online/social/SocialManager.h"
#include "shop/ads/AdManager.h"
#include "shop/iap/InAppData.h"
#include "shop/iap/InAppManager.h"
#include "shop/iap/QuickPayManager.h"
#include "shop/offers/CustomizationDataManager.h"
#include "shop/offers/FestivalPopupParts.h"
#include "shop/offers/GiftPictures.h"
#include "shop/offers/SpecialGiftPopup.h"
#include "ui/framework/Strings.h"
#include "ui/framework/UIScreenController.h"
#include "ui/framework/widgets/GlobalColors.h"
#include "ui/framework/widgets/Layout.h"
#include "ui/framework/widgets/TimerHelper.h"
#include "ui/front/PackageGiftButtonHelper.h"
#include "ui/ingame/UIModelStage.h"
#include "ui/wardrobe/CharacterScreen.h"
#include "ui/wardrobe/UIModelController.h"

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

std::string characterTitle(CT c) {
    const auto record = Characters::Find(c);
    return record ? Localised(record->name) : std::string();
}
std::string boardTitle(BT b) {
    const auto record = Rovurirediz::Find(b);
    return record ? Localised(record->name) : std::string();
}

// Switching the tween off can leave the button at whatever size the animation had reached, so its
// resting scale is written back. SetButton passes 1 for the connect button and 0.9 for the try
// layout's buy button.
void flash(eng::Node* button, bool on, float rest) {
    if (!button) return;
    if (auto* tween = button->get<ui::TweenScale>()) tween->setEnabled(on);
    if (!on) button->xform().setLocalScale({rest, rest, 1});
}

// Changes just the widget's opacity; the node stays active, so its scripts and layout go on
// working while it cannot be seen.
void setAlpha(eng::Node* n, float a) {
    if (!n) return;
    if (auto* w = n->get<ui::Widget>()) w->setAlpha(a);
}

eng::Color ColorOf(eng::Color32 c) {
    return eng::Color(c);
}

}  // namespace

// ---- openers --------------------------------------------------------------------------------------------

namespace {
// The package is copied into the shared data before the popup is queued, because Show closes a
// popup that finds no data. The copy also lets the caller's list go out of scope.
void queueWith(const CustomizationDataStruct& d) {
    CustomizeGiftNewPopup::data = d;
    UIScreenController::QueuePopup(std::string(CustomizeGiftNewPopup::NAME));
    PlayerInfo::Instance().SaveIfDirty();
}
// The result points into the given list, so the caller must keep that list alive while using it;
// null when no package has the pop type.
const CustomizationDataStruct* firstWithPopType(const std::vector<CustomizationDataStruct>& list, int pos) {
    for (const auto& d : list)
        if (d.popType == pos) return &d;
    return nullptr;
}
}  // namespace

// Needs a current character-and-board pair and a SIM besides the manager's consent, and takes the
// first package of the list. The list is tested again for being empty, as front() on an empty
// vector is undefined.
void CustomizeGiftNewPopup::ShowCustomizeNewPopUpIfNeeded() {
    if (!M::ShouldShowCustomizeNewPopup_Super() || !M::AnyCCH() || !Globals::hasSIM) return;
    const auto list = M::CustomizeNewPopupList_Super();
    if (!list.empty()) queueWith(list.front());
}

// Asks the manager alone, without the pair and SIM tests of the opener above.
void CustomizeGiftNewPopup::ShowCustomizeNewPopUpIfNeeded_AllChrs() {
    if (!M::ShouldShowCustomizeNewPopup_AllChrsAndBoards()) return;
    const auto list = M::CustomizeNewPopupList_AllChrAndBoards();
    if (!list.empty()) queueWith(list.front());
}

void CustomizeGiftNewPopup::ShowCustomizeQuickBuyPopUpIfNeeded() {
    if (!M::ShouldShowCustomizeNewPopup_QuickBuy() || !Globals::hasSIM) return;
    const auto list = M::CustomizeNewPopUpList_QuickBuy();
    if (!list.empty()) queueWith(list.front());
}

// Hands the package to PackageGiftButtonHelper instead of queueing this popup itself, so the
// helper decides what is opened for it.
void CustomizeGiftNewPopup::ShowCustomizeNewPopUpIfNeeded_Normal() {
    if (!M::ShouldShowCustomizeNewPopup_Normal() || !Globals::hasSIM) return;
    const auto list = M::CustomizeNewPopupList_Normal();
    if (list.empty()) return;
    PackageGiftButtonHelper::OpenPopup(list.front());
    PlayerInfo::Instance().SaveIfDirty();
}

void CustomizeGiftNewPopup::ShowCustomizeNewPopUpIfNeededInFrontScreen_Normal() {
    if (!Globals::hasSIM) return;
    // Cleared before the search, so that no earlier package stays in the shared data when nothing
    // has pop type 1, the front screen.
    data.reset();
    const auto list = M::CustomizeNewPopupList_Normal();
    if (const auto* d = firstWithPopType(list, 1)) queueWith(*d);
}

// The pop type is compared for equality: a package of type 3 is found when 3 is asked for, not
// when 1 or 2 is.
void CustomizeGiftNewPopup::ShowCustomizeNewPopUpIfNeeded_Normal_By_Position(CUSTOMIZATION_POP_TYPE pos) {
    if (!Globals::hasSIM) return;
    const auto list = M::CustomizeNewPopupList_Normal();
    const auto* d = firstWithPopType(list, static_cast<int>(pos));
    if (!d) return;
    PackageGiftButtonHelper::OpenPopup(*d);
    PlayerInfo::Instance().SaveIfDirty();
}

// ---- texts ----------------------------------------------------------------------------------------------

bool CustomizeGiftNewPopup::IsDiscount() {
    // The discount is the fraction of the price still paid. The two bounds leave out 0, where none
    // was given, and 1, the full price, with room for float rounding: 0.8 is a discount, 0.995 is
    // not.
    return data && data->discount < 0.99f && data->discount > 0.001f;
}

std::string CustomizeGiftNewPopup::GetDiscountText2(float v) {
    // Single precision throughout: 0.75f * 100 lands on 75 exactly where a double product would not.
    const float tenths = v * 10.0f, hundredths = v * 100.0f;
    // For 0.75 the tenths floor to 7 and the hundredths to 75, leaving 5 for the second digit and
    // the text "7.5". For 0.8 the second digit is 0 and the text is just "8".
    const int a = static_cast<int>(std::floor(tenths));
    const int b = static_cast<int>(std::floor(hundredths));
    const int d = b - 10 * a;
    if (d < 1) return std::to_string(a);
    return std::to_string(a) + "." + std::to_string(d);
}

// The argument is ignored; the text is made from the shared package's discount, or from 0 without
// a package. Callers here pass 0.
std::string CustomizeGiftNewPopup::GetDiscountTest(float) {
    return GetDiscountText2(data ? data->discount : 0.0f) + Strings::Get("GIFT_DISCOUNT_LABEL");
}

namespace {
// The product of a package of the kinds that came before packages named their own; empty for the rest.
std::string OlderPackageProduct(int packageType) {
    using namespace InAppData;
    // The table holds functions, so a product's name is asked for when it is needed and not when
    // the table is built. The two plain constants are wrapped in lambdas to fit the same
    // signature.
    static const std::pair<int, std::string (*)()> kProducts[] = {
        {4, &inAppTier73},
        {5, &inAppTier74},
        {40, &inAppTier63},
        {41, &inAppTier64_ThirdPayment},
        {43, &inAppTier65},
        {44, &inAppTier66},
        {45, [] { return std::string(inAppTier68); }},
        {46, [] { return std::string(inAppTier69); }},
        {48, &inAppTier67_ThirdPayment},
        {49, &inAppTier70},
        {50, &inAppTier71},
        {51, &inAppTier72},
        {53, &inAppTier76},
    };
    for (const auto& [type, product] : kProducts)
        if (type == packageType) return product();
    return {};
}
}  // namespace

// The package's own id stands when hasNewSetProductId is set or the older table has no entry for
// the type. A special character's name is then added, so id "p" with character "c" becomes "p_c".
// Every call also logs an exposure rate entry, so this is no plain lookup to repeat at will.
std::string CustomizeGiftNewPopup::GetGiftProductId(const Package& d) {
    std::string id = d.productId;
    if (!d.hasNewSetProductId)
        if (std::string older = OlderPackageProduct(d.packageType); !older.empty()) id = std::move(older);
    const auto& special = Characters::specialCharacters;
    if (!d.characterName.empty() &&
        std::find(special.begin(), special.end(), d.characterName) != special.end())
        id += "_" + d.characterName;
    EventLog::LogStr(EventLogType::ExposureRate, PlaceCode(), EventLog::GetProduct(id));
    return id;
}

// Price, character and board, separated by commas. Missing names leave their places empty, so the
// text keeps its three fields.
std::string CustomizeGiftNewPopup::DlogExtStr() const {
    if (!data) return {};
    return PriceText(data->price) + "," + data->characterName + "," + data->boardName;
}

// ---- lifecycle ------------------------------------------------------------------------------------------

void CustomizeGiftNewPopup::awake() {
    GiftPackagePopup::awake();
    InitTimer();
}

// Makes the countdown once: a helper already present, a missing parent or an empty template path
// ends the call. SetTimeLeft copes with the helper staying null.
void CustomizeGiftNewPopup::InitTimer() {
    if (m_timerHelper || !m_timerAuthor || m_timerPrefab.empty()) return;
    const auto tpl = eng::Resources::loadTemplate(m_timerPrefab);
    if (!tpl) {
        eng::Log::warning("CustomizeGiftNewPopup: no countdown template " + m_timerPrefab);
        return;
    }
    // The clone hangs under the author node and is moved to its origin, so the layout decides
    // where the countdown stands.
    eng::Node& made = world().clone(*tpl, m_timerAuthor);
    made.xform().setLocalPosition({0, 0, 0});
    m_timerHelper = made.get<UI::Generic::TimerHelper>();
    if (m_timerHelper)
        m_timerHelper->SetTimerColors(ColorOf(GlobalColorsGenerated::DISCOUNT_STICKER_LABEL_COLOR),
                                      ColorOf(GlobalColorsGenerated::DISCOUNT_STICKER_COLOR));
}

// The panel is made transparent before the base class shows it; otherwise the content of the
// package before would be visible until BuildContent runs.
void CustomizeGiftNewPopup::Show() {
    setAlpha(panelRoot, 0);
    GiftPackagePopup::Show();
    if (!data) {
        UIScreenController::ClosePopup(&node());
        return;
    }
    ShowCloseButton(false);
    InitUltimateGiftShow();
    // The number of this showing goes into the routine. If the popup is hidden or shown anew
    // before the frame ends, StillShowing refuses the old number and the content is not built by a
    // stale routine.
    const std::uint64_t showing = showing_;
    // The lambda takes the popup and the number as parameters and captures nothing. Parameters are
    // copied into the coroutine's frame, while captures would live in the lambda object, which is
    // gone before the routine resumes.
    startRoutine(
        [](CustomizeGiftNewPopup* self, std::uint64_t id) -> eng::Routine {
            co_yield eng::EndOfFrame{};
            if (self->StillShowing(id)) self->BuildContent();
        }(this, showing),
        "RefreshView");
    // Hide subtracts this from its own time to log how long the popup stayed open.
    m_openDateTime = ProfileClock::NowLocal();
    giftid = GetGiftProductId(*data);
    // Logged once per showing, here; the rebuild of the content asks for the product id again only.
    if (!giftid.empty())
        EventLog::LogStr(EventLogType::exposure, EventLog::GetPackagePlace(),
                         InAppManager::GetSubProductId(giftid), DlogExtStr());
}

// Runs one frame after Show and makes the panel visible again. The order matters: titles come
// first, because the quick-buy texts and the ultimate view both replace them, and the layout comes
// last, because it reads the counts and the package after the refresh.
void CustomizeGiftNewPopup::BuildContent() {
    if (!data) return;
    ShowCloseButton(true);
    setAlpha(panelRoot, 1);
    InitTitles();
    InitButtons();
    SetTimeLeft();
    SetButton();
    if (data->packageType == 12) {
        // A player's first quick buy with a rebate gets the rebate texts. They must follow
        // InitTitles, which would write the ordinary ones over them.
        if (data->rebate == 1 && PlayerInfo::Instance().Purchases().IsFirstQuickBuyThirdPayment()) {
            SetText(title, data->rebateTitle);
            SetText(subtitle, data->rebateSubTitle);
        }
        EventLog::LogStr(EventLogType::QuickGift, "QuickGift", "QuickGiftOpenTimes");
    }
    M::RefreshGiftData(*data);
    // Called again after Show's call because InitTitles has filled the titles meanwhile, and an
    // ultimate gift has to have them empty.
    InitUltimateGiftShow();
    setShowData();
    giftid = GetGiftProductId(*data);
    ChooseLayout();
}

void CustomizeGiftNewPopup::ShowCloseButton(bool on) {
    if (_closeButton) _closeButton->node().activate(on);
}

// Counts the kinds of goods, not their amounts, for ChooseLayout. Hoverboards and plus-five items
// share one place: 3 keys, 2 hoverboards, 1 plus-five item and 500 coins make 3 kinds. A character
// or board is kept apart in its own flag.
void CustomizeGiftNewPopup::setShowData() {
    if (!data) return;
    const Package& d = *data;
    numberOfProducts = (d.iKeyNum != 0) + (d.iHoverboardNum != 0 || d.iPlus5ItemNum != 0) +
                       (d.iHeadStartNum != 0) + (d.iGoldNum != 0) + (d.iGoldKeyNum > 0);
    hasSpecialCharacterOrHoverboard = !d.characterName.empty() || !d.boardName.empty();
}

// Switches the frame between an ordinary package and an ultimate gift, which shows neither outline
// nor background and has no titles. Both states are written out, so one popup can show the two
// kinds in turn.
bool CustomizeGiftNewPopup::InitUltimateGiftShow() {
    const bool ultimate = M::IsUltimateGift(data ? &*data : nullptr);
    if (outline) {
        ResizePopup(309, 539);
        outline->node().activate(!ultimate);
    }
    if (m_topLeftAnchor) {
        // An ordinary package ties the top-left anchor to the outline. The ultimate gift hides the
        // outline, so the anchor gets no container and an offset of 20 to the right and 20 down
        // instead.
        m_topLeftAnchor->container =
            !ultimate && outline ? eng::Ref<eng::Node>(outline->node()) : eng::Ref<eng::Node>();
        m_topLeftAnchor->pixelOffset = ultimate ? eng::Vec2{20, -20} : eng::Vec2{0, 0};
    }
    HideAllAnchor();
    if (ultimate) {
        SetText(title, "");
        SetText(subtitle, "");
    }
    if (background) background->node().activate(!ultimate);
    Shown(m_waitSprite, false);
    return ultimate;
}

// Type 41 offers the characters, the other ultimate type the boards; tips and picture follow from
// that one test.
void CustomizeGiftNewPopup::RefreshUltimateView() {
    layout_ = "RefreshUltimateView";
    Shown(container7Anchor, true);
    const bool characters = data->packageType == 41;
    SetText(m_ultimateTips, Strings::Get(std::string_view(characters ? "GIFT_UNLOCK_EVERY_CHARACTER"
                                                                     : "GIFT_UNLOCK_EVERY_BOARD")));
    SetText(m_ultimateOriginalCost, Strings::Get(std::string_view("GIFT_ORIGINAL_PRICE"), {data->costPrice}));
    SetText(m_ultimateNowCost,
            Strings::Get(std::string_view("GIFT_SPECIAL_PRICE"), {PriceText(data->price)}));
    if (!m_iconTexture) return;
    // The wait sprite covers the time until the picture call answers. It is switched on after the
    // texture test, since without a texture nothing would ever switch it off.
    Shown(m_waitSprite, true);
    const std::string& url = characters ? m_ultimateCharacterUrl : m_ultimateBoardUrl;
    // Held as a reference, as the picture may arrive after the popup and its sprite are gone.
    eng::Ref<eng::Node> wait = m_waitSprite;
    giftpictures::Show(url, m_iconTexture, [wait] {
        if (eng::Node* w = wait.get()) w->activate(false);
    });
}

void CustomizeGiftNewPopup::InitTitles() {
    SetText(title, data->name);
    if (subtitle) {
        // SetupURL hides the subtitle for packages with a picture, so a later package has to
        // switch it on again.
        subtitle->node().activate(true);
        subtitle->text = data->subTitle;
        subtitle->color = data->redcolor == 1 ? eng::Color(1, 0, 0, 1) : normalColor;
    }
}

// Chooses between the single connect button and the pair for WeChat and Alipay. The pair needs
// Alipay among the package's pay types; a free package, type 2, gets the single button whatever
// its pay types are.
void CustomizeGiftNewPopup::InitButtons() {
    if (!data) {
        UIScreenController::ClosePopup(&node());
        return;
    }
    const OnlineSettings& s = OnlineSettings::instance();
    const Package& d = *data;
    const bool quickCustomer = QuickPayManager::instance().isQuickCustomer;
    const bool registerBox = PlayerInfo::Instance().DailyRecords().showRegisterScreen();
    // The Alipay button's title; with the register hint, the hint's box as the player last left it.
    const auto alipayTitle = [&](const char* title, bool registerHint) {
        SetText(alipayButtonLabel, Strings::Get(title));
        Shown(quickPayment, registerHint);
        if (!registerHint) return;
        // The box as the player last left it, and the flag with it.
        Shown(checkboxToggle, registerBox);
        gotoRegisterScreen = registerBox;
    };
    if (d.packageType == 2 || !has(d.payType, s.ALIPAY)) {
        Shown(wechatAndAliBtns, false);
        Shown(connectButton, true);
    } else {
        Shown(wechatAndAliBtns, true);
        Shown(connectButton, false);
        festival::ShowAlipayPair({aliQuickPayButton, alipayButton, weixinButton, quickPayment,
                                  OriginalCostLabel, aliQuickPayLabel},
                                 has(d.payType, s.ALIPAY_QUICK), d.price, d.discount);
        if (quickCustomer)
            alipayTitle("ALIPAY_QUICK_BTN_TITLE", false);
        else
            alipayTitle("ALIPAY_BTN_TITLE", true);
        if (alipayButtonAnchor) {
            // The place beside WeChat is remembered once, from the first package that shows the
            // pair. Read again after the button was centred, it would give x 0 and the button
            // could not return.
            if (!alipayBeside_) alipayBeside_ = alipayButtonAnchor->xform().localPosition();
            // Without WeChat the Alipay button moves to the middle; a later package with WeChat has it
            // beside the WeChat button again.
            const eng::Vec3 beside = *alipayBeside_;
            alipayButtonAnchor->xform().setLocalPosition(
                {has(d.payType, s.WEIXINPAY) ? beside.x : 0.0f, beside.y, beside.z});
        }
        if (!has(d.payType, s.WEIXINPAY)) Shown(weixinButton, false);
    }
    // Quick pay below 60 yuan for its customers; the register hint for anybody else up to 60.
    if (quickCustomer || d.price > 60)
        alipayTitle(d.price < 60 ? "ALIPAY_QUICK_BTN_TITLE" : "ALIPAY_BTN_TITLE", false);
    else
        alipayTitle("ALIPAY_BTN_TITLE", true);
}

// Sets up one of two button groups: the connect button alone, or the try button with its own buy
// button when IsShowTryObj allows a try. Each branch also undoes the other's visibility, because
// the popup is reused for several packages.
void CustomizeGiftNewPopup::SetButton() {
    flash(ConnectObj, data->buttonFlash, 1.0f);
    flash(tryBuyButton, data->buttonFlash, 0.9f);
    Shown(m_keyPriceObj, false);
    if (!M::IsShowTryObj(data->packageType)) {
        Shown(TryObj, false);
        // A package with a try has made the connect button transparent; this makes it visible
        // again.
        setAlpha(ConnectObj, 1);
        SetConnectButtonLabel();
        SetDiscount();
        return;
    }
    Shown(TryObj, true);
    // The video icon starts hidden and the row is aligned without it; the routine below asks for
    // an ad after 0.2 seconds and aligns again.
    Shown(m_videoIcon, false);
    if (m_videoLayout) m_videoLayout->Align(true);
    // A rebuild within those 0.2 seconds would leave two checks waiting, so the earlier one is
    // stopped.
    stopRoutines("CheckVideoTry");
    startRoutine(
        [](CustomizeGiftNewPopup* self, std::uint64_t id) -> eng::Routine {
            co_yield eng::ScaledSeconds{0.2f};
            if (!self->StillShowing(id)) co_return;
            Shown(self->m_videoIcon, AdManager::Instance().ShouldShowVedioAd(Corvala::videoAd_17));
            if (self->m_videoLayout) self->m_videoLayout->Align(true);
        }(this, showing_),
        "CheckVideoTry");
    setAlpha(ConnectObj, 0);
    Shown(TryDiscountObj, IsDiscount());
    if (IsDiscount()) SetText(TryDiscountLabel, GetDiscountTest(0));
    // Click title 4 shows a price next to a list price, so the single label gives way to the pair
    // of labels.
    if (data->clickTitle == 4) {
        Shown(TryOriginPriceObj, true);
        if (TryConnectLabel) TryConnectLabel->node().activate(false);
        M::SetConnectButtonLabel(purchaseLabel, originPrice, data->packageType);
    } else {
        Shown(TryOriginPriceObj, false);
        if (TryConnectLabel) TryConnectLabel->node().activate(true);
        M::SetConnectButtonLabel(TryConnectLabel, data->packageType);
    }
}

// Switches the three ways to show a price off and then on again as needed, so that the key price,
// the plain label and the double price never stand together. The key price is tested first and
// wins over any click title.
void CustomizeGiftNewPopup::SetConnectButtonLabel() {
    if (connectButtonLabel) connectButtonLabel->node().activate(false);
    Shown(priceTwoObj, false);
    Shown(m_keyPriceObj, false);
    const Package& d = *data;
    if (d.purchaseByKey) {
        Shown(m_keyPriceObj, true);
        // A key price is a whole number of keys, so the float is rounded the same way as when
        // OnConnectClicked takes the keys.
        SetText(m_keyPirceLabel, std::to_string(static_cast<int>(std::lround(d.price))));
        return;
    }
    if (connectButtonLabel) connectButtonLabel->node().activate(true);
    if (d.packageType == 2) {
        SetText(connectButtonLabel, Strings::Get("EVENTS_POPUP_CHECKOUT_BUTTON_TITLE"));
    } else if (d.clickTitle == 2) {
        SetText(connectButtonLabel, Strings::Get("CUSTOMIZE_NEW_POPUP_PRICE_2"));
    } else if (d.clickTitle == 3) {
        SetText(connectButtonLabel, Strings::Get("CUSTOMIZE_NEW_POPUP_PRICE_3", {PriceText(d.price)}));
    } else if (d.clickTitle == 4) {
        // A list price of "0" means there is nothing to compare with, so one price is enough.
        if (d.costPrice == "0") {
            SetText(connectButtonLabel, Strings::Get("CUSTOMIZE_NEW_POPUP_PRICE_4", {PriceText(d.price)}));
        } else {
            if (connectButtonLabel) connectButtonLabel->node().activate(false);
            Shown(priceTwoObj, true);
            SetText(connectButtonLabel2, Strings::Get("CUSTOMIZE_NEW_POPUP_PRICE_4", {PriceText(d.price)}));
            // A list price that is no number shows as it stands.
            float cost = 0;
            const char* b = d.costPrice.data();
            const auto r = std::from_chars(b, b + d.costPrice.size(), cost);
            // The parsed number goes through PriceText so that both prices have the same form.
            const std::string costText = r.ec == std::errc() ? PriceText(cost) : d.costPrice;
            SetText(originalPriceLabel2, "[s]" + Strings::Get("UI_COINBOX_ORIGIN_PRICE", {costText}) + "[s]");
        }
    } else {
        SetText(connectButtonLabel, Strings::Get("CUSTOMIZE_NEW_POPUP_PRICE"));
    }
}

void CustomizeGiftNewPopup::SetDiscount() {
    Shown(DiscountObj, IsDiscount());
    if (IsDiscount()) SetText(DiscountLabel, GetDiscountTest(0));
}

// Type 33 counts down to the next local midnight, so at 22:30 it shows one and a half hours; other
// types count down to the end of their activity. Without the time label nothing is set, the
// countdown included.
void CustomizeGiftNewPopup::SetTimeLeft() {
    if (!_timeLeftLabel || !data) return;
    const Tovrik::DateTime now = ProfileClock::NowLocal();
    const Tovrik::TimeSpan left = data->packageType == 33
                                      ? (now.Date() + Tovrik::TimeSpan{Tovrik::TimeSpan::TicksPerDay}) - now
                                      : data->activityEndTime - now;
    // Days are whole days: 30 days and 5 hours still get a countdown, 31 days do not. Without it
    // the bottom anchor stays at 0, with it the anchor moves down 10 to make room.
    if (left.Days() > 30) {
        if (m_timerHelper) {
            m_timerHelper->StopTimer();
            m_timerHelper->node().activate(false);
        }
        if (m_bottomAnchor) m_bottomAnchor->xform().setLocalPosition({0, 0, 0});
        return;
    }
    if (m_timerHelper) {
        m_timerHelper->node().activate(true);
        m_timerHelper->StartTimer(left);
    }
    if (m_bottomAnchor) m_bottomAnchor->xform().setLocalPosition({0, -10, 0});
}

// A dismissal is counted in the profile just for players who have bought nothing so far. The popup
// is closed before the cancel entry is logged, which works because product id and package outlast
// the closing.
void CustomizeGiftNewPopup::ClickClose() {
    PlayerInfo& p = PlayerInfo::Instance();
    if (!p.Purchases().HasBought()) {
        auto& count = p.Container<PlayerInfo::Key::SpecialCancelCount>();
        count.Value(count.Value() + 1);
    }
    TapReasonEvent::ReportActionDismiss();
    UIScreenController::ClosePopup(&node());
    if (!giftid.empty())
        EventLog::LogStr(EventLogType::cancelBuy, EventLog::GetPackagePlace(),
                         InAppManager::GetSubProductId(giftid), DlogExtStr());
}

// Undoes what a showing switched on: the character screen's camera is set again for type 16, and
// the particle effect is stopped before its node goes off. The stay is logged in whole seconds, so
// 12.9 counts as 12.
void CustomizeGiftNewPopup::Hide() {
    if (data && data->packageType == 16) CharacterScreen::SetCamera(true);
    if (m_particle) {
        if (auto* effect = m_particle->findInTree<eng::ParticleEmitter>(true)) effect->stop();
        m_particle->activate(false);
    }
    GiftPackagePopup::Hide();
    if (data) {
        const auto seconds =
            static_cast<long long>((ProfileClock::NowLocal() - m_openDateTime).TotalSeconds());
        EventLog::LogStr(EventLogType::GiftPopup, "GiftPopupStayTime", std::to_string(seconds));
    }
}

// ---- layouts --------------------------------------------------------------------------------------------

void CustomizeGiftNewPopup::ClearContent() {
    ResizePopup(309, 539);
    HideAllAnchor();
    layout_.clear();
}

// Tests run from the most specific to the general: a picture replaces everything, then the
// all-characters package, then the ultimate gift, then the number of kinds. Two kinds have two
// layouts, depending on whether a character or board comes along. Counts 1 and 5 reach the
// default, which shows no container.
void CustomizeGiftNewPopup::ChooseLayout() {
    ClearContent();
    setShowData();
    const Package& d = *data;
    if (!d.popImg.empty()) return SetupURL();
    if (d.packageType == 15) return SetupAllCharacterAndBoard();
    if (M::IsUltimateGift(&d)) return RefreshUltimateView();
    switch (numberOfProducts) {
        case 0:
            return SetupCharacter();
        case 2:
            return hasSpecialCharacterOrHoverboard ? SetupPackAndCharacterWithTwoProducts()
                                                   : SetupPackWithTwoProducts();
        case 3:
            return SetupPackWithThreeProducts();
        case 4:
            return SetupPackAndCharacter();
        default:
            layout_ = "none";
            return;
    }
}

// Prefab, offset, rotation and scale of a kind, kept in one place so that the four getters below
// agree. Kinds without a model, such as DoubleCoin, give nothing, which the getters turn into an
// empty path and zero vectors. ScoreBooster borrows offset and scale from the hoverboards.
std::optional<CustomizeGiftNewPopup::AwardLook> CustomizeGiftNewPopup::LookOf(RewardType kind) const {
    switch (kind) {
        case RT::Coins:
            return AwardLook{container4Prefab, offset4, rotation4, scale4};
        case RT::Keys:
            return AwardLook{container2Prefab, offset2, rotation2, scale2};
        case RT::Rovurirediz:
            return AwardLook{container3Prefab, offset3, rotation3, scale3};
        case RT::Headstarts:
            return AwardLook{container1Prefab, offset1, rotation1, scale1};
        case RT::ScoreBooster:
            return AwardLook{container3Prefab_2, offset3, rotation3_2, scale3};
        case RT::GoldKeys:
            return AwardLook{goldKeyPrefab, offsetGoldKey, rotationGoldKey, scaleGoldKey};
        default:
            return std::nullopt;
    }
}
std::string CustomizeGiftNewPopup::GetAwardPrefab(RewardType kind) const {
    const auto look = LookOf(kind);
    return look ? look->prefab : std::string();
}
eng::Vec3 CustomizeGiftNewPopup::GetOffset(RewardType kind) const {
    const auto look = LookOf(kind);
    return look ? look->offset : eng::Vec3{0, 0, 0};
}
eng::Vec3 CustomizeGiftNewPopup::GetRotate(RewardType kind) const {
    const auto look = LookOf(kind);
    return look ? look->rotate : eng::Vec3{0, 0, 0};
}
eng::Vec3 CustomizeGiftNewPopup::GetScale(RewardType kind) const {
    const auto look = LookOf(kind);
    return look ? look->scale : eng::Vec3{0, 0, 0};
}

// The amount shown for a kind, or nothing for a kind without one. Reads the shared package without
// a test, so it needs data to be set.
std::optional<std::string> CustomizeGiftNewPopup::AmountOf(RewardType kind) const {
    const Package& d = *data;
    const int t = d.packageType;
    switch (kind) {
        case RT::Coins:
            return giftpopups::AmountText(d.iGoldNum);
        case RT::Keys:
            return giftpopups::AmountText(d.iKeyNum);
        case RT::Headstarts:
            return giftpopups::AmountText(d.iHeadStartNum);
        case RT::ScoreBooster:
            return giftpopups::AmountText(d.iPlus5ItemNum);
        case RT::GoldKeys:
            return giftpopups::AmountText(d.iGoldKeyNum);
        case RT::Rovurirediz:
            // In these packages the hoverboard place may stand for plus-five items: with 0
            // hoverboards and 3 items it shows 3, with 2 hoverboards it shows 2. Types 16 and 17
            // use the item count in any case.
            if (t == 14 || t == 33 || M::IsThirdPaymentPack(t) || M::IsFirstRechargePack(t))
                return giftpopups::AmountText(d.iHoverboardNum >= 1 ? d.iHoverboardNum : d.iPlus5ItemNum);
            if (t == 16 || t == 17) return giftpopups::AmountText(d.iPlus5ItemNum);
            return giftpopups::AmountText(d.iHoverboardNum);
        default:
            return std::nullopt;
    }
}

namespace {
struct ItemRow {
    // The container's own number, 1 to 4 in the layouts below, not an index.
    int container;
    std::size_t entry;  // 0-based entry of currencyOrder
    float w, h, px, py;
    // Added to the model's scale only when SetupItems is told to grow.
    float scaleAdd;
};
eng::Vec3 plus(eng::Vec3 v, float k) {
    return {v.x + k, v.y + k, v.z + k};
}
// The package's kinds in the server's order, each once: a kind listed twice holds one summed amount,
// so a second container of it would show the same goods twice.
std::vector<RT> kindsOnce(const std::vector<RT>& order) {
    // The first place of a kind counts: Coins, Keys, Coins becomes Coins, Keys. A linear search is
    // enough for so short a list.
    std::vector<RT> out;
    for (RT k : order)
        if (std::find(out.begin(), out.end(), k) == out.end()) out.push_back(k);
    return out;
}
// The item containers of a layout, row by row: each shows the package's kind at its entry (a row past
// the package's kinds stays as it is). `grow` adds each row's scaleAdd to the kind's model scale.
void SetupItems(CustomizeGiftNewPopup& p, std::span<const ItemRow> rows, bool grow) {
    // Duplicates are removed before the rows look up their entries, so row numbers refer to the
    // shortened list.
    const std::vector<RT> order = kindsOnce(p.data->currencyOrder);
    for (const ItemRow& r : rows) {
        if (r.entry >= order.size()) continue;
        const RT k = order[r.entry];
        const eng::Vec3 scale = grow ? plus(p.GetScale(k), r.scaleAdd) : p.GetScale(k);
        // With models switched off an empty prefab path is passed, while size, place and amount
        // are still set.
        p.SetupContainer(r.w, r.h, r.px, r.py, r.container, p.AmountOf(k),
                         p.withoutModels ? "" : p.GetAwardPrefab(k), p.GetOffset(k), p.GetRotate(k), scale);
    }
}
}  // namespace

// Two equal cells side by side, in containers 2 and 4. Containers 1, 3 and 5 are disabled because
// another layout may have filled them.
void CustomizeGiftNewPopup::SetupPackWithTwoProducts() {
    layout_ = "SetupPackWithTwoProducts";
    ResizePopup(309, 366);
    const ItemRow rows[] = {{2, 0, 115, 180, -61.5f, 100, sizeOffset2},
                            {4, 1, 115, 180, 57.5f, 100, sizeOffset2}};
    SetupItems(*this, rows, true);
    DisableContainer(container1Anchor, container1Model);
    DisableContainer(container3Anchor, container3Model);
    DisableContainer(container5Anchor, container5Model);
    SetupLabelSize(fontSizeBig);
    invoke("ActiveStars67", 0.08f);
}

void CustomizeGiftNewPopup::SetupPackWithThreeProducts() {
    layout_ = "SetupPackWithThreeProducts";
    ResizePopup(310, 400);
    // The package's second kind gets the large cell on the left, 180 by 220; the first and third
    // stand small on the right, one above the other. Just the large cell enlarges its model.
    const ItemRow rows[] = {
        {4, 0, 89, 108, 89, 167, 0}, {2, 1, 180, 220, -50, 111, sizeOffset6}, {3, 2, 89, 108, 89, 55, 0}};
    SetupItems(*this, rows, true);
    // The three amounts keep one size, shown or not.
    for (const ItemRow& r : rows)
        if (ui::Label* amount = slot(r.container).amount) amount->fontSize = 25;
    DisableContainer(container1Anchor, container1Model);
    DisableContainer(container5Anchor, container5Model);
    invoke("ActiveStars45", 0.08f);
}

// The character or board stands large on the left in container 5, the two goods small on the
// right. The place and size match the three-product layout, with container 5 instead of the large
// item cell.
void CustomizeGiftNewPopup::SetupPackAndCharacterWithTwoProducts() {
    layout_ = "SetupPackAndCharacterWithTwoProducts";
    ResizePopup(309, 400);
    const ItemRow rows[] = {{2, 0, 89, 108, 89, 167, 0}, {4, 1, 89, 108, 89, 55, 0}};
    SetupItems(*this, rows, false);
    DisableContainer(container1Anchor, container1Model);
    DisableContainer(container3Anchor, container3Model);
    // A board is turned to 160 degrees and tilted by 15 to show its surface; a character alone
    // faces front at 180 and is a little larger.
    if (!data->boardName.empty())
        SetupContainer5(180, 220, -50, 111, {0, -135, 0}, {15, 160, 0}, 29);
    else
        SetupContainer5(180, 220, -50, 111, {0, -135, 0}, {0, 180, 0}, 31);
    ActivateStars(2);
    SetupCharacterTitle(false);
    SetupLabelSize(fontSizeSmall);
}

// Four goods in a block of two by two on the right, filled row by row in the package's order, with
// container 5 on the left for the character, board or treasure.
void CustomizeGiftNewPopup::SetupPackAndCharacter() {
    layout_ = "SetupPackAndCharacter";
    ResizePopup(309, 362);
    const ItemRow rows[] = {{1, 0, 75, 88, 18, 137, 0},
                            {2, 1, 75, 88, 98, 137, 0},
                            {3, 2, 75, 88, 18, 45, 0},
                            {4, 3, 75, 88, 98, 45, 0}};
    SetupItems(*this, rows, false);
    const Package& d = *data;
    const int t = d.packageType;
    const bool character = !d.characterName.empty();
    // These types can bring a board with the character, so they take the tilted pose that is also
    // used for a board without a character. Other characters stand lower and larger, and a
    // treasure has a pose of its own.
    if (character && (t == 14 || t == 33 || M::IsThirdPaymentPack(t) || M::IsFirstRechargePack(t)))
        SetupContainer5(117, 181, -83, 91, {0, -85, 0}, {15, 160, 0}, 23);
    else if (character)
        SetupContainer5(117, 181, -83, 91, {0, -108, 0}, {0, 170, 0}, 26);
    else if (d.TreasureID >= 1)
        SetupContainer5(117, 181, -83, 91, {-2, -60, 0}, {0, -159, 2}, 30);
    else
        SetupContainer5(117, 181, -83, 91, {0, -85, 0}, {15, 160, 0}, 23);
    ActivateStars(1);
    for (eng::Node* s : {stars4, stars5, stars6, stars7}) Shown(s, false);
    SetupCharacterTitle(false);
    SetupLabelSize(fontSizeSmall);
    invoke("Delay", 0.1f);
}

// A package without countable goods: containers 1 to 4 are disabled and container 5 fills the
// popup.
void CustomizeGiftNewPopup::SetupCharacter() {
    layout_ = "SetupCharacter";
    ResizePopup(309, 363);
    for (int n : {1, 2, 3, 4}) {
        Slot s = slot(n);
        DisableContainer(s.anchor, s.model);
    }
    const Package& d = *data;
    struct Row {
        int w, h;
        float rw, rh, px, py;
        eng::Vec3 pos, rot;
        float scale;
        // Goes to SetupCharacterTitle: true gives the title font size 26, false 16.
        bool full;
    };
    // A board is tested before a character, so a package with both takes the board's pose and the
    // small title. A treasure comes third, and the last row serves what is left.
    Row r;
    if (!d.boardName.empty())
        r = {309, 430, 270, 243, 0, 125, {-13, -140, 0}, {15, 160, 0}, 30, false};
    else if (!d.characterName.empty())
        r = {309, 430, 270, 243, 0, 125, {-13, -150, 0}, {0, 180, 0}, 32, true};
    else if (d.TreasureID >= 1)
        r = {309, 363, 235, 182, 0, 88, {-13, -150, 0}, {0, 180, 0}, 32, true};
    else
        r = {309, 363, 235, 182, 0, 88, {-13, -10, 0}, {33, 180, 8}, 28, true};
    // Replaces the size set at the start; packages with a board or character need the taller frame
    // of 430.
    ResizePopup(r.w, r.h);
    SetupContainer5(r.rw, r.rh, r.px, r.py, r.pos, r.rot, r.scale);
    SetupCharacterTitle(r.full);
    ActivateStars(3);
}

void CustomizeGiftNewPopup::SetupAllCharacterAndBoard() {
    layout_ = "SetupAllCharacterAndBoard";
    ResizePopup(309, 366);
    HideAllAnchor();
    Shown(container6Sprite, true);
}

// The picture stands for the whole content, so all containers and the subtitle go. Without a
// texture to draw on, the popup keeps just its frame.
void CustomizeGiftNewPopup::SetupURL() {
    layout_ = "SetupURL";
    ResizePopup(309, 366);
    HideAllAnchor();
    if (subtitle) subtitle->node().activate(false);
    if (!container6Texture) return;
    container6Texture->node().activate(true);
    giftpictures::Show(data->popImg, container6Texture, {});
}

// Moves the title only when its parent is the node named TitleAnchor, so a layout built
// differently keeps its place. The depth is carried over unchanged.
void CustomizeGiftNewPopup::SetupCharacterTitle(bool isFullscreen) {
    if (!container5Line2) return;
    if (eng::Node* parent = container5Line2->node().parent(); parent && parent->name() == "TitleAnchor") {
        const eng::Vec3 at = parent->xform().localPosition();
        parent->xform().setLocalPosition({10, 5, at.z});
    }
    container5Line2->fontSize = isFullscreen ? 26 : 16;
}

// A package with both a character and a board, by single names or by lists, gets the particle
// effect instead of the stars; others get the base class's stars. Each branch switches the other's
// effect off.
void CustomizeGiftNewPopup::ActivateStars(int set) {
    const Package& d = *data;
    const bool pair = (!d.characterName.empty() && !d.boardName.empty()) ||
                      (!d.charactersList.empty() && !d.boardsList.empty());
    eng::ParticleEmitter* effect = m_particle ? m_particle->findInTree<eng::ParticleEmitter>(true) : nullptr;
    if (pair && m_particle) {
        m_particle->activate(true);
        if (effect) {
            // Cleared before playing, so that particles of an earlier showing do not linger in the
            // new one.
            effect->clear();
            effect->play();
        }
        const eng::Vec3 at = m_particle->xform().localPosition();
        // Set 3 comes from SetupCharacter, where the model stands in the middle; the other layouts
        // have it on the left, so the effect moves to -50.
        m_particle->xform().setLocalPosition({set == 3 ? 0.0f : -50.0f, at.y, set == 3 ? 1427.0f : 1627.0f});
        for (eng::Node* s : {stars1, stars2, stars3}) Shown(s, false);
        return;
    }
    if (effect) effect->stop();
    Shown(m_particle, false);
    GiftPackagePopup::ActivateStars(set);
}

// Fills the featured place with a treasure, a board rider or a character and gives it a title. The
// texts are emptied first, and names the catalogue does not know leave them empty. Without models
// the titles are still set as far as they do not depend on a model. The size is set early and the
// anchor's position last, on both ways out.
void CustomizeGiftNewPopup::SetupContainer5(float w, float h, float px, float py, eng::Vec3 position,
                                            eng::Vec3 rotation, float scale) {
    Shown(container5Anchor, true);
    SetText(container5Line1, "");
    SetText(container5Line2, "");
    ResizeReward(container5Bg, container5Glow, container5Rays, w, h);
    const Package& d = *data;
    const eng::Vec3 k{scale, scale, scale};
    eng::Node* host = container5Bg ? &container5Bg->node() : nullptr;
    UIModelController* models = withoutModels ? nullptr : UIModelController::Instance();
    // Takes over a finished model: it becomes the container's model, gets the featured layer with
    // all its children, and is placed. A null model changes nothing.
    const auto adopt = [&](eng::Node* model) {
        if (!model) return;
        container5Model = model;
        M::SetLayerRecursively(model, kFeaturedLayer);
        AdoptModel(*model, host, position, k, rotation);
    };
    if (d.TreasureID > 0) {
        if (const TreasureConfig* config = TreasureMgr::Instance().GetTreasureConfig(d.TreasureID, 1)) {
            if (!withoutModels) {
                eng::Node* made = MakeModel("Prefabs/Treasure/" + config->icon);
                if (!made) eng::Log::warning("Can not instantiate special power board from Online Settings");
                adopt(made);
            }
            SetText(container5Line2, config->DisplayName());
        }
    }
    // Without a known character the place belongs to the board, if that is known, and the method
    // ends here. The rider is then the player's own current character in its own outfit.
    if (!M::IsExactCharacterName(d.characterName)) {
        // Names the device does not know are skipped, never thrown on.
        if (M::IsExactBoardName(d.boardName)) {
            const BT board = *M::BoardByName(d.boardName);
            if (models) {
                models->DeactivateBoardPopupModels();
                models->DeactivateDivizedBoardPopupModels();
                const PlayerInfoCollection& own = PlayerInfo::Instance().Collection();
                eng::Node* model = models->CreateModel(own.currentCharacter(), own.currentThemeIndex(),
                                                       UIModelController::ModelScreen::Boards, false);
                if (model) RideBoard(*model, board);
                adopt(model);
            }
            SetText(container5Line2, boardTitle(board));
        }
        if (container5Anchor)
            container5Anchor->xform().setLocalPosition({px, py, AnchorOffset(container5Anchor).z});
        return;
    }
    const int t = d.packageType;
    std::optional<CT> character;
    bool special = false;
    // Types 14 and 33 show the manager's current pair, whatever names the package carries.
    // Third-payment packages with a board ask for their own pair, and the rest go by the
    // character's name.
    if (t == 14 || t == 33) {
        if (M::AnyCCH())
            character = M::CurrentCCH().character;
        else  // no current pair is a normal state of the limited offer: the title and model stay
            eng::Log::info("Can not instantiate limited character from Online Settings, not AnyCCH");
    } else if (M::IsThirdPaymentPack(t) && !d.boardName.empty()) {
        character = M::GetThirdPaymentChaAndBoard(d).character;
    } else if (M::IsFirstRechargePack(t)) {
        character = M::CharacterByName(d.characterName);
        special = true;
    } else {
        character = M::CharacterByName(d.characterName);
        // A character without a board is shown as special, which also starts its idle animations
        // below.
        special = d.boardName.empty();
    }
    if (character && models) {
        eng::Node* model =
            models->CreateModel(*character, 0, UIModelController::ModelScreen::Boards, special);
        adopt(model);
        // First-recharge types 45 and 46 are created as special too, but their rider is put on a
        // board afterwards, so the idle animations are not started.
        if (model && special && t != 45 && t != 46)
            if (auto* rider = model->findInTree<::CharacterModel>(true))
                rider->StartIdleAnimations(UIModelController::ModelScreen::Boards);
    }
    eng::Node* model = container5Model.get();
    // From here on the title is made. For these four types it names the pair, "character+board",
    // and the model's board is changed to the pair's.
    if (t == 14 || t == 33 || t == 45 || t == 46) {
        std::optional<CharacterCombineHoverboard> pair;
        if (t == 14 || t == 33) {
            if (M::AnyCCH()) pair = M::CurrentCCH();
        } else if (const auto c = M::CharacterByName(d.characterName)) {
            const auto b =
                M::IsExactBoardName(d.boardName) ? M::BoardByName(d.boardName) : std::optional<BT>();
            // An unknown or missing board becomes normal, which stands for none.
            pair = CharacterCombineHoverboard{*c, b ? *b : BT::normal};
        }
        // Character number 0 stands for no character, so such a pair leaves title and board alone.
        if (pair && static_cast<int>(pair->character) != 0) {
            SetText(container5Line2, characterTitle(pair->character) + "+" + boardTitle(pair->board));
            if (model) RideBoard(*model, pair->board);
        }
    } else if (const auto c = M::CharacterByName(d.characterName)) {
        SetText(container5Line2, characterTitle(*c));
        // The title starts with the character's name alone. The board's name is added once the
        // model really rides that board, so the title does not promise one that is not shown.
        if (!d.boardName.empty())
            if (const auto b = M::BoardByName(d.boardName); b && model && RideBoard(*model, *b))
                SetText(container5Line2, characterTitle(*c) + "+" + boardTitle(*b));
    }
    if (container5Anchor)
        container5Anchor->xform().setLocalPosition({px, py, AnchorOffset(container5Anchor).z});
}

// ---- buying ---------------------------------------------------------------------------------------------

void CustomizeGiftNewPopup::StopListening() {
    // Assigning empty values ends the scoped subscriptions, after which no order's answer reaches
    // this popup.
    success_ = {};
    failure_ = {};
}

// A purchase begins with fresh subscriptions. The failure handler is dropped even when none is
// wanted, since an earlier purchase through the connect button may have left one.
void CustomizeGiftNewPopup::ListenForOrder(bool withFailure) {
    InAppManager::ClealBuyCustomizeGiftEvent();
    success_ = InAppManager::buyCustomizationSuccessfullyEventHandle.subscribeScoped(
        [this](const PurchaseOrder& o) { OnBuyCustomizationSuccess(o); });
    failure_ = {};
    if (withFailure)
        failure_ = InAppManager::buyCustomizationFailEventHandle.subscribeScoped(
            [this](const PurchaseOrder& o) { OnBuyCustomizationFail(o); });
}

// Places a ledger order and sorts out its answer. Listening starts before the order is placed,
// because the answer can arrive inside that call. Afterwards there are four ways on: no order,
// paid, failed, or still open, and only the last keeps the subscriptions waiting.
void CustomizeGiftNewPopup::BuyWithLedger(int payType, bool withFailure) {
    // Succeeded reads this to tell whether the payment went through Alipay's quick pay.
    Globals::ThirddPayType = payType;
    ListenForOrder(withFailure);
    // The order gets a copy with the final product id; the shared package keeps the id it came
    // with, which the try and completion reports use.
    Package bought = *data;
    bought.productId = giftid;
    orderId_.clear();
    // The store may answer inside the call (a payment that cannot start fails at once): the answer
    // is kept until the call names its order.
    starting_ = true;
    early_.reset();
    const PurchaseOrder order = M::BuyPackage(bought, std::string(NAME));
    // Lowered before the stored answer is replayed below, or the handlers would just store it
    // again.
    starting_ = false;
    const std::optional<Early> early = std::exchange(early_, std::nullopt);
    if (order.id.empty()) {
        StopListening();
        return;
    }
    // Must be set before a handler is called, since both handlers refuse an order that does not
    // match it.
    orderId_ = order.id;
    // An early answer counts only if it names this very order; one for another order that arrived
    // during the call is dropped.
    const bool heard = early && early->orderId == order.id;
    if (order.state == PurchaseOrder::State::Delivered || (heard && early->paid)) {
        OnBuyCustomizationSuccess(order);
    } else if (heard) {
        OnBuyCustomizationFail(order);
    } else if (order.state == PurchaseOrder::State::Failed) {
        // Refused at once (family mode, another purchase waiting): nothing is waited for.
        orderId_.clear();
        StopListening();
    }
}

// The main button. Key packages are settled on the spot, free ones go to ClaimFree, and the others
// become a ledger order.
void CustomizeGiftNewPopup::OnConnectClicked() {
    if (!data) {
        UIScreenController::ClosePopup(&node());
        return;
    }
    PlayerInfo& p = PlayerInfo::Instance();
    if (data->purchaseByKey) {
        // The keys are taken before Succeeded pays out. A price of 30 needs 30 keys and takes 30;
        // with 29 the popup for missing keys opens and nothing is taken.
        if (static_cast<float>(p.amountOfKeys()) >= data->price) {
            p.amountOfKeys(p.amountOfKeys() - static_cast<int>(std::lround(data->price)));
            Succeeded(true);
        } else {
            InAppManager::Instance().SetupNativePopup(static_cast<int>(std::lround(data->price)), "",
                                                      InAppData::DataType::Key);
        }
        return;
    }
    if (!giftid.empty())
        EventLog::LogStr(EventLogType::cilckBuy, EventLog::GetPackagePlace(),
                         InAppManager::GetSubProductId(giftid), DlogExtStr());
    EventLog::LogStr(EventLogType::ClickRate, PlaceCode(), EventLog::GetProduct(giftid));
    TapReasonEvent::ReportActionClick();
    EventLog::LogStr(EventLogType::GiftPopup, "BuyGiftPackage",
                     M::GetPackageName(static_cast<CUSTOMIZATIONTYPE>(data->packageType)));
    if (data->packageType == 2) {
        ClaimFree(true);
        return;
    }
    // Without a pay type there is no way to pay, so the click ends here. Of several pay types the
    // last in the list is used.
    if (data->payType.empty()) return;
    BuyWithLedger(data->payType.back(), true);
}

// The large area around the popup acts as the buy button only if the package or the online
// settings ask for it.
void CustomizeGiftNewPopup::OnClickBigCollider() {
    if ((data && data->heat == 1) || OnlineSettings::instance().ShowBigCollider()) OnConnectClicked();
}

// Listens for success alone, as the two Alipay buttons do. An order refused at once is still seen
// by BuyWithLedger through its state.
void CustomizeGiftNewPopup::ClickWeiXinPay() {
    if (!data) return UIScreenController::ClosePopup(&node());
    EventLog::LogStr(EventLogType::ClickRate, PlaceCode(), EventLog::GetProduct(giftid));
    if (data->packageType == 2) return ClaimFree(false);
    BuyWithLedger(OnlineSettings::instance().WEIXINPAY, false);
    EventLog::LogStr(EventLogType::NewThirdPayment, "NewThirdPayment", "ClickWeChatButtonTimes");
}

// Below 60 a quick-pay customer pays by quick pay, and anybody else with the box ticked goes to
// the register screen first. So a package at 30 may take either way, while one at 98 always uses
// ordinary Alipay.
void CustomizeGiftNewPopup::ClickALiPay() {
    if (!data) return UIScreenController::ClosePopup(&node());
    EventLog::LogStr(EventLogType::ClickRate, PlaceCode(), EventLog::GetProduct(giftid));
    if (data->packageType == 2) return ClaimFree(false);
    QuickPayManager& quick = QuickPayManager::instance();
    const OnlineSettings& s = OnlineSettings::instance();
    if (!quick.isQuickCustomer && gotoRegisterScreen && data->price < 60) {
        // The register screen comes first; nothing listens, so no delivery can reach this popup.
        StopListening();
        return festival::ToAlipayRegister(node(), giftid);
    }
    BuyWithLedger(quick.isQuickCustomer && data->price < 60 ? s.ALIPAY_QUICK : s.ALIPAY, false);
    EventLog::LogStr(EventLogType::NewThirdPayment, "NewThirdPayment", "ClickAlipayButtonTimes");
}

void CustomizeGiftNewPopup::ClickQuickALiPay() {
    if (!data) return UIScreenController::ClosePopup(&node());
    EventLog::LogStr(EventLogType::ClickRate, PlaceCode(), EventLog::GetProduct(giftid));
    BuyWithLedger(OnlineSettings::instance().ALIPAY_QUICK, false);
    EventLog::LogStr(EventLogType::QuickGift, "QuickGift", "QuickGiftClickAliQuickBuyTimes");
}

void CustomizeGiftNewPopup::ClickQuickAliPayHelp() {
    if (AlipayHelpTips) AlipayHelpTips->activate(!AlipayHelpTips->isActiveSelf());
}

void CustomizeGiftNewPopup::OnCheckMarkChange() {
    // The tap turns the box over; the flag and the profile take the box's new state.
    gotoRegisterScreen = checkboxToggle ? !checkboxToggle->isActiveSelf() : !gotoRegisterScreen;
    Shown(checkboxToggle, gotoRegisterScreen);
    PlayerInfo::Instance().DailyRecords().showRegisterScreen(gotoRegisterScreen);
    EventLog::LogStr(EventLogType::NewThirdPayment, "NewThirdPayment",
                     gotoRegisterScreen ? "CheckToRegisterUITimes" : "UncheckToRegisterUITimes");
}

// A player with a bound phone number or an unlocked restore has the profile uploaded first and
// gets the gift when that answers; others get it at once.
void CustomizeGiftNewPopup::ClaimFree(bool countWeChat) {
    PlayerInfo& p = PlayerInfo::Instance();
    if (DataMigrateManager::Instance().HasBoundPhoneNumber() || p.HasUnlockedRestore()) {
        // While an upload is running, another tap starts no second one, which could otherwise
        // bring the gift twice.
        if (!backup_.connected()) {
            DataRestoreManager::Instance().NeedToAddGiftID = true;
            // Only this upload's own answer decides: another feature's upload answering is not it.
            backup_ =
                SocialManager::instance().SaveRestoreDataAndAwait([this](int code) { GiveAward(code); });
        }
    } else {
        Succeeded(true);
    }
    if (countWeChat && Corvala::Version_WC()) {
        const int times = eng::Prefs::getInt(M::WECHAT_FREE_TIMES_KEY, 0);
        eng::Prefs::setInt(M::WECHAT_FREE_TIMES_KEY, times + 1);
    }
}

// The upload's answer. The connection is reset first, so after a failure the player can tap again
// and start a new upload. Codes 0 and 3304 both lead to the gift; any other shows the network
// message and gives nothing.
void CustomizeGiftNewPopup::GiveAward(int code) {
    backup_.reset();
    if (code == 0 || code == 3304) {
        Succeeded(true);
        return;
    }
    UIScreenController::QueueErrorMessageRestoreDataSlidein(Strings::Get("MONTH_CARD_NETWORK_PROBLEM_RIGHT"),
                                                            Strings::Get("MONTH_CARD_NETWORK_PROBLEM_LEFT"));
}

// While the order is still being placed its id is not known here, so the answer is stored for
// BuyWithLedger to replay.
void CustomizeGiftNewPopup::OnBuyCustomizationSuccess(const PurchaseOrder& order) {
    if (starting_) {
        early_ = Early{order.id, true};
        return;
    }
    // Only the order this popup opened: another package's delivery neither closes it nor pays it.
    if (orderId_.empty() || order.id != orderId_) return;
    // Cleared before the payout, so a repeated report of the same order finds no match and cannot
    // pay twice.
    orderId_.clear();
    Succeeded(false);
}

void CustomizeGiftNewPopup::OnBuyCustomizationFail(const PurchaseOrder& order) {
    if (starting_) {
        // A failure does not replace an answer already stored, while a success does, so a paid
        // answer is not lost to a failure arriving in the same call.
        if (!early_) early_ = Early{order.id, false};
        return;
    }
    if (orderId_.empty() || order.id != orderId_) return;
    orderId_.clear();
    StopListening();
    TapReasonEvent::ReportActionResult("PURCHASE_COMPLETED_FAILURE", TapReasonCampaignMetricTypeEnum::OTHER);
}

// The common end of all ways to obtain the package. grantHere is true for keys and free gifts,
// which have no order, and false for ledger orders. Listening stops first, then the view closes,
// then the gift is paid out and reported.
void CustomizeGiftNewPopup::Succeeded(bool grantHere) {
    if (Globals::ThirddPayType == OnlineSettings::instance().ALIPAY_QUICK)
        EventLog::LogStr(EventLogType::QuickGift, "QuickGift", "QuickGiftSuccess");
    StopListening();
    // As the package centre's gift view it closes the centre that shows it; alone, itself by name (the
    // delivery may have put its celebrations in front of this popup).
    eng::Node* host = nullptr;
    // Climbs the parents to the nearest one that is a screen; finding one means this view is
    // embedded there.
    for (eng::Node* n = node().parent(); n && !host; n = n->parent())
        if (n->get<UIScreen>()) host = n;
    if (host)
        UIScreenController::ClosePopup(host);
    else
        UIScreenController::ClosePopupNamed(std::string(NAME));
    PayOutGift(grantHere);
    TapReasonEvent::ReportActionResult("PURCHASE_COMPLETED_SUCCESS", TapReasonCampaignMetricTypeEnum::OTHER);
    if (data)
        TapReasonEvent::ReportCustomEvent("IAP_COMPLETE_PRODUCT_ID_" + data->productId + "_GIFT_PACKAGE_ID_" +
                                              InAppManager::GetSubProductId(giftid),
                                          TapReasonCustomEventResult::NEUTRAL);
}

// Logs the success and, when told to, grants the goods. Passing true for a ledger order would
// grant them a second time.
void CustomizeGiftNewPopup::PayOutGift(bool grantHere) {
    if (!data) return;
    EventLog::LogStr(EventLogType::GiftPopup, "BuyGiftPackageSuccess",
                     M::GetPackageName(static_cast<CUSTOMIZATIONTYPE>(data->packageType)));
    if (!giftid.empty())
        EventLog::LogStr(EventLogType::succeedBuy, EventLog::GetPackagePlace(),
                         InAppManager::GetSubProductId(giftid), DlogExtStr());
    // A ledger order was granted by its delivery, from the package captured when it began.
    if (grantHere) M::OnBuySuccess(*data);
}

// A try costs a video when an ad can be shown, and starts directly when not.
void CustomizeGiftNewPopup::OnClickTry() {
    if (!data) return UIScreenController::ClosePopup(&node());
    if (!giftid.empty())
        EventLog::LogStr(EventLogType::cilckTry, EventLog::GetPackagePlace(),
                         InAppManager::GetSubProductId(data->productId), DlogExtStr());
    if (!AdManager::Instance().ShouldShowVedioAd(Corvala::videoAd_17)) return StartTry();
    EventLog::LogStr(EventLogType::videoTry, EventLog::GetPackagePlace(),
                     InAppManager::GetSubProductId(data->productId), DlogExtStr());
    // An unfinished earlier wait is ended first; two handlers would start the try twice.
    CorvalaSDKController::VideoFinishEvent.unsubscribe(std::exchange(video_, 0));
    video_ = CorvalaSDKController::VideoFinishEvent.subscribe(
        [this](const std::string& id) { VideoPlayComplete(id); });
    Corvala::ShowVideo(Corvala::videoAd_17);
}

// The subscription serves one finished video and is given up before the id is compared.
void CustomizeGiftNewPopup::VideoPlayComplete(const std::string& id) {
    CorvalaSDKController::VideoFinishEvent.unsubscribe(std::exchange(video_, 0));
    if (id == Corvala::videoAd_17) StartTry();
}

// The popups are closed before the try pushes the in-game screen. The package is still read
// afterwards, which works because data is shared and not part of the view. Names that resolve to
// neither character nor board start no run.
void CustomizeGiftNewPopup::StartTry() {
    if (!data) return;
    UIScreenController::CloseAllPopup();
    const auto character = M::CharacterByName(data->characterName);
    const auto board = M::BoardByName(data->boardName);
    const int t = data->packageType;
    if (character && board)
        M::TryCharacterAndHoverboard(t, *character, *board, false);
    else if (board)
        M::TryHoverboard(t, *board, false);
    else if (character)
        M::TryCharacter(t, *character, false, 0, 0);
    else
        eng::Log::error("should not show the try button");
}

// ---- registration ---------------------------------------------------------------------------------------

void CustomizeGiftNewPopup::remapReferences(const eng::CloneMap& map) {
    // A clone starts with pointers into its source, so each node, label and widget reference has
    // to be mapped to the clone's own. A new reference field belongs in these lists and in
    // registerType; left out here, a clone would change the source's parts.
    GiftPackagePopup::remapReferences(map);
    for (eng::Node** n : {&connectButton,      &connectButtonAnchor,
                          &priceTwoObj,        &m_keyPriceObj,
                          &ConnectObj,         &wechatAndAliBtns,
                          &weixinButton,       &alipayButton,
                          &alipayButtonAnchor, &aliQuickPayButton,
                          &AlipayHelpTips,     &quickPayment,
                          &checkboxToggle,     &TryObj,
                          &tryBuyButton,       &TryOriginPriceObj,
                          &TryDiscountObj,     &m_videoIcon,
                          &DiscountObj,        &m_timerAuthor,
                          &m_bottomAnchor,     &m_waitSprite})
        *n = map.map(*n);
    for (ui::Label** l : {&connectButtonLabel, &connectButtonLabel2, &originalPriceLabel2, &m_keyPirceLabel,
                          &alipayButtonLabel, &aliQuickPayLabel, &OriginalCostLabel, &TryConnectLabel,
                          &purchaseLabel, &originPrice, &TryDiscountLabel, &DiscountLabel, &_timeLeftLabel,
                          &m_ultimateTips, &m_ultimateOriginalCost, &m_ultimateNowCost})
        *l = map.map(*l);
    m_iconTexture = map.map(m_iconTexture);
    m_topLeftAnchor = map.map(m_topLeftAnchor);
    // The countdown is made by InitTimer and not authored, so it is mapped here but has no entry
    // in registerType.
    m_timerHelper = map.map(m_timerHelper);
    m_videoLayout = map.map(m_videoLayout);
}

void CustomizeGiftNewPopup::registerType() {
    using P = CustomizeGiftNewPopup;
    // Starts from the fields of the shared popup frame and adds this popup's own, so that the
    // layout can fill them by name. Renaming a field therefore also means changing the layouts
    // that name it.
    std::vector<eng::FieldInfo> fields = FrameFields<P>();
    for (auto&& f : {ENG_FIELD(P, connectButton),
                     ENG_FIELD(P, connectButtonAnchor),
                     ENG_FIELD(P, priceTwoObj),
                     ENG_FIELD(P, m_keyPriceObj),
                     ENG_FIELD(P, ConnectObj),
                     ENG_FIELD(P, connectButtonLabel),
                     ENG_FIELD(P, connectButtonLabel2),
                     ENG_FIELD(P, originalPriceLabel2),
                     ENG_FIELD(P, m_keyPirceLabel),
                     ENG_FIELD(P, wechatAndAliBtns),
                     ENG_FIELD(P, weixinButton),
                     ENG_FIELD(P, alipayButton),
                     ENG_FIELD(P, alipayButtonAnchor),
                     ENG_FIELD(P, aliQuickPayButton),
                     ENG_FIELD(P, AlipayHelpTips),
                     ENG_FIELD(P, quickPayment),
                     ENG_FIELD(P, checkboxToggle),
                     ENG_FIELD(P, alipayButtonLabel),
                     ENG_FIELD(P, aliQuickPayLabel),
                     ENG_FIELD(P, OriginalCostLabel),
                     ENG_FIELD(P, TryObj),
                     ENG_FIELD(P, tryBuyButton),
                     ENG_FIELD(P, TryOriginPriceObj),
                     ENG_FIELD(P, TryDiscountObj),
                     ENG_FIELD(P, m_videoIcon),
                     ENG_FIELD(P, m_videoLayout),
                     ENG_FIELD(P, TryConnectLabel),
                     ENG_FIELD(P, purchaseLabel),
                     ENG_FIELD(P, originPrice),
                     ENG_FIELD(P, TryDiscountLabel),
                     ENG_FIELD(P, DiscountObj),
                     ENG_FIELD(P, DiscountLabel),
                     ENG_FIELD(P, m_timerAuthor),
                     ENG_FIELD(P, m_bottomAnchor),
                     ENG_FIELD(P, m_timerPrefab),
                     ENG_FIELD(P, _timeLeftLabel),
                     ENG_FIELD(P, m_ultimateTips),
                     ENG_FIELD(P, m_ultimateOriginalCost),
                     ENG_FIELD(P, m_ultimateNowCost),
                     ENG_FIELD(P, m_iconTexture),
                     ENG_FIELD(P, m_waitSprite),
                     ENG_FIELD(P, m_topLeftAnchor),
                     ENG_FIELD(P, m_ultimateCharacterUrl),
                     ENG_FIELD(P, m_ultimateBoardUrl),
                     ENG_FIELD(P, goldKeyPrefab)})
        fields.push_back(f);
    eng::TypeRegistry::add<P>(std::string(NAME), std::move(fields));
}

// Puts the shared state back to its starting values, because it would otherwise carry over from
// one test to the next. The indexes start at -1, not 0.
void CustomizeGiftNewPopup::ResetForTests() {
    data.reset();
    isFromGameOverScreen_ = false;
    lasVegasSpecialBoard_ = lasVegasChineseCharacter_ = 0;
    lasVegasSpecialBoardIndex_ = lasVegasChineseCharacterdIndex_ = -1;
}

// Unlocks what the manager's two lists name. A character is given tokens to the amount of its full
// price, a board is unlocked directly, and each is logged under the package's name. The profile is
// marked dirty but not saved, which is left to the caller.
void CustomizeGiftNewPopup::PayAllCharacterAndBoard(const std::string& packageName) {
    CharacterScreen::foreRefreshCharacters = true;
    PlayerInfo& p = PlayerInfo::Instance();
    for (CT c : M::CustomizeNewPopupList_AllChars()) {
        p.Collection().CollectToken(c, Characters::characterData.Get(c).Price, false, false);
        EventLog::LogStr(EventLogType::GiftUnlockCharacter, std::string(NameOf(c)), packageName);
    }
    for (BT b : M::CustomizeNewPopupList_AllBoards()) {
        p.Boards().UnlockHoverboard(b, false);
        EventLog::LogStr(EventLogType::GiftUnlockHoverboard, std::string(NameOf(b)), packageName);
    }
    p.SetDirty();
}
