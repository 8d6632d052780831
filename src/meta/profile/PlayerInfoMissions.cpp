/*
 * Reads and changes the player's mission counts, the table of paid ids and the daily word on top
 * of the PlayerInfo it refers to. Nearly all of this state lives in that profile; the daily
 * mission counts are the exception, kept in an optional list here. Most changes store a value and
 * then call SetDirty, while a few stay quiet and rely on a later save. For the daily word,
 * InitDailyWord sets the word and its expiry, PickedupLetter fills one bit of the mask per letter,
 * and a full mask pays the reward once, guarded by the paid flag.
 */
#include "meta/profile/PlayerInfoMissions.h"

#include <nlohmann/json.hpp>

#include "data/settings/MyJsonData.h"
#include "framework/analytics/EventLog.h"
#include "framework/analytics/Flurry.h"
#include "meta/profile/PlayerInfo.h"
#include "meta/profile/PlayerInfoPowerups.h"
#include "meta/profile/PlayerInfoRewards.h"
#include "meta/progression/DailyWord.h"
#include "meta/progression/MissionsManager.h"
#include "meta/progression/MysteryBox.h"
#include "online/account/binding/DataMigrateManager.h"
#include "run/pickups/LetterPickups.h"
#include "ui/framework/UIScreenController.h"

using Key = ProfileKey;

namespace {
// Compares whole entries between commas, so "1" is not found in "12,31". An empty list counts as
// one empty entry and matches only an empty item.
bool ListHolds(const std::string& list, const std::string& item) {
    std::size_t start = 0;
    // With "12,3" the entries start at 0 and 3; the last one ends at size 4, which moves start to
    // 5 and stops the loop. Using <= also lets the empty entry after a trailing comma be looked
    // at.
    while (start <= list.size()) {
        auto comma = list.find(',', start);
        if (comma == std::string::npos) comma = list.size();
        if (list.compare(start, comma - start, item) == 0 && comma - start == item.size()) return true;
        start = comma + 1;
    }
    return false;
}
}  // namespace

void PlayerInfoMissions::InitCurrentMissionSet(int missionSet, int missionCount, bool resetProgress) {
    // A repeated call for the current set leaves progress alone, even when resetProgress is true.
    if (missionSet == p_.currentMissionSet()) return;
    p_.Ref<Key::CurrentMissionSet>() = missionSet;
    // A negative count would turn into a huge vector size, hence the clamp to 0. Without a reset
    // the old list stays at its old length, which is why the accessors check their index against
    // the list itself.
    if (resetProgress) p_._currentMissionSetProgress = std::vector<int>(std::max(missionCount, 0), 0);
    p_.SetDirty();
    // Triggered last, so that whatever reacts to it already sees the new set number.
    p_.Powerups().TriggerOnScoreMultiplierChanged();
}

// Indices 0 to 2 address the current set, and 3 upwards address achievements shifted down by 3, so
// mission 5 reads achievement slot 2. A negative index, one past the end, or a set with no list
// yet reads as 0.
int PlayerInfoMissions::GetCurrentMissionProgress(int mission) const {
    if (mission >= 3) {
        const auto i = static_cast<std::size_t>(mission - 3);
        return i < p_._achievementProgress.size() ? p_._achievementProgress[i] : 0;
    }
    const auto& progress = p_._currentMissionSetProgress;
    if (mission < 0 || !progress || mission >= static_cast<int>(progress->size())) return 0;
    return (*progress)[mission];
}

// Award progress is written quietly: it reaches the file with the next save.
void PlayerInfoMissions::SetCurrentMissionProgress(int mission, int progress) {
    if (mission >= 3) {
        const auto i = static_cast<std::size_t>(mission - 3);
        if (i < p_._achievementProgress.size()) p_._achievementProgress[i] = progress;
        return;
    }
    auto& list = p_._currentMissionSetProgress;
    // An unchanged value returns here too, which spares the profile a needless dirty mark.
    if (mission < 0 || !list || mission >= static_cast<int>(list->size()) || (*list)[mission] == progress)
        return;
    (*list)[mission] = progress;
    p_.SetDirty();
}

// Returns true only on the step that reaches the target, so a caller can react to completion once:
// with target 5, going from 4 to 5 gives true, and the next call finds 5 and gives false.
bool PlayerInfoMissions::IncrementCurrentMissionProgress(int mission, int target) {
    const int now = GetCurrentMissionProgress(mission);
    if (now >= target) return false;
    auto& list = p_._currentMissionSetProgress;
    // Achievement indices stop here: they can be read and set through the methods above, but not
    // counted up by this one.
    if (mission >= 3 || mission < 0 || !list || mission >= static_cast<int>(list->size())) return false;
    ++(*list)[mission];
    p_.SetDirty();
    return (*list)[mission] == target;
}

// A stored 0 means the sum was not set yet, and it is then derived from the set number, so set 4
// gives 5. The result is written back without a dirty mark, which is why this getter is not const.
int PlayerInfoMissions::missionCompletedSum() {
    auto& sum = p_.Ref<Key::MissionCompletedSum>();
    if (sum == 0) sum = p_.currentMissionSet() + 1;
    return sum;
}

void PlayerInfoMissions::missionCompletedSum(int v) {
    // quiet: the mission set's change that comes with it marks the profile
    PlayerInfo::SetQuiet(p_.Ref<Key::MissionCompletedSum>(), v);
    // Invoked on every call that has a handler, even if v equals the stored sum.
    if (!eventMissionCompleted.empty()) eventMissionCompleted.invoke();
}

// Without a reset an absent list stays absent: reads then give 0, and the set and increment
// methods do nothing. The profile is marked dirty in both cases.
void PlayerInfoMissions::InitDailyCurrentMissionSet(int missionCount, bool resetProgress) {
    if (resetProgress) dailyProgress_ = std::vector<int>(std::max(missionCount, 0), 0);
    p_.SetDirty();
}

const std::string& PlayerInfoMissions::DailyMissionLastResetTime() const {
    return p_.Get<Key::DailyMissionLastResetTime>();
}

void PlayerInfoMissions::DailyMissionLastResetTime(const std::string& day) {
    p_.SetAlways(p_.Ref<Key::DailyMissionLastResetTime>(), day);
}

int PlayerInfoMissions::GetCurrentDailyMissionProgress(int mission) const {
    if (mission < 0 || !dailyProgress_ || mission >= static_cast<int>(dailyProgress_->size())) return 0;
    return (*dailyProgress_)[mission];
}

void PlayerInfoMissions::SetCurrentDailyMissionProgress(int mission, int progress) {
    if (mission < 0 || !dailyProgress_ || mission >= static_cast<int>(dailyProgress_->size())) return;
    if ((*dailyProgress_)[mission] == progress) return;
    (*dailyProgress_)[mission] = progress;
    p_.SetDirty();
}

// Works like the increment for the main set: with target 3, the step from 2 to 3 returns true, and
// later calls return false without counting further.
bool PlayerInfoMissions::IncrementDailyCurrentMissionProgress(int mission, int target) {
    if (mission < 0 || !dailyProgress_ || mission >= static_cast<int>(dailyProgress_->size())) return false;
    auto& v = (*dailyProgress_)[mission];
    if (v >= target) return false;
    ++v;
    p_.SetDirty();
    return v == target;
}

void PlayerInfoMissions::GetMissionSaveData(const std::string& text) {
    if (text.empty()) return;
    // Exceptions are turned off, so malformed text becomes a discarded value, which the overload
    // below rejects because it is not an object.
    GetMissionSaveData(nlohmann::ordered_json::parse(text, nullptr, false));
}

void PlayerInfoMissions::GetMissionSaveData(const nlohmann::ordered_json& data) {
    if (!data.is_object()) return;
    std::map<std::string, std::string> table;
    for (const auto& [name, value] : data.items()) table[name] = MyJsonData::TextForm(value);
    // Replaces the whole table instead of merging: keys that are absent from the data are gone
    // afterwards.
    p_.missionSaveData = std::move(table);
    // a restored table is saved at once: the ids in it must stay paid across a restart
    p_.SetDirty();
}

const std::optional<std::map<std::string, std::string>>& PlayerInfoMissions::D_missionSaveData() const {
    return p_.missionSaveData;
}

const std::string& PlayerInfoMissions::dailyWord() const {
    return p_.Get<Key::DailyWord>();
}
void PlayerInfoMissions::dailyWord(const std::string& word) {
    p_.Ref<Key::DailyWord>() = word;
}
int PlayerInfoMissions::dailyWordInRow() const {
    return p_.Get<Key::DailyWordInRow>();
}
void PlayerInfoMissions::dailyWordInRow(int days) {
    p_.Ref<Key::DailyWordInRow>() = days;
}
std::int32_t PlayerInfoMissions::dailyWordUnlockedMask() const {
    return p_.Get<Key::DailyWordUnlockMask>();
}
void PlayerInfoMissions::dailyWordUnlockedMask(std::int32_t mask) {
    p_.Ref<Key::DailyWordUnlockMask>() = mask;
}

Tovrik::DateTime PlayerInfoMissions::_dailyWordExpireTime() const {
    return p_.Get<Key::DailyWordExpireTime>();
}
void PlayerInfoMissions::_dailyWordExpireTime(Tovrik::DateTime when) {
    if (when == p_.Get<Key::DailyWordExpireTime>()) return;
    p_.Ref<Key::DailyWordExpireTime>() = when;
    p_.SetDirty();
}
bool PlayerInfoMissions::_dailyWordPayedOut() const {
    return p_.Get<Key::DailyWordPayedOut>();
}
void PlayerInfoMissions::_dailyWordPayedOut(bool paid) {
    if (paid == p_.Get<Key::DailyWordPayedOut>()) return;
    p_.Ref<Key::DailyWordPayedOut>() = paid;
    p_.SetDirty();
}

// Ids under one key form a comma-separated text: "7" followed by "9" gives "7,9". An id must not
// contain a comma itself, because ListHolds splits there. Adding an id already present leaves the
// text alone but still raises the data version and marks the profile.
void PlayerInfoMissions::AddMissionSaveData(const std::string& key, const std::string& data) {
    if (!p_.missionSaveData) p_.missionSaveData.emplace();
    auto& table = *p_.missionSaveData;
    auto it = table.find(key);
    if (it == table.end())
        table[key] = data;
    else if (!ListHolds(it->second, data))
        it->second += "," + data;
    // The addition is done unsigned because signed overflow is undefined; past the largest 32-bit
    // value the version wraps to the negative range.
    p_.DataVersionId(static_cast<std::int32_t>(static_cast<std::uint32_t>(p_.DataVersionId()) + 1u));
    // the table is saved: without the mark a restart could pay the same season reward again
    p_.SetDirty();
}

// Asks the question AddMissionSaveData leaves to its caller: true while the id is not listed under
// the key, which includes a missing table or key.
bool PlayerInfoMissions::CanAddMissionSaveData(const std::string& key, const std::string& data) const {
    if (!p_.missionSaveData) return true;
    auto it = p_.missionSaveData->find(key);
    return it == p_.missionSaveData->end() || !ListHolds(it->second, data);
}

void PlayerInfoMissions::InitDailyWord(std::string word, std::int64_t secondsLeft) {
    // Only a different word clears the letters and the paid flag. Starting the same word again
    // keeps both, so letters already picked survive and a paid word is not paid twice.
    if (word != p_.Get<Key::DailyWord>()) {
        p_.Ref<Key::DailyWord>() = std::move(word);
        p_.Ref<Key::DailyWordPayedOut>() = false;
        p_.Ref<Key::DailyWordUnlockMask>() = 0;
        p_.SetDirty();
    }
    // The expiry is counted from the current time, so a repeated call must pass the seconds still
    // remaining, not the full length of the day.
    const auto expiry = ProfileClock::NowUtc().AddSeconds(secondsLeft);
    if (expiry != p_.Get<Key::DailyWordExpireTime>()) {
        p_.Ref<Key::DailyWordExpireTime>() = expiry;
        p_.SetDirty();
    }
    // the letters on the track show the next letter of this word (a run not started has none yet)
    if (DailyLetterPickupManager* pickups = DailyLetterPickupManager::Existing()) pickups->UpdateLetter();
}

namespace {
// The index check comes first because shifting a 32-bit value by 32 or more is undefined; such
// positions read as not picked.
bool Bit(std::int32_t mask, std::size_t i) {
    return i < 32 && (static_cast<std::uint32_t>(mask) >> i) & 1u;
}
}  // namespace

// Each call fills at most one position, the first one still missing that letter. For "NOON" the
// first N sets bit 0 (mask 1) and the second N sets bit 3 (mask 9).
void PlayerInfoMissions::PickedupLetter(char letter) {
    const auto& word = p_.Get<Key::DailyWord>();
    auto& mask = p_.Ref<Key::DailyWordUnlockMask>();
    for (std::size_t i = 0; i < word.size() && i < 32; ++i) {
        if (word[i] != letter || Bit(mask, i)) continue;
        mask = static_cast<std::int32_t>(static_cast<std::uint32_t>(mask) | (1u << i));
        if (!OnPickedUpLetter.empty()) OnPickedUpLetter.invoke();
        p_.SetDirty();
        break;
    }
    // Also reached when the letter matched nothing, so a word that is complete but unpaid is still
    // paid on the next call.
    if (!isDailyWordComplete() || p_.Get<Key::DailyWordPayedOut>()) return;
    bool today = false;
    // The streak must be worked out before the next line overwrites the last payout day. With last
    // day 100 and expiry day 121 the gap gives 0 + 1 = 1; in the other order the days would look
    // equal and the old streak would go on.
    p_.Ref<Key::DailyWordInRow>() = GetDailyWordDaysInARow(today) + 1;
    p_.Ref<Key::DailyWordLastPayoutDayOfYear>() = p_.Get<Key::DailyWordExpireTime>().DayOfYear();
    if (!OnDailyWordInRowChanged.empty()) OnDailyWordInRowChanged.invoke();
    auto& missions = MissionsManager::Instance();
    missions.PlayerDidThis(MissionTarget::DailyQuests, 1, false);
    missions.PlayerDidThis(MissionTarget::DailyQuestInRow, 1, false);
    const int inRow = p_.Get<Key::DailyWordInRow>();
    // Rewards are indexed from 0, so the first day in a row asks for entry 0.
    const auto reward = DailyWord::GetRewardForDay(inRow - 1);
    EventLog::LogStr(EventLogType::LetterMission, "LetterMission", std::to_string(inRow));
    switch (reward.type) {
        case DailyWord::DailyWordRewardType::MysteryBox:
            RewardManager::AddRewardToUnlock(reward.mysteryBoxType == MysteryBox::Type::Super
                                                 ? CelebrationRewardOrigin::SuperMysteryBox
                                                 : CelebrationRewardOrigin::MysteryBox);
            // Set for both kinds of box, not just the super one.
            p_.Rewards().willShowSMBAfterDailyChallenge = true;
            DataMigrateManager::Instance().NeedShowDailyChallengeAlertBindPhone = true;
            UIScreenController::QueueSlideIn(
                UIScreenController::SlideIn(SlideInType::LettersCompleteMysteryBox, reward.mysteryBoxType));
            break;
        case DailyWord::DailyWordRewardType::Coins:
            // A reward of zero coins changes no balance and queues no slide-in.
            if (reward.coins > 0) {
                p_.amountOfCoins(p_.amountOfCoins() + reward.coins);
                EventLog::LogInt(EventLogType::GetCoins, "GetFromPlaying", reward.coins);
                EventLog::LogInt(EventLogType::GetCoins, "GetCoins", reward.coins);
                UIScreenController::NewCoinAmount(reward.coins);
                UIScreenController::QueueSlideIn(SlideInType::LettersCompleteCoins);
            }
            break;
        default:
            // An unknown type grants nothing, yet the word is still marked as paid below.
            PlayerInfo::LogError("PlayerInfo Unhandled DailyWordRewardType: " +
                                 std::to_string(static_cast<int>(reward.type)));
            break;
    }
    // The mask stays full from now on, so this flag alone prevents another payout until
    // InitDailyWord brings a new word.
    p_.Ref<Key::DailyWordPayedOut>() = true;
    p_.SetDirty();
    Flurry::LogEventWithAParameter("Daily Challenge completed", "Id", p_.Get<Key::DailyWord>());
    EventLog::LogStr(EventLogType::DailyChallenge, "DailyChallenge", "1");
}

// Negative once the word has expired. The division truncates toward zero, so less than a second on
// either side of the expiry reads as 0.
std::int64_t PlayerInfoMissions::dailyWordTimeLeftSeconds() const {
    return (p_.Get<Key::DailyWordExpireTime>().Ticks() - ProfileClock::NowUtc().Ticks()) /
           Tovrik::TimeSpan::TicksPerSecond;
}

Tovrik::TimeSpan PlayerInfoMissions::dailyWordTimeLeft() const {
    return p_.Get<Key::DailyWordExpireTime>() - ProfileClock::NowUtc();
}

// Gives the leftmost letter not yet picked, or 0 if none is left or the word is empty. With "GAME"
// and mask 5, positions 0 and 2 are taken and the result is 'A'.
char PlayerInfoMissions::GetNewDailyLetter() const {
    const auto& word = p_.Get<Key::DailyWord>();
    const auto mask = p_.Get<Key::DailyWordUnlockMask>();
    for (std::size_t i = 0; i < word.size() && i < 32; ++i)
        if (!Bit(mask, i)) return word[i];
    return 0;
}

bool PlayerInfoMissions::HasDailyWordTimeLeft() const {
    if (GetNewDailyLetter() == 0) return false;
    return p_.Get<Key::DailyWordExpireTime>() > ProfileClock::NowUtc();
}

bool PlayerInfoMissions::isDailyWordComplete() const {
    const auto& word = p_.Get<Key::DailyWord>();
    if (word.empty() || word.size() > 31) return false;
    // True when exactly the low bits, one per letter, are set: five letters need mask 31, since 1
    // << 5 is 32 and 31 + 1 is 32. The sum is done in 64 bits so that it cannot overflow. An empty
    // word is refused above because mask 0 would otherwise pass as complete.
    return (1LL << word.size()) ==
           static_cast<long long>(static_cast<std::uint32_t>(p_.Get<Key::DailyWordUnlockMask>())) + 1;
}

int PlayerInfoMissions::GetDailyWordDaysInARow(bool& mostRecentIsToday) const {
    const int d = p_.Get<Key::DailyWordExpireTime>().DayOfYear();
    const int last = p_.Get<Key::DailyWordLastPayoutDayOfYear>();
    // The streak holds if the last payout was for this expiry day or the day before, including the
    // turn of the year, where day 1 follows 365 or 366. Otherwise it counts as broken and 0 is
    // returned.
    if (d == last || d == last + 1 || (d == 1 && last > 364)) {
        mostRecentIsToday = d == last;
        return p_.Get<Key::DailyWordInRow>();
    }
    mostRecentIsToday = false;
    return 0;
}

void PlayerInfoMissions::CheckIfWeShouldRemoveProgressForDailyQuestInRow() {
    bool today = false;
    // The second test keeps the progress when the last payout was for the current expiry day but
    // the stored streak is 0.
    if (GetDailyWordDaysInARow(today) == 0 && !today)
        MissionsManager::Instance().RemoveProgressForThis(MissionTarget::DailyQuestInRow);
}
