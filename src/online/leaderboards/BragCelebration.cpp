/*
 * Compares a new score with the friend list and, only when no friend was passed, with the
 * challenge ranking, and turns the outcome into a state for the celebration. The constructor runs
 * the steps in order, since the state is read from what the two searches stored. Building a
 * handler also writes to the profile: the beaten-friends count rises, owed boxes are queued and
 * the remembered friend score moves on. A second handler for the same score therefore finds no
 * friends to pass.
 */
#include "online/leaderboards/BragCelebration.h"

#include "meta/profile/PlayerInfo.h"
#include "meta/profile/PlayerInfoSocial.h"
#include "meta/progression/MysteryBox.h"
#include "online/friends/SocialSystemManager.h"
#include "online/leaderboards/ChallengeManager.h"
#include "ui/celebration/RewardManager.h"
#include "ui/framework/Strings.h"

BragCelebrationHandler::BragCelebrationHandler() {
    ComputeSurpassedFriends();
    if (__surpassedFriends.empty()) ComputeBestSurpassedRank();
    CalculateState();
}

BragCelebrationHandler::State BragCelebrationHandler::CalculateState() {
    _socialState = IsPassFriendOrRankPlayer() ? State::BeatenFriendsOnlineAll : State::BeatenOnlySelf;
    return _socialState;
}

BragCelebrationHandler::State BragCelebrationHandler::CalculateRankState() {
    const ChallengeManager& m = ChallengeManager::Instance();
    const bool climbed = m.ActivityState != ChallengeManager::CHALLENGE_ACTIVITY_STATE::None &&
                         m.ChallengeLeaderboard().CurrentRise() >= 1;
    _socialState = climbed ? State::BeatenFriendsOnlineAll : State::BeatenOnlySelf;
    return _socialState;
}

void BragCelebrationHandler::ComputeSurpassedFriends() {
    PlayerInfo& p = PlayerInfo::Instance();
    const int oldScore = p.Social().socialsystemOldScore();
    const int newScore = p.Social().socialsystemNewScore();
    for (const GFellow& f : SocialSystemManager::Instance().SetToLeaderboard()) {
        // A friend counts when old score <= friend score < new score. With 1000 before and 1500
        // now, friends at 1000 and 1499 are passed, while 999 was passed earlier and 1500 is only
        // equalled.
        if (f.Id == p.corvalaUserId() || f.Score < oldScore) continue;
        if (f.Score < newScore) {
            __surpassedFriends.push_back(f);
            p.Social().socialSystemBeatFellowNum(p.Social().socialSystemBeatFellowNum() + 1);
        }
    }
    // Tests the owed count, not the friends just found, so boxes left owing in the profile are
    // paid even when nobody was passed this time.
    if (p.Social().socialSystemGetSuperbox() > 0) BeatFellowAward();
    // Counted once: a later celebration counts from the new score on.
    p.Social().socialsystemOldScore(newScore);
}

void BragCelebrationHandler::ComputeBestSurpassedRank() {
    const ChallengeManager& m = ChallengeManager::Instance();
    if (m.ActivityState == ChallengeManager::CHALLENGE_ACTIVITY_STATE::None) return;
    const auto& board = m.ChallengeLeaderboard();
    const auto& me = board.Me();
    if (me.Rank() < 1) return;
    const Chall::Interface::PlayerList* around = board.ChallengePlayersAroundMe30();
    if (!around || around->empty()) return;
    const std::string& self = PlayerInfo::Instance().corvalaUserId();
    // With a rise recorded, the list already shows the new place, so the player overtaken is the
    // entry right after the own one. Own entry at index 4 gives index 5; an own entry at the end
    // gives a count but no player.
    if (board.CurrentRise() >= 1) {
        m_surpassedRankCount = board.CurrentRise();
        for (std::size_t i = 0; i < around->size(); ++i)
            if ((*around)[i] && (*around)[i]->UserId() == self) {
                if (i + 1 < around->size()) m_bestSurpassedRank = (*around)[i + 1];
                break;
            }
        return;
    }
    // Without a rise the list still holds the old best, so the new score is placed into it by
    // hand.
    const int newScore = PlayerInfo::Instance().Social().socialsystemNewScore();
    if (newScore <= me.Score()) return;
    if ((*around)[0] && (*around)[0]->Score() < newScore) {
        m_bestSurpassedRank = (*around)[0];
    } else {
        for (std::size_t k = 0; k + 1 < around->size(); ++k) {
            const auto& a = (*around)[k];
            const auto& b = (*around)[k + 1];
            // Looks for the neighbours the new score falls between. For scores 900, 700, 500 and a
            // new 600, the pair 700/500 matches and the player with 500 is taken.
            if (a && b && a->Score() > newScore && b->Score() < newScore && b->UserId() != self) {
                m_bestSurpassedRank = b;
                break;
            }
        }
    }
    // From rank 12 past the player at rank 10 makes 2 places.
    if (m_bestSurpassedRank) m_surpassedRankCount = me.Rank() - m_bestSurpassedRank->Rank();
}

void BragCelebrationHandler::BeatFellowAward() {
    PlayerInfo& p = PlayerInfo::Instance();
    while (p.Social().socialSystemGetSuperbox() > 0) {
        CelebrationReward reward = MysteryBox::Roll(MysteryBox::Type::Super);
        reward.origin = CelebrationRewardOrigin::BeatFellowSuperMysteryBox;
        reward.description = Strings::Get(std::string_view("CELEBRATION_FELLOW_TITLE"));
        // Owed one less before it is queued: the queueing writes the profile, so the box and the lowered
        // count reach the disk together (lowered afterwards, a stop would owe the box again).
        p.Social().socialSystemGetSuperbox(p.Social().socialSystemGetSuperbox() - 1);
        RewardManager::AddRewardToUnlock(reward, true);
    }
}
