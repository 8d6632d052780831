/*
 * Tests the treasure cells, treasure keys, the free draw, and the stored treasure values.
 * Collected treasures sit in one vector, the grid first and the overflow after it, and each used
 * cell packs id and level as id * 10000 + level. The first test is a single long sequence in which
 * each step depends on the cells filled before it. The others check counting, waiting time,
 * reload, and when a currency raises the data version or marks the profile dirty.
 */
#include "meta/profile/PlayerInfoTreasures.h"

#include "PlayerInfoRecords_support.h"
#include "events/activities/CollectGoldBoxManager.h"

using Key = ProfileKey;

TEST_F(ProfileTest, TreasuresFillTheGridThenTheOverflowAndBreakDownPullsBack) {
    PlayerInfo p;
    auto& t = p.Treasures();
    // A stored grid size of 5 is below the minimum and reads as 20. Together with ten overflow
    // cells that makes the 30 cells expected below.
    p.Ref<Key::TreasureGridNum>() = 5;
    EXPECT_EQ(t.treasureGridNum(), 20);
    EXPECT_EQ(t.treasureCollected().size(), 30u);
    // Ids 1 to 20 land in cells 0 to 19, so cell i holds id i + 1 and the grid is full afterwards.
    for (int i = 0; i < 20; ++i) EXPECT_EQ(t.CollectTreasure(i + 1, 1), i);
    EXPECT_EQ(t.CollectTreasure(7, 3), 20) << "a full grid sends it to the overflow";
    EXPECT_FALSE(t.isCollectTreasure(21));
    EXPECT_TRUE(t.isCollectTreasure(7));
    // Breaking down cell 3 frees it, and the treasure waiting in overflow cell 20 moves in: id 7
    // at level 3 is 7 * 10000 + 3 = 70003. Cell 20 is then empty, which is stored as 0.
    t.FenJieTreasure(3);
    EXPECT_EQ(t.treasureCollected()[3], 70003);
    EXPECT_EQ(t.treasureCollected()[20], 0);
    // Ids 100 to 109 fill overflow cells 20 to 29, so no cell is left and the next collect returns
    // -1.
    for (int i = 0; i < 10; ++i) t.CollectTreasure(100 + i, 1);
    EXPECT_EQ(t.CollectTreasure(999, 1), -1);
    EXPECT_EQ(t.KeepTreasure(55, 2), 30) << "a paid treasure grows the overflow by a cell";
    EXPECT_EQ(t.KeepTreasure(56, 1), 31);
    EXPECT_FALSE(t.CanAddTreasureData(999)) << "a first-ever id is recorded even when no cell is free";

    t.Weartreasure(3, 0);
    // A negative slot and taking off a cell that is not worn both change nothing, so cell 3 stays
    // in wear slot 0.
    t.Weartreasure(3, -1);
    t.UnWeartreasure(4);
    EXPECT_EQ(t.isWeartreasure(3), 0);
    EXPECT_EQ(t.treasureIDInWear(0), 70003);
    // Adds 2 to the level, so 70003 becomes 70005. The worn treasure is looked up through its cell
    // and shows the new level too.
    t.UpgradeTreasureLevel(3, 2);
    auto back = SaveAndReload(p);
    EXPECT_EQ(back->Treasures().treasureIDInWear(0), 70005);
    // Cell 29 holds the last of the ten, id 109 at level 1.
    EXPECT_EQ(back->Treasures().treasureCollected()[29], 1090001);
    EXPECT_EQ(back->Treasures().treasureCollected(), t.treasureCollected()) << "the added cells are kept";
}

TEST_F(ProfileTest, SpentTreasureKeysCountAndTheFreeDrawWaits48Hours) {
    PlayerInfo p;
    int notes = 0;
    p.onTreasureKeysChanged.subscribe([&] { ++notes; });
    // Only a drop counts as spending: going up to 10 adds nothing, 10 to 8 adds 2, and 8 to 8 adds
    // nothing. Each of the three calls notifies, the one with the same value included.
    p.Treasures().treasureKey(10);
    p.Treasures().treasureKey(8);
    p.Treasures().treasureKey(8);
    EXPECT_EQ(p.Get<Key::Welfare_TreasureKeysUsedCount>().Value(), 2);
    EXPECT_EQ(notes, 3);
    EXPECT_TRUE(p.Treasures().TreasureMythFree());
    // With the free draw marked as used, the wait runs from the legend date against the server
    // time, not the device clock. One hour short is refused; exactly 48 hours is enough.
    p.Ref<Key::TreasureFree>() = 1;
    p.Ref<Key::TreasureLegendDate>() = 1'000'000;
    CollectGoldBoxManager::Instance().ServerTime = 1'000'000 + 47 * 3600;
    EXPECT_FALSE(p.Treasures().TreasureMythFree());
    CollectGoldBoxManager::Instance().ServerTime = 1'000'000 + 48 * 3600;
    EXPECT_TRUE(p.Treasures().TreasureMythFree());
    // The manager is shared, so its time is put back for the tests that follow.
    CollectGoldBoxManager::Instance().ServerTime = 0;
}

TEST_F(ProfileTest, TreasureValuesPersistThroughTheFile) {
    using P = PlayerInfo&;
    ExpectRoundTrips({
        {"fragments and tickets",
         [](P p) {
             auto& t = p.Treasures();
             // The setters are chained with the comma operator, which runs them from left to
             // right.
             t.treasureTokenNum(40), t.treasureTickHero(2), t.treasureTickLegend(1);
         },
         [](P p) {
             const auto& t = p.Treasures();
             return t.treasureTokenNum() == 40 && t.treasureTickHero() == 2 && t.treasureTickLegend() == 1;
         }},
        {"draws",
         [](P p) {
             auto& t = p.Treasures();
             t.treasureHeroTime(3), t.treasureLegendTime(4);
             t.treasureHeroDate(1'714'900'000), t.treasureLegendDate(1'714'800'000), t.treasureFree(1);
         },
         [](P p) {
             const auto& t = p.Treasures();
             return t.treasureHeroTime() == 3 && t.treasureLegendTime() == 4 &&
                    t.treasureHeroDate() == 1'714'900'000 && t.treasureLegendDate() == 1'714'800'000 &&
                    t.treasureFree() == 1;
         }},
        {"tutorial steps",
         [](P p) {
             auto& t = p.Treasures();
             t.treasureGuide(1), t.treasureUpdategradeGuid(1), t.treasureLotteryGuid(1);
         },
         [](P p) {
             const auto& t = p.Treasures();
             return t.treasureGuide() == 1 && t.treasureUpdategradeGuid() == 1 &&
                    t.treasureLotteryGuid() == 1;
         }},
        {"spent keys", [](P p) { p.Treasures().welfareTreasureUsedCount().Value(6); },
         [](P p) { return p.Treasures().welfareTreasureUsedCount().Value() == 6; }},
    });
}

TEST_F(ProfileTest, TreasureCurrenciesRaiseTheVersionOnlyOnAChange) {
    struct Case {
        const char* name;
        // The accessors are overloaded as getter and setter; this pointer type picks the one that
        // takes an int.
        void (PlayerInfoTreasures::*set)(int);
        // Tells whether storing an equal value still marks the profile dirty. The version stays
        // the same in either case.
        bool sameValueMarks;
    };
    const Case cases[] = {
        {"fragments", &PlayerInfoTreasures::treasureTokenNum, false},
        {"hero tickets", &PlayerInfoTreasures::treasureTickHero, true},
        {"legend tickets", &PlayerInfoTreasures::treasureTickLegend, true},
        {"grid", &PlayerInfoTreasures::treasureGridNum, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        PlayerInfo p;
        // The profile is new in each round, and 25 lies above the grid minimum of 20, so the first
        // store is a real change for all four.
        const int version = p.DataVersionId();
        (p.Treasures().*c.set)(25);
        EXPECT_EQ(p.DataVersionId(), version + 1);
        p.SaveIfDirty();
        (p.Treasures().*c.set)(25);
        EXPECT_EQ(p.DataVersionId(), version + 1);
        EXPECT_EQ(p.dirty(), c.sameValueMarks);
    }
}
