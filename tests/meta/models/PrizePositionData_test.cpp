// The placement offsets of prize models in interface slots.
#include "meta/models/PrizePositionData.h"

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/core/World.h"
#include "testkit/LogCapture.h"

TEST(PrizePositionData, EachHuntPrizeFindsItsRowAndOnlyFoundRowsAreCached) {
    PrizePositionData::ClearCacheForTests();
    testkit::LogCapture log;
    const auto token = PrizePositionData::GetPrizePositioningData(WeeklyHuntPrize::TokenMysteryBox);
    ASSERT_TRUE(token.has_value());
    EXPECT_EQ(token->PositionOffset, (eng::Vec3{0, -0.7f, 0}));
    EXPECT_EQ(token->RotationOffset, (eng::Vec3{-7.5f, -135, -7.5f}));
    EXPECT_TRUE(PrizePositionData::IsCached(WeeklyHuntPrize::TokenMysteryBox));
    for (auto kind : {WeeklyHuntPrize::Coin, WeeklyHuntPrize::NotAvailable}) {
        EXPECT_FALSE(PrizePositionData::GetPrizePositioningData(kind).has_value());
        EXPECT_FALSE(PrizePositionData::IsCached(kind));
    }
    EXPECT_TRUE(log.contains("Unable to find prize position data for type: Coin"));
}

TEST(PrizePositionData, ThePositionOffsetFollowsTheFittedScale) {
    eng::Engine engine;
    eng::Node& board = engine.world().create("Board");
    board.xform().setLocalScale({0.5f, 0.5f, 0.5f});
    PrizePositionData::FitAndApplyOffsets(board, {0, 0, 0}, PrizePositionData::CHRISTMAS2014_BOARD, nullptr,
                                          false);
    EXPECT_EQ(board.xform().localScale(), (eng::Vec3{7, 7, 7}));
    EXPECT_EQ(board.xform().localPosition(), (eng::Vec3{49, 63, 0}));
}
