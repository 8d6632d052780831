/*
 * Takes a nickname from the text field to the player's profile. An edit is cut to length and
 * mirrored into a label, and the confirm button checks that label's text. The text is then either
 * sent at once or, when a name was set before, parked in nickName for the confirmation popup.
 * Sending fills pendingName, sending and onTheWay; the answer comes back through the static
 * events, which either apply the name and take the keys or clear the field. This state is static,
 * so the popup classes here share it and it outlives each popup object.
 */
#include "online/account/profile/NickNamePopup.h"

#include <cstdint>
#include <utility>

#include "engine/core/Node.h"
#include "engine/ui/Label.h"
#include "engine/ui/TextField.h"
#include "framework/analytics/EventLog.h"
#include "meta/profile/PlayerInfo.h"
#include "meta/profile/PlayerInfoMissions.h"
#include "online/account/NoticeOnlineSetting.h"
#include "online/platform/Corvala.h"
#include "online/social/SocialManager.h"
#include "ui/framework/Strings.h"
#include "ui/framework/UIScreenController.h"
#include "ui/front/NewerGuideLogHelper.h"

namespace {
// Decodes the code point at text[i] and moves i past it; false for bytes that are not UTF-8.
bool nextCodePoint(std::string_view text, std::size_t& i, char32_t& cp) {
    // On failure i stays where it was, though cp may already hold a partial value, so callers must
    // not read cp after false. Example: the bytes E4 B8 AD start with 4, become 0x138 after the
    // second byte and 0x4E2D after the third, and i moves on by 3.
    const auto b = static_cast<unsigned char>(text[i]);
    int extra = 0;
    if (b < 0x80) {
        cp = b;
    } else if ((b & 0xE0) == 0xC0) {
        cp = b & 0x1F, extra = 1;
    } else if ((b & 0xF0) == 0xE0) {
        cp = b & 0x0F, extra = 2;
    } else if ((b & 0xF8) == 0xF0) {
        cp = b & 0x07, extra = 3;
    } else {
        return false;
    }
    // A sequence cut off by the end of the text fails here, before the loop could read past it: E4
    // B8 alone needs index 2 in a text of size 2.
    if (i + static_cast<std::size_t>(extra) >= text.size()) return false;
    for (int k = 1; k <= extra; ++k) {
        const auto c = static_cast<unsigned char>(text[i + static_cast<std::size_t>(k)]);
        if ((c & 0xC0) != 0x80) return false;
        cp = (cp << 6) | (c & 0x3F);
    }
    // Overlong forms would let a disallowed byte sequence read as an allowed character.
    static constexpr char32_t least[] = {0, 0x80, 0x800, 0x10000};
    // The number of extra bytes picks the smallest value that form may carry. C1 81 would decode
    // to 0x41, the letter A, but a two-byte form must reach 0x80, so it is refused. UTF-16
    // surrogates and values above 0x10FFFF are refused as well.
    if (cp < least[extra] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return false;
    i += static_cast<std::size_t>(extra) + 1;
    return true;
}

bool allowedCharacter(char32_t cp) {
    if (cp >= 0x4E00 && cp <= 0x9FA5) return true;
    if ((cp >= 'a' && cp <= 'z') || (cp >= 'A' && cp <= 'Z') || (cp >= '0' && cp <= '9')) return true;
    // The range test has to come before the narrowing cast: U+015F cut to one byte is 0x5F, the
    // underscore, and would otherwise pass as a special character.
    return cp < 0x80 && NickNamePopup::specialstring.find(static_cast<char>(cp)) != std::string_view::npos;
}

bool whiteSpace(char32_t cp) {
    return cp == ' ' || (cp >= 0x09 && cp <= 0x0D) || cp == 0x85 || cp == 0xA0 || cp == 0x1680 ||
           (cp >= 0x2000 && cp <= 0x200A) || cp == 0x2028 || cp == 0x2029 || cp == 0x202F || cp == 0x205F ||
           cp == 0x3000;
}

void setText(ui::Label* l, const std::string& t) {
    if (l) l->text = t;
}

void backUpInWeChatEdition() {
    if (Corvala::Version_WC()) SocialManager::instance().SaveRestoreData(true);
}
}  // namespace

// The events are function-local statics, built on first use and shared by whoever raises or
// subscribes to them.
eng::Event<>& NickNamePopup::changedNickName() {
    static eng::Event<> e;
    return e;
}
eng::Event<>& NickNamePopup::changedNickNameErr() {
    static eng::Event<> e;
    return e;
}
eng::Event<>& NickNamePopup::changedNickNameRefreshUI() {
    static eng::Event<> e;
    return e;
}

// Characters are judged before keys, so a name that breaks the rules gives 7003 however many keys
// are held. One malformed byte is enough to refuse the whole name.
int NickNamePopup::CheckNickName(std::string_view nickname, std::string_view labelText, int keys,
                                 bool hadChange) {
    std::string stripped;
    for (std::size_t i = 0; i < nickname.size();) {
        const std::size_t start = i;
        char32_t cp = 0;
        if (!nextCodePoint(nickname, i, cp) || !allowedCharacter(cp)) return IllegalCharacter;
        if (!whiteSpace(cp)) stripped.append(nickname.substr(start, i - start));
    }
    if (stripped != labelText) return IllegalCharacter;
    // Too few keys matter only once a name was set before. With 3 keys the first change returns 0
    // and a later one 7001; with exactly 10 keys both return 0.
    if (keys >= PAY_CHANGE_NAME_NEED_KEYS) return Accepted;
    return hadChange ? NotEnoughKeys : Accepted;
}

// Without a label the comparison text is empty, so only the empty name can pass.
int NickNamePopup::CheckNickName(const std::string& nickname) const {
    const PlayerInfo& p = PlayerInfo::Instance();
    return CheckNickName(nickname, nickNameText ? std::string_view(nickNameText->text) : std::string_view(),
                         p.amountOfKeys(), p.hadChangeNickName());
}

// Counts in UTF-16 units but cuts at byte positions between code points. Two letters and an emoji
// make 1 + 1 + 2 = 4 units and are kept whole; after three letters the emoji would make 5, so the
// cut falls before it.
std::string NickNamePopup::CutToLength(const std::string& text) {
    std::size_t units = 0;
    std::size_t i = 0;
    while (i < text.size()) {
        std::size_t next = i;
        char32_t cp = 0;
        if (!nextCodePoint(text, next, cp)) {
            // A malformed byte counts as one unit and stays in the result. Stepping a single byte
            // keeps the loop moving and lets decoding resume at the next valid character.
            next = i + 1;
            cp = 0xFFFD;
        }
        const std::size_t width = cp > 0xFFFF ? 2 : 1;
        if (units + width > MaxNameUnits) break;
        units += width;
        i = next;
    }
    return text.substr(0, i);
}

// The pending state is written before the request goes out, so the answer's handlers find it
// whenever they run. A second send before the first answer overwrites pendingName and raises
// onTheWay to 2.
void NickNamePopup::sendName(const std::string& name) {
    pendingName = name;
    sending = true;
    ++onTheWay;
    NoticeOnlineSetting::instance().SendNickName(name, true);
}

void NickNamePopup::Send(const std::string& name) {
    sendName(name);
    backUpInWeChatEdition();
}

void NickNamePopup::Init() {
    UIPopUpScreen::Init();
    // The event subscriptions and fixed texts are set up on the first call only; a repeated Init
    // must not make them again. The input subscription below sits outside this guard and is
    // renewed on each call.
    if (!woken_) {
        woken_ = true;
        err_ = changedNickNameErr().subscribeScoped([this] { ReSetText(); });
        ok_ = changedNickName().subscribeScoped([this] { ChangeNickNameSuccess(); });
        setText(_title, Strings::Get("INPUT_NICKNAME_TITLE"));
        setText(_desc, Strings::Get("INPUT_NICKNAME_DESC"));
        setText(_tips, Strings::Get("INPUT_NICKNAME_TIPS"));
    }
    if (inputSaved)
        input_ = inputSaved->changed.subscribeScoped([this](const std::string& t) { UIInputChange(t); });
}

void NickNamePopup::Show() {
    UIPopUpScreen::Show();
    setName("");
    // The flag must be set before the popup is pushed, as ChangeNickName::OnClick does, because it
    // is read here.
    if (_tips) _tips->node().activate(!showFormSetting);
    setName(PlayerInfo::Instance().playerNickName());
    NewerGuideLogHelper::LogStep("FirstSettle");
}

void NickNamePopup::Hide() {
    UIPopUpScreen::Hide();
}

void NickNamePopup::onDestroy() {
    // Both handlers capture this, so the connections have to end before the object goes away.
    err_.reset();
    ok_.reset();
}

void NickNamePopup::setName(const std::string& text) {
    setText(nickNameText, text);
    // Writing only a differing value stops the loop between field and handler. Typing "abcde"
    // leads to setName("abcd"), which corrects the field; if that raises another change, the text
    // is already equal and nothing more is written.
    if (inputSaved && inputSaved->value() != text) inputSaved->setValue(text);
}

void NickNamePopup::UIInputChange(const std::string& text) {
    const std::string cut = CutToLength(text);
    setName(cut);
}

// NotEnoughKeys is let through on purpose of the flow: that code arises only when a name was set
// before, so it leads to the confirmation popup, whose own button reports the missing keys. A
// first name is sent directly and the popup closes without waiting for the answer. An illegal name
// shows a message and leaves the popup open.
void NickNamePopup::OnClick() {
    NewerGuideLogHelper::LogStep("NickNameConfirm");
    const std::string name = nickNameText ? nickNameText->text : std::string();
    const int code = CheckNickName(name);
    if (code == Accepted || code == NotEnoughKeys) {
        if (PlayerInfo::Instance().hadChangeNickName()) {
            nickName = name;
            UIScreenController::PushPopup("ConfirmChangeNickName");
            return;
        }
        Send(name);
        UIScreenController::ClosePopup();
        return;
    }
    UIScreenController::QueueErrorMessageSlidein(Strings::Get("CHANGE_NICKNAME_FAILURE_ILLEGAL"));
}

void NickNamePopup::SureButton() {
    sendName(nickNameText ? nickNameText->text : std::string());
}

// The flag is cleared so that the next opening shows the tips again unless the info page sets it
// anew.
void NickNamePopup::CloseButton() {
    UIScreenController::ClosePopup();
    showFormSetting = false;
    NewerGuideLogHelper::LogStep("NickNameClose");
    if (Corvala::Version_WC() && PlayerInfo::Instance().Missions().missionCompletedSum() <= 1)
        SocialManager::instance().SaveRestoreData(true);
}

void NickNamePopup::ReSetText() {
    // A refusal ends the wait only when no other name is unanswered. With two names sent and the
    // first refused, onTheWay falls to 1 and sending stays true, so an acceptance of the second
    // still applies it.
    if (onTheWay > 0 && --onTheWay == 0) sending = false;
    setName("");
}

void NickNamePopup::ChangeNickNameSuccess() {
    // One application per name sent: when two names were on their way, the first acceptance applies the
    // last one sent, and a later acceptance changes nothing, so a paid change is never paid twice.
    if (onTheWay > 0) --onTheWay;
    if (!sending) return;
    sending = false;
    const std::string name = std::exchange(pendingName, std::string());
    PlayerInfo& p = PlayerInfo::Instance();
    // The first name is free and only sets the flag. Later ones take the keys here, on acceptance,
    // and not when the player confirms: 12 keys become 2. The balance is tested again because it
    // may have changed since sending; below 10, neither name nor keys change, but the refresh
    // event is still raised.
    if (!p.hadChangeNickName()) {
        p.hadChangeNickName(true);
        p.playerNickName(name);
        p.SaveIfDirty();
    } else if (p.amountOfKeys() >= PAY_CHANGE_NAME_NEED_KEYS) {
        p.amountOfKeys(p.amountOfKeys() - PAY_CHANGE_NAME_NEED_KEYS);
        p.playerNickName(name);
        p.SaveIfDirty();
        EventLog::LogStr(EventLogType::ChangeNickNameWithKey, "ChangeNickNameWithKey",
                         "ChangeNickNameWithKey");
        UIScreenController::ClosePopup();
    }
    changedNickNameRefreshUI().invoke();
    showFormSetting = false;
}

// These statics survive the popup objects, so a test would otherwise inherit a name still on its
// way.
void NickNamePopup::ResetForTests() {
    showFormSetting = false;
    nickName.clear();
    pendingName.clear();
    sending = false;
    onTheWay = 0;
}

// Translates the widget pointers through the clone map; a widget pointer added to the class needs
// its line here and in registerType.
void NickNamePopup::remapReferences(const eng::CloneMap& map) {
    _title = map.map(_title);
    _desc = map.map(_desc);
    _tips = map.map(_tips);
    nickNameText = map.map(nickNameText);
    inputSaved = map.map(inputSaved);
}

void NickNamePopup::registerType() {
    eng::TypeRegistry::add<NickNamePopup>(
        "NickNamePopup", {UISCREEN_FIELDS(NickNamePopup), ENG_FIELD(NickNamePopup, _title),
                          ENG_FIELD(NickNamePopup, _desc), ENG_FIELD(NickNamePopup, _tips),
                          ENG_FIELD(NickNamePopup, nickNameText), ENG_FIELD(NickNamePopup, inputSaved)});
}

void ChangeNickName::OnClick() {
    EventLog::LogStr(EventLogType::MyInfo, "NickNameButton", "");
    NickNamePopup::showFormSetting = true;
    UIScreenController::PushPopup("NickNamePopup");
}

void ChangeNickName::registerType() {
    eng::TypeRegistry::add<ChangeNickName>("ChangeNickName", {});
}

void ConfirmChangeNickName::SureButton() {
    PlayerInfo& p = PlayerInfo::Instance();
    // Holds for fewer than 10 keys: 9 is refused, 10 goes on. The limit is this class's own
    // constant and must stay equal to the one in NickNamePopup, which governs the actual payment.
    if (p.amountOfKeys() <= PAY_CHANGE_NAME_NEED_KEYS - 1 && p.hadChangeNickName()) {
        UIScreenController::QueueErrorMessageSlidein(Strings::Get("CHANGE_NICKNAME_FAILURE_NOTKEYS"));
        UIScreenController::ClosePopup();
        return;
    }
    // The name waiting here was checked when the nickname popup pushed this one.
    NickNamePopup::Send(NickNamePopup::nickName);
}

void ConfirmChangeNickName::ClosePopup() {
    UIScreenController::ClosePopup();
}

void ConfirmChangeNickName::registerType() {
    eng::TypeRegistry::add<ConfirmChangeNickName>("ConfirmChangeNickName",
                                                  {UISCREEN_FIELDS(ConfirmChangeNickName)});
}

void NickNameTips::Show() {
    UIPopUpScreen::Show();
    const UIScreenController* c = UIScreenController::Instance();
    // Without a controller the flag is false and the text empty, so the button then leads on to
    // the nickname popup.
    result_ = c != nullptr && c->queuePopupMessageBool;
    if (_title) _title->text = c ? c->queuePopupMessageString : std::string();
}

void NickNameTips::SureButton() {
    UIScreenController::ClosePopup();
    if (!result_) UIScreenController::QueuePopup("NickNamePopup");
}

void NickNameTips::registerType() {
    eng::TypeRegistry::add<NickNameTips>("NickNameTips",
                                         {UISCREEN_FIELDS(NickNameTips), ENG_FIELD(NickNameTips, _title)});
}
