/*
 * Collects the contact details for the prize in one popup and has them confirmed in a second one.
 * The form checks the phone number, name and address, writes them into LeagueMatchMgr and queues
 * the confirmation, which reads them back from there. Confirming claims the award through the
 * manager, while closing the confirmation leads back to the form.
 */
#include "pvp/league/LeagueMatchContact.h"

#include "engine/core/Node.h"
#include "engine/core/TypeRegistry.h"
#include "engine/ui/Label.h"
#include "framework/text/StringUtility.h"
#include "pvp/rooms/LeagueMatchMgr.h"
#include "ui/framework/Strings.h"
#include "ui/framework/UIScreenController.h"

namespace {

std::string S(const char* id) {
    return Strings::Get(std::string_view(id));
}

void Set(ui::Label* l, const std::string& text) {
    if (l) l->text = text;
}

// A label that is not set reads as empty text, so OnClick treats it as a field left blank.
std::string Of(const ui::Label* l) {
    return l ? l->text : std::string();
}

}  // namespace

bool LeagueMatchPhoneNumber::CheckPhoneNum(std::string_view phoneNum) {
    const std::string t = Tovrik::Common::StringUtility::Trim(phoneNum);
    // The size counts bytes, and separators inside the number are not removed: " 12345678901 "
    // passes, while "123-4567-8901" fails with 13.
    if (t.size() != 11) return false;
    for (char c : t)
        if (c < '0' || c > '9') return false;
    return true;
}

void LeagueMatchPhoneNumber::Show() {
    UIPopUpScreen::Show();
    Set(title, S("CHALLENGE_INPUT_INFORMATION_TITLE"));
    Set(tips, S("CHALLENGE_INPUT_INFORMATION_TIPS"));
    Set(errorTipsPanelTitle, S("CHALLENGE_ERROR_PANEL_TATLE"));
}

void LeagueMatchPhoneNumber::OnClick() {
    using Tovrik::Common::StringUtility;
    // The name and the address are tested for emptiness as typed, and stored trimmed.
    const std::string phone = StringUtility::Trim(Of(phoneNumber));
    // One failing value is enough to put the hints in all three labels and open the error panel;
    // the manager then keeps what it held before.
    if (!CheckPhoneNum(phone) || Of(name).empty() || Of(address).empty()) {
        Set(phoneNumber, S("CHALLENGE_INPUT_TIPS_PHONENUM"));
        Set(name, S("CHALLENGE_INPUT_TIPS_NAME"));
        Set(address, S("CHALLENGE_INPUT_TIPS_ADDRESS"));
        if (errorTipsPanel) errorTipsPanel->activate(true);
        return;
    }
    LeagueMatchMgr& m = LeagueMatchMgr::Instance();
    // The values must be in the manager before the confirmation is queued, because its Show fills
    // the labels from there.
    m.phoneNumForSubmit = phone;
    m.nameForSubmit = StringUtility::Trim(Of(name));
    m.addressForSubmit = StringUtility::Trim(Of(address));
    UIScreenController::ClosePopup();
    UIScreenController::QueuePopup("LeagueMatchCheckPopup");
}

void LeagueMatchPhoneNumber::OnErrorTipsBtn() {
    if (errorTipsPanel) errorTipsPanel->activate(false);
}

// Points the fields at the clone's own widgets; a pointer field left out here would keep its old
// target.
void LeagueMatchPhoneNumber::remapReferences(const eng::CloneMap& map) {
    title = map.map(title);
    tips = map.map(tips);
    phoneNumber = map.map(phoneNumber);
    name = map.map(name);
    address = map.map(address);
    errorTipsPanel = map.map(errorTipsPanel);
    errorTipsPanelTitle = map.map(errorTipsPanelTitle);
}

void LeagueMatchPhoneNumber::registerType() {
    using T = LeagueMatchPhoneNumber;
    eng::TypeRegistry::add<T>("LeagueMatchPhoneNumber",
                              {UISCREEN_FIELDS(T), ENG_FIELD(T, title), ENG_FIELD(T, tips),
                               ENG_FIELD(T, phoneNumber), ENG_FIELD(T, name), ENG_FIELD(T, address),
                               ENG_FIELD(T, errorTipsPanel), ENG_FIELD(T, errorTipsPanelTitle)});
}

void LeagueMatchCheckPopup::Show() {
    UIPopUpScreen::Show();
    const LeagueMatchMgr& m = LeagueMatchMgr::Instance();
    Set(title, S("CHALLENGE_CHECK_INFORMATION"));
    Set(phoneNumber,
        Strings::Get(std::string_view("CHALLENGE_CHECK_INFORMATION_PHONENUM"), {m.phoneNumForSubmit}));
    Set(name, Strings::Get(std::string_view("CHALLENGE_CHECK_INFORMATION_NAME"), {m.nameForSubmit}));
    Set(address, Strings::Get(std::string_view("CHALLENGE_CHECK_INFORMATION_ADDRESS"), {m.addressForSubmit}));
}

void LeagueMatchCheckPopup::OnSureBtn() {
    // The claim takes no arguments, as the details already lie in the manager; the popup closes
    // without looking at a result.
    LeagueMatchMgr::Instance().GetLeagueMatch3Award();
    UIScreenController::ClosePopup();
}

void LeagueMatchCheckPopup::OnCloseBtn() {
    // The stored values stay in the manager here; the form replaces them once its checks pass
    // again.
    UIScreenController::ClosePopup();
    UIScreenController::QueuePopup("LeagueMatchPhoneNumber");
}

void LeagueMatchCheckPopup::remapReferences(const eng::CloneMap& map) {
    phoneNumber = map.map(phoneNumber);
    name = map.map(name);
    address = map.map(address);
    title = map.map(title);
}

void LeagueMatchCheckPopup::registerType() {
    using T = LeagueMatchCheckPopup;
    eng::TypeRegistry::add<T>("LeagueMatchCheckPopup",
                              {UISCREEN_FIELDS(T), ENG_FIELD(T, phoneNumber), ENG_FIELD(T, name),
                               ENG_FIELD(T, address), ENG_FIELD(T, title)});
}
