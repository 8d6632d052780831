/*
 * Checks that the pickup, ranking, festival and countdown values of the profile's Collect part
 * survive a save and a reload, and that the flags for "today" lapse at local midnight. The
 * accessors are overloaded: with an argument they set, without one they read. The first test hands
 * pairs of such calls to ExpectRoundTrips, and the second moves the clock itself.
 */
#include "meta/profile/PlayerInfoCollect.h"

#include "PlayerInfoRecords_support.h"

TEST_F(ProfileTest, CollectValuesPersistThroughTheFile) {
    using P = PlayerInfo&;
    // Each entry pairs a write with a check. The lambdas capture nothing, so a check learns the
    // values only from the PlayerInfo it is given.
    ExpectRoundTrips({
        {"pickup counters",
         [](P p) {
             auto& c = p.Collect();
             // Six different numbers, so two counters stored under each other's key would be
             // noticed.
             c.curPickYuanBaoNum(1), c.curPickHongBaoNum(2), c.curHeartModelNum(3);
             c.curMoonCakeNum(4), c.curActivityItemNum(5), c.curPickDebrisNumber(6);
         },
         [](P p) {
             auto& c = p.Collect();
             // Hearts and moon cakes are read through GetHeartModel and GetMoonCake, which ties
             // those getters to the values set by curHeartModelNum and curMoonCakeNum.
             return c.curPickYuanBaoNum() == 1 && c.curPickHongBaoNum() == 2 && c.GetHeartModel() == 3 &&
                    c.GetMoonCake() == 4 && c.curActivityItemNum() == 5 && c.curPickDebrisNumber() == 6;
         }},
        {"pieces of the server day",
         [](P p) {
             p.Collect().PickupCollectNumPerDay(8);
             p.Collect().PickupCollectItemDate("05/05/2024");
         },
         [](P p) {
             return p.Collect().PickupCollectNumPerDay() == 8 &&
                    p.Collect().PickupCollectItemDate() == "05/05/2024";
         }},
        {"collect index", [](P p) { p.Collect().CollectIndex(3); },
         [](P p) { return p.Collect().CollectIndex() == 3; }},
        {"collect-item popup", [](P p) { p.Collect().hasShownCollectItemPopup(true); },
         [](P p) { return p.Collect().hasShownCollectItemPopup(); }},
        {"ranking totals",
         [](P p) {
             p.Collect().TotalHolidayCollect(120);
             p.Collect().RankCollectMaskAward(2);
         },
         [](P p) {
             return p.Collect().TotalHolidayCollect() == 120 && p.Collect().RankCollectMaskAward() == 2;
         }},
        {"share dates",
         [](P p) {
             p.Collect().CollectActivityShareQQDate("05/04/2024");
             p.Collect().CollectActivityShareWXDate("05/03/2024");
         },
         [](P p) {
             return p.Collect().CollectActivityShareQQDate() == "05/04/2024" &&
                    p.Collect().CollectActivityShareWXDate() == "05/03/2024";
         }},
        {"festival amounts",
         [](P p) {
             p.Collect().AmountOfRiceDumplings(7);
             p.Collect().amountOfSeasonalEggs(9);
         },
         [](P p) {
             return p.Collect().AmountOfRiceDumplings() == 7 && p.Collect().amountOfSeasonalEggs() == 9;
         }},
        {"item-hunt guide", [](P p) { p.Collect().IsShowItemHuntGuide(true); },
         [](P p) { return p.Collect().IsShowItemHuntGuide(); }},
        {"raffle today", [](P p) { p.Collect().HasCollectedViravevRaffleToday(true); },
         [](P p) { return p.Collect().HasCollectedViravevRaffleToday(); }},
        {"gift today", [](P p) { p.Collect().HasCollectedViravevGiftToday(true); },
         [](P p) { return p.Collect().HasCollectedViravevGiftToday(); }},
        {"countdowns",
         [](P p) {
             // Compared exactly, so the stored type needs the full precision: a float has steps of
             // 128 at this size and would fail.
             p.Collect().CountdownOfOpenGoldBox(1'714'901'800);
             p.Collect().CountdownOfMysterious(1'714'901'200);
         },
         [](P p) {
             return p.Collect().CountdownOfOpenGoldBox() == 1'714'901'800 &&
                    p.Collect().CountdownOfMysterious() == 1'714'901'200;
         }},
    });
}

TEST_F(ProfileTest, CollectDayFlagsTurnAtLocalMidnight) {
    eng::Culture::setTimeZoneOffsetMinutes(480);
    // The parts are UTC; eight hours on, it is 23:59 local.
    SetNow(2024, 5, 5, 15, 59);  // 23:59 local
    // Adds the seconds that the call above leaves out, giving 23:59:59, the last second of the
    // local day.
    eng::WallClock::setNowUtcMs(eng::WallClock::nowUtcMs() + 59'000);
    PlayerInfo p;
    p.Collect().HasCollectedViravevRaffleToday(true);
    p.Collect().HasCollectedViravevGiftToday(false);
    EXPECT_TRUE(p.Collect().HasCollectedViravevRaffleToday());
    EXPECT_FALSE(p.Collect().HasCollectedViravevGiftToday()) << "false records nothing";
    // One second later the local date is 6 May while the UTC date is still 5 May, so a flag
    // compared by UTC day would wrongly stay set. Nothing resets the flag: it lapses when it is
    // read on another day.
    SetNow(2024, 5, 5, 16, 0);  // 00:00 local, the next day
    EXPECT_FALSE(p.Collect().HasCollectedViravevRaffleToday());
}
