#include "meta/profile/PlayerInfoRewards.h"

#include "PlayerInfoRecords_support.h"

using O = CelebrationRewardOrigin;

namespace {
CelebrationReward R(O origin, std::int64_t uid) {
    return CelebrationReward(origin, CelebrationRewardType::coins, 1, 0, uid);
}
std::vector<std::int64_t> Uids(const PlayerInfo& p) {
    std::vector<std::int64_t> out;
    for (const auto& r : p._pendingRewards) out.push_back(r.Uid);
    return out;
}
}  // namespace

TEST_F(ProfileTest, PendingRewardsKeepHighScoreBehindAndEventBoxLast) {
    PlayerInfo p;
    auto& r = p.Rewards();
    r.AddPendingReward(R(O::None, 1));          // A
    r.AddPendingReward(R(O::NewHighScore, 2));  // H
    r.AddPendingReward(R(O::None, 3));          // B
    r.AddPendingReward(R(O::CharacterEventSuperMysteryBox, 4));
    r.AddPendingReward(R(O::None, 5));  // C
    EXPECT_EQ(Uids(p), (std::vector<std::int64_t>{1, 3, 5, 2, 4}));
    r.AddPendingReward(R(O::MysteryBox, 3));  // already pending
    EXPECT_EQ(p._pendingRewards.size(), 5u);
    EXPECT_EQ(r.lastAddedReward().origin, O::MysteryBox);

    PlayerInfo q;
    q.Rewards().AddPendingReward(R(O::None, 1));
    q.Rewards().AddPendingReward(R(O::CharacterEventSuperMysteryBox, 2));
    q.Rewards().AddPendingReward(R(O::None, 3));
    EXPECT_EQ(Uids(q), (std::vector<std::int64_t>{1, 3, 2}));

    auto back = SaveAndReload(p);
    EXPECT_EQ(Uids(*back), (std::vector<std::int64_t>{1, 3, 5, 2, 4}));
    EXPECT_EQ(back->_pendingRewards[3].origin, O::NewHighScore);
}

TEST_F(ProfileTest, RemovingAnUnknownBoxTakesTheFirstBoxOfItsKindOnly) {
    PlayerInfo p;
    p.Rewards().AddPendingReward(R(O::None, 1));
    p.Rewards().AddPendingReward(R(O::MysteryBox, 2));
    p.Rewards().RemovePendingReward(R(O::None, 99));
    EXPECT_EQ(Uids(p), (std::vector<std::int64_t>{1, 2}));
    p.Rewards().RemovePendingReward(R(O::MysteryBox, 99));
    EXPECT_EQ(Uids(p), (std::vector<std::int64_t>{1}));
}
