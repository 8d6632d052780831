/*
 * Checks how rewards are written to text and read back, and how they wait in a queue until they
 * are shown and paid. AddRewardToUnlock may convert a reward, gives it an id, drops copies, places
 * it in order and mirrors it into the profile's _pendingRewards. From a loaded profile,
 * QueuePendingMysteryboxesIfNeeded brings boxes back under fresh ids, PayoutNonMysteryBoxRewards
 * pays the other rewards, and RewardPayedOut removes a paid entry. The queue is static and the
 * profile is a shared instance, so the tests that use them run in a fixture that resets the queue
 * around each one.
 */
#include "ui/celebration/RewardManager.h"

#include <string>
#include <vector>

#include "../../meta/profile/ProfileFixture.h"
#include "engine/core/Log.h"

using O = CelebrationRewardOrigin;
using T = CelebrationRewardType;

namespace {

// Sets no Uid, so a test that looks at ids sees the one given by AddRewardToUnlock.
CelebrationReward MakeReward(O origin, T type, int amount = 1) {
    CelebrationReward r;
    r.origin = origin;
    r.rewardType = type;
    r.amount = amount;
    return r;
}

// Reduces a list to its origins, so that order and length can be compared in one step.
std::vector<O> Origins(const std::vector<CelebrationReward>& list) {
    std::vector<O> out;
    for (const auto& r : list) out.push_back(r.origin);
    return out;
}

// Collects warnings for as long as it lives, in place of the current log sink, which gets no
// messages meanwhile. The sink holds a pointer to this object, so the object must stay where it
// was built.
struct LogCapture {
    LogCapture() {
        previous = eng::Log::setSink([this](eng::LogLevel level, std::string_view text) {
            if (level == eng::LogLevel::Warning) warnings.emplace_back(text);
        });
    }
    // The sink has to be put back before the object goes, or later log calls would reach a dead
    // pointer.
    ~LogCapture() { eng::Log::setSink(previous); }
    eng::LogSink previous;
    std::vector<std::string> warnings;
};

// The queue is cleared on both sides of a test, so nothing passes from one test to the next.
class KeeperTest : public ProfileTest {
  protected:
    void SetUp() override {
        ProfileTest::SetUp();
        RewardManager::ResetForTests();
    }
    void TearDown() override {
        RewardManager::ResetForTests();
        ProfileTest::TearDown();
    }
};

}  // namespace

TEST(RewardText, KeepsThePlainFormAndEscapesSeparatorsInsideTitles) {
    CelebrationReward r = MakeReward(O::Award, T::keys, 3);
    // The id needs all 64 bits: a double could not hold its last digits, so a detour through one
    // would show in the text.
    r.Uid = 638500000000000123;
    r.awardTierType = com::tovrik::awards::AwardTierType::Gold;
    r.awardTitle = "Runner";
    r.rank = 2;
    r.score = 900;
    r.weekNumber = 7;
    r.boardPower = 6;
    r.isWelfare = true;
    r.welfareStr = "Day 3";
    r.trophyType = 4;
    r.powerupType = PowerupType::jetpack;
    // Seventeen fields, with enums written as names where they have one: trophyType 4 comes out as
    // goldSkull and boardPower 6 as Glider.
    EXPECT_EQ(r.ToString(),
              "Award,keys,3,slick,0,normal,goldSkull,jetpack,638500000000000123,Gold,Runner,2,900,7,Glider,"
              "True,Day 3");

    // A server title with the separators cannot shift or forge fields.
    r.awardTitle = "a,b;c\\d";
    // A bare semicolon would end the entry and a bare comma would start a new field. The title
    // also holds a backslash, the escape character itself.
    r.welfareStr = "x;0,forged";
    // Two entries put a real separator next to the escaped ones. Both come back although they
    // share an id, as reading drops no copies.
    const auto list = RewardManager::GetStringFromRewards({r, r});
    const auto back = RewardManager::GetRewardsFromString(list);
    ASSERT_EQ(back.size(), 2u);
    for (const auto& b : back) {
        EXPECT_EQ(b.awardTitle, "a,b;c\\d");
        EXPECT_EQ(b.welfareStr, "x;0,forged");
        EXPECT_EQ(b.ToString(), r.ToString());
    }
}

TEST(RewardText, ReadsOlderAndShorterForms) {
    struct Case {
        const char* text;
        O origin;
        T type;
        int rank;
        std::string title;
    };
    const Case cases[] = {
        // 13 fields: through the title; rank keeps its default.
        {"MysteryBox,coins,250,slick,0,normal,diamond,_notset,5,Bronze,Old title,1,0", O::MysteryBox,
         T::coins, 1, "Old title"},
        // Numbers in place of names, as an undeclared value is written.
        {"2,8,1,3,0,0,0,0,6,0,,4,0,0,0,false,", O::SuperMysteryBox, T::character, 4, ""},
        // Fewer than 9 fields: a record without origin and type.
        {"MysteryBox,coins,250", O::Notset, T::_notset, 1, ""},
        // An older text with a plain backslash in its title reads as written.
        {"Award,keys,1,slick,0,normal,diamond,_notset,9,None,C:\\x,1,0,0,None,False,", O::Award, T::keys, 1,
         "C:\\x"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        CelebrationReward r;
        // Even the text with too few fields counts as read: it gives a record without origin and
        // type, not a failure.
        EXPECT_TRUE(r.PopulateFromString(c.text));
        EXPECT_EQ(r.origin, c.origin);
        EXPECT_EQ(r.rewardType, c.type);
        EXPECT_EQ(r.rank, c.rank);
        EXPECT_EQ(r.awardTitle, c.title);
        // The full form in the test above has no field for these two, so reading leaves them as a
        // new record has them.
        EXPECT_TRUE(r.showBuyTreasure);
        EXPECT_EQ(r.avatarFrameType, AvatarFrameId::Invalid);
    }
    EXPECT_EQ(RewardManager::GetStringFromRewards({}), "");
    EXPECT_TRUE(RewardManager::GetRewardsFromString("").empty());
    // The empty piece between the two semicolons is passed over, so three pieces give two rewards.
    // Each has exactly nine fields, the fewest that are read as a full record.
    EXPECT_EQ(RewardManager::GetRewardsFromString("1,1,1,0,0,0,0,0,1;;1,6,2,0,0,0,0,0,2").size(), 2u);
}

TEST(RewardText, AnUnreadableEntryIsSkippedWithAWarningAndTheOthersKept) {
    LogCapture log;
    // The second entry has a word for its amount, the third an unknown origin, the fourth a letter
    // for its rank. Each costs one warning and only itself.
    const auto list = RewardManager::GetRewardsFromString(
        "MysteryBox,coins,250,slick,0,normal,diamond,_notset,5;"
        "MysteryBox,coins,lots,slick,0,normal,diamond,_notset,6;"
        "NoSuchOrigin,keys,1,slick,0,normal,diamond,_notset,7;"
        "SuperMysteryBox,keys,2,slick,0,normal,diamond,_notset,8,None,,x,0,0");
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0].Uid, 5);
    EXPECT_EQ(log.warnings.size(), 3u);
}

TEST_F(KeeperTest, ConvertsCharactersAndBoardsForOriginsThatMayNotGrantThem) {
    // amount is what stands in the queue afterwards: a converted reward gets a fixed sum of coins,
    // such as 1500 for a character from a MysteryBox, and a kept one still has the 1 set by
    // MakeReward.
    struct Case {
        O origin;
        T type;
        T queuedAs;
        int amount;
    };
    const Case cases[] = {
        {O::MysteryBox, T::character, T::coins, 1500},
        {O::SuperMysteryBox, T::character, T::character, 1},
        {O::CharacterUnlock, T::character, T::character, 1},
        {O::SuperMysteryBox, T::specialBoard, T::coins, 500},
        {O::MysteryBox, T::specialBoard, T::specialBoard, 1},
        {O::BoardUnlock, T::specialBoard, T::specialBoard, 1},
    };
    for (const auto& c : cases) {
        RewardManager::ResetForTests();
        auto r = MakeReward(c.origin, c.type);
        RewardManager::AddRewardToUnlock(r);
        ASSERT_EQ(RewardManager::rewardsToUnlockCount(), 1);
        EXPECT_EQ(RewardManager::RewardsToUnlock()[0].rewardType, c.queuedAs);
        EXPECT_EQ(RewardManager::RewardsToUnlock()[0].amount, c.amount);
    }
}

TEST_F(KeeperTest, QueuesEachRecordOnceAndMirrorsItIntoTheSavedProfile) {
    auto& pending = PlayerInfo::Instance()._pendingRewards;
    auto box = MakeReward(O::MysteryBox, T::coins, 100);
    RewardManager::AddRewardToUnlock(box);
    // The first call wrote an id into box, so the second brings the same id and is dropped.
    RewardManager::AddRewardToUnlock(box);
    EXPECT_EQ(RewardManager::rewardsToUnlockCount(), 1);
    ASSERT_EQ(pending.size(), 1u);
    EXPECT_NE(box.Uid, 0);
    EXPECT_EQ(pending[0].Uid, box.Uid);

    auto a = MakeReward(O::CharacterUnlock, T::character);
    a.characterType = 3;
    // Copied before any of them has an id, so same can only be recognised by its character and
    // outfit. Of the three, a and otherOutfit stay, which makes 3 with the box.
    auto same = a, otherOutfit = a;
    otherOutfit.characterOutfitIndex = 1;
    for (auto* r : {&a, &same, &otherOutfit}) RewardManager::AddRewardToUnlock(*r);
    EXPECT_EQ(RewardManager::rewardsToUnlockCount(), 3);

    // Video boxes stand first and live in memory only.
    RewardManager::AddRewardToUnlock(O::VideoMysteryBox);
    ASSERT_EQ(RewardManager::rewardsToUnlockCount(), 4);
    EXPECT_EQ(RewardManager::RewardsToUnlock()[0].origin, O::VideoMysteryBox);
    EXPECT_EQ(pending.size(), 3u);

    // The profile was saved: a fresh load has the mirrored rewards.
    PlayerInfo onDisk;
    // A second PlayerInfo reads what was saved; the shared instance would show its list in memory
    // even if nothing had been written.
    onDisk.Load();
    EXPECT_EQ(Origins(onDisk._pendingRewards),
              (std::vector<O>{O::MysteryBox, O::CharacterUnlock, O::CharacterUnlock}));
}

TEST_F(KeeperTest, PutsTheScoreRewardsLastAndRefusesWhatItCannotQueue) {
    LogCapture log;
    // The box is added last yet must come out first, while the two score rewards keep their order.
    for (O o : {O::FirstPlayGift, O::NewHighScore, O::MysteryBox}) {
        auto r = MakeReward(o, o == O::MysteryBox ? T::coins : T::highscore);
        RewardManager::AddRewardToUnlock(r);
    }
    EXPECT_EQ(Origins(RewardManager::RewardsToUnlock()),
              (std::vector<O>{O::MysteryBox, O::FirstPlayGift, O::NewHighScore}));
    // This overload takes only an origin, for boxes whose prize is not known yet, and refuses
    // others with a warning.
    RewardManager::AddRewardToUnlock(O::WeeklyChallengeNormal);
    auto unset = MakeReward(O::MysteryBox, T::_notset);
    RewardManager::AddRewardToUnlock(unset);
    EXPECT_EQ(RewardManager::rewardsToUnlockCount(), 3);
    // The messages are compared letter by letter and in the order of the two refused calls.
    EXPECT_EQ(log.warnings, (std::vector<std::string>{
                                "RewardManger Use this method for unknown prize only: MB, SMB,WCMB,WCSMB.",
                                "RewardManager You can't add a not set reward to unlock"}));
}

TEST_F(KeeperTest, SavedBoxesComeBackAndTheOthersArePaidSilently) {
    auto& p = PlayerInfo::Instance();
    // Written straight into the profile, as after a load: the rewards are saved but the queue is
    // still empty.
    p._pendingRewards = RewardManager::GetRewardsFromString(
        "MysteryBox,coins,250,slick,0,normal,diamond,_notset,5;"
        "WeeklyChallengeNormal,keys,4,slick,0,normal,diamond,_notset,6;"
        "CharacterUnlock,character,1,slick,0,normal,diamond,_notset,7");
    const int keys = p.amountOfKeys(), coins = p.amountOfCoins();
    RewardManager::PayoutNonMysteryBoxRewards();
    EXPECT_EQ(p.amountOfKeys(), keys + 4);
    // The character unlock has left the list along with the keys; only the box waits to be opened.
    ASSERT_EQ(p._pendingRewards.size(), 1u);

    RewardManager::QueuePendingMysteryboxesIfNeeded();
    // Called twice on purpose: a box already in the queue must not be queued again.
    RewardManager::QueuePendingMysteryboxesIfNeeded();
    ASSERT_EQ(RewardManager::rewardsToUnlockCount(), 1);
    // The saved record follows its fresh id, so the payout finds it.
    EXPECT_EQ(p._pendingRewards[0].Uid, RewardManager::RewardsToUnlock()[0].Uid);
    EXPECT_NE(p._pendingRewards[0].Uid, 5);
    // Queueing pays nothing: the box's 250 coins are still to come.
    EXPECT_EQ(p.amountOfCoins(), coins);
}

// A box saved without an id (an older profile) is queued once, and once revealed and paid it is gone.
TEST_F(KeeperTest, ASavedBoxWithoutAnIdIsQueuedAndPaidOnce) {
    auto& p = PlayerInfo::Instance();
    p._pendingRewards =
        RewardManager::GetRewardsFromString("MysteryBox,coins,250,slick,0,normal,diamond,_notset,0");
    RewardManager::QueuePendingMysteryboxesIfNeeded();
    ASSERT_EQ(RewardManager::rewardsToUnlockCount(), 1);
    ASSERT_EQ(p._pendingRewards.size(), 1u);
    EXPECT_EQ(p._pendingRewards[0].Uid, RewardManager::RewardsToUnlock()[0].Uid);
    // Payment is reported with the queued id. Had the saved copy kept its 0, it would not match,
    // and the next call below would queue the box again.
    for (const auto& reward : RewardManager::GetAndClearRewardsToUnlock())
        RewardManager::RewardPayedOut(reward);
    RewardManager::QueuePendingMysteryboxesIfNeeded();
    EXPECT_TRUE(p._pendingRewards.empty());
    EXPECT_EQ(RewardManager::rewardsToUnlockCount(), 0);
}

// A new reward's id never equals one already queued, whatever the calendar does: an equal id would
// make the profile drop the new reward as a copy of the old.
TEST_F(KeeperTest, ANewRewardsIdDiffersFromEveryQueuedOneAsTheCalendarStandsOrGoesBack) {
    const std::int64_t now = ProfileClock::NowLocal().Ticks();
    auto& pending = PlayerInfo::Instance()._pendingRewards;
    auto loaded = MakeReward(O::MysteryBox, T::coins, 10);
    loaded.Uid = now;  // a saved reward whose id is this very moment's
    pending.push_back(loaded);
    // The clock still shows the moment used as the loaded id, so the plain time would collide and
    // another value has to be chosen.
    auto first = MakeReward(O::Award, T::keys, 1);
    RewardManager::AddRewardToUnlock(first);
    SetNow(2024, 5, 4);  // the calendar set back a day
    auto second = MakeReward(O::Award, T::coins, 20);
    RewardManager::AddRewardToUnlock(second);
    // All three are saved, but the queue holds only two, because loaded was put into the profile
    // directly.
    ASSERT_EQ(pending.size(), 3u);
    EXPECT_NE(first.Uid, now);
    EXPECT_NE(second.Uid, now);
    EXPECT_NE(second.Uid, first.Uid);
    EXPECT_EQ(RewardManager::rewardsToUnlockCount(), 2);
}
