// The placement offsets of prize models in interface slots.
#include "meta/models/PrizePositionData.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/core/Resources.h"
#include "engine/core/World.h"
#include "meta/models/PrizeIconPrefabReferences.h"
#include "testkit/LogCapture.h"
#include "velmor_source_dir.h"

TEST(PrizePositionData, EachHuntPrizeFindsItsRowAndOnlyFoundRowsAreCached) {
    // The cache is static, so rows found by other tests would otherwise make the cache checks
    // depend on test order.
    PrizePositionData::ClearCacheForTests();
    testkit::LogCapture log;
    const auto token = PrizePositionData::GetPrizePositioningData(WeeklyHuntPrize::TokenMysteryBox);
    ASSERT_TRUE(token.has_value());
    EXPECT_EQ(token->PositionOffset, (eng::Vec3{0, -0.7f, 0}));
    EXPECT_EQ(token->RotationOffset, (eng::Vec3{-7.5f, -135, -7.5f}));
    EXPECT_TRUE(PrizePositionData::IsCached(WeeklyHuntPrize::TokenMysteryBox));
    // A miss returns no value, leaves nothing in the cache and is logged, so a later request looks
    // the kind up again.
    for (auto kind : {WeeklyHuntPrize::Coin, WeeklyHuntPrize::NotAvailable}) {
        EXPECT_FALSE(PrizePositionData::GetPrizePositioningData(kind).has_value());
        EXPECT_FALSE(PrizePositionData::IsCached(kind));
    }
    EXPECT_TRUE(log.contains("Unable to find prize position data for type: Coin"));
}

TEST(PrizePositionData, ThePositionOffsetFollowsTheFittedScale) {
    eng::Engine engine;
    eng::Node& board = engine.world().create("Board");
    // The starting scale of 0.5 has to be replaced, not multiplied, since 0.5 times 7 would give
    // 3.5.
    board.xform().setLocalScale({0.5f, 0.5f, 0.5f});
    PrizePositionData::FitAndApplyOffsets(board, {0, 0, 0}, PrizePositionData::CHRISTMAS2014_BOARD, nullptr,
                                          false);
    EXPECT_EQ(board.xform().localScale(), (eng::Vec3{7, 7, 7}));
    // The position is 7 times (7, 9, 0), so the offset grows with the fitted scale; the scale must
    // be known before the offset is applied.
    EXPECT_EQ(board.xform().localPosition(), (eng::Vec3{49, 63, 0}));
}

TEST(PrizePositionData, AHuntPrizeIsShownAsItsKind) {
    using P = WeeklyHuntManager::PrizeData;
    using O = CelebrationRewardOrigin;
    using T = CelebrationRewardType;
    using B = Rovurirediz::BoardType;
    // The defaults leave the board normal and the power-up unset, so a row names just the fields
    // that its case depends on.
    auto prize = [](O o, T t, B b = B::normal, PowerupType p = PowerupType::_notset) {
        P d;
        d.CelebrationRewardOrigin = o;
        d.rewardType = t;
        d.boardType = b;
        d.powerupType = p;
        return d;
    };
    struct Case {
        P prize;
        WeeklyHuntPrize kind;
    };
    // The origin is decided before the reward: coins from the super box origin count as the box,
    // while coins from the normal origin count as Coin. Special boards are then told apart by
    // board type. A reward with no matching kind, such as a character, gives NotAvailable.
    const std::vector<Case> cases = {
        {prize(O::WeeklyChallengeSuperMysteryBox, T::coins), WeeklyHuntPrize::SuperMysteryBox},
        {prize(O::WeeklyChallengeTokenMysteryBox, T::token), WeeklyHuntPrize::TokenMysteryBox},
        {prize(O::WeeklyChallengeNormal, T::specialBoard, B::cherry), WeeklyHuntPrize::CherryBoard},
        {prize(O::WeeklyChallengeNormal, T::specialBoard, B::londonBoard01), WeeklyHuntPrize::ChristmasBoard},
        {prize(O::WeeklyChallengeNormal, T::specialBoard, B::londonBoard03),
         WeeklyHuntPrize::NorthpoleBoard2016},
        {prize(O::WeeklyChallengeNormal, T::specialBoard, B::rioBoard02), WeeklyHuntPrize::RioBoard2},
        {prize(O::WeeklyChallengeNormal, T::keys), WeeklyHuntPrize::Key},
        {prize(O::WeeklyChallengeNormal, T::coins), WeeklyHuntPrize::Coin},
        {prize(O::WeeklyChallengeNormal, T::powerup, B::normal, PowerupType::headstart2000),
         WeeklyHuntPrize::Headstart},
        {prize(O::WeeklyChallengeNormal, T::character), WeeklyHuntPrize::NotAvailable},
    };
    for (const auto& c : cases)
        EXPECT_EQ(WeeklyHuntManager::DeterminePrize(c.prize), c.kind) << ToString(c.kind);
    // A board of no hunt is logged and tried as a power-up.
    testkit::LogCapture log;
    // Without a match for the board type, the power-up field decides, so this prize still ends up
    // as a kind that can be shown.
    EXPECT_EQ(WeeklyHuntManager::DeterminePrize(
                  prize(O::WeeklyChallengeNormal, T::specialBoard, B::normal, PowerupType::hoverboard)),
              WeeklyHuntPrize::Hoverboard);
    EXPECT_TRUE(log.contains("Unknown BoardType"));
    // This overload takes the whole prize and works out its kind first; the token box origin
    // therefore leads to the token box row.
    const auto row =
        PrizePositionData::GetPrizePositioningData(prize(O::WeeklyChallengeTokenMysteryBox, T::token));
    ASSERT_TRUE(row.has_value());
    EXPECT_EQ(row->PositionOffset, PrizePositionData::WEEKLY_TOKEN_MYSTERY_BOX.PositionOffset);
}

TEST(PrizeIconPrefabReferences, TheFirstEntryOfTheKindGivesTheIconAndMissingOnesAreLogged) {
    eng::Engine engine;
    // The content root is static and outlives this test, so it is set again at the end for the
    // tests that follow.
    eng::Resources::setContentRoot(VELMOR_SOURCE_DIR "/content");
    auto& refs = engine.world().create("ItemPopup").add<PrizeIconPrefabReferences>();
    // Key is listed twice and the lookup stops at the first entry, which is the one that yields a
    // prefab.
    refs.modelReferences = {{WeeklyHuntPrize::Key, "Prefabs/Celebration/Rewards/Key"},
                            {WeeklyHuntPrize::Key, ""},
                            {WeeklyHuntPrize::Coin, ""}};
    WeeklyHuntManager::PrizeData keys;
    keys.rewardType = CelebrationRewardType::keys;
    EXPECT_NE(refs.GetPrefab(keys), nullptr);
    testkit::LogCapture log;
    WeeklyHuntManager::PrizeData coins;
    coins.rewardType = CelebrationRewardType::coins;
    EXPECT_EQ(refs.GetPrefab(coins), nullptr);
    // An entry without a model and a missing entry both return null but log differently: the first
    // names the prize kind, the second the reward type.
    EXPECT_TRUE(log.contains("Prize 'Coin' doesn't have a model set"));
    WeeklyHuntManager::PrizeData board;
    board.rewardType = CelebrationRewardType::powerup;
    // No entry exists for this power-up's kind, so the search runs through the whole list and
    // fails.
    board.powerupType = PowerupType::scorebooster;
    EXPECT_EQ(refs.GetPrefab(board), nullptr);
    EXPECT_TRUE(log.contains("Unable to find icon prefab for prize 'powerup'"));
    eng::Resources::setContentRoot("");
}
