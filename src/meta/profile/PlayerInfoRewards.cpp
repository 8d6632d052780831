/*
 * Works on the reward queue, trophy flags, statistics and box counters that the profile p_ stores;
 * apart from a copy of the last added reward, nearly all state lives there. Rewards enter the
 * queue at a place chosen by their origin and leave it by Uid. Trophy values index the flags
 * directly and map to statistics shifted by one. Changes to the queue, flags and statistics mark
 * the profile dirty here, while plain values go through the profile's own setters.
 */
#include "meta/profile/PlayerInfoRewards.h"

#include "engine/platform/Prefs.h"
#include "framework/analytics/EventLog.h"
#include "meta/profile/PlayerInfo.h"
#include "meta/profile/PlayerInfoMissions.h"
#include "meta/progression/AwardsManager.h"
#include "meta/progression/MysteryBox.h"
#include "meta/progression/Trophies.h"

using Key = ProfileKey;
using O = CelebrationRewardOrigin;

// Keeps the queue in the order ordinary rewards, high score, character-event box. With A, high
// score and box queued, a new B goes in before the high score, giving A, B, high score, box. A Uid
// already queued leaves the list as it is, though lastAddedReward_ has by then taken the new
// reward.
void PlayerInfoRewards::AddPendingReward(const CelebrationReward& reward) {
    lastAddedReward_ = reward;
    auto& list = p_._pendingRewards;
    // Index of the first entry of each kind, with -1 for none; they are signed so that -1 can be
    // told from position 0.
    std::ptrdiff_t eventBox = -1, highScore = -1;
    for (std::size_t i = 0; i < list.size(); ++i) {
        if (list[i].Uid == reward.Uid) return;
        if (eventBox < 0 && list[i].origin == O::CharacterEventSuperMysteryBox)
            eventBox = static_cast<std::ptrdiff_t>(i);
        if (highScore < 0 && list[i].origin == O::NewHighScore) highScore = static_cast<std::ptrdiff_t>(i);
    }
    // The high score is tested first because it stands ahead of the event box: inserting before it
    // keeps both behind the new reward. An event box skips this branch and is appended.
    if (highScore >= 0 && reward.origin != O::CharacterEventSuperMysteryBox)
        list.insert(list.begin() + highScore, reward);
    else if (eventBox < 0 || reward.origin == O::CharacterEventSuperMysteryBox)
        list.push_back(reward);
    else
        list.insert(list.begin() + eventBox, reward);
    p_.SetDirty();
}

void PlayerInfoRewards::RemovePendingReward(const CelebrationReward& reward) {
    auto& list = p_._pendingRewards;
    auto it = std::find_if(list.begin(), list.end(), [&](const auto& r) { return r.Uid == reward.Uid; });
    // Mystery and super mystery boxes have a fallback: when no Uid matches, the first queued box
    // of the same origin is removed instead. Rewards of other origins need an exact Uid, and
    // without a match nothing changes and the profile is not marked.
    if (it == list.end() && (reward.origin == O::SuperMysteryBox || reward.origin == O::MysteryBox))
        it = std::find_if(list.begin(), list.end(), [&](const auto& r) { return r.origin == reward.origin; });
    if (it == list.end()) return;
    list.erase(it);
    p_.SetDirty();
}

// The key is added before logging, so the money flow entry reports the new balance: with 4 keys
// held, it logs a balance of 5 and a change of 1.
void PlayerInfoRewards::AddSaveMeTokenToUnlock() {
    p_.amountOfKeys(p_.amountOfKeys() + 1);
    EventLog::MoneyFlow(
        EventLog::add, p_.amountOfKeys(), 1, EventLog::CurrencyReason().codeOf(EventLog::PLAYGAMES),
        EventLog::CurrencyType().codeOf(EventLog::KEY), p_.Missions().missionCompletedSum(), "");
    EventLog::LogInt(EventLogType::GetKeys, "GetFromPlaying", 1);
    EventLog::LogInt(EventLogType::GetKeys, "GetKeys", 1);
}

const std::vector<bool>& PlayerInfoRewards::GetUnlockedTrophies() const {
    return p_._unlockedTrophies;
}

// The bounds check makes a value beyond the flags read as locked. A negative value turns into a
// huge index in the cast and fails the same check.
bool PlayerInfoRewards::isTrophyUnlocked(Trophies::Trophy t) const {
    const auto i = static_cast<std::size_t>(t);
    return i < p_._unlockedTrophies.size() && p_._unlockedTrophies[i];
}

// Counts only the first eight flags, the same trophies 0 to 7 that StatForTrophyType maps, and
// stops earlier if the list is shorter.
int PlayerInfoRewards::NumberOfUnlockedTrophyForFirstAchievement() const {
    int n = 0;
    for (std::size_t i = 0; i < 8 && i < p_._unlockedTrophies.size(); ++i)
        n += p_._unlockedTrophies[i] ? 1 : 0;
    return n;
}

// Unlocking happens once per trophy: an unknown or already unlocked one returns before the event.
// The flag is set first, so a listener that calls isTrophyUnlocked already gets true.
void PlayerInfoRewards::UnlockTrophy(Trophies::Trophy t) {
    const auto i = static_cast<std::size_t>(t);
    if (i >= p_._unlockedTrophies.size() || p_._unlockedTrophies[i]) return;
    p_._unlockedTrophies[i] = true;
    p_.SetDirty();
    if (!OnTrophyUnlocked.empty()) OnTrophyUnlocked.invoke(t);
}

// Trophy 0 maps to the statistic with value 1 and trophy 7 to 8; anything outside that range gives
// NotSet. The Stat values 1 to 8 must therefore stay in the same order as the trophies, or counts
// would land on the wrong statistic.
Stat PlayerInfoRewards::StatForTrophyType(int trophy) {
    return trophy >= 0 && trophy <= 7 ? static_cast<Stat>(trophy + 1) : Stat::NotSet;
}

// The record is created on the first write, so counting works before a load has made one.
// StatCount creates nothing and answers 0 while there is no record.
void PlayerInfoRewards::IncrementStat(Stat stat) {
    if (!p_._stats) p_._stats = std::make_unique<Statistics>();
    p_._stats->Set(stat, p_._stats->Get(stat) + 1);
    p_.SetDirty();
}

void PlayerInfoRewards::SetStat(Stat stat, int value) {
    if (!p_._stats) p_._stats = std::make_unique<Statistics>();
    p_._stats->Set(stat, value);
    p_.SetDirty();
}

int PlayerInfoRewards::StatCount(Stat stat) const {
    return p_._stats ? p_._stats->Get(stat) : 0;
}

void PlayerInfoRewards::OldTrophySpawned(int trophy) {
    if (!p_._stats) p_._stats = std::make_unique<Statistics>();
    const auto stat = StatForTrophyType(trophy);
    p_._stats->Set(stat, p_._stats->Get(stat) + 1);
    p_.SetDirty();
}

int PlayerInfoRewards::AmountOfKeysToOpenSuperMysterybox() const {
    return p_.Get<Key::AmountOfKeysToOpenSuperMysterybox>();
}
// An equal value returns early, so the box weight is updated only on a real change, and after the
// new value is stored. The coin setter below works the same way.
void PlayerInfoRewards::AmountOfKeysToOpenSuperMysterybox(int v) {
    if (p_.Get<Key::AmountOfKeysToOpenSuperMysterybox>() == v) return;
    p_.Set<Key::AmountOfKeysToOpenSuperMysterybox>(v);
    MysteryBox::UpdateSuperMysteryboxWeightIfNecessary();
}
int PlayerInfoRewards::AmountOfCoinsToOpenMysterybox() const {
    return p_.Get<Key::AmountOfCoinsToOpenMysterybox>();
}
void PlayerInfoRewards::AmountOfCoinsToOpenMysterybox(int v) {
    if (p_.Get<Key::AmountOfCoinsToOpenMysterybox>() == v) return;
    p_.Set<Key::AmountOfCoinsToOpenMysterybox>(v);
    MysteryBox::UpdateMysteryboxWeightIfNecessary();
}
void PlayerInfoRewards::RewardUnlockCount(int v) {
    p_.SetAlways(p_.Ref<Key::RewardUnlockCount>(), v);
}
int PlayerInfoRewards::RewardUnlockCount() const {
    return p_.Get<Key::RewardUnlockCount>();
}
bool PlayerInfoRewards::HasShownChallengePrizePopupToday() const {
    return p_.GetPerDay(p_.Get<Key::LastShownChallengePrizePopupDate>());
}
// Goes through the profile's per-day helpers on a date field, so no separate flag has to be
// cleared the next day.
void PlayerInfoRewards::HasShownChallengePrizePopupToday(bool v) {
    p_.SetPerDay(p_.Ref<Key::LastShownChallengePrizePopupDate>(), v);
}
// The profile key is HasGetReward, although the methods say Award; search for both names when
// changing it.
void PlayerInfoRewards::HasGetAward(int v) {
    p_.SetSaving(p_.Ref<Key::HasGetReward>(), v, true);
}
void PlayerInfoRewards::NumDateGetAward(int v) {
    PlayerInfo::SetQuiet(p_.Ref<Key::NumDateGetAward>(), v);
}

// Asks by statistic, not by trophy, so it relies on the same shift by one as the spawn counter.
bool PlayerInfoRewards::shouldSpawnTrophy(Trophies::Trophy t) {
    return AwardsManager::Instance().ShouldSpawnOldTrophyForStat(StatForTrophyType(static_cast<int>(t)));
}

int PlayerInfoRewards::HasGetAward() const {
    return p_.Get<Key::HasGetReward>();
}
int PlayerInfoRewards::NumDateGetAward() const {
    return p_.Get<Key::NumDateGetAward>();
}

// This is the live list, not a copy: adding or removing a reward while looping over it can
// invalidate the loop's iterators.
const std::vector<CelebrationReward>& PlayerInfoRewards::pendingRewards() const {
    return p_._pendingRewards;
}
const std::vector<int>& PlayerInfoRewards::achievementProgress() const {
    return p_._achievementProgress;
}
const Statistics* PlayerInfoRewards::stats() const {
    return p_._stats.get();
}

// clang-format off
const std::string& PlayerInfoRewards::trophyMissionData() const { return p_.Get<Key::AwardStatus>(); }
// Stored under the key AwardStatus; the method name and the key differ here, as they do for
// weeklyChallangeData, which uses SpecialChallengeData.
void PlayerInfoRewards::trophyMissionData(const std::string& v) { p_.Set<Key::AwardStatus>(v); }
bool PlayerInfoRewards::hasCollectedFirstAwardReward() const { return p_.Get<Key::HasCollectedFirstAwardReward>(); }
void PlayerInfoRewards::hasCollectedFirstAwardReward(bool v) { p_.Set<Key::HasCollectedFirstAwardReward>(v); }
bool PlayerInfoRewards::hasShownAwardsIntroductionPopup() const { return p_.Get<Key::HasShownAwardsIntroductionPopup>(); }
void PlayerInfoRewards::hasShownAwardsIntroductionPopup(bool v) { p_.Set<Key::HasShownAwardsIntroductionPopup>(v); }
int PlayerInfoRewards::amountOfMysteryBoxesOpened() const { return p_.Get<Key::AmountOfMysteryBoxesOpened>(); }
void PlayerInfoRewards::amountOfMysteryBoxesOpened(int v) { p_.Set<Key::AmountOfMysteryBoxesOpened>(v); }
int PlayerInfoRewards::amountOfMiniMysteryBoxesOpened() const { return p_.Get<Key::AmountOfMiniMysteryBoxesOpened>(); }
void PlayerInfoRewards::amountOfMiniMysteryBoxesOpened(int v) { p_.Set<Key::AmountOfMiniMysteryBoxesOpened>(v); }
int PlayerInfoRewards::amountOfSuperMysteryBoxesOpened() const { return p_.Get<Key::AmountOfSuperMysteryBoxesOpened>(); }
void PlayerInfoRewards::amountOfSuperMysteryBoxesOpened(int v) { p_.Set<Key::AmountOfSuperMysteryBoxesOpened>(v); }
bool PlayerInfoRewards::hasReceivedFirstMBKey() const { return p_.Get<Key::HasFirstMBKey>(); }
void PlayerInfoRewards::hasReceivedFirstMBKey(bool v) { p_.Set<Key::HasFirstMBKey>(v); }
bool PlayerInfoRewards::hasReceivedFirstSMBKey() const { return p_.Get<Key::HasFirstSMBKey>(); }
void PlayerInfoRewards::hasReceivedFirstSMBKey(bool v) { p_.Set<Key::HasFirstSMBKey>(v); }
bool PlayerInfoRewards::hasReceivedFirstMBToken() const { return p_.Get<Key::HasFirstMBToken>(); }
void PlayerInfoRewards::hasReceivedFirstMBToken(bool v) { p_.Set<Key::HasFirstMBToken>(v); }
bool PlayerInfoRewards::hasReceivedFreeTokenMysteryBox() const { return p_.Get<Key::HasFreeTokenMysteryBox>(); }
void PlayerInfoRewards::hasReceivedFreeTokenMysteryBox(bool v) { p_.Set<Key::HasFreeTokenMysteryBox>(v); }

// Without the legacy key there is nothing to do, which makes this cheap on later loads. A stored
// value other than 1, or a mark the profile already has, needs no save and goes straight to
// deleting the key.
void PlayerInfoRewards::FoldLegacyFreeTokenBoxMark() {
    if (!eng::Prefs::hasKey(kLegacyFreeTokenBoxKey)) return;
    if (eng::Prefs::getInt(kLegacyFreeTokenBoxKey, 0) == 1 && !hasReceivedFreeTokenMysteryBox()) {
        hasReceivedFreeTokenMysteryBox(true);
        p_.Save();
        // A profile still dirty after Save has not been written, so the key is kept and the next
        // load can try again. Deleting it before this test could lose the only stored mark.
        if (p_.dirty()) return;
    }
    eng::Prefs::deleteKey(kLegacyFreeTokenBoxKey);
}
const std::string& PlayerInfoRewards::weeklyChallangeData() const { return p_.Get<Key::SpecialChallengeData>(); }
void PlayerInfoRewards::weeklyChallangeData(const std::string& v) { p_.Set<Key::SpecialChallengeData>(v); }
const std::string& PlayerInfoRewards::startPrizeData() const { return p_.Get<Key::startPrizeData>(); }
void PlayerInfoRewards::startPrizeData(const std::string& v) { p_.Set<Key::startPrizeData>(v); }
const std::string& PlayerInfoRewards::endPrizeData() const { return p_.Get<Key::endPrizeData>(); }
void PlayerInfoRewards::endPrizeData(const std::string& v) { p_.Set<Key::endPrizeData>(v); }
const std::string& PlayerInfoRewards::ShouldUseAlternativeHuntPrizes() const { return p_.Get<Key::ShouldUseAlternativeHuntPrizes>(); }
void PlayerInfoRewards::ShouldUseAlternativeHuntPrizes(const std::string& v) { p_.Set<Key::ShouldUseAlternativeHuntPrizes>(v); }
// The two invite award indexes are single bytes, so they hold 0 to 255 and a larger int passed to
// the setter would wrap: 256 becomes 0.
std::uint8_t PlayerInfoRewards::inviteNewPlayerAward1Index() const { return p_.Get<Key::InviteNewPlayerAward1Index>(); }
void PlayerInfoRewards::inviteNewPlayerAward1Index(std::uint8_t v) { p_.Set<Key::InviteNewPlayerAward1Index>(v); }
std::uint8_t PlayerInfoRewards::inviteNewPlayerAward2Index() const { return p_.Get<Key::InviteNewPlayerAward2Index>(); }
void PlayerInfoRewards::inviteNewPlayerAward2Index(std::uint8_t v) { p_.Set<Key::InviteNewPlayerAward2Index>(v); }
// clang-format on
