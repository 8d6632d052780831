/*
 * Keeps a process-wide list of rewards waiting to be revealed and mirrors most of them into the
 * profile's pending list. Every way in, from the AddRewardToUnlock overloads to PayOutNow, ends in
 * AddMysteryBoxToUnlock, which converts, numbers, filters, stores and saves; the AddRewardToUnlock
 * overloads then put the list in reveal order. The GetAndClear calls hand waiting rewards over,
 * while the profile's copies stay until they are paid. From those copies
 * QueuePendingMysteryboxesIfNeeded refills the list with box rewards, and
 * PayoutNonMysteryBoxRewards pays others directly. The string functions turn a list into text and
 * back.
 */
#include "ui/celebration/RewardManager.h"

#include "ui/framework/UIScreenController.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "framework/text/DateTime.h"
#include "framework/text/ProfileClock.h"
#include "meta/catalogue/Characters.h"
#include "meta/catalogue/Rovurirediz.h"
#include "meta/profile/PlayerInfo.h"
#include "meta/profile/PlayerInfoBoards.h"
#include "meta/profile/PlayerInfoCollection.h"
#include "meta/profile/PlayerInfoPowerups.h"
#include "meta/profile/PlayerInfoRewards.h"
#include "meta/progression/MissionsManager.h"
#include "meta/progression/MysteryBox.h"
#include "ui/framework/UIScreenController.h"

using O = CelebrationRewardOrigin;
using T = CelebrationRewardType;

namespace {

// A reward's id: the calendar's ticks now, moved on past the last id given out and past every id still
// waiting or pending, so a new reward is never taken for one already queued (which would drop it). No
// random part: a seeded game on a pinned calendar (the random player's soak) makes the same ids each time.
std::int64_t FreshUid(const std::vector<CelebrationReward>& waiting,
                      const std::vector<CelebrationReward>& pending) {
    static std::int64_t last = 0;
    // With a clock of 1000 and a last id of 1005 the search starts at 1006; if 1006 is pending,
    // 1007 is tried against both lists again. Ids therefore keep rising even when the clock stands
    // still or is set back.
    std::int64_t uid = std::max(ProfileClock::NowLocal().Ticks(), last + 1);
    const auto taken = [&uid](const CelebrationReward& r) { return r.Uid == uid; };
    while (std::any_of(waiting.begin(), waiting.end(), taken) ||
           std::any_of(pending.begin(), pending.end(), taken))
        ++uid;
    last = uid;
    return uid;
}

bool IsVideoBox(O o) {
    return o == O::VideoMysteryBox || o == O::RealPVPVideoMysteryBox;
}

// Moves just the first match and keeps the order of the rest: [A, X, B, C] becomes [A, B, C, X].
// Without a match the list is unchanged.
void MoveFirstToEnd(std::vector<CelebrationReward>& list, O origin) {
    auto it = std::find_if(list.begin(), list.end(), [&](const auto& r) { return r.origin == origin; });
    if (it != list.end()) std::rotate(it, it + 1, list.end());
}

}  // namespace

std::vector<CelebrationReward>& RewardManager::Waiting() {
    static std::vector<CelebrationReward> rewards;
    return rewards;
}

// This answer splits the profile's pending list: rewards with these origins are queued again for a
// reveal, while PayoutNonMysteryBoxRewards pays the others straight away. An origin added here
// changes both paths.
bool RewardManager::IsRewardMysteryBox(const CelebrationReward& reward) {
    switch (reward.origin) {
        case O::MysteryBox:
        case O::SuperMysteryBox:
        case O::WeeklyChallengeMysteryBox:
        case O::WeeklyChallengeSuperMysteryBox:
        case O::TotalCollect:
        case O::CharacterEventSuperMysteryBox:
        case O::BeatFellowSuperMysteryBox:
        case O::CollectActivityMysteryBox:
        case O::CollectAcitvitySuperMysteryBox:
        case O::TreasureMysteryBox:
        case O::TreasureMysteryBoxCoin:
        case O::TokenMysteryBox:
        case O::WeeklyChallengeTokenMysteryBox:
            return true;
        default:
            return false;
    }
}

// Maps the origin to a kind of box and rolls it. An origin outside the cases logs a warning and
// queues nothing, though the reordering at the end still runs.
void RewardManager::AddRewardToUnlock(CelebrationRewardOrigin origin) {
    std::optional<MysteryBox::Type> kind;
    switch (origin) {
        case O::MysteryBox:
        case O::WeeklyChallengeMysteryBox:
        case O::BirthdayBox:
            kind = MysteryBox::Type::Normal;
            break;
        case O::SuperMysteryBox:
        case O::VideoMysteryBox:
        case O::WeeklyChallengeSuperMysteryBox:
        case O::TotalCollect:
        case O::RealPVPVideoMysteryBox:
            kind = MysteryBox::Type::Super;
            break;
        case O::TokenMysteryBox:
        case O::WeeklyChallengeTokenMysteryBox:
            kind = MysteryBox::Type::Token;
            break;
        case O::MysteryBoxMini:
            kind = MysteryBox::Type::Mini;
            break;
        default:
            eng::Log::warning("RewardManger Use this method for unknown prize only: MB, SMB,WCMB,WCSMB.");
            break;
    }
    if (kind) {
        auto reward = MysteryBox::Roll(*kind);
        if (reward.rewardType != T::_notset) {
            // Roll is given only the kind, so the origin is stamped on here. It has to be set
            // before the next call, which decides by origin whether a character or board is kept
            // or turned into coins.
            reward.origin = origin;
            AddMysteryBoxToUnlock(reward);
        }
    }
    PutNewHighScoreLast();
    // Runs after the score rewards have moved back, so a waiting video box comes first whatever
    // else is queued.
    PutVideoMysteryboxFirst();
}

void RewardManager::AddRewardToUnlock(CelebrationReward& reward, bool) {
    if (reward.origin != O::Notset && reward.rewardType != T::_notset)
        AddMysteryBoxToUnlock(reward);
    else
        eng::Log::warning("RewardManager You can't add a not set reward to unlock");
    PutNewHighScoreLast();
}

// Works on a copy, so the caller does not see the new id or a conversion into coins; the overload
// above writes both into the caller's record.
void RewardManager::AddRewardToUnlock(const CelebrationReward& reward, bool shouldSaveToDisk) {
    auto copy = reward;
    AddRewardToUnlock(copy, shouldSaveToDisk);
}

void RewardManager::AddScoreRewardToUnlock(CelebrationReward& reward, bool) {
    if (reward.origin != O::Notset && reward.rewardType != T::_notset)
        AddMysteryBoxToUnlock(reward);
    else
        eng::Log::warning("RewardManager You can't add a not set reward to unlock");
}

// The order of steps matters: conversion comes first, so that the waiting list and the profile
// both store the converted prize, and the id check comes before a new id is given, as afterwards
// it could not find a match.
void RewardManager::AddMysteryBoxToUnlock(CelebrationReward& reward) {
    // A character stays a character only from a super mystery box or a character unlock. One with
    // the origin TotalCollect, for example, becomes 1500 coins.
    if (reward.rewardType == T::character && reward.origin != O::SuperMysteryBox &&
        reward.origin != O::CharacterUnlock) {
        reward.rewardType = T::coins;
        reward.amount = 1500;
    } else if (reward.rewardType == T::specialBoard && reward.origin != O::MysteryBox &&
               reward.origin != O::WeeklyChallengeNormal && reward.origin != O::WeeklyChallengeHiddenPrize &&
               reward.origin != O::BoardUnlock) {
        reward.rewardType = T::coins;
        reward.amount = 500;
    }
    auto& waiting = Waiting();
    const auto sameUid = [&](const CelebrationReward& r) { return r.Uid == reward.Uid; };
    // This makes re-queuing repeatable. A pending record with id 5 is queued as, say, 9 and its
    // profile copy becomes 9 too; on a second pass 9 is found waiting and dropped. Queued ids are
    // at least 1, so a record with id 0 never matches.
    if (std::any_of(waiting.begin(), waiting.end(), sameUid)) return;
    // The profile holds its own copy of a re-queued record: it follows the new id (and a conversion).
    auto& pending = PlayerInfo::Instance()._pendingRewards;
    const auto oldUid = reward.Uid;
    reward.Uid = FreshUid(waiting, pending);
    if (oldUid != 0)
        for (auto& r : pending)
            if (r.Uid == oldUid) {
                r = reward;
                PlayerInfo::Instance().SetDirty();
            }
    // Two unlocks of the same board carry different ids, so they are compared by board and
    // power-up instead. The second one is not queued.
    if (reward.origin == O::BoardUnlock && reward.rewardType == T::specialBoard &&
        std::any_of(waiting.begin(), waiting.end(), [&](const auto& r) {
            return r.boardType == reward.boardType && r.powerupType == reward.powerupType;
        }))
        return;
    // The same for characters: an outfit counts as part of the identity, so two outfits of one
    // character can both wait.
    if (reward.origin == O::CharacterUnlock && reward.rewardType == T::character &&
        std::any_of(waiting.begin(), waiting.end(), [&](const auto& r) {
            return r.characterType == reward.characterType &&
                   r.characterOutfitIndex == reward.characterOutfitIndex;
        }))
        return;
    waiting.push_back(reward);
    // Video boxes and red packet awards are added to the waiting list alone, so this method leaves
    // nothing of them in the profile to be restored after a restart.
    if (!IsVideoBox(reward.origin) && !reward.isRedPacketAward) {
        PlayerInfo::Instance().Rewards().AddPendingReward(reward);
        PlayerInfo::Instance().SaveIfDirty();
    }
}

// The last call wins the last place, so the list ends in first-play gift, high score, poster:
// [NewHighScore, Poster, X, FirstPlayGift] ends as [X, FirstPlayGift, NewHighScore, Poster].
void RewardManager::PutNewHighScoreLast() {
    auto& w = Waiting();
    MoveFirstToEnd(w, O::FirstPlayGift);
    MoveFirstToEnd(w, O::NewHighScore);
    MoveFirstToEnd(w, O::Poster);
}

void RewardManager::PutVideoMysteryboxFirst() {
    auto& w = Waiting();
    auto it = std::find_if(w.begin(), w.end(), [](const auto& r) { return IsVideoBox(r.origin); });
    // Brings the found box to the front and shifts those before it back by one: [A, B, V, C]
    // becomes [V, A, B, C].
    if (it != w.end()) std::rotate(w.begin(), it, it + 1);
}

void RewardManager::QueuePendingMysteryboxesIfNeeded() {
    // A record saved without an id gets one first, so that the profile's copy follows the id it is
    // queued under (an id of 0 would leave it behind, to be queued and paid again).
    auto& saved = PlayerInfo::Instance()._pendingRewards;
    for (auto& reward : saved)
        if (reward.Uid == 0 && IsRewardMysteryBox(reward)) {
            reward.Uid = FreshUid(Waiting(), saved);
            PlayerInfo::Instance().SetDirty();
        }
    // The loop needs a copy, because AddRewardToUnlock rewrites records in the saved list and adds
    // to it, which could invalidate an iterator over it.
    const auto pending = saved;
    for (auto reward : pending)
        if (reward.rewardType == T::_notset || IsRewardMysteryBox(reward)) AddRewardToUnlock(reward, false);
}

std::vector<CelebrationReward> RewardManager::GetAndClearRewardsToUnlock() {
    std::vector<CelebrationReward> out;
    // The swap leaves the waiting list empty at once. The profile's copies are untouched and go
    // only when the rewards are paid.
    out.swap(Waiting());
    return out;
}

std::vector<CelebrationReward> RewardManager::GetAndClearWeeklyHuntRewardsToUnlock() {
    std::vector<CelebrationReward> out;
    auto& w = Waiting();
    for (auto it = w.begin(); it != w.end();) {
        if (it->origin == O::WeeklyChallengeNormal) {
            out.push_back(*it);
            // erase returns the next element, so the iterator moves on by itself here; the rewards
            // left behind keep their order.
            it = w.erase(it);
        } else {
            ++it;
        }
    }
    return out;
}

// Touches only the profile's pending list. A reward still in the waiting list stays there.
void RewardManager::RewardPayedOut(const CelebrationReward& reward) {
    PlayerInfo::Instance().Rewards().RemovePendingReward(reward);
}

void RewardManager::PayoutWeeklyHuntReward(const CelebrationReward& reward) {
    UIScreenController::PayoutWeeklyHuntReward(reward);
}

// Takes the reward by value because AddMysteryBoxToUnlock changes it: the payout below must use
// the new id and any conversion, so that it matches the record held in the profile.
bool RewardManager::PayOutNow(CelebrationReward reward) {
    if (reward.origin == O::Notset || reward.rewardType == T::_notset) {
        eng::Log::warning("RewardManager You can't pay out a not set reward");
        return false;
    }
    AddMysteryBoxToUnlock(reward);
    // Paid here, not revealed: the celebration must not pay it a second time.
    auto& waiting = Waiting();
    waiting.erase(std::remove_if(waiting.begin(), waiting.end(),
                                 [&](const CelebrationReward& r) { return r.Uid == reward.Uid; }),
                  waiting.end());
    PayoutWeeklyHuntReward(reward);
    return true;
}

void RewardManager::PayoutNonMysteryBoxRewards() {
    // A copy again, since each payout removes its reward from the list being read.
    const auto pending = PlayerInfo::Instance()._pendingRewards;
    for (const auto& reward : pending)
        if (!IsRewardMysteryBox(reward) && !reward.isRedPacketAward) PayoutWeeklyHuntReward(reward);
}

std::vector<CelebrationReward> RewardManager::GetRewardsToUnlockForCelebration() {
    const auto& pending = PlayerInfo::Instance()._pendingRewards;
    // With [a, b, c] pending, the flag gives all three and without it only c is returned. The
    // empty test also guards back(), which is undefined on an empty vector.
    if (openCelebrationFromGameOverScreen || pending.empty()) return pending;
    return {pending.back()};
}

// Reads the profile's pending list and leaves it as it is, whereas
// GetAndClearWeeklyHuntRewardsToUnlock empties its matches out of the waiting list.
std::vector<CelebrationReward> RewardManager::GetWeeklyHuntRewardsToUnlock() {
    std::vector<CelebrationReward> out;
    for (const auto& r : PlayerInfo::Instance()._pendingRewards)
        if (r.origin == O::WeeklyChallengeNormal) out.push_back(r);
    return out;
}

void RewardManager::AppendRewards(std::string& out, const std::vector<CelebrationReward>& rewards) {
    for (std::size_t i = 0; i < rewards.size(); ++i) {
        // The separator goes between records only, so two records give "a;b" with no ';' at either
        // end.
        if (i) out += ';';
        rewards[i].AppendTo(out);
    }
}

std::string RewardManager::GetStringFromRewards(const std::vector<CelebrationReward>& rewards) {
    std::string out;
    AppendRewards(out, rewards);
    return out;
}

std::vector<CelebrationReward> RewardManager::GetRewardsFromString(std::string_view text) {
    std::vector<CelebrationReward> rewards;
    std::size_t start = 0;
    while (start < text.size()) {
        // A ';' behind a '\' belongs to a title.
        std::size_t end = start;
        // A backslash is skipped together with the character after it: the text a\;b;c splits into
        // a\;b and c. A lone backslash at the very end counts as one step, so end never passes the
        // size of the text.
        while (end < text.size() && text[end] != ';')
            end += (text[end] == '\\' && end + 1 < text.size()) ? 2 : 1;
        const auto part = text.substr(start, end - start);
        // Empty parts, as from ";;", are passed over without a warning.
        if (!part.empty()) {
            CelebrationReward r;
            if (r.PopulateFromString(part))
                rewards.push_back(std::move(r));
            else
                eng::Log::warning("RewardManager skips an unreadable pending reward: " + std::string(part));
        }
        start = end + 1;
    }
    return rewards;
}

// Neither the profile's pending list nor the last id given out is reset, so ids go on rising from
// one test to the next.
void RewardManager::ResetForTests() {
    Waiting().clear();
    openCelebrationFromGameOverScreen = false;
}
