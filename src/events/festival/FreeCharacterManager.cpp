/*
 * Runs the character trial from stored start times, one per state, and works out the current state
 * from the clock whenever it is asked, so no timer has to fire. FreePlayCharacter stamps the times
 * and lends the character, CheckRestore brings the earlier one back once CurrentStateNow no longer
 * says Play, and PurchaseCharacter can turn the loan into ownership. The setters and
 * FreePlayCharacter write the whole record to the profile through Save, and the constructor reads
 * it back through Load. Ownership overrides the clock: a character the player owns is not on
 * trial.
 */
#include "events/festival/FreeCharacterManager.h"

#include <nlohmann/json.hpp>

#include "data/settings/OnlineSettings.h"
#include "engine/core/Log.h"
#include "engine/platform/Culture.h"
#include "framework/text/ProfileClock.h"
#include "framework/util/EnumNames.h"
#include "meta/profile/PlayerInfo.h"
#include "meta/profile/PlayerInfoAvailability.h"
#include "meta/profile/PlayerInfoCollection.h"
#include "meta/profile/PlayerInfoEvents.h"
#include "shop/offers/CustomizationDataManager.h"
#include "shop/store/PurchaseHandler.h"
#include "ui/wardrobe/CharacterScreenManager.h"
#include "ui/wardrobe/UIModelController.h"

using Characters::CharacterType;
using Tovrik::DateTime;
using Tovrik::TimeSpan;
using S = FreeCharacterManager::FreeState;

namespace {
// These names are the keys of the saved JSON object and StateOf matches against them, so renaming
// one makes existing saves lose that start time.
const char* StateName(S s) {
    switch (s) {
        case S::Popup:
            return "Popup";
        case S::Play:
            return "Play";
        case S::Purchase:
            return "Purchase";
        default:
            return "None";
    }
}

std::optional<S> StateOf(std::string_view name) {
    for (S s : {S::Popup, S::Play, S::Purchase})
        if (name == StateName(s)) return s;
    return std::nullopt;
}

// A local date-time in the device's own format (general date-time, else short date): what a build that
// wrote the culture's form left in older saves. The text names wall-clock fields, read at offset 0.
std::optional<DateTime> ReadDeviceDate(std::string_view text) {
    const std::string general = eng::Culture::shortDatePattern() + " " + eng::Culture::longTimePattern();
    auto ms = eng::Culture::parse(text, general, 0);
    if (!ms) ms = eng::Culture::parse(text, eng::Culture::shortDatePattern(), 0);
    if (!ms) return std::nullopt;
    // The parsed value counts milliseconds from the Unix epoch, so it is scaled to ticks and
    // shifted by the epoch's own tick count.
    return DateTime(DateTime::UnixEpochTicks + *ms * TimeSpan::TicksPerMillisecond,
                    Tovrik::DateTimeKind::Local);
}

// Invariant first, then the device's format, then the day-first server forms, else the minimum (an
// unreadable date starts no trial).
DateTime ReadDate(std::string_view text) {
    if (auto d = ProfileClock::ParseDateTime(text)) return *d;
    if (auto d = ReadDeviceDate(text)) return *d;
    if (auto d = PlayerInfoAvailability::ParseServerDate(text)) return *d;
    return DateTime::MinValue();
}

// Empty parts are kept so that positions stay fixed: "a||b" gives "a", "" and "b". A text without
// a bar comes back as one part, so Load may read parts[0] unchecked.
std::vector<std::string> SplitBar(const std::string& s) {
    std::vector<std::string> parts;
    std::size_t at = 0;
    for (;;) {
        const auto bar = s.find('|', at);
        parts.push_back(s.substr(at, bar == std::string::npos ? std::string::npos : bar - at));
        if (bar == std::string::npos) break;
        at = bar + 1;
    }
    return parts;
}

// Negative while start still lies ahead of now; CurrentStateNow relies on that to rule out a
// window that has not opened.
double SecondsSince(DateTime now, DateTime start) {
    return static_cast<double>((now - start).ticks) / TimeSpan::TicksPerSecond;
}
}  // namespace

FreeCharacterManager& FreeCharacterManager::Instance() {
    static FreeCharacterManager m;
    return m;
}

FreeCharacterManager::FreeCharacterManager() {
    Load();
}

// Each field is put back to its default first, so a part that is missing or unreadable simply
// leaves its default, and a text with fewer parts loads as far as it goes.
void FreeCharacterManager::Load() {
    m_selectCharacter = false;
    m_currentPopupTimes = 0;
    m_currentCharacter = FreeCharacterNull;
    m_preFreeCharacter = FreeCharacterNull;
    for (S s : {S::Popup, S::Play, S::Purchase}) m_localDateTime[s] = DateTime::MinValue();
    const std::string text = PlayerInfo::Instance().Events().FreeCharacterData();
    if (text.empty()) return;
    const auto parts = SplitBar(text);
    // With exceptions switched off, malformed JSON yields a discarded value, which is not an
    // object and so ends in the warning below. The parts after the first bar are still read.
    const auto times = nlohmann::json::parse(parts[0], nullptr, false);
    if (times.is_object()) {
        for (const auto& [key, value] : times.items())
            if (const auto s = StateOf(key); s && value.is_string())
                m_localDateTime[*s] = ReadDate(value.get<std::string>());
    } else {
        eng::Log::warning("FreeCharacterData: the trial times could not be read");
    }
    if (parts.size() > 1)
        if (auto c = EnumFromName<CharacterType>(parts[1])) m_currentCharacter = *c;
    if (parts.size() > 2) m_selectCharacter = parts[2] == "True";
    if (parts.size() > 3) {
        // std::stoi throws when the text does not begin with a number or the number does not fit
        // an int; the count then starts again at 0.
        try {
            m_currentPopupTimes = std::stoi(parts[3]);
        } catch (const std::exception&) {
            m_currentPopupTimes = 0;
        }
    }
    if (parts.size() > 4)
        if (auto c = EnumFromName<CharacterType>(parts[4])) m_preFreeCharacter = *c;
}

// Load reads these parts by index, so their order is the save format. The flag's spelling matters
// too, because Load takes only the exact text "True" as set.
std::string FreeCharacterManager::SaveText() const {
    nlohmann::ordered_json times;
    for (S s : {S::Popup, S::Play, S::Purchase})
        times[StateName(s)] = ProfileClock::GeneralDateTime(StartOf(s));
    return times.dump() + "|" + std::string(NameOf(m_currentCharacter)) + "|" +
           (m_selectCharacter ? "True" : "False") + "|" + std::to_string(m_currentPopupTimes) + "|" +
           std::string(NameOf(m_preFreeCharacter));
}

void FreeCharacterManager::Save() {
    PlayerInfo::Instance().Events().FreeCharacterData(SaveText());
}

// A state without an entry counts as started at the minimum date, which puts its window far in the
// past.
DateTime FreeCharacterManager::StartOf(S s) const {
    const auto it = m_localDateTime.find(s);
    return it == m_localDateTime.end() ? DateTime::MinValue() : it->second;
}

void FreeCharacterManager::SelectCharacter(bool v) {
    m_selectCharacter = v;
    Save();
}
void FreeCharacterManager::FreePopupTimes(int v) {
    m_currentPopupTimes = v;
    Save();
}
void FreeCharacterManager::CurrentCharacter(CharacterType v) {
    m_currentCharacter = v;
    Save();
}
void FreeCharacterManager::PreFreeCharacter(CharacterType v) {
    m_preFreeCharacter = v;
    Save();
}

bool FreeCharacterManager::CheckPopup() {
    // The trial is dormant in this build: the question is asked and always answered no.
    (void)OnlineSettings::instance().FreeCharacter();
    return false;
}

// Popup is also the answer when no trial runs: the setting is off, nothing was started, the
// character is owned, or both windows are over. With lengths of 600 and 1800 seconds, a trial
// begun at 12:00:00 is in Play up to 12:10:00 and in Purchase up to 12:40:00. Play is tested
// first, so it wins the instant the two windows share.
S FreeCharacterManager::CurrentStateNow() const {
    if (!OnlineSettings::instance().FreeCharacter() || !m_selectCharacter ||
        PlayerInfo::Instance().Collection().IsCollectionComplete(m_currentCharacter))
        return S::Popup;
    const DateTime now = ProfileClock::NowLocal();
    const double play = SecondsSince(now, StartOf(S::Play));
    if (play >= 0 && play <= FreeStateTime[1]) return S::Play;
    const double purchase = SecondsSince(now, StartOf(S::Purchase));
    if (purchase >= 0 && purchase <= FreeStateTime[2]) return S::Purchase;
    return S::Popup;
}

S FreeCharacterManager::GetCurrentState() {
    return Instance().CurrentStateNow();
}

int FreeCharacterManager::GetTimeRemaining(S state) const {
    // The state is used as an index into FreeStateTime below, so None and Max have to be turned
    // away here.
    if (state < S::Popup || state > S::Purchase) return 0;
    const DateTime now = ProfileClock::NowLocal();
    const DateTime start = StartOf(state);
    // A start still ahead gives 0, not the full length, so Purchase shows no time left while Play
    // is running.
    if (!(now > start)) return 0;
    const auto elapsed = static_cast<long long>(SecondsSince(now, start));
    // Elapsed time is cut to whole seconds: 125.7 seconds into a 600 second window leaves 475.
    const long long left = FreeStateTime[static_cast<std::size_t>(state)] - elapsed;
    return left < 0 ? 0 : static_cast<int>(left);
}

void FreeCharacterManager::FreePlayCharacter() {
    const DateTime now = ProfileClock::NowLocal();
    m_localDateTime[S::Popup] = now;
    m_localDateTime[S::Play] = now;
    // The purchase window is dated ahead to the moment the play time ends, so the change from Play
    // to Purchase needs no further call.
    m_localDateTime[S::Purchase] = now + TimeSpan::FromSeconds(FreeStateTime[1]);
    m_selectCharacter = true;
    Save();
    SelectCharacterToPlay();
}

void FreeCharacterManager::SelectCharacterToPlay() {
    PlayerInfoCollection& collection = PlayerInfo::Instance().Collection();
    // The current character has to be noted before the next line replaces it, or CheckRestore
    // would have nothing to go back to.
    m_preFreeCharacter = collection.currentCharacter();
    collection.currentCharacter(m_currentCharacter);
    const int theme =
        UIModelController::Instance() ? UIModelController::Instance()->currentlyShownThemeIndex() : 0;
    CharacterScreenManager::Instance().SelectCharacter(m_currentCharacter, theme);
    Save();
}

// Acts only if the player still has the trial character, a different one was noted before it, a
// trial was started and its play time is over. A character the player picked in the meantime is
// therefore left alone. Once the earlier character is back, the first test stops repeated calls.
void FreeCharacterManager::CheckRestore() {
    FreeCharacterManager& m = Instance();
    PlayerInfoCollection& collection = PlayerInfo::Instance().Collection();
    if (collection.currentCharacter() != m.m_currentCharacter ||
        m.m_currentCharacter == m.m_preFreeCharacter || !m.m_selectCharacter ||
        m.CurrentStateNow() == S::Play)
        return;
    // Bought during the trial: the character is the player's own and stays.
    if (collection.IsCollectionComplete(m.m_currentCharacter)) return;
    collection.currentCharacter(m.m_preFreeCharacter);
    const int theme =
        UIModelController::Instance() ? UIModelController::Instance()->currentlyShownThemeIndex() : 0;
    CharacterScreenManager::Instance().SelectCharacter(m.m_preFreeCharacter, theme);
}

// True through the purchase window as well, although the character can already have been given
// back by then. Whether a trial was started at all is checked inside CurrentStateNow.
bool FreeCharacterManager::IsFreeState(CharacterType character) {
    FreeCharacterManager& m = Instance();
    if (m.m_currentCharacter == FreeCharacterNull || character != m.m_currentCharacter ||
        PlayerInfo::Instance().Collection().IsCollectionComplete(character))
        return false;
    const S s = m.CurrentStateNow();
    return s == S::Play || s == S::Purchase;
}

// Lengths are replaced by position, in the order Popup, Play, Purchase. A shorter list leaves the
// remaining lengths as they were, and surplus entries are ignored. A purchase start that is
// already stamped keeps the play length it was computed with.
void FreeCharacterManager::ResetFreeStateTime(const std::vector<int>& times) {
    for (std::size_t i = 0; i < times.size() && i < FreeStateTime.size(); ++i) FreeStateTime[i] = times[i];
}

CharacterType FreeCharacterManager::GetNextCharacter() const {
    const auto& pairs = CustomizationDataManager::CombineList();
    std::size_t from = 0;
    if (m_currentCharacter != FreeCharacterNull)
        for (std::size_t i = 0; i < pairs.size(); ++i)
            if (pairs[i].character == m_currentCharacter) {
                // May equal the list's size when the trial character is in the last pair; the
                // modulo below brings it round to the first.
                from = i + 1;
                break;
            }
    const PlayerInfoCollection& collection = PlayerInfo::Instance().Collection();
    for (std::size_t step = 0; step < pairs.size(); ++step) {
        // With five pairs and the trial character at index 3, the order tried is 4, 0, 1, 2, 3. An
        // empty list never enters the loop, so there is no division by zero.
        const CharacterType c = pairs[(from + step) % pairs.size()].character;
        if (c != m_currentCharacter && !collection.IsCollectionComplete(c)) return c;
    }
    return FreeCharacterNull;
}

bool FreeCharacterManager::PurchaseCharacter(std::function<void(bool bought)> answer) {
    if (m_currentCharacter == FreeCharacterNull) return false;
    // The callback works on this copy, so a trial character changed while the purchase is under
    // way does not affect which one is checked and recorded.
    const CharacterType character = m_currentCharacter;
    // In family mode a shortfall answers nothing: not begun.
    return PurchaseHandler::Instance().PurchaseCharacterAt(
        character, 0, kTrialPrice, Characters::UnlockType::coins,
        [this, character, answer](bool, int) {
            // Owned now: the restore at the end of the trial must not take it away again.
            if (PlayerInfo::Instance().Collection().IsCollectionComplete(character))
                PreFreeCharacter(character);
            if (answer) answer(true);
        },
        [answer] {
            if (answer) answer(false);
        });
}
