/*
 * Decides whether a character or board is available now and how long it has left, by testing a
 * start and an end date against the local clock. Each date comes from an online setting keyed by
 * prefix plus item name, and from the catalogue when that setting is absent. MinValue in the
 * catalogue means no date, so such an end date becomes MaxValue and never runs out. The active
 * checks try the running events before the date window. The class keeps no state, so each query
 * works from settings and clock again.
 */
#include "meta/profile/PlayerInfoAvailability.h"

#include <functional>

#include "events/collection/WeeklyHuntManager.h"
#include "events/festival/TGEventsManagerController.h"
#include "framework/text/ProfileClock.h"
#include "meta/profile/PlayerInfo.h"
#include "meta/profile/ProfileServices.h"
#include "shop/offers/CharactersAdManager.h"

namespace {

// Takes at most maxDigits digits off the front of s and succeeds if there were at least minDigits.
// Digits are consumed even on failure, so a caller trying another format must start from the full
// text. With limits 1 and 2, "123" gives 12 and leaves "3", which then fails the caller's
// separator check.
bool ReadNumber(std::string_view& s, int minDigits, int maxDigits, int& out) {
    int digits = 0;
    out = 0;
    while (!s.empty() && digits < maxDigits && s.front() >= '0' && s.front() <= '9') {
        out = out * 10 + (s.front() - '0');
        s.remove_prefix(1);
        ++digits;
    }
    return digits >= minDigits;
}

// An empty rest is a date without a time and means midnight. Seconds are optional, so " 9:05"
// gives 9, 5 and 0, but leftover text such as the "Z" in "T10:30Z" makes the read fail. Only digit
// counts are checked: an hour of 99 passes here and goes on to TryFromParts.
bool ReadTime(std::string_view& s, int& h, int& m, int& sec) {
    h = m = sec = 0;
    if (s.empty()) return true;
    if (s.front() != ' ' && s.front() != 'T') return false;
    s.remove_prefix(1);
    if (!ReadNumber(s, 1, 2, h) || s.empty() || s.front() != ':') return false;
    s.remove_prefix(1);
    if (!ReadNumber(s, 1, 2, m)) return false;
    if (!s.empty() && s.front() == ':') {
        s.remove_prefix(1);
        if (!ReadNumber(s, 1, 2, sec)) return false;
    }
    return s.empty();
}

void WarnUnreadable(const std::string& text) {
    PlayerInfo::LogWarning("Unable to convert '" + text + "'.");
    PlayerInfo::LogWarning("Reading from online failed ");
}

// Expiration from the setting, or nothing when the setting is absent.
std::optional<Tovrik::DateTime> OnlineDate(const std::string& key, Tovrik::DateTime fallback) {
    const auto value = ProfileServices::OnlineSetting(key);
    if (!value) return std::nullopt;
    if (auto d = PlayerInfoAvailability::ParseServerDate(*value)) return d;
    // A setting that exists but can't be read yields the caller's fallback; nullopt is kept for a
    // missing setting, so the start-date methods can tell the two cases apart.
    WarnUnreadable(*value);
    return fallback;
}

// An empty name is passed over silently, while a non-empty one that matches no enumerator is
// logged, with where telling which method asked.
bool NamesCharacter(const std::string& name, Characters::CharacterType c, const char* where) {
    if (name.empty()) return false;
    const auto parsed = EnumFromName<Characters::CharacterType>(name);
    if (!parsed) {
        PlayerInfo::LogError(std::string(where) + "\"" + name + "\" is not a character");
        return false;
    }
    return *parsed == c;
}

// Both ends are exclusive: for a window from 10:00 to 12:00 the item is closed at exactly 10:00
// and at exactly 12:00. The clock is read once so that both tests use the same instant.
bool WindowOpen(Tovrik::DateTime start, Tovrik::DateTime end) {
    const auto now = ProfileClock::NowLocal();
    if (end <= now) return false;
    return start < now;
}

}  // namespace

std::optional<Tovrik::DateTime> PlayerInfoAvailability::ParseServerDate(std::string_view text) {
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
    std::string_view s = text;
    int a = 0, b = 0, c = 0, h = 0, m = 0, sec = 0;
    // Four digits and a dash select ISO. "31-12-2024" stops after two digits and falls through to
    // the day-first branch.
    if (ReadNumber(s, 4, 4, a) && !s.empty() && s.front() == '-') {  // ISO
        s.remove_prefix(1);
        if (!ReadNumber(s, 1, 2, b) || s.empty() || s.front() != '-') return std::nullopt;
        s.remove_prefix(1);
        if (!ReadNumber(s, 1, 2, c) || !ReadTime(s, h, m, sec)) return std::nullopt;
        return Tovrik::DateTime::TryFromParts(a, b, c, h, m, sec);
    }
    // The ISO attempt may have eaten digits from s, so the second attempt restarts from the
    // trimmed text.
    s = text;
    if (!ReadNumber(s, 1, 2, a) || s.empty()) return std::nullopt;
    const char sep = s.front();
    if (sep != '-' && sep != '.' && sep != '/') return std::nullopt;
    s.remove_prefix(1);
    // The second separator must equal the first, so "31-12.2024" is rejected.
    if (!ReadNumber(s, 1, 2, b) || s.empty() || s.front() != sep) return std::nullopt;
    s.remove_prefix(1);
    if (!ReadNumber(s, 4, 4, c) || !ReadTime(s, h, m, sec)) return std::nullopt;
    // The parts were read day first and are passed on year first: "31/12/2024" has a = 31, b = 12
    // and c = 2024.
    return Tovrik::DateTime::TryFromParts(c, b, a, h, m, sec);
}

Tovrik::DateTime PlayerInfoAvailability::DefaultExpirationDateForCharacter(
    Characters::CharacterType c) const {
    const auto model = Characters::Find(c);
    // An unknown character is treated like one without a date, and both end up as MaxValue.
    const auto d = model ? model->defaultExpirationDate : Tovrik::DateTime::MinValue();
    return d == Tovrik::DateTime::MinValue() ? MaxValue() : d;
}

Tovrik::DateTime PlayerInfoAvailability::DefaultExpirationDateForHoverboard(Rovurirediz::BoardType b) const {
    const auto board = Rovurirediz::Find(b);
    const auto d = board ? board->defaultExpirationTime : Tovrik::DateTime::MinValue();
    return d == Tovrik::DateTime::MinValue() ? MaxValue() : d;
}

Tovrik::DateTime PlayerInfoAvailability::CharacterExpirationDate(Characters::CharacterType c) const {
    const auto fallback = DefaultExpirationDateForCharacter(c);
    // The fallback serves twice: inside OnlineDate for an unreadable setting, and in value_or for
    // a missing one.
    return OnlineDate(Characters::ONLINE_SETTINGS_CHARACTER_PREFIX_EXPIRE + std::string(NameOf(c)), fallback)
        .value_or(fallback);
}

Tovrik::DateTime PlayerInfoAvailability::BoardExpirationDate(Rovurirediz::BoardType b) const {
    const auto fallback = DefaultExpirationDateForHoverboard(b);
    return OnlineDate(Rovurirediz::ONLINE_SETTINGS_BOARD_PREFIX_EXPIRE + std::string(NameOf(b)), fallback)
        .value_or(fallback);
}

Tovrik::DateTime PlayerInfoAvailability::CharacterStartAvailabilityDate(Characters::CharacterType c) const {
    // An unreadable start gives MinValue, which counts as already started; the catalogue start
    // date is used only when the setting is absent.
    if (auto d = OnlineDate(Characters::ONLINE_SETTINGS_CHARACTER_PREFIX_START + std::string(NameOf(c)),
                            Tovrik::DateTime::MinValue()))
        return *d;
    const auto model = Characters::Find(c);
    return model ? model->defaultStartDate : Tovrik::DateTime::MinValue();
}

Tovrik::DateTime PlayerInfoAvailability::BoardStartAvailabilityDate(Rovurirediz::BoardType b) const {
    if (auto d = OnlineDate(Rovurirediz::ONLINE_SETTINGS_BOARD_PREFIX_START + std::string(NameOf(b)),
                            Tovrik::DateTime::MinValue()))
        return *d;
    const auto board = Rovurirediz::Find(b);
    return board ? board->defaultStartDate : Tovrik::DateTime::MinValue();
}

namespace {
// The expiration is worked out only for a setting that is neither missing nor "disabled", so a
// disabled item's time left reads the clock alone and logs nothing.
std::int64_t TimeLeft(const std::string& expireKey, const std::function<Tovrik::DateTime()>& expiration,
                      Tovrik::DateTime catalogueDefault) {
    // Starting from now means a "disabled" item falls through with a time left of about zero.
    auto t = ProfileClock::NowLocal();
    if (const auto value = ProfileServices::OnlineSetting(expireKey)) {
        if (*value != "disabled") t = expiration();
    } else {
        t = catalogueDefault == Tovrik::DateTime::MinValue() ? PlayerInfoAvailability::MaxValue()
                                                             : catalogueDefault;
    }
    // An end date of MinValue is replaced by now, which gives about zero instead of a huge
    // negative span.
    if (t == Tovrik::DateTime::MinValue()) t = ProfileClock::NowLocal();
    // Negative once the date has passed. One hour left is 36,000,000,000 ticks.
    return t.Ticks() - ProfileClock::NowLocal().Ticks();
}
}  // namespace

std::int64_t PlayerInfoAvailability::CharacterExpirationTimespan(Characters::CharacterType c) const {
    const auto key = Characters::ONLINE_SETTINGS_CHARACTER_PREFIX_EXPIRE + std::string(NameOf(c));
    const auto model = Characters::Find(c);
    // The raw catalogue date is passed on, since TimeLeft itself turns MinValue into MaxValue.
    const auto def = model ? model->defaultExpirationDate : Tovrik::DateTime::MinValue();
    return TimeLeft(
        key, [&] { return CharacterExpirationDate(c); }, def);
}

std::int64_t PlayerInfoAvailability::BoardExpirationTimespan(Rovurirediz::BoardType b) const {
    const auto key = Rovurirediz::ONLINE_SETTINGS_BOARD_PREFIX_EXPIRE + std::string(NameOf(b));
    const auto board = Rovurirediz::Find(b);
    const auto def = board ? board->defaultExpirationTime : Tovrik::DateTime::MinValue();
    return TimeLeft(
        key, [&] { return BoardExpirationDate(b); }, def);
}

bool PlayerInfoAvailability::isCharacterActive(Characters::CharacterType c) const {
    const auto model = Characters::Find(c);
    // Without online settings there is no time limit to apply, so the character counts as active.
    // An unknown character does too, unlike an unknown board.
    if (!model || !model->hasOnlineSettings) return true;
    const auto name = std::string(NameOf(c));
    // Tested before the events, so "disabled" wins even over an event that names this character. A
    // missing setting compares unequal and passes.
    if (ProfileServices::OnlineSetting(Characters::ONLINE_SETTINGS_CHARACTER_PREFIX_EXPIRE + name) ==
        "disabled")
        return false;
    const auto event = TGEventsManagerController::ActiveEventType();
    if ((event == TGEventType::ExpiredLimitedCharacter || event == TGEventType::CharacterDay) &&
        NamesCharacter(TGEventsManagerController::UnlockedElementNameForCurrentEvent(), c,
                       "isCharacterActive: "))
        return true;
    // The ad manager is a second source of the unlocked name, but here only
    // ExpiredLimitedCharacter counts, not CharacterDay.
    if (CharactersAdManager::ActiveEventType() == TGEventType::ExpiredLimitedCharacter &&
        NamesCharacter(CharactersAdManager::UnlockedElementNameForCurrentEvent(), c, "isCharacterActive: "))
        return true;
    return WindowOpen(CharacterStartAvailabilityDate(c), CharacterExpirationDate(c));
}

bool PlayerInfoAvailability::isBoardActive(Rovurirediz::BoardType b) const {
    // Runs before the catalogue and settings checks, so a board named by the event is active
    // whatever its unlock type or expiry setting. An unknown or different name just falls through
    // to the normal rules.
    if (TGEventsManagerController::ActiveEventType() == TGEventType::ExpiredLimitedBoard) {
        const auto name = TGEventsManagerController::UnlockedElementNameForCurrentEvent();
        if (!name.empty()) {
            const auto parsed = EnumFromName<Rovurirediz::BoardType>(name);
            if (!parsed)
                PlayerInfo::LogError("isBoardActive: \"" + name + "\" is not a board");
            else if (*parsed == b)
                return true;
        }
    }
    const auto board = Rovurirediz::Find(b);
    if (!board) return false;
    if (board->unlockType == Rovurirediz::UnlockType::hiddenUntillUnlocked) return false;
    // A hunt board needs its award in the current period, and must still pass the time limit
    // checks below.
    if (board->unlockType == Rovurirediz::UnlockType::itemHunt &&
        !WeeklyHuntManager::IsBoardAwardedInCurrentPeriod(b))
        return false;
    if (!board->hasOnlineTimeLimit) return true;
    if (ProfileServices::OnlineSetting(Rovurirediz::ONLINE_SETTINGS_BOARD_PREFIX_EXPIRE +
                                       std::string(NameOf(b))) == "disabled")
        return false;
    return WindowOpen(BoardStartAvailabilityDate(b), BoardExpirationDate(b));
}
