/*
 * Offers one hoverboard for trial or purchase, with a model, two theme badges, a price button and
 * a countdown. Init copies the package and builds the timer; Show has CustomizationDataManager
 * pick the board, then fills the popup from mData and that board. A tap either buys, with the
 * outcome matched by order id, or starts a trial, after a video when one is due. The board on
 * offer is kept by the manager, not by the popup. The purchase and video events are shared too, so
 * the popup must drop its subscriptions before it goes.
 */
#include "shop/store/TryRovuriredizPopup.h"

#include <algorithm>
#include <utility>

#include "data/settings/OnlineSettings.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/Resources.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Tween.h"
#include "framework/analytics/EventLog.h"
#include "framework/analytics/TapReasonEvent.h"
#include "framework/text/ProfileClock.h"
#include "meta/catalogue/CombineManager.h"
#include "meta/catalogue/HoverboardManager.h"
#include "meta/catalogue/HoverboardThemes.h"
#include "meta/catalogue/Rovurirediz.h"
#include "online/platform/Corvala.h"
#include "online/platform/CorvalaSDKController.h"
#include "shop/ads/AdManager.h"
#include "shop/iap/InAppManager.h"
#include "shop/offers/CustomizationDataManager.h"
#include "shop/store/PackPopups.h"
#include "ui/framework/Strings.h"
#include "ui/framework/TextOrKey.h"
#include "ui/framework/UIScreenController.h"
#include "ui/framework/widgets/GlobalColors.h"
#include "ui/framework/widgets/Layout.h"
#include "ui/framework/widgets/TimerHelper.h"
#include "ui/ingame/UIModelStage.h"

using M = CustomizationDataManager;
using BT = Rovurirediz::BoardType;

namespace {
void Text(ui::Label* l, const std::string& s) {
    if (l) l->text = s;
}
void Shown(eng::Node* n, bool on) {
    if (n) n->activate(on);
}
// A tween that is switched off can leave the button at any size in its swing, so the resting scale
// is put back by hand. It differs by button: 1 for ConnectObj, 0.9 for tryBuyButton.
void Flash(eng::Node* button, bool on, float restScale) {
    if (!button) return;
    if (auto* tween = button->get<ui::TweenScale>()) tween->setEnabled(on);
    if (!on) button->xform().setLocalScale({restScale, restScale, restScale});
}
eng::Color ColorOf(eng::Color32 c) {
    return eng::Color(c);
}
}  // namespace

void TryRovuriredizPopup::Init() {
    UIPopUpScreen::Init();
    InitData();
    InitTimer();
}

// Takes a copy of the package, so the texts, price and end time stay the same for this popup until
// InitData runs again. With no package mData is empty, which the other methods test for.
void TryRovuriredizPopup::InitData() {
    const CustomizationDataStruct* d = M::GetGiftData(Hoverboard_Try);
    if (d)
        mData = *d;
    else
        mData.reset();
}

// Makes the countdown once: an existing helper, a missing anchor node or an empty template name
// ends it at once. If it fails, m_timerHelper stays null and the popup works without a countdown.
void TryRovuriredizPopup::InitTimer() {
    if (m_timerHelper || !m_timerAuthor || m_timerPrefab.empty()) return;
    const auto tpl = eng::Resources::loadTemplate(m_timerPrefab);
    if (!tpl) {
        eng::Log::warning("TryRovuriredizPopup: no countdown template " + m_timerPrefab);
        return;
    }
    eng::Node& made = world().clone(*tpl, m_timerAuthor);
    m_timerHelper = made.get<UI::Generic::TimerHelper>();
    if (!m_timerHelper) return;
    m_timerHelper->SetTimerColors(ColorOf(GlobalColorsGenerated::DISCOUNT_STICKER_LABEL_COLOR),
                                  ColorOf(GlobalColorsGenerated::DISCOUNT_STICKER_COLOR));
    m_timerHelper->SetAlignment(UI::Generic::TimerHelper::HorizontalAlignment::Center);
    made.xform().setLocalPosition({0, 0, 0});
}

eng::Node* TryRovuriredizPopup::model() const {
    return model_.get();
}

// Asks the manager and not mData, so it can answer true for a popup whose own copy is still empty;
// Show then reads the package.
bool TryRovuriredizPopup::HasSomethingToShow() const {
    return M::GetGiftData(Hoverboard_Try) != nullptr;
}

void TryRovuriredizPopup::Show() {
    UIPopUpScreen::Show();
    // The package is the one read when the popup was made; a popup made before the list came reads it
    // at its first showing with one.
    if (!mData) InitData();
    if (!mData) {
        eng::Log::error("TryRovuriredizPopup: no board-try package");
        UIScreenController::ClosePopup(&node());
        return;
    }
    // Must come before currentShowTryBoardType is read: this call settles which board the popup
    // offers, and the model, themes, log and purchase all go by that value.
    M::SetHoverboardTryData();
    const BT board = M::currentShowTryBoardType;
    const auto record = Rovurirediz::Find(board);
    // BT::normal stands for no board to offer. A board without a record is turned away as well,
    // because its name is needed below.
    if (board == BT::normal || !record) {
        eng::Log::error("TryRovuriredizPopup: no board to offer");
        UIScreenController::ClosePopup(&node());
        return;
    }
    // Both custom sets are put on display before the model is created. onDisable resets the board
    // display when the popup goes.
    HoverboardManager::Instance().DisplayCustomSet(0, true);
    HoverboardManager::Instance().DisplayCustomSet(1, true);
    // The stage is emptied first, so a model left from an earlier showing does not stand beside
    // the new one.
    if (modelStage) modelStage->Clear();
    model_ = M::CreateRovuriredizTryModel(ModelPlace, kModelOffset, kModelScale, rotation, modelStage);
    SetButton();
    SetTitles();
    Text(boardName, TextOrKey(record->name));
    SetThemes();
    // Logged only once the board is settled, because the log text carries the board's name.
    Log(static_cast<int>(EventLogType::exposure));
    SetCountdown();
}

// Expects mData to be set, which Show has checked before calling. The subtitle colour is written
// in both cases, so a label that was red for one package returns to normalColor for the next.
void TryRovuriredizPopup::SetTitles() {
    Text(mainTitle, mData->name);
    if (!subTitle) return;
    subTitle->node().activate(true);
    subTitle->text = mData->subTitle;
    subTitle->color = mData->redcolor == 1 ? eng::Color{1, 0, 0, 1} : normalColor;
}

void TryRovuriredizPopup::SetThemes() {
    const BT board = M::currentShowTryBoardType;
    const auto* themes = HoverboardThemes::TryGetCustomThemesForBoard(board);
    // The popup has exactly two theme badges, so a board with no theme list, or with one of
    // another length, closes it before either entry is read.
    if (!themes || themes->size() != 2) {
        UIScreenController::ClosePopup(&node());
        return;
    }
    const HoverboardThemes::HoverboardTheme& t0 = (*themes)[0];
    const HoverboardThemes::HoverboardTheme& t1 = (*themes)[1];
    if (background1) background1->color = ColorOf(t0.buttonBgColor);
    if (theme1) {
        theme1->color = ColorOf(t0.buttonIconColor);
        theme1->spriteName = std::string(t0.iconName);
    }
    if (boardPowerlabel1) {
        const auto& add5 = HoverboardThemes::Add5ThemesBoard;
        CombineManager& combine = CombineManager::instance();
        float scale = 0.9f;
        // A board in the Add5 list that also has a combination gets two lines: the special power
        // with the character's name, then the theme title. The longer text is shown at 0.8; the
        // scale is written in both cases, so a label that was shrunk before goes back to 0.9.
        if (std::find(add5.begin(), add5.end(), board) != add5.end() && combine.HasCombination(board)) {
            boardPowerlabel1->text = Strings::Get(std::string_view("BOARD_SCREEN_SPECIAL_POWER_XIAOQIAO"),
                                                  {combine.GetCharacterName(board)}) +
                                     "\n" + TextOrKey(t0.title);
            scale = 0.8f;
        } else {
            boardPowerlabel1->text = TextOrKey(t0.title);
        }
        boardPowerlabel1->node().xform().setLocalScale({scale, scale, scale});
    }
    if (background2) background2->color = ColorOf(t1.buttonBgColor);
    if (theme2) {
        theme2->color = ColorOf(t1.buttonIconColor);
        theme2->spriteName = std::string(t1.iconName);
    }
    Text(boardPowerlabel2, TextOrKey(t1.title));
}

void TryRovuriredizPopup::SetCountdown() {
    if (!m_timerHelper) return;
    // The pack's end is a local wall-clock time, so the time left is counted from the device's local now.
    const Tovrik::DateTime now = ProfileClock::NowLocal();
    // With an end at 18:00 and a local time of 15:30 the timer starts at two and a half hours. The
    // same now goes to CountdownHidden, so the choice to hide and the time shown rest on one
    // moment.
    const Tovrik::TimeSpan left = mData->activityEndTime - now;
    if (packpopups::CountdownHidden(*mData, now)) {
        m_timerHelper->StopTimer();
        m_timerHelper->node().activate(false);
        return;
    }
    m_timerHelper->node().activate(true);
    m_timerHelper->StartTimer(left);
}

// The layout holds two sets of button widgets, one with a trial and one for purchase only. withTry
// picks the set, and the sticker, caption and price lines below are then taken from that set.
void TryRovuriredizPopup::SetButton() {
    if (!mData) return;
    Flash(ConnectObj, mData->buttonFlash, 1);
    Flash(tryBuyButton, mData->buttonFlash, 0.9f);
    const bool withTry = M::IsShowTryObj(Hoverboard_Try);
    Shown(TryObj, withTry);
    Shown(ConnectObj, !withTry);
    if (withTry) {
        // The same test as in OnClickTry, so the icon tells the player whether the tap leads to a
        // video. The layout is aligned afterwards because the icon may have come or gone.
        Shown(m_videoIcon, AdManager::Instance().ShouldShowVedioAd(Corvala::videoAd_17));
        if (m_videoLayout) m_videoLayout->Align(true);
    }
    eng::Node* sticker = withTry ? DiscountObj : ConectDiscountObj;
    Shown(sticker, IsDiscount());
    if (IsDiscount()) Text(withTry ? discountLabel : ConectDiscountLabel, GetDiscountTest());
    ui::Label* caption = withTry ? connectLabel : NoTryconnectLabel;
    eng::Node* twoLines = withTry ? TryOriginPriceObj : ConnectOriginPriceObj;
    // A clickTitle of 4 means two lines, the purchase text and the former price, in place of the
    // single caption. Each branch switches the other form off, so SetButton can run again for
    // another package.
    if (mData->clickTitle == 4) {
        Shown(twoLines, true);
        if (caption) caption->setEnabled(false);
        ui::Label* former = withTry ? originPrice : NoTryoriginPrice;
        // Has to come before the rule is set, which copies the enabled state that former has after
        // this call.
        M::SetConnectButtonLabel(withTry ? purchaseLabel : NoTrypurchaseLabel, former, Hoverboard_Try);
        // The layout's rule through the former price shows with it.
        if (former)
            if (eng::Node* rule = former->node().findChild("Strike")) rule->activate(former->enabled());
    } else {
        Shown(twoLines, false);
        if (caption) caption->setEnabled(true);
        M::SetConnectButtonLabel(caption, Hoverboard_Try);
    }
}

bool TryRovuriredizPopup::IsDiscount() const {
    return mData && packpopups::IsDiscount(mData->discount);
}

std::string TryRovuriredizPopup::GetDiscountTest() const {
    return mData ? packpopups::GetDiscountTest(mData->discount) : std::string();
}

// Builds the price, an empty field and the board's name, parted by commas: a price text of 6 and a
// board named X give "6,,X". Without a package the price counts as 0.
std::string TryRovuriredizPopup::DlogExtStr() const {
    return packpopups::PriceText(mData ? mData->price : 0) + ",," +
           std::string(NameOf(M::currentShowTryBoardType));
}

void TryRovuriredizPopup::Log(int eventType) const {
    if (!mData) return;
    EventLog::LogStr(static_cast<EventLogType>(eventType), EventLog::GetPackagePlace(),
                     InAppManager::GetSubProductId(mData->productId), DlogExtStr());
}

// Takes down the model and stage but leaves the purchase subscriptions in place, so an order
// answered after the popup was hidden still reaches its handler.
void TryRovuriredizPopup::Hide() {
    UIPopUpScreen::Hide();
    // Only the popup's own model goes: the screens below keep theirs.
    if (eng::Node* m = model_.get()) world().destroy(*m);
    model_.reset();
    if (modelStage) {
        modelStage->Clear();
        modelStage->SetShown(false);
    }
    stopAllRoutines();
}

void TryRovuriredizPopup::onDisable() {
    stopAllRoutines();
    M::ResetBoardDesplay();
}

void TryRovuriredizPopup::OnClickBuy() {
    // With no package or no board there is nothing to sell, so the tap just closes the popup.
    if (!mData || M::currentShowTryBoardType == BT::normal) return UIScreenController::ClosePopup(&node());
    Log(static_cast<int>(EventLogType::cilckBuy));
    TapReasonEvent::ReportActionClick();
    // A carrier payment answers later: the next show keeps this board instead of moving on.
    if (OnlineSettings::instance().IsTelecomPay() && !mData->name.empty() && mData->price != 0)
        M::donotSetTryData = true;
    InAppManager::ClealBuyCustomizeGiftEvent();
    // Drops the handlers of an earlier tap, so that one result is not handled twice.
    Unsubscribe();
    success_ = InAppManager::buyCustomizationSuccessfullyEventHandle.subscribe(
        [this](const PurchaseOrder& o) { PurchaseSuccessful(o); });
    fail_ = InAppManager::buyCustomizationFailEventHandle.subscribe(
        [this](const PurchaseOrder& o) { FurchaseFail(o); });
    const PurchaseOrder order = M::BuyPackage(*mData, "TryRovurirediz");
    // Only an order that is still open is remembered. Otherwise order_ is empty, and both result
    // handlers then ignore whatever arrives.
    order_ = order.open() ? order.id : std::string();
}

// A tap on the large area counts as a purchase tap only if the package has heat 1 or the online
// setting allows it; otherwise it does nothing.
void TryRovuriredizPopup::OnClickBigCollider() {
    if (mData && (mData->heat == 1 || OnlineSettings::instance().ShowBigCollider())) OnClickBuy();
}

void TryRovuriredizPopup::OnClickTry() {
    if (!mData) return;
    Log(static_cast<int>(EventLogType::cilckTry));
    if (!AdManager::Instance().ShouldShowVedioAd(Corvala::videoAd_17)) return StartTry();
    Log(static_cast<int>(EventLogType::videoTry));
    // Replaces the subscription of an earlier tap, so one finished video starts one trial. The new
    // one is made before ShowVideo, so the end of the video cannot be missed.
    CorvalaSDKController::VideoFinishEvent.unsubscribe(std::exchange(video_, 0));
    video_ = CorvalaSDKController::VideoFinishEvent.subscribe(
        [this](const std::string& id) { VideoPlayComplete(id); });
    Corvala::ShowVideo(Corvala::videoAd_17);
}

void TryRovuriredizPopup::VideoPlayComplete(const std::string& id) {
    CorvalaSDKController::VideoFinishEvent.unsubscribe(std::exchange(video_, 0));
    // The event carries the id of the video that ended, and only videoAd_17 earns the trial. The
    // subscription is dropped for any id.
    if (id == Corvala::videoAd_17) StartTry();
}

// Reached straight from the tap when no video is due, or from VideoPlayComplete. The popup closes
// first, even if there turns out to be no board to try.
void TryRovuriredizPopup::StartTry() {
    UIScreenController::ClosePopup(&node());
    if (!mData || M::currentShowTryBoardType == BT::normal) return;
    M::TryHoverboard(mData->packageType, M::currentShowTryBoardType, true);
}

void TryRovuriredizPopup::PurchaseSuccessful(const PurchaseOrder& order) {
    // The event reports the orders of other screens too, so only the id kept by OnClickBuy is
    // accepted. Clearing it below makes a repeated report of the same order do nothing.
    if (order_.empty() || order.id != order_) return;
    Unsubscribe();
    order_.clear();
    // Closes the popup that shows it: itself, or the package centre whose page it is, also when the
    // delivery's celebration was pushed in front of it.
    eng::Node* shown = &node();
    // The walk stops at the nearest ancestor that is a screen; with none, shown stays the popup's
    // own node.
    for (eng::Node* n = node().parent(); n; n = n->parent())
        if (n->get<UIScreen>()) {
            shown = n;
            break;
        }
    UIScreenController::ClosePopup(shown);
    // The board and its two themes were granted by the package manager inside this order's delivery.
    TapReasonEvent::ReportActionResult("PURCHASE_COMPLETED_SUCCESS", TapReasonCampaignMetricTypeEnum::OTHER);
    // Product id A with sub-product id B is reported as
    // "IAP_COMPLETE_PRODUCT_ID_A_GIFT_PACKAGE_ID_B".
    if (mData)
        TapReasonEvent::ReportCustomEvent("IAP_COMPLETE_PRODUCT_ID_" + mData->productId +
                                              "_GIFT_PACKAGE_ID_" +
                                              InAppManager::GetSubProductId(mData->productId),
                                          TapReasonCustomEventResult::NEUTRAL);
}

// Unlike a success, a failure leaves the popup open. The player can tap again, and OnClickBuy then
// subscribes anew.
void TryRovuriredizPopup::FurchaseFail(const PurchaseOrder& order) {
    if (order_.empty() || order.id != order_) return;
    Unsubscribe();
    order_.clear();
    TapReasonEvent::ReportActionResult("PURCHASE_COMPLETED_FAILURE", TapReasonCampaignMetricTypeEnum::OTHER);
}

void TryRovuriredizPopup::OnClickClose() {
    UIScreenController::ClosePopup(&node());
    Log(static_cast<int>(EventLogType::cancelBuy));
    TapReasonEvent::ReportActionDismiss();
}

// Each connection is set to 0 as it is dropped, so calling this again does not release the same
// one twice. OnClickBuy, both result handlers and onDestroy rely on that.
void TryRovuriredizPopup::Unsubscribe() {
    InAppManager::buyCustomizationSuccessfullyEventHandle.unsubscribe(std::exchange(success_, 0));
    InAppManager::buyCustomizationFailEventHandle.unsubscribe(std::exchange(fail_, 0));
}

// The handlers hold a plain pointer to this popup, so a purchase or video that ends after its
// destruction would otherwise call into freed memory.
void TryRovuriredizPopup::onDestroy() {
    Unsubscribe();
    CorvalaSDKController::VideoFinishEvent.unsubscribe(std::exchange(video_, 0));
}

// The base class remaps its own pointers first. A pointer field added to this class needs an entry
// here, or a cloned popup would go on using the widgets of the one it was copied from.
void TryRovuriredizPopup::remapReferences(const eng::CloneMap& map) {
    UIPopUpScreen::remapReferences(map);
    for (ui::Label** l : {&mainTitle, &subTitle, &boardName, &boardPowerlabel1, &boardPowerlabel2,
                          &connectLabel, &purchaseLabel, &originPrice, &discountLabel, &NoTryconnectLabel,
                          &NoTrypurchaseLabel, &NoTryoriginPrice, &ConectDiscountLabel})
        *l = map.map(*l);
    for (ui::Sprite** s : {&background1, &background2, &theme1, &theme2}) *s = map.map(*s);
    for (eng::Node** n :
         {&TryObj, &tryBuyButton, &TryOriginPriceObj, &DiscountObj, &ConnectObj, &ConnectOriginPriceObj,
          &ConectDiscountObj, &ModelPlace, &m_timerAuthor, &m_videoIcon})
        *n = map.map(*n);
    m_videoLayout = map.map(m_videoLayout);
    m_timerHelper = map.map(m_timerHelper);
    modelStage = map.map(modelStage);
}

void TryRovuriredizPopup::registerType() {
    using P = TryRovuriredizPopup;
    // m_timerHelper is not listed because InitTimer creates it at run time from m_timerPrefab,
    // which is.
    eng::TypeRegistry::add<P>("TryRovuriredizPopup", {UISCREEN_FIELDS(P),
                                                      ENG_FIELD(P, mainTitle),
                                                      ENG_FIELD(P, subTitle),
                                                      ENG_FIELD(P, boardName),
                                                      ENG_FIELD(P, boardPowerlabel1),
                                                      ENG_FIELD(P, boardPowerlabel2),
                                                      ENG_FIELD(P, background1),
                                                      ENG_FIELD(P, background2),
                                                      ENG_FIELD(P, theme1),
                                                      ENG_FIELD(P, theme2),
                                                      ENG_FIELD(P, TryObj),
                                                      ENG_FIELD(P, tryBuyButton),
                                                      ENG_FIELD(P, connectLabel),
                                                      ENG_FIELD(P, purchaseLabel),
                                                      ENG_FIELD(P, originPrice),
                                                      ENG_FIELD(P, TryOriginPriceObj),
                                                      ENG_FIELD(P, DiscountObj),
                                                      ENG_FIELD(P, discountLabel),
                                                      ENG_FIELD(P, ConnectObj),
                                                      ENG_FIELD(P, NoTryconnectLabel),
                                                      ENG_FIELD(P, NoTrypurchaseLabel),
                                                      ENG_FIELD(P, NoTryoriginPrice),
                                                      ENG_FIELD(P, ConnectOriginPriceObj),
                                                      ENG_FIELD(P, ConectDiscountObj),
                                                      ENG_FIELD(P, ConectDiscountLabel),
                                                      ENG_FIELD(P, ModelPlace),
                                                      ENG_FIELD(P, modelStage),
                                                      ENG_FIELD(P, m_timerAuthor),
                                                      ENG_FIELD(P, m_timerPrefab),
                                                      ENG_FIELD(P, m_videoIcon),
                                                      ENG_FIELD(P, m_videoLayout),
                                                      ENG_FIELD(P, rotation)});
}
