#pragma once
// What a new best score has overtaken, worked out once when its celebration is made: the friends of
// the own friend system passed since the friend score last counted (each counted once: the remembered
// score moves on to the new one), or else the best-placed player of the monthly challenge ranking the
// new best passed, with the places climbed. Super mystery boxes owed for beating friends are queued
// with the reward keeper, one reward each, and the owed count goes down with each.
//
// Ownership: a plain object the celebration popup keeps for one celebration. Main thread only.
#include <memory>
#include <string>
#include <vector>

#include "online/friends/GSocialSystem.h"
#include "online/leaderboards/ChallengeRecords.h"

class BragCelebrationHandler {
  public:
    enum class State {
        NotCalculated = 0,
        BeatenOnlySelf = 1,
        BeatenFriendsOnlyGcOnline = 2,
        BeatenFriendsOnlineAll = 3
    };

    // Computes everything at once, on every platform.
    BragCelebrationHandler();

    State state() const { return _socialState; }
    const std::vector<GFellow>& surpassedFriends() const { return __surpassedFriends; }
    const GFellow* bestSurpassedFriend() const {
        return __surpassedFriends.empty() ? nullptr : &__surpassedFriends.front();
    }
    const Chall::Interface::IChallengePlayer* bestSurpassedRank() const { return m_bestSurpassedRank.get(); }
    int surpassedRankCount() const { return m_surpassedRankCount; }
    bool IsPassFriendOrRankPlayer() const { return bestSurpassedFriend() || bestSurpassedRank(); }
    // The state from what was passed: a friend or a ranked player, or only the own best. Run by the
    // constructor on every platform, so the celebration's look never waits on a platform check.
    State CalculateState();
    // The state from the challenge ranking alone: a climb in the last ranking load counts as passing
    // someone. The celebration does not use it; kept for a look that follows the ranking only.
    State CalculateRankState();
    // Queues one super mystery box per box owed, lowering the count with each.
    static void BeatFellowAward();

  private:
    void ComputeSurpassedFriends();
    void ComputeBestSurpassedRank();

    std::vector<GFellow> __surpassedFriends;
    std::shared_ptr<const Chall::Interface::IChallengePlayer> m_bestSurpassedRank;
    int m_surpassedRankCount = 0;
    State _socialState = State::NotCalculated;
};
