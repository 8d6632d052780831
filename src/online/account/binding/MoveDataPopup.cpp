/*
 * Runs the phone-number form from the typed input to the server's answer. The "get code" button
 * requests an SMS and starts a countdown, which update() drives and StopCountdown ends. The
 * confirm button takes one of two paths: a first number is bound through DataMigrateNetworkManager
 * and answered in BindPhoneCallback, while a replacement goes through SearchBindPhone,
 * ExchangePhone and Restore, each started by the success of the one before. The target number and
 * the upload listener are static, so the last steps need no popup instance.
 */
#include "online/account/binding/MoveDataPopup.h"

#include <filesystem>
#include <system_error>
#include <utility>

#include "data/device/DeviceUtility.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/Time.h"
#include "engine/core/TypeRegistry.h"
#include "engine/platform/Prefs.h"
#include "engine/ui/Widget.h"
#include "framework/analytics/EventLog.h"
#include "meta/profile/PlayerInfo.h"
#include "online/account/DataRestoreManager.h"
#include "online/account/binding/DataMigrateManager.h"
#include "online/account/binding/DataMigrateNetworkManager.h"
#include "online/account/profile/BindingPhoneButtons.h"
#include "online/account/profile/MyAccountPopup.h"
#include "online/platform/Corvala.h"
#include "online/social/SocialManager.h"
#include "online/social/client/GenericNetworkManager.h"
#include "ui/framework/Strings.h"
#include "ui/framework/UIScreenController.h"

namespace {

using Result = GenericNetworkManager::NetworkResult;

// Channels are written out of 255 and divided into the 0 to 1 range, so 131 becomes about 0.514.
// The float divisor matters: with whole numbers the division would give 0.
const eng::Color kCountingColour{131 / 255.0f, 120 / 255.0f, 120 / 255.0f, 1.0f};
const eng::Color kReadyColour{70 / 255.0f, 157 / 255.0f, 43 / 255.0f, 1.0f};

// A missing field and one with nothing but white space both give an empty string, which
// CheckPhoneNum then refuses. The length runs from the first to the last kept character: in "  123
// " they are at 2 and 4, so 4 - 2 + 1 = 3 characters are taken.
std::string Trimmed(const ui::TextField* field) {
    if (!field) return {};
    const std::string& v = field->value();
    const auto first = v.find_first_not_of(" \t\r\n");
    if (first == std::string::npos) return {};
    return v.substr(first, v.find_last_not_of(" \t\r\n") - first + 1);
}

void LogSettings(EventLogTypeDetail detail) {
    EventLog::LogStr(EventLogType::Settings, "Settings", std::string(ToString(detail)));
}

// Common end of a failed exchange: the top popup closes first, then the two-line banner is queued.
void ExchangeFailed() {
    UIScreenController::CloseTopPopup();
    UIScreenController::QueueErrorMessageRestoreDataSlidein(Strings::Get("MY_ACCOUNT_EXCHANGE_FAILED_0"),
                                                            Strings::Get("MY_ACCOUNT_EXCHANGE_FAILED_1"));
}

// With its collider off the button takes no presses, though it stays visible.
void SetColliderEnabled(eng::Node* button, bool on) {
    if (!button) return;
    if (auto* collider = button->get<ui::Widget>()) collider->collider = on;
}

}  // namespace

void MoveDataPopup::awake() {
    UIPopUpScreen::awake();
    if (mainTitle) mainTitle->text = Strings::Get("BOUND_CELLPHONE_NUMBER");
    if (confirmCodeTile) confirmCodeTile->text = Strings::Get("INPUT_CODE_ERROR_CONFIRM_CODE");
}

// The inputs are cleared at each opening, but the button's label is reset only when no countdown
// runs, so a reopened popup goes on showing the seconds left.
void MoveDataPopup::Show() {
    UIPopUpScreen::Show();
    ResetInputs();
    if (!ticking_ && getButtonLable) getButtonLable->text = Strings::Get("GET_CONFIRM_CODE");
}

void MoveDataPopup::ResetInputs() {
    for (auto [field, hint] : {std::pair{inputTelphoneLable, "INPUT_TELPHONE_LABLE"},
                               std::pair{inputConfirmCodeLable, "INPUT_CONFIRM_CODE_LABLE"}}) {
        if (!field) continue;
        field->defaultText = Strings::Get(hint);
        field->setValue("");
        // An input that was empty already keeps the hint it showed: the new one is put in by hand.
        if (field->label) field->label->text = field->defaultText;
    }
}

// Trims by itself, so raw input may be passed. White space inside the number is not removed: "123
// 45678901" has twelve characters and fails on length.
bool MoveDataPopup::CheckPhoneNum(const std::string& text) {
    const auto first = text.find_first_not_of(" \t\r\n");
    if (first == std::string::npos) return false;
    const std::string t = text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
    if (t.size() != 11) return false;
    for (const char c : t)
        if (c < '0' || c > '9') return false;
    return true;
}

void MoveDataPopup::OnClickGetButton() {
    const std::string phone = Trimmed(inputTelphoneLable);
    // A malformed number ends here: no SMS is requested and no countdown starts.
    if (!CheckPhoneNum(phone)) {
        if (secondTitle) secondTitle->node().activate(true);
        isOver = false;
        ResetInputs();
        return;
    }
    LogSettings(EventLogTypeDetail::GetConfirmNum);
    // Two flags work together: ticking_ makes update() produce ticks, and isOver, in spite of its
    // name, is true while the countdown runs and lets ShowGetButtonLable count. Both must be set,
    // or the number on the button stands still.
    ticking_ = true;
    nextTickAt_ = eng::Time::unscaledTime() + 1.0f;
    if (secondTitle) secondTitle->node().activate(false);
    isOver = true;
    // Blocks a second press, which would request another SMS and take an extra second off the
    // count. StopCountdown turns the collider on again.
    SetColliderEnabled(getConfirmButton, false);
    ShowGetButtonLable();  // the first tick comes at once
    DataMigrateNetworkManager::Instance().GetMessageCode(phone);
}

void MoveDataPopup::ShowGetButtonLable() {
    if (!isOver) {
        if (getButtonLable) getButtonLable->text = Strings::Get("GET_CONFIRM_CODE");
        return;
    }
    if (getButtonSprite) getButtonSprite->color = kCountingColour;
    // The count is lowered before it is shown, so the press itself changes 60 to 59 and the label
    // starts at 59. The next 59 ticks, one a second, bring it to 0.
    --fixedTime;
    if (getButtonLable)
        getButtonLable->text = Strings::Get("RE_GET_CONFIRM_CODE") + std::to_string(fixedTime);
}

void MoveDataPopup::update() {
    if (ticking_) {
        const float now = eng::Time::unscaledTime();
        // Catches up after a long frame: if 3.5 seconds have passed since the last tick, the loop
        // runs three ticks at once. nextTickAt_ moves on by whole seconds rather than from now, so
        // lateness does not add up.
        while (ticking_ && now >= nextTickAt_) {
            nextTickAt_ += 1.0f;
            ShowGetButtonLable();
            // Without this exit a long gap would carry the count below zero, because ticking_ is
            // cleared only after the loop.
            if (fixedTime < 1) break;
        }
    }
    // Runs once per countdown, since StopCountdown sets fixedTime back to 60. The 0 on the label
    // is replaced in the same update.
    if (fixedTime < 1) StopCountdown();
}

// Puts back everything the countdown changed, so that the next press starts from 60 again. It also
// hides the wrong-code line.
void MoveDataPopup::StopCountdown() {
    ticking_ = false;
    fixedTime = kCountdownSeconds;
    if (getButtonLable) getButtonLable->text = Strings::Get("GET_CONFIRM_CODE");
    if (getButtonSprite) getButtonSprite->color = kReadyColour;
    isOver = false;
    SetColliderEnabled(getConfirmButton, true);
    if (confirmCodeTile) confirmCodeTile->node().activate(false);
}

void MoveDataPopup::ShowError(const std::string& textId) {
    if (secondTitle) {
        secondTitle->text = Strings::Get(textId);
        secondTitle->node().activate(true);
    }
    // The countdown keeps running: only its own end gives the button back.
    ResetInputs();
}

// The checks run from cheap to costly, and nothing is sent until the number is well formed and
// differs from the one already bound. The code is not checked here; the server judges it.
void MoveDataPopup::OkClicked() {
    const std::string phone = Trimmed(inputTelphoneLable);
    const std::string code = Trimmed(inputConfirmCodeLable);
    DataMigrateManager& migrate = DataMigrateManager::Instance();
    if (!CheckPhoneNum(phone)) return ShowError("INPUT_ERROR_CELLPHONE_NUMBER");
    if (phone == migrate.BindingPhoneNumber())
        return ShowError("INPUT_TELPHONE_LABLE_SAME_WITH_CURRENT_PHONE");
    // With a number already bound, this is a move to another number and not a first binding.
    if (migrate.HasBoundPhoneNumber()) return SearchBindPhone(phone, code);
    LogSettings(EventLogTypeDetail::BindPhoneNumberConfirm);
    // Subscribed before the request goes out, so that even an immediate answer finds its listener.
    // Assigning the scoped connection also drops the one from an earlier attempt.
    bindResult_ = migrate.eventBindPhoneCallback().subscribeScoped([this](int c) { BindPhoneCallback(c); });
    DataMigrateNetworkManager::Instance().BindPhone(phone, code);
}

void MoveDataPopup::SearchBindPhone(const std::string& phone, const std::string& code) {
    GenericNetworkManager::NetworkRequest request;
    request.url = "/backup/searchBindPhone";
    request.wwwform = {{"phone", phone}, {"code", code}};
    request.checksumArray = {Corvala::_userid(), phone, code};
    request.printResult = true;
    // The number is copied into the callback, so the exchange uses the one that was searched even
    // if the input has been edited or cleared since.
    GenericNetworkManager::Instance().GenericAPICall(std::move(request), [this, phone](const Result& r) {
        // resultCode is tested first; contentCode is looked at only when the call itself went
        // through. A content code of 3302 hands over to ReplaceDataPopup, and 0 goes straight on
        // to the exchange.
        if (r.resultCode != 0) return ExchangeFailed();
        if (r.contentCode == 3302) return UIScreenController::PushPopup("ReplaceDataPopup");
        if (r.contentCode == 0) ExchangePhone(phone);
    });
}

void MoveDataPopup::ExchangePhone(const std::string& phone) {
    GenericNetworkManager::NetworkRequest request;
    request.url = "/backup/exchangePhone";
    request.wwwform = {{"phone", phone}};
    request.checksumArray = {Corvala::_userid(), phone};
    request.printResult = true;
    GenericNetworkManager::Instance().GenericAPICall(std::move(request), [phone](const Result& r) {
        // The jsonData test guards the dereference below.
        if (!r.succeeded() || !r.jsonData) return ExchangeFailed();
        // Must come before Restore, which reads the number from this static and does not take it
        // as an argument.
        newPhone_ = phone;
        Restore(*r.jsonData);
    });
}

void MoveDataPopup::BindPhoneCallback(int code) {
    // One answer per attempt: the listener goes before the code is handled, and the next press of
    // the confirm button subscribes anew.
    bindResult_.reset();
    switch (code) {
        case 0:
            if (confirmCodeTile) confirmCodeTile->node().activate(false);
            UIScreenController::CloseTopPopup();
            UIScreenController::QueueSlideIn(UIScreenController::SlideInType::TwoLineTip,
                                             Strings::Get("MY_ACCOUNT_BINDING_SUCCESSFUL"));
            // Cleared on success, as OnCloseButton also does, so the flag does not outlive this
            // visit to the popup.
            MyAccountPopup::showFromMyAccountPopup = false;
            SocialManager::instance().SaveRestoreData(true);
            break;
        // These two codes offer to resume existing data; this popup is not closed first.
        case 3401:
        case 3403:
            if (confirmCodeTile) confirmCodeTile->node().activate(false);
            UIScreenController::PushPopup("ResumeDataPopup");
            break;
        // The line's text was set in awake(), so it only needs to be made visible. The popup stays
        // open for another try.
        case 3406:
            if (confirmCodeTile) confirmCodeTile->node().activate(true);
            break;
        case 3410:
            UIScreenController::QueueErrorMessageSlidein(Strings::Get("BIND_PHONE_LIMIT"));
            break;
        default:
            UIScreenController::QueueErrorMessageRestoreDataSlidein(
                Strings::Get("MY_ACCOUNT_BINDING_FAILED_0"), Strings::Get("MY_ACCOUNT_BINDING_FAILED_1"));
            break;
    }
}

void MoveDataPopup::Restore(const MyJsonData::Json& reply) {
    DataMigrateManager::Instance().BindingPhoneNumber(newPhone_);
    PlayerInfo& p = PlayerInfo::Instance();
    p.HasUnlockedRestore(true);
    if (const MyJsonData::Json* data = MyJsonData::Find(reply, "data")) {
        // A document the restore refuses applies nothing, and the move stops there: uploading now would
        // write the old local profile over the moved account's backup, and the player is told it failed.
        if (!DataRestoreManager::Instance().RestoreData(*data)) return ExchangeFailed();
        DataMigrateManager::SettleRestoredAccount();
    }
    // The order counts: the profile is written, the preferences are flushed, and only then does
    // the upload start, with its listener already in place.
    p.SaveIfDirty();
    eng::Prefs::save();
    saveResult_ =
        SocialManager::eventSaveDataCallback().subscribeScoped([](int code) { OnSaveCallback(code); });
    SocialManager::instance().SaveRestoreData(true);
    UIScreenController::CloseTopPopup();
    UIScreenController::QueueErrorMessageSlidein(Strings::Get("MY_ACCOUNT_EXCHANGE_SUCCESS"));
}

void MoveDataPopup::OnSaveCallback(int /*code*/) {
    saveResult_.reset();
}

// Works with error codes and not exceptions. A folder that cannot be opened ends the loop before
// its first pass, and a file that fails is logged while the rest are still tried. remove()
// returning false without an error means the file was already gone, which is not logged.
void MoveDataPopup::DeleteLocalData() {
    namespace fs = std::filesystem;
    std::error_code ec;
    fs::directory_iterator it(Tovrik::Plugins::DeviceUtility::DeviceUtility::GetSavePath(), ec);
    for (; !ec && it != fs::directory_iterator(); it.increment(ec)) {
        std::error_code fileError;
        if (it->is_regular_file(fileError) && !fs::remove(it->path(), fileError) && fileError)
            eng::Log::error("MoveDataPopup: " + it->path().string() +
                            " was not deleted: " + fileError.message());
    }
}

void MoveDataPopup::OnClickHelpButton() {
    LogSettings(EventLogTypeDetail::BindQuestion);
    UIScreenController::PushPopup("BoundTelphoneNumberPopup");
}

// Leaves a running countdown alone and clears both flags that record where the popup was opened
// from.
void MoveDataPopup::OnCloseButton() {
    UIScreenController::CloseTopPopup();
    MyAccountPopup::showFromMyAccountPopup = false;
    BindingPhoneButton::showFromSettingPopup = false;
}

void MoveDataPopup::registerType() {
    eng::TypeRegistry::add<MoveDataPopup>(
        "MoveDataPopup",
        {UISCREEN_FIELDS(MoveDataPopup), ENG_FIELD(MoveDataPopup, mainTitle),
         ENG_FIELD(MoveDataPopup, secondTitle), ENG_FIELD(MoveDataPopup, inputTelphoneLable),
         ENG_FIELD(MoveDataPopup, inputConfirmCodeLable), ENG_FIELD(MoveDataPopup, cellPhoneSprite),
         ENG_FIELD(MoveDataPopup, confirmSprite), ENG_FIELD(MoveDataPopup, getButtonLable),
         ENG_FIELD(MoveDataPopup, getButtonSprite), ENG_FIELD(MoveDataPopup, getConfirmButton),
         ENG_FIELD(MoveDataPopup, confirmCodeTile)});
}
