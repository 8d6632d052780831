/*
 * Drives the payment-choice popups: confirming a carrier purchase, picking the preferred method
 * and cancelling the quick-pay agreement, plus the settings entry that leads to the picker. The
 * picked method is kept in the player's purchase record as 0, 1 or 2, which the picker and the
 * settings entry both read back. Whether the player has a quick-pay agreement is read from
 * QuickPayManager; ticking the picker's box without one leads to the register screen, and
 * unticking it with one leads to the cancelling popup. That popup waits for the platform's answer
 * through two event subscriptions and clears the flag only on success. A popup that gives way to
 * another queues the next one before it closes itself.
 */
#include "shop/store/PayChannelPopups.h"

#include <charconv>
#include <vector>

#include "data/store/Globals.h"
#include "engine/core/Node.h"
#include "engine/core/TypeRegistry.h"
#include "framework/analytics/EventLog.h"
#include "meta/profile/PlayerInfo.h"
#include "meta/profile/PlayerInfoPurchases.h"
#include "online/platform/Corvala.h"
#include "online/platform/CorvalaSDKController.h"
#include "run/control/Game.h"
#include "shop/iap/InAppHelper.h"
#include "shop/iap/InAppManager.h"
#include "shop/iap/InAppPurchaseOverlay.h"
#include "shop/iap/PurchaseSuccessPopup.h"
#include "shop/iap/QuickPayManager.h"
#include "shop/iap/QuickPaymentHelper.h"
#include "shop/iap/TerminationQuickPay.h"
#include "shop/iap/ThirdPaymentManager.h"
#include "shop/offers/CharactersAdPopup.h"
#include "shop/offers/TGEventsPopupAd.h"
#include "shop/store/AlipayRegisterScreen.h"
#include "shop/store/CoinScreen.h"
#include "shop/store/CoinsUITabHelper.h"
#include "shop/store/ThirdCoinButtonHelper.h"
#include "ui/framework/Strings.h"
#include "ui/framework/UIScreenController.h"
#include "ui/ingame/SaveMePopup.h"

namespace paychannels {

// Writes the shortest text that reads back as the same float, whatever the locale: 30 gives "30"
// and 29.9 gives "29.9", not "29.900000". A failed conversion gives "0".
std::string FloatText(float v) {
    char buf[32];
    const auto [end, ec] = std::to_chars(buf, buf + sizeof buf, v);
    return ec == std::errc() ? std::string(buf, end) : std::string("0");
}

}  // namespace paychannels

namespace {

void LogFunnel(const char* detail) {
    EventLog::LogStr(EventLogType::NewThirdPayment, "NewThirdPayment", detail);
}

void SetShown(eng::Node* n, bool on) {
    if (n) n->activate(on);
}

// Overload for widgets: the pointer is tested before node() is called on it, so a label or sprite
// missing from the layout is skipped. Plain nodes take the non-template overload above.
template <class W>
void SetShown(W* w, bool on) {
    if (w) w->node().activate(on);
}

}  // namespace

// ---- the carrier confirmation ----

void ChinaTelecomSecondConfirmPopUp::SetData(const std::string& _giftid, const std::string& _title,
                                             float _price, const ItemData* awardData) {
    // Has to run before Show and BuyButtonClick, which read these fields. The award item is
    // copied, so the caller's object need not outlive this call; null resets the copy, and
    // hasAwardData tells "no award" from an empty item.
    giftid = _giftid;
    title = _title;
    price = _price;
    hasAwardData = awardData != nullptr;
    m_awardData = awardData ? *awardData : ItemData{};
}

void ChinaTelecomSecondConfirmPopUp::Show() {
    UIPopUpScreen::Show();
    const std::string money = paychannels::FloatText(price);
    if (NameLabel) NameLabel->text = title;
    if (CostLabel)
        CostLabel->text =
            Strings::Get(giftid == kMonthlyProduct ? "RECHARGE_EVERYMONTH" : "RECHARGE_EVERYTIME", {money});
    if (HelpLabel) HelpLabel->text = Strings::Get("RECHARGE_EVERYTIME_HELP", {money});
}

void ChinaTelecomSecondConfirmPopUp::Hide() {
    UIPopUpScreen::Hide();
    // The callback is taken out of onClose_ before it runs, so it fires once per setting even if
    // it leads back into Hide, and a new callback it sets is kept.
    if (onClose_) std::exchange(onClose_, nullptr)();
}

void ChinaTelecomSecondConfirmPopUp::BuyButtonClick() {
    UIScreenController::ClosePopup();
    // Without a product id the click just closes the popup and starts no purchase.
    if (giftid.empty()) return;
    // The award pointer aims at this popup's own copy, or is null when SetData was given none.
    InAppManager::Instance().StartPurchase(giftid, false, hasAwardData ? &m_awardData : nullptr, NAME);
}

void ChinaTelecomSecondConfirmPopUp::ClickClose() {
    // The limited offers learn that their confirmation was declined: their next showing keeps the item.
    CharactersAdPopup::fromSecondConfirm = true;
    TGEventsPopupAd::fromSecondConfirm = true;
    UIScreenController::ClosePopup();
    Game* game = Game::Instance();
    // Declining while dead in a run also ends the save-me offer, unless the gift popup named here
    // is current. The name is asked for after ClosePopup, so the order of the two matters.
    if (UIScreenController::GetTopScreenName() == "IngameUI" && game && game->isDead &&
        UIScreenController::GetCurrentPopupName() != "CustomizeGiftNewPopup")
        SaveMeCancelButton::CloseSaveMe();
}

// The product id, title, price and award are not in the field list: SetData supplies them for each
// showing.
void ChinaTelecomSecondConfirmPopUp::registerType() {
    eng::TypeRegistry::add<ChinaTelecomSecondConfirmPopUp>(
        "ChinaTelecomSecondConfirmPopUp", {UISCREEN_FIELDS(ChinaTelecomSecondConfirmPopUp),
                                           ENG_FIELD(ChinaTelecomSecondConfirmPopUp, NameLabel),
                                           ENG_FIELD(ChinaTelecomSecondConfirmPopUp, CostLabel),
                                           ENG_FIELD(ChinaTelecomSecondConfirmPopUp, HelpLabel)});
}

// ---- the preferred payment method ----

void PriorityPayments::Show() {
    UIPopUpScreen::Show();
    // Stays true while Show sets the toggle, so OnCheckMarkChange ignores that change. An early
    // return added below would leave it true and the player's own ticks would be ignored.
    showing_ = true;
    if (mainlable) mainlable->text = Strings::Get("ALIPAY_FIRST_TITLE");
    const bool customer = QuickPayManager::instance().isQuickCustomer;
    if (checkboxToggle) checkboxToggle->setValue(customer);
    gotoRegisterScreen = customer;
    const int last = PlayerInfo::Instance().Purchases().thirdLastPayType();
    // Only the carrier choice clears the other marks here; a click on a row clears them always.
    if (last == 0) Mark(0);
    if (last == 1) SetShown(weixinSprite, true);
    if (last == 2) SetShown(taobaoSprite, true);
    const ThirdPaymentStruct* config = ThirdPaymentManager::thirdPayment();
    // The text is the factor in tenths: 0.85 gives "8.5". Without a config the factor is 1 and the
    // text "10".
    const std::string discount = paychannels::FloatText((config ? config->discount : 1.0f) * 10);
    for (ui::Label* l : {labelAlipayDiscount, labelWetChatDiscount})
        if (l) l->text = Strings::Get("PRIORITY_PAYMENTS_DISCOUNT", {discount});
    const bool weChat = Corvala::IsInstall(Corvala::WEIXIN, false);
    const bool sim = Corvala::getSimCardType() != 0;
    // Each row is the parent of its check mark, so hiding a row hides its mark too. The Alipay row
    // is never hidden here; it is needed only for placing.
    eng::Node* alipayRow = taobaoSprite ? taobaoSprite->node().parent() : nullptr;
    eng::Node* weChatRow = weixinSprite ? weixinSprite->node().parent() : nullptr;
    eng::Node* carrierRow = huafeiSprite ? huafeiSprite->node().parent() : nullptr;
    SetShown(weChatRow, weChat);
    SetShown(carrierRow, sim);
    PlaceRows(weChat, sim, alipayRow, weChatRow, carrierRow);
    showing_ = false;
}

// Gives x only for rows that leave their laid-out place; an empty list means none moves. The test
// for neither method has to come first, because the two after it look at one flag each and would
// catch that case.
std::vector<PriorityPayments::RowPlace> PriorityPayments::RowPlaces(bool weChat, bool sim) {
    if (!weChat && !sim) return {{Row::Alipay, 69}};
    if (!weChat) return {{Row::Alipay, 21}, {Row::Carrier, -28}};
    if (!sim) return {{Row::Alipay, 21}, {Row::WeChat, 48}};
    return {};
}

void PriorityPayments::PlaceRows(bool weChat, bool sim, eng::Node* alipayRow, eng::Node* weChatRow,
                                 eng::Node* carrierRow) {
    // The order here must match the numeric values of Row, since the index is compared with the
    // cast row below.
    eng::Node* rows[] = {alipayRow, weChatRow, carrierRow};
    // The laid-out places, taken before anything moves: with every method offered the rows stand there,
    // also after a showing that moved them (a SIM card put in since).
    if (!laidOut_) {
        laidOut_ = true;
        for (int i = 0; i < 3; ++i) layoutX_[i] = rows[i] ? rows[i]->xform().localPosition().x : 0.0f;
    }
    const std::vector<RowPlace> places = RowPlaces(weChat, sim);
    for (int i = 0; i < 3; ++i) {
        if (!rows[i]) continue;
        // Starts from the laid-out x and lets a listed place override it. With a SIM card but no
        // WeChat, Alipay goes to 21 and the carrier to -28, while the hidden WeChat row returns to
        // its laid-out x.
        float x = layoutX_[i];
        for (const RowPlace& p : places)
            if (static_cast<int>(p.row) == i) x = p.x;
        // The rows share one line: y and z 0.
        rows[i]->xform().setLocalPosition({x, 0, 0});
    }
}

// Shows one mark and clears the other two: 0 is the carrier, 1 WeChat, 2 Alipay. Any other value
// clears all three.
void PriorityPayments::Mark(int method) {
    SetShown(huafeiSprite, method == 0);
    SetShown(weixinSprite, method == 1);
    SetShown(taobaoSprite, method == 2);
}

// The choice is stored on the click itself, as in the two handlers below, so ClickCancel only
// closes the popup and takes nothing back.
void PriorityPayments::OnClickTaobaoPayment() {
    PlayerInfo::Instance().Purchases().thirdLastPayType(2);
    Mark(2);
}

void PriorityPayments::OnClickWeiXinPayment() {
    PlayerInfo::Instance().Purchases().thirdLastPayType(1);
    Mark(1);
}

void PriorityPayments::OnClickHuaFeiPayment() {
    PlayerInfo::Instance().Purchases().thirdLastPayType(0);
    Globals::SetThirdPayType();
    Mark(0);
}

void PriorityPayments::OnCheckMarkChange() {
    // The box set by Show is no choice of the player's.
    if (showing_ || !checkboxToggle) return;
    // Only a change that disagrees with the agreement leads on: ticking without one opens
    // registration, unticking with one opens its cancellation. Ticking with an agreement is just
    // logged, and unticking without one does nothing more.
    gotoRegisterScreen = checkboxToggle->value();
    const bool customer = QuickPayManager::instance().isQuickCustomer;
    if (gotoRegisterScreen) {
        LogFunnel("CheckToRegisterUITimes");
        // The method is looked up by this string, so renaming ShowRegisterScreen means changing it
        // here too.
        if (!customer) invoke("ShowRegisterScreen", 0.5f);
    } else if (customer) {
        UIScreenController::QueuePopup(RemovePayPopup::NAME);
        UIScreenController::ClosePopup();
    }
}

void PriorityPayments::ShowRegisterScreen() {
    // Taken before the push; afterwards the top screen would be the register screen itself.
    QuickPayManager::instance().ScreenName = UIScreenController::GetTopScreenName();
    UIScreenController::PushScreen(AlipayRegisterScreen::NAME);
    UIScreenController::ClosePopup();
    LogFunnel("EnterRegisterUITimes");
}

void PriorityPayments::ClickCancel() {
    UIScreenController::ClosePopup();
}

// gotoRegisterScreen, showing_ and the stored row places are left out of the field list because
// Show and PlaceRows set them at run time.
void PriorityPayments::registerType() {
    eng::TypeRegistry::add<PriorityPayments>(
        "PriorityPayments",
        {UISCREEN_FIELDS(PriorityPayments), ENG_FIELD(PriorityPayments, mainlable),
         ENG_FIELD(PriorityPayments, taobaoSprite), ENG_FIELD(PriorityPayments, weixinSprite),
         ENG_FIELD(PriorityPayments, huafeiSprite), ENG_FIELD(PriorityPayments, checkboxToggle),
         ENG_FIELD(PriorityPayments, labelAlipayDiscount),
         ENG_FIELD(PriorityPayments, labelWetChatDiscount)});
}

// ---- cancelling the quick-pay agreement ----

void RemovePayPopup::Show() {
    UIPopUpScreen::Show();
    if (mainTitle) mainTitle->text = Strings::Get("REMOVE_REMINDER");
    if (DescTitle1) DescTitle1->text = Strings::Get("REMOVE_REMINDER_DESC");
    if (DescTitle2) DescTitle2->text = Strings::Get("REMOVE_REMINDER_DESC1");
    if (DescTitle) DescTitle->text = Strings::Get("REMOVE_REMINDER_DESC2");
    // Brings back the question view, since a successful cancellation leaves the content hidden and
    // the notice showing.
    SetShown(content, true);
    SetShown(unsignTip, false);
}

void RemovePayPopup::ClickOk() {
    // Drops the subscriptions of an earlier click. Otherwise a second click would overwrite their
    // ids, and those handlers could no longer be removed.
    RemoveHandlers();
    successId_ = CorvalaSDKController::GetUnsignQuickSuccessEvent.subscribe(
        [this](const std::string& reply) { UnsignQuickSuccess(reply); });
    failedId_ = CorvalaSDKController::GetUnsignQuickFailedEvent.subscribe(
        [this](const std::string& reply) { UnsignQuickFailed(reply); });
    // Asked for only after both handlers are in place, so even an immediate answer finds them.
    Corvala::GotoUnsignQuickPayAgreement();
    LogFunnel("ClickUnsignConfirmBtnTimes");
}

void RemovePayPopup::UnsignQuickSuccess(const std::string&) {
    RemoveHandlers();
    // Clears the local flag, so the picker's next Show leaves its box unticked.
    QuickPayManager::instance().isQuickCustomer = false;
    LogFunnel("UnsignQuickPaySuccessTimes");
    SetShown(content, false);
    SetShown(unsignTip, true);
    // Leaves the notice up for kNoticeSeconds, then calls this class's ClosePopup by name.
    invoke("ClosePopup", kNoticeSeconds);
}

// The agreement flag stays as it was, and the popup closes without a notice.
void RemovePayPopup::UnsignQuickFailed(const std::string&) {
    RemoveHandlers();
    UIScreenController::ClosePopup();
}

void RemovePayPopup::ClickCancel() {
    UIScreenController::ClosePopup();
}

void RemovePayPopup::ClosePopup() {
    // The qualifier is needed: a bare ClosePopup() would call this method again without end.
    UIScreenController::ClosePopup();
}

// Each id is zeroed as it is handed over, so a repeated call passes 0 and not an id already given
// up.
void RemovePayPopup::RemoveHandlers() {
    CorvalaSDKController::GetUnsignQuickSuccessEvent.unsubscribe(std::exchange(successId_, 0));
    CorvalaSDKController::GetUnsignQuickFailedEvent.unsubscribe(std::exchange(failedId_, 0));
}

void RemovePayPopup::onDestroy() {
    // The handlers hold this object's pointer, so they must be gone before it is destroyed.
    RemoveHandlers();
    UIPopUpScreen::onDestroy();
}

void RemovePayPopup::registerType() {
    eng::TypeRegistry::add<RemovePayPopup>(
        "RemovePayPopup", {UISCREEN_FIELDS(RemovePayPopup), ENG_FIELD(RemovePayPopup, mainTitle),
                           ENG_FIELD(RemovePayPopup, DescTitle1), ENG_FIELD(RemovePayPopup, DescTitle2),
                           ENG_FIELD(RemovePayPopup, DescTitle), ENG_FIELD(RemovePayPopup, content),
                           ENG_FIELD(RemovePayPopup, unsignTip)});
}

// ---- the settings entry ----

bool PriorityPaymentsSetting::Offered() {
    const ThirdPaymentStruct* config = ThirdPaymentManager::thirdPayment();
    // The null test comes first, so a missing config means "not offered" and confirmType is not
    // read.
    return config && config->confirmType == 2 && ThirdPaymentManager::TheSpecialPay() == 0;
}

void PriorityPaymentsSetting::onEnable() {
    if (!Offered()) {
        // The entry switches off its own node, so the condition is tested again whenever something
        // enables it anew.
        node().activate(false);
        return;
    }
    if (mainTitle) mainTitle->text = Strings::Get("ALIPAY_FIRST_TITLE");
    if (!secondTitle) return;
    // The captions' key numbers do not follow the stored values: 1 takes PAYTYPE2 and 2 takes
    // PAYTYPE1. The text is read on enabling only, so a later change of method shows at the next
    // enabling.
    switch (PlayerInfo::Instance().Purchases().thirdLastPayType()) {
        case 1:
            secondTitle->text = Strings::Get("SECONDCONFIRMPOPUP1_PAYTYPE2");
            break;
        case 2:
            secondTitle->text = Strings::Get("SECONDCONFIRMPOPUP1_PAYTYPE1");
            break;
        case 0:
            // With the carrier stored but no SIM card present, the caption is left empty.
            secondTitle->text =
                Corvala::getSimCardType() != 0 ? Strings::Get("SECONDCONFIRMPOPUP1_PAYTYPE") : "";
            break;
        default:
            break;
    }
}

void PriorityPaymentsSetting::OnClick() {
    // Queued first, so the picker is already waiting when the current popup closes.
    UIScreenController::QueuePopup(PriorityPayments::NAME);
    UIScreenController::ClosePopup();
}

void PriorityPaymentsSetting::registerType() {
    eng::TypeRegistry::add<PriorityPaymentsSetting>(
        "PriorityPaymentsSetting",
        {ENG_FIELD(PriorityPaymentsSetting, mainTitle), ENG_FIELD(PriorityPaymentsSetting, secondTitle)});
}

namespace paychannels {
// Covers the four types above and also those of the coin shop, the register screen and the
// purchase helpers; a new type of this group needs its call added here.
void registerTypes() {
    ChinaTelecomSecondConfirmPopUp::registerType();
    PriorityPayments::registerType();
    RemovePayPopup::registerType();
    PriorityPaymentsSetting::registerType();
    AlipayRegisterScreen::registerType();
    ThirdCoinButtonHelper::registerType();
    CoinsUITabHelper::registerType();
    coinshop::registerTypes();
    PurchaseSuccessPopup::registerType();
    InAppHelper::registerType();
    InAppPurchaseOverlay::registerType();
    QuickPaymentHelper::registerType();
    TerminationQuickPay::registerType();
}
}  // namespace paychannels
