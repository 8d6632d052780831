/*
 * Walks the player through binding an Alipay account and then returns to the purchase that led
 * here. Show resets the page to the account step; a valid submit asks Corvala for a signing, and
 * the first successful reply opens the code step with its resend countdown. The verify button
 * sends the code, and success goes to Leave, as does the cancel button of the account step, with
 * another pay type. SDK replies arrive through subscriptions made just before each request and
 * removed on reply, on Hide and on destruction. gotoVerifyView decides whether a signing reply may
 * change the step, and currentContent tells the agreement view what to restore.
 */
#include "shop/store/AlipayRegisterScreen.h"

#include <algorithm>
#include <cctype>
#include <string>
#include <utility>
#include <vector>

#include "data/settings/OnlineSettings.h"
#include "data/store/Globals.h"
#include "engine/core/Node.h"
#include "engine/core/TypeRegistry.h"
#include "engine/ui/Focus.h"
#include "framework/analytics/EventLog.h"
#include "framework/text/StringExtensions.h"
#include "online/platform/Corvala.h"
#include "online/platform/CorvalaSDKController.h"
#include "shop/iap/InAppManager.h"
#include "shop/iap/QuickPayManager.h"
#include "ui/framework/Strings.h"
#include "ui/framework/UIScreenController.h"

namespace {

// Every step is logged under one event type; the detail text alone tells the steps apart.
void LogFunnel(const char* detail) {
    EventLog::LogStr(EventLogType::NewThirdPayment, "NewThirdPayment", detail);
}

void SetShown(eng::Node* n, bool on) {
    if (n) n->activate(on);
}

// The resend button's colours: waiting, and ready to send again.
constexpr eng::Color kWaiting{131 / 255.0f, 120 / 255.0f, 120 / 255.0f, 1.0f};
constexpr eng::Color kReady{46 / 255.0f, 144 / 255.0f, 208 / 255.0f, 1.0f};

// Only y changes: x is kept, and z is set to 0. OnLoginIdFinished uses -65 to make room for the
// phone field, and 0 is the place without it.
void MoveButtons(eng::Node* container, float y) {
    if (!container) return;
    const eng::Vec3 p = container->xform().localPosition();
    container->xform().setLocalPosition({p.x, y, 0});
}

}  // namespace

// A light test that the account is meant as an email: one '@' anywhere is enough, so "a@b" passes.
bool AlipayRegisterScreen::checkEmail(std::string_view text) {
    return text.find('@') != std::string_view::npos;
}

// Tests the length only: 11 characters pass, 10 or 12 do not.
bool AlipayRegisterScreen::checkPhone(std::string_view text) {
    return Tovrik::Common::Extensions::StringExtensions::CharCount(text) == 11;
}

std::string AlipayRegisterScreen::Account() const {
    return ali_Login_Id_input ? ali_Login_Id_input->value() : std::string();
}

std::string AlipayRegisterScreen::Phone() const {
    return phone_input ? phone_input->value() : std::string();
}

// Reads the field's own active flag, which also serves as state: OnLoginIdFinished switches it on
// for an email account, and OnSumbitBtn uses it to choose between the two forms of input.
bool AlipayRegisterScreen::PhoneInputShown() const {
    return phone_input && phone_input->node().isActiveSelf();
}

// The input handlers are attached here and not in Show, so opening the page again does not add a
// second set.
void AlipayRegisterScreen::awake() {
    UIScreen::awake();
    if (register_title) register_title->text = Strings::Get("UI_LAYOUT_ALIPAY_REGISTER_TITLE");
    if (agreement_title) agreement_title->text = Strings::Get("UI_LAYOUT_ALIPAY_AGREEMENT_TITLE");
    if (ali_Login_Id_input) {
        ali_Login_Id_input->changed.subscribe([this](const std::string&) { OnLoginIdValueChange(); });
        ali_Login_Id_input->submitted.subscribe([this](const std::string&) { OnLoginIdFinished(); });
    }
    if (phone_input) {
        phone_input->changed.subscribe([this](const std::string&) { OnPhoneValueChange(); });
        phone_input->submitted.subscribe([this](const std::string&) { OnPhoneFinished(); });
    }
    if (code_Input) code_Input->submitted.subscribe([this](const std::string&) { OnVerifyCodeFinish(); });
}

void AlipayRegisterScreen::Show() {
    UIScreen::Show();
    // Armed for each showing, so that the first successful signing opens the code step.
    gotoVerifyView = true;
    if (!UIScreenController::GetCurrentPopupName().empty()) {
        // The popups waiting behind the one on screen belong to the screen that sent the player (the
        // revive offer behind the quick shop): they wait for his return instead of coming up over the
        // page, which would close them in turn.
        const std::vector<std::string> queue = UIScreenController::popupQueueNames();
        // The first name is the popup on screen, so the walk starts at the second. A repeated name
        // is kept once: a queue of A, B, B, C leaves B and C to be queued again by Leave.
        for (auto it = queue.begin() + 1; it != queue.end(); ++it) {
            if (std::find(waitingForReturn_.begin(), waitingForReturn_.end(), *it) == waitingForReturn_.end())
                waitingForReturn_.push_back(*it);
            UIScreenController::DropWaitingPopups(*it);
        }
        // Closed only after the waiting popups are dropped, so that none of them is next in line
        // when this one goes.
        UIScreenController::ClosePopup();
    }
    if (register_title) register_title->node().activate(true);
    if (agreement_title) agreement_title->node().activate(false);
    // Brings up the account step with empty inputs and sets currentContent. The lines after it
    // hide what an earlier visit may have left open.
    OnStartBtn();
    SetShown(third_step, false);
    SetShown(agreement_content, false);
    SetShown(return_Footer, false);
    SetShown(failcontainer, false);
    if (code_Input) code_Input->setValue("");
    for (ui::Label* shown : {ali_Login_Id, phoneNumber, code_Number})
        if (shown) shown->text.clear();
    if (ali_Login_Id_input) ui::focus(&ali_Login_Id_input->node());
}

// Besides stopping the countdown, this drops the subscriptions, whose lambdas hold this object: a
// reply that comes after the page is closed must not change its steps or start Leave.
void AlipayRegisterScreen::Hide() {
    UIScreen::Hide();
    stopTermiantion();
    RemoveSignHandlers();
    RemoveVerifyHandlers();
}

// Covers destruction without a Hide before it. After a Hide the ids are already 0, so no old id is
// used twice.
void AlipayRegisterScreen::onDestroy() {
    RemoveSignHandlers();
    RemoveVerifyHandlers();
    UIScreen::onDestroy();
}

void AlipayRegisterScreen::OnStartBtn() {
    SetShown(first_step, false);
    SetShown(second_step, true);
    currentContent = second_step;
    if (ali_Login_Id_input) ali_Login_Id_input->setValue("");
    if (phone_input) {
        phone_input->setValue("");
        phone_input->node().activate(false);
    }
    SetShown(login_Id_Warning, false);
    SetShown(phone_Warning, false);
    SetShown(enterTip, true);
    MoveButtons(BtnContainer, 0);
}

// Typing clears both warnings at once. While some text remains, the phone field keeps its state;
// an emptied account hides it, moves the buttons back and shows the tip again.
void AlipayRegisterScreen::OnLoginIdValueChange() {
    SetShown(login_Id_Warning, false);
    SetShown(phone_Warning, false);
    if (!Account().empty()) {
        SetShown(enterTip, false);
        return;
    }
    if (phone_input) phone_input->node().activate(false);
    MoveButtons(BtnContainer, 0);
    SetShown(enterTip, true);
}

// An email account needs a separate phone number, so the phone field appears. An account of 11
// characters is taken as the phone number itself and changes nothing here; other text brings the
// warning. The step is logged whatever the result.
void AlipayRegisterScreen::OnLoginIdFinished() {
    const std::string account = Account();
    if (checkEmail(account)) {
        if (phone_input) phone_input->node().activate(true);
        MoveButtons(BtnContainer, -65);
    } else if (!checkPhone(account)) {
        SetShown(login_Id_Warning, true);
    }
    LogFunnel("EnterRegisterAliAccountTimes");
}

void AlipayRegisterScreen::OnPhoneFinished() {
    if (!checkPhone(Phone())) SetShown(phone_Warning, true);
    LogFunnel("EnterRegisterAliPhoneTimes");
}

void AlipayRegisterScreen::OnPhoneValueChange() {
    SetShown(phone_Warning, false);
}

void AlipayRegisterScreen::OnSumbitBtn() {
    LogFunnel("ClickRegisterUISubmitBtnTimes");
    const std::string account = Account();
    if (!PhoneInputShown() && checkPhone(account)) {
        // With the phone field hidden, the account is the phone number, so one text fills both
        // values.
        aliId = phoneN = account;
        GotoSubmitInfos();
    } else if (checkEmail(account) && checkPhone(Phone())) {
        aliId = account;
        phoneN = Phone();
        GotoSubmitInfos();
    } else {
        // Either check may have failed, and the two are not told apart: with the phone field
        // visible both warnings appear, otherwise only the account's.
        if (PhoneInputShown()) SetShown(phone_Warning, true);
        SetShown(login_Id_Warning, true);
        LogFunnel("RegisterUIFailedByIncompleteInfosTimes");
    }
}

// Serves both the first submit and the resend button, using the aliId and phoneN stored by
// OnSumbitBtn. Old handlers go first, so a repeated request does not get its reply handled twice.
// The new ones are in place before the SDK call, so even an immediate reply is heard.
void AlipayRegisterScreen::GotoSubmitInfos() {
    RemoveSignHandlers();
    signOk_ = CorvalaSDKController::GetLoginInfoSuccessEvent.subscribe(
        [this](const std::string& r) { GetLoginInfoSuccess(r); });
    signFailed_ = CorvalaSDKController::GetLoginInfFailedEvent.subscribe(
        [this](const std::string& r) { GetLoginInfFailed(r); });
    Corvala::ThirdpayAgreementSign(phoneN, aliId);
}

// exchange sets each id to 0 as it is handed over, so the method can be called again without
// passing on an id already used.
void AlipayRegisterScreen::RemoveSignHandlers() {
    CorvalaSDKController::GetLoginInfoSuccessEvent.unsubscribe(std::exchange(signOk_, 0));
    CorvalaSDKController::GetLoginInfFailedEvent.unsubscribe(std::exchange(signFailed_, 0));
}

void AlipayRegisterScreen::RemoveVerifyHandlers() {
    CorvalaSDKController::GetVerifySuccessEvent.unsubscribe(std::exchange(verifyOk_, 0));
    CorvalaSDKController::GetVerifyFailedEvent.unsubscribe(std::exchange(verifyFailed_, 0));
}

void AlipayRegisterScreen::GetLoginInfoSuccess(const std::string&) {
    RemoveSignHandlers();
    // The first success opens the code step and lowers the flag. A success after a resend finds it
    // false and leaves the step, the typed code and the running countdown alone.
    if (gotoVerifyView) {
        gotoVerifyView = false;
        ShowVerifyView();
    }
}

// The step stays as it is, and the failure notice goes away after 3 seconds. After a failed resend
// the countdown runs on.
void AlipayRegisterScreen::GetLoginInfFailed(const std::string&) {
    RemoveSignHandlers();
    SetShown(failcontainer, true);
    invoke("hideFailContainer", 3.0f);
}

void AlipayRegisterScreen::hideFailContainer() {
    SetShown(failcontainer, false);
}

void AlipayRegisterScreen::ShowVerifyView() {
    SetShown(second_step, false);
    SetShown(third_step, true);
    currentContent = third_step;
    SetShown(failcontainer, false);
    if (code_Input) {
        code_Input->setValue("");
        ui::focus(&code_Input->node());
    }
    StartCountdown();
    LogFunnel("EnterAuthenticodeUITimes");
}

// Locks the resend button and starts the count afresh.
void AlipayRegisterScreen::StartCountdown() {
    if (send_Verify_Code_Btn) send_Verify_Code_Btn->setIsEnabled(false);
    isOver = false;
    fixedTime = kCountdownSeconds;
    // An earlier timer is cancelled first; two running together would take two off the count each
    // second.
    cancelInvoke("ShowTermination");
    // This direct call takes off the first second at once, so a start value of 60 would show 59
    // straight away, and the timer then takes one off each second.
    ShowTermination();
    invokeRepeating("ShowTermination", 1.0f, 1.0f);
}

void AlipayRegisterScreen::ShowTermination() {
    if (isOver) {
        if (send_Verify_Code_lbl) send_Verify_Code_lbl->text = Strings::Get("GET_CONFIRM_CODE");
        return;
    }
    if (send_Verify_Code_sprite) send_Verify_Code_sprite->color = kWaiting;
    --fixedTime;
    if (send_Verify_Code_lbl) {
        // The table keeps no trailing space: a Latin text gets one before the number.
        std::string text = Strings::Get("RE_GET_CONFIRM_CODE");
        // The byte is tested for ASCII before isalpha sees it, because a negative char is not a
        // valid argument there. A text ending in a multi-byte UTF-8 character gets no space.
        if (!text.empty() && static_cast<unsigned char>(text.back()) < 0x80 && std::isalpha(text.back()))
            text += ' ';
        send_Verify_Code_lbl->text = text + std::to_string(fixedTime);
    }
}

// Ends the countdown. When a tick brings fixedTime to 0, the next update frees the button,
// restores its text and colour, and leaves -10 behind, so later calls return on the first line.
// Accepting -1 as well covers one more tick that comes in before the update.
void AlipayRegisterScreen::update() {
    if (fixedTime != 0 && fixedTime != -1) return;
    stopTermiantion();
    if (send_Verify_Code_lbl) send_Verify_Code_lbl->text = Strings::Get("GET_CONFIRM_CODE");
    if (send_Verify_Code_sprite) send_Verify_Code_sprite->color = kReady;
}

void AlipayRegisterScreen::stopTermiantion() {
    cancelInvoke("ShowTermination");
    isOver = true;
    if (send_Verify_Code_Btn) send_Verify_Code_Btn->setIsEnabled(true);
    // -10 means that no countdown is running; it must differ from 0 and -1, the two values update
    // reacts to.
    fixedTime = -10;
}

// Sends the stored account and phone again, then locks the button for a new countdown without
// waiting for the reply.
void AlipayRegisterScreen::OnSendCodBtn() {
    GotoSubmitInfos();
    LogFunnel("ClickAuthenticodeUISendCodeBtnTimes");
    StartCountdown();
}

void AlipayRegisterScreen::OnVerifyBtn() {
    // Pressing the button again before a reply replaces the pair of handlers, so a success leads
    // to Leave once and not twice.
    RemoveVerifyHandlers();
    verifyOk_ = CorvalaSDKController::GetVerifySuccessEvent.subscribe(
        [this](const std::string& r) { VerifySuccess(r); });
    verifyFailed_ = CorvalaSDKController::GetVerifyFailedEvent.subscribe(
        [this](const std::string& r) { VerifyFailed(r); });
    Corvala::GotoSignAck(code_Input ? code_Input->value() : std::string());
    LogFunnel("ClickAuthenticodeUIVerifyBtnTimes");
}

void AlipayRegisterScreen::OnVerifyCodeFinish() {
    LogFunnel("EnterAuthenticodeUICodeTimes");
}

void AlipayRegisterScreen::VerifySuccess(const std::string&) {
    RemoveVerifyHandlers();
    Leave(OnlineSettings::instance().ALIPAY_QUICK, true);
}

// The code step stays open with the typed code, and the next press of the verify button subscribes
// anew.
void AlipayRegisterScreen::VerifyFailed(const std::string&) {
    RemoveVerifyHandlers();
    SetShown(failcontainer, true);
    LogFunnel("ShowVerifyFailedTimes");
    invoke("hideFailContainer", 3.0f);
}

void AlipayRegisterScreen::OnVerfiyViewCancelBtn() {
    SetShown(third_step, false);
    SetShown(second_step, true);
    currentContent = second_step;
    // Armed again, so the next successful submit can open the code step. The account and phone
    // inputs keep their text, since OnStartBtn is not called.
    gotoVerifyView = true;
    SetShown(failcontainer, false);
    if (code_Input) ui::focus(&code_Input->node());
    LogFunnel("ClickAuthenticodeUICancelBtnTimes");
}

// Cancelling gives up the binding but not the purchase: Leave still goes on to it, with the ALIPAY
// pay type and without marking a quick customer.
void AlipayRegisterScreen::OnCancelBtn() {
    LogFunnel("ClickRegisterUICancelBtnTimes");
    Leave(OnlineSettings::instance().ALIPAY, false);
}

// The common way out for success and cancel. The order matters: purchase data are copied, the
// screen changes, the pay type is set, the purchase starts, and the stored data are reset last.
void AlipayRegisterScreen::Leave(int32_t payType, bool bound) {
    QuickPayManager& quick = QuickPayManager::instance();
    // The purchase data are taken before the screen changes: the follow-up belongs to this leave only.
    const std::string back = quick.ScreenName.empty() ? std::string("FrontUI") : quick.ScreenName;
    const std::string product = quick.ProductId;
    // The screen the player comes back to queues none of its end-of-run offers over the purchase.
    if (UIScreenController* c = UIScreenController::Instance()) c->isStopQueuePopup = true;
    UIScreenController::PushScreen(back);
    // The popups set aside by Show are queued after the screen is back. exchange empties the list,
    // so the next visit starts without them.
    for (const std::string& popup : std::exchange(waitingForReturn_, {}))
        UIScreenController::QueuePopup(popup);
    if (bound) quick.isQuickCustomer = true;
    // Set before the follow-up and BuyInApp, so that the purchase they start finds the pay type
    // chosen here.
    Globals::ThirddPayType = payType;
    // Read before the follow-up runs, so the choice below rests on what was registered on arrival.
    // With a follow-up, BuyInApp is skipped; without one, a product id is bought directly; with
    // neither, nothing is bought.
    const bool hadFollowUp = !quick.buyPackageEventHandle.empty();
    quick.doActionAfterRegister();
    // The follow-up, when there was one, is the purchase: only one of the two buys.
    if (!hadFollowUp && !product.empty())
        InAppManager::Instance().BuyInApp(product, "", 0, false, nullptr, NAME);
    if (bound) LogFunnel("BindingSuccessTimes");
    quick.resetQuickInfos();
}

// Covers the current step with the agreement text. currentContent is left unchanged, so
// OnReturnBtn can bring back the same step, be it the account or the code; the countdown is not
// touched by either method.
void AlipayRegisterScreen::GotoAgreementContent() {
    SetShown(currentContent, false);
    if (register_title) register_title->node().activate(false);
    if (agreement_title) agreement_title->node().activate(true);
    SetShown(agreement_content, true);
    SetShown(return_Footer, true);
}

void AlipayRegisterScreen::OnReturnBtn() {
    SetShown(currentContent, true);
    if (register_title) register_title->node().activate(true);
    if (agreement_title) agreement_title->node().activate(false);
    SetShown(agreement_content, false);
    SetShown(return_Footer, false);
}

void AlipayRegisterScreen::registerType() {
    using S = AlipayRegisterScreen;
    // Only widget references are registered. Running state such as fixedTime, aliId and
    // currentContent stays out, because the methods above set it while the page is in use.
    eng::TypeRegistry::add<S>("AlipayRegisterScreen", {UISCREEN_FIELDS(S),
                                                       ENG_FIELD(S, register_title),
                                                       ENG_FIELD(S, agreement_title),
                                                       ENG_FIELD(S, first_step),
                                                       ENG_FIELD(S, second_step),
                                                       ENG_FIELD(S, ali_Login_Id_input),
                                                       ENG_FIELD(S, ali_Login_Id),
                                                       ENG_FIELD(S, login_Id_Warning),
                                                       ENG_FIELD(S, enterTip),
                                                       ENG_FIELD(S, phone_input),
                                                       ENG_FIELD(S, phoneNumber),
                                                       ENG_FIELD(S, phone_Warning),
                                                       ENG_FIELD(S, BtnContainer),
                                                       ENG_FIELD(S, third_step),
                                                       ENG_FIELD(S, code_Input),
                                                       ENG_FIELD(S, code_Number),
                                                       ENG_FIELD(S, send_Verify_Code_Btn),
                                                       ENG_FIELD(S, send_Verify_Code_lbl),
                                                       ENG_FIELD(S, send_Verify_Code_sprite),
                                                       ENG_FIELD(S, failcontainer),
                                                       ENG_FIELD(S, agreement_content),
                                                       ENG_FIELD(S, return_Footer)});
}
