/*
 * Tests the pending-reward queue, the key paid for a save-me token, trophy unlocking, and the
 * stored reward, board and powerup values. Queue tests build small rewards with R and compare the
 * order of their uids, since the origin decides where a reward is placed and the uid identifies
 * it. The token test runs against a simulated activity and reads back the calls the SDK received.
 * The last test passes its cases to ExpectRoundTrips, which covers memory, disk and reload.
 */
#include "meta/profile/PlayerInfoRewards.h"

#include "PlayerInfoRecords_support.h"
#include "engine/native/Simulator.h"
#include "meta/profile/PlayerInfoBoards.h"
#include "meta/profile/PlayerInfoMissions.h"
#include "meta/profile/PlayerInfoPowerups.h"
#include "testkit/SimulatedActivity.h"
#include "ui/framework/UIScreenController.h"

using O = CelebrationRewardOrigin;

namespace {
// Builds rewards that differ in nothing but origin and uid, so a difference in queue order comes
// from those two.
CelebrationReward R(O origin, std::int64_t uid) {
    return CelebrationReward(origin, CelebrationRewardType::coins, 1, 0, uid);
}
// Reads the pending list directly, front to back, so that a test can compare the whole order at
// once.
std::vector<std::int64_t> Uids(const PlayerInfo& p) {
    std::vector<std::int64_t> out;
    for (const auto& r : p._pendingRewards) out.push_back(r.Uid);
    return out;
}
}  // namespace

// The queue grows as 1, then 1 2, then 1 3 2 because an ordinary reward goes ahead of the high
// score, then 1 3 2 4 with the event box at the end, and finally 1 3 5 2 4.
TEST_F(ProfileTest, PendingRewardsKeepHighScoreBehindAndEventBoxLast) {
    PlayerInfo p;
    auto& r = p.Rewards();
    r.AddPendingReward(R(O::Notset, 1));        // A
    r.AddPendingReward(R(O::NewHighScore, 2));  // H
    r.AddPendingReward(R(O::Notset, 3));        // B
    r.AddPendingReward(R(O::CharacterEventSuperMysteryBox, 4));
    r.AddPendingReward(R(O::Notset, 5));  // C
    EXPECT_EQ(Uids(p), (std::vector<std::int64_t>{1, 3, 5, 2, 4}));
    // Duplicates are recognised by uid, not by origin: uid 3 is pending as Notset, so this
    // MysteryBox is not queued. It still becomes lastAddedReward, which therefore may name a
    // reward that did not enter the list.
    r.AddPendingReward(R(O::MysteryBox, 3));  // already pending
    EXPECT_EQ(p._pendingRewards.size(), 5u);
    EXPECT_EQ(r.lastAddedReward().origin, O::MysteryBox);

    // With no high score pending, an ordinary reward still goes ahead of the event box: 1 2
    // becomes 1 3 2.
    PlayerInfo q;
    q.Rewards().AddPendingReward(R(O::Notset, 1));
    q.Rewards().AddPendingReward(R(O::CharacterEventSuperMysteryBox, 2));
    q.Rewards().AddPendingReward(R(O::Notset, 3));
    EXPECT_EQ(Uids(q), (std::vector<std::int64_t>{1, 3, 2}));

    auto back = SaveAndReload(p);
    EXPECT_EQ(Uids(*back), (std::vector<std::int64_t>{1, 3, 5, 2, 4}));
    // Index 3 holds uid 2. Checking its origin shows that the file keeps more than the uids and
    // their order.
    EXPECT_EQ(back->_pendingRewards[3].origin, O::NewHighScore);
}

TEST_F(ProfileTest, RemovingAnUnknownBoxTakesTheFirstBoxOfItsKindOnly) {
    PlayerInfo p;
    p.Rewards().AddPendingReward(R(O::Notset, 1));
    p.Rewards().AddPendingReward(R(O::MysteryBox, 2));
    // No pending reward has uid 99. For the origin Notset there is no fallback to a reward of the
    // same origin, so uid 1 stays.
    p.Rewards().RemovePendingReward(R(O::Notset, 99));
    EXPECT_EQ(Uids(p), (std::vector<std::int64_t>{1, 2}));
    // For a mystery box an unknown uid does fall back to its origin, so the pending box with uid 2
    // is taken.
    p.Rewards().RemovePendingReward(R(O::MysteryBox, 99));
    EXPECT_EQ(Uids(p), (std::vector<std::int64_t>{1}));
}

// The pickup reaches the SDK as a gain (direction 0) of keys (1) for playing (8), placed "300" (no
// screen, no popup), then as two key events.
TEST_F(ProfileTest, SaveMeTokenPaysOneKeyAndReportsItAsAGainFromPlaying) {
    testkit::SimulatedPhone phone;
    // The placement that gets reported depends on the current screen and popup, so the controller
    // is reset before the pickup.
    UIScreenController::ResetForTests();
    auto& sdk = testkit::AttachSimulatedActivity();
    // Both SDK methods need their replies set before the pickup calls them.
    for (const char* m : {"onEvent_SimpleInt", "MoneyFlow"}) sdk.returns(m, native::Null{});

    PlayerInfo p;
    // Setting the balance directly reports nothing: exactly one MoneyFlow is expected below, and
    // it comes from the token.
    p.amountOfKeys(4);
    p.Rewards().AddSaveMeTokenToUnlock();
    EXPECT_EQ(p.amountOfKeys(), 5);
    const auto flows = sdk.callsOf("MoneyFlow");
    ASSERT_EQ(flows.size(), 1u);
    // The 5 is the balance after the key was paid, not the 4 before it. The mission sum is read
    // from the profile, so the test does not rely on its value.
    EXPECT_EQ(flows[0].args, (native::Args{0, 5, 1, 8, 1, p.Missions().missionCompletedSum(), std::string(""),
                                           std::string("300")}));
    const auto ints = sdk.callsOf("onEvent_SimpleInt");
    ASSERT_EQ(ints.size(), 2u);
    EXPECT_EQ(ints[0].args, (native::Args{std::string("GetKeys"), std::string("GetFromPlaying"), 1}));
    EXPECT_EQ(ints[1].args, (native::Args{std::string("GetKeys"), std::string("GetKeys"), 1}));
}

TEST_F(ProfileTest, UnlockedTrophiesAreOneFlagPerTrophyAndUnlockOnce) {
    PlayerInfoRewards& r = PlayerInfo::Instance().Rewards();
    ASSERT_EQ(r.GetUnlockedTrophies().size(), Trophies::kTrophyCount);
    int raised = 0;
    r.OnTrophyUnlocked.subscribe([&](Trophies::Trophy) { ++raised; });
    r.UnlockTrophy(Trophies::Trophy::goldSkull);
    // Unlocking a trophy that is already unlocked raises no second event.
    r.UnlockTrophy(Trophies::Trophy::goldSkull);
    EXPECT_EQ(raised, 1);
    // The numeric value of the enum is the trophy's index in the flag list. Comparing the whole
    // vector also shows that no other flag was set.
    std::vector<bool> expected(Trophies::kTrophyCount, false);
    expected[static_cast<std::size_t>(Trophies::Trophy::goldSkull)] = true;
    EXPECT_EQ(r.GetUnlockedTrophies(), expected);
    EXPECT_EQ(r.NumberOfUnlockedTrophyForFirstAchievement(), 1);
}

TEST_F(ProfileTest, RewardBoardAndPowerupValuesPersistThroughTheFile) {
    using P = PlayerInfo&;
    // Related values share a case, and the reader joins them with &&, so losing one of them fails
    // the case. SCOPED_TRACE in the helper then names the group, not the value.
    ExpectRoundTrips({
        {"mystery box counters",
         [](P p) {
             auto& r = p.Rewards();
             r.amountOfMysteryBoxesOpened(3), r.amountOfMiniMysteryBoxesOpened(2);
             r.amountOfSuperMysteryBoxesOpened(1);
         },
         [](P p) {
             const auto& r = p.Rewards();
             return r.amountOfMysteryBoxesOpened() == 3 && r.amountOfMiniMysteryBoxesOpened() == 2 &&
                    r.amountOfSuperMysteryBoxesOpened() == 1;
         }},
        {"mystery box gifts",
         [](P p) {
             auto& r = p.Rewards();
             r.hasReceivedFirstMBKey(true), r.hasReceivedFirstSMBKey(true);
             r.hasReceivedFirstMBToken(true), r.hasReceivedFreeTokenMysteryBox(true);
         },
         [](P p) {
             const auto& r = p.Rewards();
             return r.hasReceivedFirstMBKey() && r.hasReceivedFirstSMBKey() && r.hasReceivedFirstMBToken() &&
                    r.hasReceivedFreeTokenMysteryBox();
         }},
        {"awards and weekly challenge",
         [](P p) {
             auto& r = p.Rewards();
             // The texts in this group all differ, so a value saved under another one's key is
             // noticed.
             r.trophyMissionData("a=1"), r.hasCollectedFirstAwardReward(true);
             r.hasShownAwardsIntroductionPopup(true), r.weeklyChallangeData("w");
             r.startPrizeData("s"), r.endPrizeData("e"), r.ShouldUseAlternativeHuntPrizes("alt");
         },
         [](P p) {
             const auto& r = p.Rewards();
             return r.trophyMissionData() == "a=1" && r.hasCollectedFirstAwardReward() &&
                    r.hasShownAwardsIntroductionPopup() && r.weeklyChallangeData() == "w" &&
                    r.startPrizeData() == "s" && r.endPrizeData() == "e" &&
                    r.ShouldUseAlternativeHuntPrizes() == "alt";
         }},
        {"invite awards",
         [](P p) { p.Rewards().inviteNewPlayerAward1Index(1), p.Rewards().inviteNewPlayerAward2Index(2); },
         [](P p) {
             return p.Rewards().inviteNewPlayerAward1Index() == 1 &&
                    p.Rewards().inviteNewPlayerAward2Index() == 2;
         }},
        {"board flags",
         [](P p) {
             // Boards and Powerups are separate accessors on the same profile and go through the
             // same save and reload.
             auto& b = p.Boards();
             b.gameOverHoverboardAdIndex(3), b.hasShownHoverboardCustmoizationIntroductionPopup(true);
             b.HasSendHolidayCharacterInfo(true), b.HasSendHolidayBoardInfo(true);
         },
         [](P p) {
             auto& b = p.Boards();
             return b.gameOverHoverboardAdIndex() == 3 &&
                    b.hasShownHoverboardCustmoizationIntroductionPopup() && b.HasSendHolidayCharacterInfo() &&
                    b.HasSendHolidayBoardInfo();
         }},
        {"turbo headstart introduction",
         [](P p) { p.Powerups().hasShownTurboHeadstartIntroductionPopup(true); },
         [](P p) { return p.Powerups().hasShownTurboHeadstartIntroductionPopup(); }},
    });
}
