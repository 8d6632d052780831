/*
 * Checks the board catalogue: the rows and order of the built-in table, the lists that go with it,
 * the boards tied to activities, the list for the game-over screen, and the discount that changes
 * how some boards are bought. The discount test sets the clock and the settings, applies the new
 * unlock data to the shared table and reads the rows back. Its steps build on one another, so
 * their order matters: changed prices stay until the data is applied again or the table is reset.
 */
#include "meta/catalogue/Rovurirediz.h"

#include <algorithm>
#include <set>

#include "CatalogueFixture.h"
#include "meta/catalogue/CatalogueHooks.h"
#include "shop/store/PopupManager.h"

using Rovurirediz::BoardType;
using BoardUnlock = Rovurirediz::UnlockType;
using B = BoardType;

TEST_F(CatalogueTest, BoardTableHoldsTheBuiltInRowsInInsertionOrder) {
    const auto& table = Rovurirediz::boardData;
    ASSERT_EQ(table.size(), 109u);
    // Iterating the table yields the rows in the order they were inserted, and this list records
    // it for the position checks.
    std::vector<B> order;
    for (const auto& [b, r] : table) order.push_back(b);
    // A board that is not in the table gets the position past the end, 109.
    auto pos = [&order](B b) { return std::find(order.begin(), order.end(), b) - order.begin(); };
    EXPECT_LT(pos(B::gliderboard), pos(B::saopauloBoard01));
    EXPECT_LT(pos(B::copenhagenBoard01), pos(B::birthdayBoard01));
    EXPECT_LT(pos(B::veniceBeachBoard01), pos(B::mumbaiBoard02));
    EXPECT_EQ(order.front(), B::normal);
    EXPECT_EQ(order.back(), B::rioBoard03);

    // Note the field order: expiry stands before start. chuangBoard01, for example, starts on
    // 2016-09-18 and expires on 2016-10-30.
    const struct {
        B key;
        std::string_view model;
        int price, price2;
        BoardUnlock unlock, unlock2;
        bool isNew, limit;
        Tovrik::DateTime expiry, start;
        int replace, users;
        std::string_view token, name, limited, product;
    } rows[] = {
        {B::normal,
         "Hoverboard",
         0,
         0,
         BoardUnlock::alwaysUnlocked,
         BoardUnlock::alwaysUnlocked,
         false,
         false,
         {},
         {},
         0,
         0,
         "",
         "ROVURIREDIZ_HOVERBOARD",
         "",
         ""},
        {B::liberty, "Liberty", 50000, 0, BoardUnlock::coins, BoardUnlock::alwaysUnlocked, false, true,
         DateTime::FromParts(2013, 9, 25), DateTime::FromParts(2014, 4, 4), 9, 1061, "",
         "ROVURIREDIZ_LIBERTY", "ROVURIREDIZ_LIBERTY_LIMITED_DESCRIPTION", ""},
        {B::charmBoard, "charmBoard", 5000, 12, BoardUnlock::collect, BoardUnlock::coins, false, true,
         DateTime::FromParts(2013, 12, 10), DateTime::FromParts(2014, 11, 26), 9, 0, "charmBoardItem",
         "HOVERBOARD_CHARAMBOARD", "ROVURIREDIZ_CHARAMBOARD_DESCRIPTION", ""},
        {B::chuangBoard01, "chuangBoard01", 30, 24, BoardUnlock::collect, BoardUnlock::keys, false, true,
         DateTime::FromParts(2016, 10, 30), DateTime::FromParts(2016, 9, 18), 0, 0, "chuangBoard01Item",
         "ROVURIREDIZ_CHUAN_BOARD01", "ROVURIREDIZ_CHUAN_BOARD01_LIMITED_DESCRIPTION", ""},
        {B::rioBoard03, "rioBoard03", 50000, 0, BoardUnlock::Purchase, BoardUnlock::alwaysUnlocked, true,
         false, DateTime::FromParts(2019, 1, 17), DateTime::FromParts(2018, 11, 27), 0, 0, "",
         "ROVURIREDIZ_RIO_BOARD03", "UPDATE_SPECIAL_TAG_NEW_YEAR",
         "com.tovrik.velmorglidders.customizationGift_ThirdPayment_12_18"},
    };
    for (const auto& r : rows) {
        // Names the board in a failure message, since the checks below are the same for every row.
        SCOPED_TRACE(std::string(NameOf(r.key)));
        const auto b = table.Get(r.key);
        EXPECT_EQ(b.boardModelName, r.model);
        EXPECT_EQ(b.price, r.price);
        EXPECT_EQ(b.price2, r.price2);
        EXPECT_EQ(b.unlockType, r.unlock);
        EXPECT_EQ(b.unlockType2, r.unlock2);
        EXPECT_EQ(b.isNewInThisUpdate, r.isNew);
        EXPECT_EQ(b.hasOnlineTimeLimit, r.limit);
        EXPECT_EQ(b.defaultExpirationTime, r.expiry);
        EXPECT_EQ(b.defaultStartDate, r.start);
        EXPECT_EQ(b.replacePrice, r.replace);
        EXPECT_EQ(b.usePopulation, r.users);
        EXPECT_EQ(b.tokenSprite2dName, r.token);
        EXPECT_EQ(b.name, r.name);
        EXPECT_EQ(b.limitedDescription, r.limited);
        EXPECT_EQ(b.inAppTier, r.product);
    }
    int always = 0;
    // Each true adds 1. Only the first unlock type counts: liberty and rioBoard03 have
    // alwaysUnlocked as their second type and are not included.
    for (const auto& [b, r] : table) always += r.unlockType == BoardUnlock::alwaysUnlocked;
    EXPECT_EQ(always, 1) << "normal is the only board everyone owns";
    EXPECT_TRUE(PlayerInfo::Instance().Boards().isHoverboardUnlocked(B::normal));
    EXPECT_FALSE(HoverBoardTypeExt::IsUnlock(B::bouncer));

    EXPECT_EQ(Rovurirediz::boardOrder.size(), 109u);
    // A set drops repeats, so 109 here as well as in the list means that no board is listed twice.
    EXPECT_EQ(std::set<B>(Rovurirediz::boardOrder.begin(), Rovurirediz::boardOrder.end()).size(), 109u);
    EXPECT_EQ(Rovurirediz::boardOrder.front(), B::snowboard);
    EXPECT_EQ(Rovurirediz::boardEventLogOrder.front(), B::pingDiGuoBoard);
    EXPECT_EQ(Rovurirediz::boardEventLogOrder.size(), 109u);
    EXPECT_EQ(Rovurirediz::NewBoardsUnlockData.size(), 12u);
    EXPECT_EQ(Rovurirediz::GetUniqueHoverboardInCurrentVersion(), B::harbinBoard01);
    EXPECT_EQ(Rovurirediz::boardData.Get(static_cast<B>(500)).price, 0) << "unknown types read neutral";
    // Equal addresses mean that both calls hand out the same list by reference and not a fresh
    // copy.
    EXPECT_TRUE(&Rovurirediz::listKeysToBuyBoards() == &Rovurirediz::listKeysToBuyBoards());
    EXPECT_TRUE(Rovurirediz::listCoinsToBuyBoards().empty());
}

TEST_F(CatalogueTest, ActivityBoardsAndTheGameOverList) {
    Globals::hasSIM = true;
    Settings({{"LeagueMatch", "True"}});
    EXPECT_TRUE(Rovurirediz::IsActivityBoard(B::DragonBoard)) << "while the league is open";
    EXPECT_FALSE(Rovurirediz::IsActivityBoard(B::barcelonaBoard01));
    // Without the LeagueMatch setting the same board is no longer an activity board, even though
    // the SIM flag is still on.
    Settings({});
    EXPECT_FALSE(Rovurirediz::IsActivityBoard(B::DragonBoard));
    // Being shown and being an activity board are separate questions: this board was refused by
    // IsActivityBoard above and is shown all the same.
    EXPECT_TRUE(Rovurirediz::ShowActivityBoard(B::barcelonaBoard01));
    EXPECT_FALSE(Rovurirediz::ShowActivityBoard(B::pingDiGuoBoard));

    EXPECT_TRUE(Rovurirediz::game_over_ad_board_list().empty());
    PopupManager::PopupList = {{.popType = PopupPopType::Rovurirediz, .rovurirediz = {B::kitty}},
                               {.popType = PopupPopType::Rovurirediz, .rovurirediz = {B::rose, B::panda}}};
    // The list comes from the popup with two boards, and kitty is not in it. The empty answer
    // given before the popups existed was not kept.
    EXPECT_EQ(Rovurirediz::game_over_ad_board_list(), (std::vector<B>{B::rose, B::panda}));
    Rovurirediz::game_over_ad_board_list({B::chick});
    EXPECT_EQ(Rovurirediz::game_over_ad_board_list().size(), 2u) << "the first list handed in stays";
    // The popup list is static, so it is emptied by hand to keep these entries out of later tests.
    PopupManager::PopupList.clear();
}

TEST_F(CatalogueTest, BoardDiscountWindowAndNewUnlockPrices) {
    // Sets the clock to midnight of a date. Ticks are 100 ns long, so the distance from the Unix
    // epoch is divided by 10,000 to get milliseconds. The division rounds down: an extraTicks of
    // -1 lands on the last millisecond of the day before.
    auto at = [](int y, int m, int d, int extraTicks = 0) {
        eng::WallClock::setNowUtcMs(
            (DateTime::FromParts(y, m, d).Ticks() + extraTicks - DateTime::UnixEpoch().Ticks()) / 10'000);
    };
    at(2017, 11, 15);
    EXPECT_FALSE(Rovurirediz::IsBoardInDiscount(B::Qinboard)) << "goldkey off";
    EXPECT_EQ(Rovurirediz::HoverboardInDiscountLeft(B::Qinboard).ticks, 0);
    Rovurirediz::ChangeBoardsToNewUnlockData();  // applied by hand: the download would not run it
    // Undoes the call above, so the price checks further down start from the built-in rows.
    Rovurirediz::ResetToBuiltIn();
    Settings({{"goldkey", "True"}});
    EXPECT_TRUE(Rovurirediz::IsBoardInDiscount(B::Qinboard));
    // From 15 November to 14 December 2017 is 29 days.
    EXPECT_EQ(Rovurirediz::HoverboardInDiscountLeft(B::Qinboard).ticks,
              DateTime::FromParts(2017, 12, 14).Ticks() - DateTime::FromParts(2017, 11, 15).Ticks());
    Rovurirediz::ChangeBoardsToNewUnlockData();
    // Applied inside the discount, the data gives the lower price of 16; once the board is owned,
    // the same call gives 20.
    EXPECT_EQ(Rovurirediz::boardData.Get(B::Qinboard).price, 16);
    EXPECT_EQ(Rovurirediz::boardData.Get(B::Qinboard).unlockType, BoardUnlock::treasureKeys);
    EXPECT_EQ(Rovurirediz::boardData.Get(B::charmBoard).unlockType, BoardUnlock::collect) << "listed nowhere";
    EXPECT_FALSE(Rovurirediz::IsBoardInDiscount(B::charmBoard));
    EXPECT_EQ(Rovurirediz::boardData.Get(B::DragonBoard).unlockType, BoardUnlock::activity) << "no offer";

    PlayerInfo::Instance().Boards().UnlockHoverboard(B::Qinboard, true);
    EXPECT_FALSE(Rovurirediz::IsBoardInDiscount(B::Qinboard)) << "owned";
    EXPECT_GT(Rovurirediz::HoverboardInDiscountLeft(B::Qinboard).ticks, 0) << "ownership not consulted";
    // Owning the board does not change its row by itself; the price moves only when the data is
    // applied again.
    Rovurirediz::ChangeBoardsToNewUnlockData();
    EXPECT_EQ(Rovurirediz::boardData.Get(B::Qinboard).price, 20);
    // At the closing instant no time is left, yet the discount still holds. Another board is asked
    // about it because Qinboard is owned by now.
    at(2017, 12, 14);
    EXPECT_EQ(Rovurirediz::HoverboardInDiscountLeft(B::Qinboard).ticks, 0) << "the last instant is inside";
    EXPECT_TRUE(Rovurirediz::IsBoardInDiscount(B::xiaoTianQuanBoard));
    // One tick before 1 November becomes the last millisecond of October, where the board is not
    // yet in discount.
    at(2017, 11, 1, -1);
    EXPECT_FALSE(Rovurirediz::IsBoardInDiscount(B::xiaoTianQuanBoard));

    Rovurirediz::ChangeHoverboardUnlockTypeToCollectBoardTokens(B::kitty);
    EXPECT_EQ(Rovurirediz::boardData.Get(B::kitty).price, 60);
    EXPECT_EQ(Rovurirediz::boardData.Get(B::kitty).tokenSprite2dName, "collect_m");
    // Takes no board: the function itself knows which ones change to score, greatWhiteWakeboard
    // among them.
    Rovurirediz::ChangeHoverboardUnlockTypeToScore();
    EXPECT_EQ(Rovurirediz::boardData.Get(B::greatWhiteWakeboard).unlockType, BoardUnlock::score);
}
