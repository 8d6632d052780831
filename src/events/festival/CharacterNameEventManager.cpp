/*
 * Runs an event in which the player spells a focused character's name letter by letter. The
 * constructor loads the saved record from the profile or builds a new character list, and the
 * queries then derive everything from that one record: the focused character and the index of the
 * last letter collected. NotifyLetterCollected and OnPickup accept just the next letter in order,
 * and the last one leads through CompleteWord to a mystery box reward. The focus stays on the
 * finished name until SkipCurrentCharacter moves it along the list. Record changes reach the
 * profile only through SaveProgress, so a method that does not call it leaves that to its caller.
 */
#include "events/festival/CharacterNameEventManager.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <nlohmann/json.hpp>

#include "data/settings/OnlineSettings.h"
#include "engine/core/Log.h"
#include "events/activities/CollectGreatWallManager.h"
#include "events/festival/TGEventsManagerController.h"
#include "framework/analytics/EventLog.h"
#include "framework/util/EnumNames.h"
#include "meta/catalogue/CharacterThemes.h"
#include "meta/profile/PlayerInfo.h"
#include "meta/profile/PlayerInfoCollection.h"
#include "meta/profile/PlayerInfoEvents.h"
#include "meta/progression/MysteryBox.h"
#include "meta/progression/Statistics.h"
#include "meta/progression/awards/AwardsData.h"
#include "ui/celebration/CelebrationReward.h"
#include "ui/celebration/RewardManager.h"
#include "ui/framework/Strings.h"
#include "ui/framework/UIScreenController.h"

using Characters::CharacterType;
using CT = CharacterType;

namespace {
// Makes one UTF-16 unit from each byte, which is right for ASCII but does not decode UTF-8. The
// cast through unsigned char stops sign extension: byte 0xE9 becomes 0x00E9, not 0xFFE9.
std::u16string Widen(std::string_view s) {
    std::u16string out;
    for (char c : s) out.push_back(static_cast<char16_t>(static_cast<unsigned char>(c)));
    return out;
}

// Units from 0x80 up become a question mark each, so the result is plain ASCII with as many
// characters as the input.
std::string Narrow(const std::u16string& s) {
    std::string out;
    for (char16_t c : s) out.push_back(c < 0x80 ? static_cast<char>(c) : '?');
    return out;
}

// UTF-8 to UTF-16; a broken sequence gives U+FFFD for its first byte and reading goes on after it.
std::u16string Utf16(std::string_view s) {
    std::u16string out;
    for (std::size_t i = 0; i < s.size();) {
        // The top bits of the lead byte give the number of continuation bytes, and -1 marks a byte
        // that cannot start a sequence.
        const auto b = static_cast<unsigned char>(s[i]);
        const int extra = b < 0x80           ? 0
                          : (b >> 5) == 0x6  ? 1
                          : (b >> 4) == 0xE  ? 2
                          : (b >> 3) == 0x1E ? 3
                                             : -1;
        char32_t cp = extra == 0 ? b : extra == 1 ? (b & 0x1F) : extra == 2 ? (b & 0x0F) : (b & 0x07);
        // A sequence cut off by the end of the text fails here, before the loop could read past
        // the end.
        bool ok = extra >= 0 && i + static_cast<std::size_t>(extra) < s.size();
        for (int k = 1; ok && k <= extra; ++k) {
            const auto c = static_cast<unsigned char>(s[i + static_cast<std::size_t>(k)]);
            ok = (c & 0xC0) == 0x80;
            cp = (cp << 6) | (c & 0x3F);
        }
        // Surrogate values and anything above 0x10FFFF are refused even when the bytes are well
        // formed. Moving on by a single byte lets a valid character right after the broken one
        // still be read.
        if (!ok || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
            out.push_back(u'\uFFFD');
            ++i;
            continue;
        }
        // Values beyond 16 bits need a surrogate pair. For U+1F600 the rest is 0xF600, whose upper
        // bits 0x3D give 0xD83D and whose lower ten bits 0x200 give 0xDE00.
        if (cp >= 0x10000) {
            cp -= 0x10000;
            out.push_back(static_cast<char16_t>(0xD800 + (cp >> 10)));
            out.push_back(static_cast<char16_t>(0xDC00 + (cp & 0x3FF)));
        } else {
            out.push_back(static_cast<char16_t>(cp));
        }
        i += static_cast<std::size_t>(extra) + 1;
    }
    return out;
}

// Text of nothing but whitespace gives an empty string. For two spaces, "Lucy" and one space,
// first is 2 and last is 5, so four characters are kept.
std::string Trim(std::string_view s) {
    const auto first = s.find_first_not_of(" \t\r\n");
    if (first == std::string_view::npos) return {};
    const auto last = s.find_last_not_of(" \t\r\n");
    return std::string(s.substr(first, last - first + 1));
}

std::string UpperAscii(std::string s) {
    // std::toupper is undefined for negative values other than EOF, hence the cast of a possibly
    // signed char.
    for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

// Decides which characters of a name do not have to be collected. Changing the filtered set
// changes the length of words, and with it which saved letter indices still fit their name.
bool IsFiltered(char16_t c) {
    for (char f : CharacterNameEventManager::FILTERED_CHARACTERS)
        if (c == static_cast<char16_t>(f)) return true;
    return false;
}

// Creates the profile's statistics on first use, so callers need not check for them.
void AddStat(Stat stat) {
    PlayerInfo& p = PlayerInfo::Instance();
    if (!p._stats) p._stats = std::make_unique<Statistics>();
    p._stats->Set(stat, p._stats->Get(stat) + 1);
}
}  // namespace

// ---- saved form ----

std::string CharacterNameEventData::ToJson() const {
    nlohmann::ordered_json j;
    nlohmann::ordered_json list = nlohmann::ordered_json::array();
    // Characters are stored by their enum number, so renumbering the enum would change the meaning
    // of saved records.
    for (CT c : charactersList) list.push_back(static_cast<int>(c));
    j["charactersList"] = std::move(list);
    j["currentCharacter"] = static_cast<int>(currentCharacter);
    j["collectedLetterIndex"] = collectedLetterIndex;
    j["completedCharacters"] = completedCharacters;
    j["skippedCharacters"] = skippedCharacters;
    j["wasLastCharacterCompleted"] = wasLastCharacterCompleted;
    j["eventID"] = eventID;
    return j.dump();
}

// Reads all or nothing: a missing field, a wrong type or a single undeclared character in the list
// rejects the whole record, and the constructor then starts afresh. Parsing is asked not to throw,
// so malformed text arrives as a discarded value.
std::optional<CharacterNameEventData> CharacterNameEventData::FromJson(const std::string& text) {
    const auto j = nlohmann::json::parse(text, nullptr, false);
    if (j.is_discarded() || !j.is_object()) return std::nullopt;
    const auto character = [](const nlohmann::json& v) -> std::optional<CT> {
        if (!v.is_number_integer()) return std::nullopt;
        const auto n = v.get<long long>();
        // The range is checked on the wide integer, before the cast to the enum could cut a large
        // number down to a valid-looking one.
        if (n < 0 || n > 100000) return std::nullopt;
        const auto c = static_cast<CT>(n);
        return IsDeclared(c) ? std::optional<CT>(c) : std::nullopt;
    };
    const auto integer = [&](const char* key) -> std::optional<long long> {
        const auto it = j.find(key);
        if (it == j.end() || !it->is_number_integer()) return std::nullopt;
        return it->get<long long>();
    };
    CharacterNameEventData d;
    const auto list = j.find("charactersList");
    if (list == j.end() || !list->is_array()) return std::nullopt;
    for (const auto& v : *list) {
        const auto c = character(v);
        if (!c) return std::nullopt;
        d.charactersList.push_back(*c);
    }
    const auto current = j.find("currentCharacter");
    const auto currentType = current == j.end() ? std::nullopt : character(*current);
    const auto index = integer("collectedLetterIndex");
    const auto completed = integer("completedCharacters");
    const auto skipped = integer("skippedCharacters");
    const auto id = integer("eventID");
    const auto was = j.find("wasLastCharacterCompleted");
    if (!currentType || !index || !completed || !skipped || !id || was == j.end() || !was->is_boolean())
        return std::nullopt;
    // These bounds also make the later casts to int lossless.
    if (*completed < 0 || *skipped < 0 || *completed > 1000000 || *skipped > 1000000) return std::nullopt;
    // The index must lie inside the focused name: -1 up to its last letter.
    const auto letters = CharacterNameEventManager::GetCharacterNameArray(*currentType);
    // A focused character without a name counts as zero letters, which leaves -1 as the one valid
    // index. A four-letter name allows -1 to 3.
    const long long count = letters ? static_cast<long long>(letters->size()) : 0;
    if (*index != -1 && (*index < 0 || *index >= count)) return std::nullopt;
    d.currentCharacter = *currentType;
    d.collectedLetterIndex = static_cast<int>(*index);
    d.completedCharacters = static_cast<int>(*completed);
    d.skippedCharacters = static_cast<int>(*skipped);
    d.wasLastCharacterCompleted = was->get<bool>();
    d.eventID = *id;
    return d;
}

std::string CharacterNameEventManager::LetterCollectedEventArgs::ToString() const {
    return "[LetterCollectedEventArgs: l=" + Narrow(std::u16string(1, _characterCollected));
}

// ---- construction ----

CharacterNameEventManager::CharacterNameEventManager(TGEventType eventType, std::int64_t eventID)
    : EventManagerBase(eventType, eventID) {
    // Named entries keep their place in the event's order; each empty one is a slot that
    // CreateNewCharacterList fills from extraCharacters.
    normalCharacters = {CT::slick,    std::nullopt, CT::facebookRewardCharacter01,
                        CT::lucy,     std::nullopt, CT::tag,
                        std::nullopt, CT::ninja,    std::nullopt,
                        CT::zovuz,    std::nullopt, CT::frank,
                        std::nullopt, CT::king,     std::nullopt,
                        CT::zoz,      std::nullopt, CT::tousle,
                        std::nullopt, CT::zudid,    std::nullopt,
                        CT::vuradiz,  std::nullopt, CT::nimble,
                        std::nullopt, CT::fresh,    std::nullopt,
                        CT::spike,    std::nullopt, CT::kestrel};
    // The 30 entries above grow to 67 by 37 further empty slots.
    normalCharacters.resize(67, std::nullopt);
    // The order matters, because the online event value picks the position in this list from which
    // the empty slots start to be filled.
    extraCharacters = {CT::marrakeshCharacter01,
                       CT::monkeyking,
                       CT::kim,
                       CT::madagascarCharacter01,
                       CT::saopauloCharacter01,
                       CT::kenyaCharacter01,
                       CT::greeceCharacter01,
                       CT::coco,
                       CT::lasVegasCharacter01,
                       CT::carmen,
                       CT::washingtonCharacter01,
                       CT::sanfranciscoCharacter01,
                       CT::amsterdamCharacter01,
                       CT::hawaiiCharacter01,
                       CT::mexicoCharacter02,
                       CT::cairoCharacter01,
                       CT::chicagoCharacter01,
                       CT::buenosAiresCharacter01,
                       CT::havanaCharacter01,
                       CT::halloweenCharacter01};
    holidayCharacters = {CT::zombiejory, CT::elfnimble};
    supermysteryboxCharacters = {CT::facebookRewardCharacter01};
    // Without a positive event ID no record is created, which is why the queries have to cope with
    // a missing one. The lists above must be set before this point, since a reset builds the new
    // record from them.
    if (_eventID <= 0) return;
    const std::string& text = PlayerInfo::Instance().Events().characterNameEventData();
    if (text.empty()) {
        ResetCharacterNameEventData();
    } else if (auto d = CharacterNameEventData::FromJson(text)) {
        _eventProgressData = std::move(*d);
        // A readable record of another event is replaced, and the awards counted for one weekend
        // start again with it. An empty or damaged record does not touch those awards.
        if (_eventProgressData->eventID != _eventID) {
            ResetCharacterNameEventData();
            com::tovrik::awards::AwardsData::ResetWordyWeekendChallengeOneWeekend();
        }
    } else {
        // A damaged record starts the event afresh rather than failing the event for good.
        eng::Log::warning("CharacterNameEventData could not be read; the letter event starts afresh");
        ResetCharacterNameEventData();
    }
    // CompleteWord leaves the focus on the finished name, so a word completed earlier is moved
    // past here, when the manager is next built.
    if (HasCompletedCollectionForSelectedCharacter()) SkipCurrentCharacter();
}

// Replaces the record in memory only; the profile keeps its old text until SaveProgress runs.
void CharacterNameEventManager::ResetCharacterNameEventData() {
    std::vector<CT> list = CreateNewCharacterList();
    CharacterNameEventData d;
    // The first character has to be read before the list is moved into the record.
    d.currentCharacter = list.front();
    d.charactersList = std::move(list);
    d.eventID = _eventID;
    _eventProgressData = std::move(d);
}

// Gives the online value that shifts the choice of extra characters. An empty setting means 0
// without a log entry.
int CharacterNameEventManager::GetEventValueIndex() const {
    const std::string text = OnlineSettings::instance().GetValue(
        TGEventsManagerController::ONLINE_SETTING_EVENT_VALUE, std::string());
    if (text.empty()) return 0;
    int v = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    // The whole text must be the number: "12a", a leading space and a value too large for int are
    // logged and give 0.
    if (ec != std::errc{} || end != text.data() + text.size()) {
        eng::Log::error("OnlineSetting Setting Error!!  value = " + text +
                        ", error = not a decimal 32-bit number");
        return 0;
    }
    return v;
}

// For a value of 18 and a count of 20, the first empty slot takes extra character 18, the next 19,
// and the one after that wraps round to 0.
std::vector<CT> CharacterNameEventManager::CreateNewCharacterList() const {
    // A negative value counts back from the end of the extra characters instead of indexing before them.
    int i = ((GetEventValueIndex() % kExtraCount) + kExtraCount) % kExtraCount;
    std::vector<CT> out;
    out.reserve(normalCharacters.size());
    for (const auto& entry : normalCharacters) {
        if (entry) {
            // This value stands for a group rather than one character, so it is left out of the
            // list and uses up no extra character.
            if (*entry != CT::allHolidayCharacters) out.push_back(*entry);
            continue;
        }
        // Only the empty entries take from the extra characters, which recur in their cycle.
        if (i >= kExtraCount) i = 0;
        out.push_back(extraCharacters[static_cast<std::size_t>(i)]);
        ++i;
    }
    return out;
}

// Puts the record into the profile's event data; it does not ask the profile to write itself out,
// as CompleteWord does.
void CharacterNameEventManager::SaveProgress() {
    if (_eventProgressData)
        PlayerInfo::Instance().Events().characterNameEventData(_eventProgressData->ToJson());
}

// ---- queries ----

bool CharacterNameEventManager::IsEventActive() const {
    // The event ends once the name of the last listed character is complete, even though its ID
    // and record are still there.
    return _eventID > 0 && _eventProgressData && !_eventProgressData->charactersList.empty() &&
           !HasLastCharacterBeenCompleted();
}

// Gives -1 both without a record and for a character outside the list, so callers must test the
// result before indexing with it.
int CharacterNameEventManager::PositionOf(CT c) const {
    if (!_eventProgressData) return -1;
    const auto& l = _eventProgressData->charactersList;
    const auto it = std::find(l.begin(), l.end(), c);
    return it == l.end() ? -1 : static_cast<int>(it - l.begin());
}

std::optional<CT> CharacterNameEventManager::FocusedCharacter() const {
    return _eventProgressData ? std::optional<CT>(_eventProgressData->currentCharacter) : std::nullopt;
}

bool CharacterNameEventManager::HasCompletedCollectionForSelectedCharacter() const {
    if (!_eventProgressData) return false;
    const auto letters = GetCharacterNameArray(_eventProgressData->currentCharacter);
    // A name of four letters is complete at index 3. The test for an empty name is needed because
    // index -1 plus one would equal its length of 0 and count as complete.
    return letters && !letters->empty() &&
           _eventProgressData->collectedLetterIndex + 1 == static_cast<int>(letters->size());
}

bool CharacterNameEventManager::SelectedCharacterMatchesFocusedCharacter() const {
    if (!_eventProgressData) return false;
    const CollectGreatWallManager& wall = CollectGreatWallManager::Instance();
    // While the wall event has its character change on, its own character counts as the selected
    // one instead of the profile's.
    const CT selected = wall.IsChangeCharacterOn() ? static_cast<CT>(wall.currentCharacter())
                                                   : PlayerInfo::Instance().Collection().currentCharacter();
    return selected == _eventProgressData->currentCharacter;
}

// Letters appear only while the player runs as the focused character and its name still lacks
// some.
bool CharacterNameEventManager::ShouldSpawnLetters() const {
    return SelectedCharacterMatchesFocusedCharacter() && !HasCompletedCollectionForSelectedCharacter();
}

std::optional<char16_t> CharacterNameEventManager::NextLetterToSpawn() const {
    if (!_eventProgressData) return std::nullopt;
    const auto letters = GetCharacterNameArray(_eventProgressData->currentCharacter);
    if (!letters || letters->empty() || HasCompletedCollectionForSelectedCharacter()) return std::nullopt;
    const int next = _eventProgressData->collectedLetterIndex + 1;
    if (next < 0 || next >= static_cast<int>(letters->size())) return std::nullopt;
    return (*letters)[static_cast<std::size_t>(next)];
}

// The index is that of the last letter collected, so -1 means none and 2 means three letters.
int CharacterNameEventManager::GetAmountOfCollectedLetters() const {
    return _eventProgressData ? _eventProgressData->collectedLetterIndex + 1 : 0;
}

bool CharacterNameEventManager::IsLastCharacterSelected() const {
    if (!_eventProgressData) return false;
    const int p = PositionOf(_eventProgressData->currentCharacter);
    return p >= 0 && p + 1 == static_cast<int>(_eventProgressData->charactersList.size());
}

bool CharacterNameEventManager::IsFirstCharacterSelected() const {
    return _eventProgressData && PositionOf(_eventProgressData->currentCharacter) == 0;
}

bool CharacterNameEventManager::IsShowingFirstElement() const {
    return IsFirstCharacterSelected();
}

bool CharacterNameEventManager::IsShowingLastElement() const {
    return IsLastCharacterSelected();
}

bool CharacterNameEventManager::HasLastCharacterBeenCompleted() const {
    return IsLastCharacterSelected() && HasCompletedCollectionForSelectedCharacter();
}

bool CharacterNameEventManager::ShouldShowTheCompletedSign() const {
    return _eventProgressData && _eventProgressData->wasLastCharacterCompleted;
}

// Refuses a skip when the profile already holds the focused character's complete collection, and
// on the last character, which has no successor.
bool CharacterNameEventManager::IsAbleToSkip() const {
    if (_eventProgressData &&
        PlayerInfo::Instance().Collection().IsCollectionComplete(_eventProgressData->currentCharacter))
        return false;
    return !IsLastCharacterSelected();
}

std::optional<CT> CharacterNameEventManager::GetNextCharacterToDisplay() const {
    if (!_eventProgressData || IsLastCharacterSelected()) return std::nullopt;
    const int p = PositionOf(_eventProgressData->currentCharacter);
    const auto& l = _eventProgressData->charactersList;
    // A focused character missing from the list has position -1 and does not count as the last
    // one, so it has to be caught here.
    if (p < 0 || p + 1 >= static_cast<int>(l.size())) return std::nullopt;
    return l[static_cast<std::size_t>(p + 1)];
}

std::vector<CT> CharacterNameEventManager::GetCharactersToDisplay() const {
    if (!_eventProgressData) return {};
    return TrimEventCharactersList(_eventProgressData->charactersList);
}

// Picks the focused character and its direct neighbours. It reads the record unchecked, so the
// caller must make sure there is one, as GetCharactersToDisplay does.
std::vector<CT> CharacterNameEventManager::TrimEventCharactersList(const std::vector<CT>& all) const {
    const int k = PositionOf(_eventProgressData->currentCharacter);
    const int n = static_cast<int>(all.size());
    // In a list of 67, position 5 shows 4, 5 and 6, position 0 shows 0 and 1, and position 66
    // shows 65 and 66. An unlisted character falls back to the first entry.
    std::vector<int> at;
    if (k == -1)
        at = {0};
    else if (k == 0)
        at = {0, 1};
    else if (k + 1 == n)
        at = {k - 1, k};
    else
        at = {k - 1, k, k + 1};
    std::vector<CT> out;
    // The range check matters for short lists: with a single character the second case still asks
    // for position 1, which is dropped here.
    for (int i : at)
        if (i >= 0 && i < n) out.push_back(all[static_cast<std::size_t>(i)]);
    return out;
}

// A remembered theme index that no longer yields a theme for the character falls back to 0.
int CharacterNameEventManager::GetLastSelectedThemeForCharacterType(CT charType) {
    const int index = PlayerInfo::Instance().Collection().GetIndexForLastSelectedTheme(charType);
    return CharacterThemes::GetThemeForCharacter(charType, index) ? index : 0;
}

// ---- names ----

std::optional<std::u16string> CharacterNameEventManager::GetCharacterNameArray(CT c) {
    // The letters to collect come from the English name whatever the game's language, so a saved
    // index keeps its meaning when the language changes. No row or an empty name gives no value.
    const auto row = Characters::Find(c);
    if (!row || row->englishName.empty()) return std::nullopt;
    std::u16string out;
    for (char16_t ch : Widen(UpperAscii(std::string(row->englishName))))
        if (!IsFiltered(ch)) out.push_back(ch);
    return out;
}

// Only the ends are trimmed, so characters filtered out of the collectable word stay in. Positions
// in this text may therefore differ from collectedLetterIndex.
std::u16string CharacterNameEventManager::GetCharacterDisplayEnglishNameArray(CT c) {
    const auto row = Characters::Find(c);
    if (!row) return {};
    return Widen(UpperAscii(Trim(row->englishName)));
}

std::string CharacterNameEventManager::GetCharacterDisplayName(CT c) {
    const auto row = Characters::Find(c);
    return row ? UpperAscii(Trim(row->englishName)) : std::string();
}

// Uses the localized text behind the row's name key, unlike GetCharacterDisplayName, which stays
// with the English name.
std::string CharacterNameEventManager::GetCharacterDisplayNameString(CT c) {
    const auto row = Characters::Find(c);
    if (!row) return {};
    return UpperAscii(Trim(Strings::Get(row->name)));
}

// Localized text may hold characters beyond ASCII, so it is decoded as UTF-8 here instead of being
// widened byte by byte.
std::u16string CharacterNameEventManager::GetCharacterDisplayNameArray(CT c) {
    return Utf16(GetCharacterDisplayNameString(c));
}

// ---- changes ----

void CharacterNameEventManager::CompleteWord(bool debugOrder, const std::string& display) {
    // Requires a record whose index already stands on the last letter, because SaveProgress below
    // stores it as it is. Both callers set the index first.
    const CT c = _eventProgressData->currentCharacter;
    if (debugOrder) AddStat(Stat::WordyWeekendChallengesCompleted);
    CelebrationReward reward = MysteryBox::Roll(MysteryBox::Type::Super);
    if (debugOrder) {
        // The debug entry rolls past characters, putting them back into the super box's list.
        std::vector<CT> rolled;
        // The limit of 1001 new rolls keeps the loop finite should the box go on giving
        // characters.
        for (int i = 0; i < 1001 && reward.rewardType == CelebrationRewardType::character; ++i) {
            rolled.push_back(static_cast<CT>(reward.characterType));
            reward = MysteryBox::Roll(MysteryBox::Type::Super);
        }
        auto& list = MysteryBox::listSuperMysteryBoxCharacters();
        for (CT r : rolled)
            if (std::find(list.begin(), list.end(), r) == list.end()) list.push_back(r);
    }
    reward.origin = CelebrationRewardOrigin::CharacterEventSuperMysteryBox;
    // The count itself rises only later, in SkipCurrentCharacter, so the word just finished is
    // added here: after two completed names the reward carries 3.
    reward.characterEventCompleted = _eventProgressData->completedCharacters + 1;
    const auto letters = GetCharacterNameArray(c);
    reward.description = letters ? Narrow(*letters) : std::string();
    // The completed record goes into the same profile write as the reward it pays, so a restart can
    // neither pay twice nor lose the box.
    SaveProgress();
    RewardManager::AddRewardToUnlock(reward, true);
    PlayerInfo::Instance().SaveIfDirty();
    UIScreenController::QueueSlideIn(UIScreenController::SlideInType::CharacterEventWordReward, display);
    // Counted here for a normal completion and at the top for the debug one, so each completion
    // adds one either way.
    if (!debugOrder) AddStat(Stat::WordyWeekendChallengesCompleted);
    AddStat(Stat::WordyWeekendChallengesCompletedOneWeekend);
    if (debugOrder) EventLog::LogStr(EventLogType::EventsUI, "CompleteCharacterName", "");
}

void CharacterNameEventManager::NotifyLetterCollected(char16_t letter) {
    if (_eventProgressData) {
        const auto letters = GetCharacterNameArray(_eventProgressData->currentCharacter);
        const int k = _eventProgressData->collectedLetterIndex;
        int pos = -1;
        // Once the word is complete, or when the character has no name, no search is made and pos
        // stays -1.
        if (letters && k < static_cast<int>(letters->size()) - 1) {
            const auto from = static_cast<std::size_t>(k < 0 ? 0 : k + 1);
            const auto found = letters->find(letter, from);
            pos = found == std::u16string::npos ? -1 : static_cast<int>(found);
        }
        // Only the very next letter counts. In LUCY with L and U collected, k is 1: C is found at
        // 2 and accepted, Y is found at 3 and ignored, and L is not found at all.
        if (pos >= 0 && pos == k + 1) {
            _eventProgressData->collectedLetterIndex = pos;
            const std::string display = GetCharacterDisplayName(_eventProgressData->currentCharacter);
            UIScreenController::QueueSlideIn(UIScreenController::SlideIn(
                UIScreenController::SlideInType::CharacterEventWord, pos, display, std::string()));
            // The check reads the index just stored, so it must come after that assignment.
            if (HasCompletedCollectionForSelectedCharacter()) CompleteWord(false, display);
            SaveProgress();
        }
    }
    // Listeners hear of each letter, including one that did not fit or came without a record. They
    // run after the progress is stored and can query the new state.
    OnLetterCollected().invoke(*this, LetterCollectedEventArgs(letter));
}

// Applies the same next-letter rule as NotifyLetterCollected, but takes the debug path through
// CompleteWord and does not raise OnLetterCollected. Sending one pickup through both would count a
// doubled letter in a name twice.
void CharacterNameEventManager::OnPickup(char16_t letter) {
    if (!_eventProgressData) return;
    const auto letters = GetCharacterNameArray(_eventProgressData->currentCharacter);
    const int k = _eventProgressData->collectedLetterIndex;
    if (!letters || k >= static_cast<int>(letters->size()) - 1) return;
    const auto found = letters->find(letter, static_cast<std::size_t>(k < 0 ? 0 : k + 1));
    if (found == std::u16string::npos || static_cast<int>(found) != k + 1) return;
    _eventProgressData->collectedLetterIndex = static_cast<int>(found);
    const std::string display =
        Narrow(GetCharacterDisplayEnglishNameArray(_eventProgressData->currentCharacter));
    UIScreenController::QueueSlideIn(
        UIScreenController::SlideIn(UIScreenController::SlideInType::CharacterEventWord,
                                    static_cast<int>(found), display, std::string()));
    if (HasCompletedCollectionForSelectedCharacter()) CompleteWord(true, display);
    SaveProgress();
}

void CharacterNameEventManager::SkipCurrentCharacter() {
    if (!_eventProgressData) return;
    // Completion has to be read before the focus moves, because it depends on the current
    // character and index.
    const bool complete = HasCompletedCollectionForSelectedCharacter();
    _eventProgressData->wasLastCharacterCompleted = complete;
    if (complete)
        ++_eventProgressData->completedCharacters;
    else
        ++_eventProgressData->skippedCharacters;
    // With no next character, the focus and the letter index stay as they are.
    if (const auto next = GetNextCharacterToDisplay()) {
        _eventProgressData->currentCharacter = *next;
        _eventProgressData->collectedLetterIndex = DEFAULT_VALUE_FOR_COLLECT;
    }
    SaveProgress();
}

// Changes the record in memory only; the caller has to save it.
void CharacterNameEventManager::ResetCollectProgress() {
    if (_eventProgressData) _eventProgressData->collectedLetterIndex = DEFAULT_VALUE_FOR_COLLECT;
}

// The price starts at 2 keys and rises by one with each skipped character, so after three skips it
// is 5. Completed names do not raise it.
int CharacterNameEventManager::GetNumberOfKeysToSkip() const {
    return (_eventProgressData ? _eventProgressData->skippedCharacters : 0) + 2;
}

bool CharacterNameEventManager::CanAffordToSkip() const {
    return PlayerInfo::Instance().amountOfKeys() >= GetNumberOfKeysToSkip();
}

// The number of keys still lacking: at a price of 5 with 3 keys held it is 2. Zero or less means
// the skip is affordable.
int CharacterNameEventManager::AmountOfKeysToSkip() const {
    return GetNumberOfKeysToSkip() - PlayerInfo::Instance().amountOfKeys();
}

// Only takes the keys; moving the focus is left to SkipCurrentCharacter. Pay first, because an
// unfinished name raises the skip count there, and with it the price. When the keys do not
// suffice, nothing is taken.
bool CharacterNameEventManager::UseKeysToSkip() {
    if (!CanAffordToSkip()) return false;
    PlayerInfo& p = PlayerInfo::Instance();
    p.amountOfKeys(p.amountOfKeys() - GetNumberOfKeysToSkip());
    return true;
}

// One event is shared by all managers, and the first argument tells listeners which one sent it.
// Being a local static, it is built on first use and does not depend on the initialization order
// of other globals.
eng::Event<CharacterNameEventManager&, const CharacterNameEventManager::LetterCollectedEventArgs&>&
CharacterNameEventManager::OnLetterCollected() {
    static eng::Event<CharacterNameEventManager&, const LetterCollectedEventArgs&> e;
    return e;
}
