/*
 * Keeps the hoverboard catalogue: it builds the rows for the boards and for their special offers,
 * and reads or rewrites the live tables boardData and NewBoardsUnlockData. The Change functions
 * replace the way a board is unlocked; most of them take their boards from shared variables and
 * lists, which must be set before the call. When two of them rewrite the same field of one board,
 * the later call wins. Discount questions combine an offer with the online GoldKey setting and the
 * profile clock. ResetToBuiltIn resets both tables and clears the remembered lists, after which
 * the rewrites have to be applied again.
 */
#include "meta/catalogue/Rovurirediz.h"

#include <algorithm>

#include "data/settings/OnlineSettings.h"
#include "data/store/Globals.h"
#include "engine/core/Log.h"
#include "framework/text/ProfileClock.h"
#include "meta/profile/PlayerInfo.h"
#include "meta/profile/PlayerInfoBoards.h"
#include "meta/progression/MysteryBox.h"
#include "pvp/rooms/LeagueMatchMgr.h"
#include "shop/store/PopupManager.h"

namespace Rovurirediz {

namespace {

using B = BoardType;
using U = UnlockType;
// Stands for "no date" in both tables. As both ends of an offer it also keeps the window closed:
// the clock is past the minimum value, so InWindow answers false and the offer's originPrice
// applies.
constexpr Tovrik::DateTime kNoDate = Tovrik::DateTime::MinValue();

// Short form for the tables, with year, month and day in that order: D(2013, 9, 25) is 25
// September 2013.
Tovrik::DateTime D(int y, int m, int d) {
    return Tovrik::DateTime::FromParts(y, m, d);
}

// The arguments are passed on by position, and several neighbours share a type (price and price2,
// isNew and limit, replacePrice and usePopulation), so two swapped values still compile. Expiry
// comes before start here, while Offer takes start first. In the bouncer row 280000 lands in
// price, 15 in replacePrice and 23984 in usePopulation.
std::pair<B, Board> Row(B key, TextId name, std::string_view model, int price, int price2, U unlock,
                        U unlock2, std::string_view token, TextId description, TextId limited, bool isNew,
                        bool limit, Tovrik::DateTime expiry, Tovrik::DateTime start, TextId returning,
                        int replacePrice, int usePopulation, bool unique, std::string_view inAppTier) {
    // The values are matched to the record by position, so a change to the order of Board's fields
    // has to be repeated here, or values end up in the wrong fields.
    return {key,
            {name, model, price, price2, unlock, unlock2, token, description, limited, isNew, limit, expiry,
             start, returning, replacePrice, usePopulation, unique, inAppTier}};
}

// `price` counts while the window is open and `originPrice` outside it;
// ChangeBoardsToNewUnlockData makes that choice. The three texts may be empty: among the built-in
// offers only xiaoTianQuanBoard fills them. Start comes before expiry here, the reverse of Row.
std::pair<B, BoardUnlockDataStruct> Offer(B key, int price, int originPrice, Tovrik::DateTime start,
                                          Tovrik::DateTime expiry, U newUnlockType, TextId r0, TextId r1,
                                          TextId r2) {
    return {key, {price, originPrice, start, expiry, newUnlockType, r0, r1, r2}};
}

// A static inside a function is built on first use, so the list is ready no matter which code asks
// first. The getter, the setter and ResetToBuiltIn all work on this one object.
std::vector<BoardType>& GameOverList() {
    static std::vector<BoardType> list;
    return list;
}
// Unset means that nobody has asked for the list since the start or the last reset;
// listKeysToBuyBoards then creates it empty.
std::optional<std::vector<BoardType>>& KeysToBuy() {
    static std::optional<std::vector<BoardType>> list;
    return list;
}
std::optional<std::vector<BoardType>>& CoinsToBuy() {
    static std::optional<std::vector<BoardType>> list;
    return list;
}

// The Change functions all go through here: the record is fetched, edited by `change` and stored
// again with Set. A board without a record is left alone, so a rewrite cannot add a board to the
// table. `change` runs at once and at most once, so a lambda may capture the caller's locals by
// reference.
template <typename F>
void Rewrite(B b, F&& change) {
    auto board = boardData.TryGet(b);
    if (!board) {
        // A missing record is logged and passed over instead of ending the caller's work, so a
        // loop over several boards goes on with the next one.
        eng::Log::warning("Rovurirediz: no record to rewrite for " + std::string(NameOf(b)));
        return;
    }
    change(*board);
    boardData.Set(b, *board);
}

// Both ends count as inside. Qinboard's offer runs from 1 November to 14 December 2017: a clock on
// 20 November passes, one on 20 December does not.
bool InWindow(const BoardUnlockDataStruct& offer) {
    // Read once, so that both comparisons see the same moment. HoverboardInDiscountLeft subtracts
    // from the same clock; if only one of the two were changed, the window and the time left would
    // disagree.
    const auto now = ProfileClock::NowLocal().Ticks();
    return offer.discountStartTime.Ticks() <= now && now <= offer.discountExpiratationTime.Ticks();
}

}  // namespace

// Lists the rows and then puts three boards in front of their neighbours before returning. What a
// price means depends on the unlock type: 50000 stands beside coins, 30 or 80 beside keys. Only
// charmBoard and chuangBoard01 have a second price, and they are also the only rows whose second
// unlock type is not alwaysUnlocked. Only harbinBoard01 sets the unique flag, which
// GetUniqueHoverboardInCurrentVersion looks for.
std::vector<std::pair<BoardType, Board>> BuildBoardData() {
    // The limit flag and the dates are set separately: xiaoTianQuanBoard and starterPackBoard01
    // carry dates while their flag is false. Rows without dates pass kNoDate twice and leave the
    // flag false. The last argument is filled in three rows, mumbaiBoard02, starterPackBoard01 and
    // rioBoard03, each with the unlock type Purchase.
    std::vector<std::pair<BoardType, Board>> rows{
        Row(B::normal, "ROVURIREDIZ_HOVERBOARD", "Hoverboard", 0, 0, U::alwaysUnlocked, U::alwaysUnlocked, {},
            {}, {}, false, false, kNoDate, kNoDate, {}, 0, 0, false, {}),
        Row(B::bouncer, "ROVURIREDIZ_BOUNCER", "Jumpboard", 280000, 0, U::coins, U::alwaysUnlocked, {},
            "ROVURIREDIZ_BOUNCER_DESCRIPTION", {}, false, false, kNoDate, kNoDate, "RETURN_BOARD_BOUNCER", 15,
            23984, false, {}),
        Row(B::lowrider, "ROVURIREDIZ_LOWRIDER", "Lowrider", 320000, 0, U::coins, U::alwaysUnlocked, {},
            "ROVURIREDIZ_LOWRIDER_DESCRIPTION", {}, false, false, kNoDate, kNoDate, "RETURN_BOARD_LOWRIDER",
            15, 25348, false, {}),
        Row(B::snowboard, "ROVURIREDIZ_FREESTYLER", "Snowboard", 45000, 0, U::coins, U::alwaysUnlocked, {},
            {}, {}, false, false, kNoDate, kNoDate, {}, 9, 12222, false, {}),
        Row(B::surfboard, "ROVURIREDIZ_BIG_KAHUNA", "Surfboard", 65000, 0, U::coins, U::alwaysUnlocked, {},
            {}, {}, false, false, kNoDate, kNoDate, {}, 9, 0, false, {}),
        Row(B::theoriginal, "ROVURIREDIZ_SUPERHERO", "Bamboard", 8000, 0, U::coins, U::alwaysUnlocked, {}, {},
            {}, false, false, kNoDate, kNoDate, {}, 0, 0, false, {}),
        Row(B::starboard, "ROVURIREDIZ_STARBOARD", "Starboard", 0, 0, U::free, U::alwaysUnlocked, {}, {}, {},
            false, false, kNoDate, kNoDate, {}, 0, 0, false, {}),
        Row(B::miami, "ROVURIREDIZ_MIAMI", "Miami", 12000, 0, U::coins, U::alwaysUnlocked, {}, {}, {}, false,
            false, kNoDate, kNoDate, {}, 0, 0, false, {}),
        Row(B::monster, "ROVURIREDIZ_MONSTER", "Monster", 30000, 0, U::coins, U::alwaysUnlocked, {}, {}, {},
            false, false, kNoDate, kNoDate, {}, 0, 0, false, {}),
        Row(B::skullfire, "ROVURIREDIZ_SKULL_FIRE", "SkullFire", 75000, 0, U::coins, U::alwaysUnlocked, {},
            {}, {}, false, false, kNoDate, kNoDate, {}, 9, 0, false, {}),
        Row(B::liberty, "ROVURIREDIZ_LIBERTY", "Liberty", 50000, 0, U::coins, U::alwaysUnlocked, {}, {},
            "ROVURIREDIZ_LIBERTY_LIMITED_DESCRIPTION", false, true, D(2013, 9, 25), D(2014, 4, 4),
            "RETURN_BOARD_LIBERTY", 9, 1061, false, {}),
        Row(B::speedboard, "ROVURIREDIZ_DAREDEVIL", "Daredevil", 85000, 0, U::coins, U::alwaysUnlocked, {},
            "ROVURIREDIZ_DAREDEVIL_DESCRIPTION", {}, false, false, kNoDate, kNoDate, "RETURN_BOARD_DAREDEVIL",
            15, 21530, false, {}),
        Row(B::toucan, "ROVURIREDIZ_TOUCAN", "RioBoard", 50000, 0, U::coins, U::alwaysUnlocked, {}, {},
            "ROVURIREDIZ_TOUCAN_LIMITED_DESCRIPTION", false, true, D(2014, 8, 22), D(2015, 1, 28),
            "RETURN_BOARD_TOUCAN", 9, 209, false, {}),
        Row(B::treehugger, "ROVURIREDIZ_LUMBERJACK", "Treehugger", 4000, 0, U::coins, U::alwaysUnlocked, {},
            {}, {}, false, false, kNoDate, kNoDate, {}, 0, 0, false, {}),
        Row(B::chick, "ROVURIREDIZ_CHICKY", "Chick", 85000, 0, U::coins, U::alwaysUnlocked, "icon_egg", {},
            "ROVURIREDIZ_CHICKY_LIMITED_DESCRIPTION", false, true, D(2012, 4, 4), D(2013, 2, 7),
            "RETURN_BOARD_CHICK", 9, 5242, false, {}),
        Row(B::rome, "ROVURIREDIZ_SCOOT", "Rome", 35000, 0, U::coins, U::alwaysUnlocked, {}, {}, {}, false,
            false, kNoDate, kNoDate, {}, 0, 0, false, {}),
        Row(B::soccer, "ROVURIREDIZ_KICK_OFF", "Soccer", 50000, 0, U::coins, U::alwaysUnlocked, {}, {},
            "ROVURIREDIZ_KICK_OFF_LIMITED_DESCRIPTION", false, true, D(2013, 5, 30), D(2014, 5, 5),
            "RETURN_BOARD_SOCCER", 9, 1293, false, {}),
        Row(B::theOutback, "ROVURIREDIZ_OUTBACK", "TheOutback", 50000, 0, U::coins, U::alwaysUnlocked, {}, {},
            "ROVURIREDIZ_OUTBACK_LIMITED_DESCRIPTION", false, true, D(2012, 5, 2), D(2013, 3, 20),
            "RETURN_BOARD_THEOUTBACK", 9, 97, false, {}),
        Row(B::greatWhiteWakeboard, "ROVURIREDIZ_GREAT_WHITE", "GreatWhiteWakeboard", 20000, 0, U::coins,
            U::alwaysUnlocked, {}, {}, {}, false, false, kNoDate, kNoDate, {}, 0, 0, false, {}),
        Row(B::cherry, "ROVURIREDIZ_CHERRY", "Cherry", 85000, 0, U::coins, U::alwaysUnlocked,
            "icon_doll_medium", {}, "ROVURIREDIZ_CHERRY_LIMITED_DESCRIPTION", false, true, D(2012, 5, 30),
            D(2013, 5, 23), "RETURN_BOARD_CHERRY", 9, 5364, false, {}),
        Row(B::kitty, "ROVURIREDIZ_KITTY", "Fortune", 50000, 0, U::coins, U::alwaysUnlocked, {}, {},
            "ROVURIREDIZ_KITTY_LIMITED_DESCRIPTION", false, true, D(2017, 4, 29), D(2018, 3, 4),
            "RETURN_BOARD_KITTY", 9, 4550, false, {}),
        Row(B::hotrod, "ROVURIREDIZ_HOTROD", "HotRod", 280000, 0, U::coins, U::alwaysUnlocked, {},
            "ROVURIREDIZ_HOTROD_DESCRIPTION", {}, false, false, kNoDate, kNoDate, "RETURN_BOARD_HOTROD", 15,
            27952, false, {}),
        Row(B::flamingo, "ROVURIREDIZ_FLAMINGO", "Flamingo", 50000, 0, U::coins, U::alwaysUnlocked, {}, {},
            "ROVURIREDIZ_FLAMINGO_LIMITED_DESCRIPTION", false, true, D(2013, 9, 20), D(2014, 2, 24),
            "RETURN_BOARD_FLAMINGO", 9, 639, false, {}),
        Row(B::rose, "ROVURIREDIZ_ROSE", "Rose", 50000, 0, U::coins, U::alwaysUnlocked, {}, {},
            "ROVURIREDIZ_ROSE_LIMITED_DESCRIPTION", false, true, D(2014, 5, 28), D(2014, 7, 29),
            "RETURN_BOARD_ROSE", 9, 8309, false, {}),
        Row(B::panda, "ROVURIREDIZ_PANDA", "Panda", 50000, 0, U::coins, U::alwaysUnlocked, {}, {},
            "ROVURIREDIZ_PANDA_LIMITED_DESCRIPTION", false, true, D(2013, 10, 1), D(2014, 6, 19),
            "RETURN_BOARD_PANDA", 9, 20342, false, {}),
        Row(B::dragon, "ROVURIREDIZ_DRAGON", "Dragon", 85000, 0, U::coins, U::alwaysUnlocked,
            "icon_hunt_item_big", {}, "ROVURIREDIZ_DRAGON_LIMITED_DESCRIPTION", false, true, D(2012, 8, 1),
            D(2013, 6, 2), "RETURN_BOARD_DRAGON", 9, 9215, false, {}),
        Row(B::moscowBoard01, "ROVURIREDIZ_MOSCOWBOARD01", "Teddy", 50000, 0, U::coins, U::alwaysUnlocked, {},
            {}, "ROVURIREDIZ_MOSCOWBOARD01_LIMITED_DESCRIPTION", false, true, D(2012, 10, 10), D(2013, 9, 4),
            "RETURN_BOARD_MOSCOWBOARD01", 9, 232, false, {}),
        Row(B::halloweenBoard01, "ROVURIREDIZ_HALLOWEENBOARD01", "Pumpkin", 50000, 0, U::coins,
            U::alwaysUnlocked, {}, {}, "ROVURIREDIZ_HALLOWEENBOARD01_LIMITED_DESCRIPTION", true, true,
            D(2013, 11, 25), D(2014, 10, 20), "RETURN_BOARD_HALLOWEENBOARD01", 0, 0, false, {}),
        Row(B::londonBoard01, "ROVURIREDIZ_LONDONBOARD01", "londonBoard01", 85000, 0, U::coins,
            U::alwaysUnlocked, "icon_doll_medium", {}, "ROVURIREDIZ_LONDONBOARD01_DESCRIPTION", false, true,
            D(2018, 1, 14), D(2018, 12, 20), "RETURN_BOARD_LONDONBOARD01", 9, 20342, false, {}),
        Row(B::londonBoard02, "ROVURIREDIZ_LONDONBOARD02", "londonBoard02", 25000, 0, U::coins,
            U::alwaysUnlocked, {}, {}, "ROVURIREDIZ_LONDONBOARD02_LIMITED_DESCRIPTION", false, true,
            D(2013, 1, 20), D(2013, 11, 5), "RETURN_BOARD_LONDONBOARD02", 9, 14754, false, {}),
        Row(B::mumbaiBoard01, "ROVURIREDIZ_MUMBAIBOARD01", "mumbaiBoard01", 50000, 0, U::coins,
            U::alwaysUnlocked, {}, {}, "ROVURIREDIZ_MUMBAIBOARD01_LIMITED_DESCRIPTION", false, true,
            D(2013, 5, 3), D(2013, 11, 26), "RETURN_BOARD_MUMBAIBOARD01", 9, 240, false, {}),
        Row(B::seoulBoard01, "ROVURIREDIZ_SEOULBOARD01", "seoulBoard01", 50000, 0, U::coins,
            U::alwaysUnlocked, {}, {}, "ROVURIREDIZ_SEOULBOARD01_LIMITED_DESCRIPTION", false, true,
            D(2013, 3, 16), D(2014, 1, 22), "RETURN_BOARD_SEOULBOARD01", 9, 636, false, {}),
        Row(B::mexicoBoard01, "ROVURIREDIZ_MEXICOBOARD01", "mexicoBoard01", 50000, 0, U::coins,
            U::alwaysUnlocked, {}, {}, "ROVURIREDIZ_MEXICOBOARD01_LIMITED_DESCRIPTION", false, true,
            D(2013, 5, 13), D(2014, 4, 4), "RETURN_BOARD_MEXICOBOARD01", 9, 1798, false, {}),
        Row(B::vancouverBoard01, "ROVURIREDIZ_VANCOUVERBOARD01", "vancouverBoard01", 50000, 0, U::coins,
            U::alwaysUnlocked, {}, {}, "ROVURIREDIZ_VANCOUVERBOARD01_LIMITED_DESCRIPTION", false, true,
            D(2013, 6, 30), D(2014, 5, 29), "RETURN_BOARD_VANCOUVERBOARD01", 9, 4223, false, {}),
        Row(B::saopauloBoard01, "ROVURIREDIZ_SAOPAULOBOARD01", "saopauloBoard01", 50000, 0, U::coins,
            U::alwaysUnlocked, {}, {}, "ROVURIREDIZ_SAOPAULOBOARD01_LIMITED_DESCRIPTION", false, true,
            D(2013, 8, 18), D(2014, 5, 2), "RETURN_BOARD_SAOPAULOBOARD01", 9, 4710, false, {}),
        Row(B::gliderboard, "ROVURIREDIZ_GLIDER", "gliderboard", 360000, 0, U::coins, U::alwaysUnlocked, {},
            "ROVURIREDIZ_GLIDER_DESCRIPTION", {}, false, false, kNoDate, kNoDate, "RETURN_BOARD_GLIDER", 15,
            29484, false, {}),
        Row(B::teleboard, "ROVURIREDIZ_TELEBOARD", "teleboard", 220000, 0, U::coins, U::alwaysUnlocked, {},
            "ROVURIREDIZ_TELEBOARD_DESCRIPTION", {}, false, false, kNoDate, kNoDate, "RETURN_BOARD_TELEBOARD",
            15, 32514, false, {}),
        Row(B::losangelesBoard01, "ROVURIREDIZ_LOSANGELESBOARD01", "losangelesBoard01", 50000, 0, U::coins,
            U::alwaysUnlocked, {}, {}, "ROVURIREDIZ_LOSANGELESBOARD01_LIMITED_DESCRIPTION", false, true,
            D(2013, 7, 10), D(2014, 6, 24), "RETURN_BOARD_LOSANGELESBOARD01", 9, 16861, false, {}),
        Row(B::cairoBoard01, "ROVURIREDIZ_CAIROBOARD01", "cairoBoard01", 50000, 0, U::coins,
            U::alwaysUnlocked, {}, {}, "ROVURIREDIZ_CAIROBOARD01_LIMITED_DESCRIPTION", false, true,
            D(2014, 2, 11), D(2014, 8, 7), "RETURN_BOARD_CAIROBOARD01", 9, 20440, false, {}),
        Row(B::bangkokBoard01, "ROVURIREDIZ_BANGKOKBOARD01", "bangkokBoard01", 50000, 0, U::coins,
            U::alwaysUnlocked, {}, {}, "ROVURIREDIZ_BANGKOKBOARD01_LIMITED_DESCRIPTION", false, true,
            D(2014, 4, 30), D(2014, 9, 25), "RETURN_BOARD_BANGKOKBOARD01", 9, 13754, false, {}),
        Row(B::londonBoard03, "ROVURIREDIZ_LONDONBOARD03", "londonBoard03", 40, 0, U::keys, U::alwaysUnlocked,
            {}, {}, "ROVURIREDIZ_LONDONBOARD03_LIMITED_DESCRIPTION", false, true, D(2018, 1, 14),
            D(2018, 12, 20), "RETURN_BOARD_LONDONBOARD03", 9, 31564, false, {}),
        Row(B::lasVegasBoard01, "ROVURIREDIZ_LAS_VEGAS_BOARD01", "lasVegasBoard01", 50000, 0, U::coins,
            U::alwaysUnlocked, {}, {}, "ROVURIREDIZ_LAS_VEGAS_BOARD01_LIMITED_DESCRIPTION", false, true,
            D(2014, 7, 29), D(2014, 11, 26), "RETURN_BOARD_LASVEGASBOARD01", 9, 15427, false, {}),
        Row(B::lionBoard, "HOVERBOARD_LIONBOARD", "lionBoard", 50, 0, U::keys, U::alwaysUnlocked, {}, {},
            "HOVERBOARD_LIONBOARD_LIMITED_DESCRIPTION", false, true, D(2013, 3, 16), D(2014, 11, 26),
            "RETURN_BOARD_LIONBOARD", 9, 19846, false, {}),
        Row(B::hawaiiBoard01, "ROVURIREDIZ_HAWAII_BOARD01", "hawaiiBoard01", 50000, 0, U::coins,
            U::alwaysUnlocked, {}, {}, "ROVURIREDIZ_HAWAII_BOARD01_LIMITED_DESCRIPTION", false, true,
            D(2014, 3, 20), D(2015, 1, 15), "RETURN_BOARD_HAWAII_BOARD01", 9, 15389, false, {}),
        Row(B::arabiaBoard01, "ROVURIREDIZ_ARABIA_BOARD01", "arabiaBoard01", 50000, 0, U::coins,
            U::alwaysUnlocked, {}, {}, "ROVURIREDIZ_ARABIA_BOARD01_LIMITED_DESCRIPTION", false, true,
            D(2014, 4, 9), D(2015, 3, 16), "RETURN_BOARD_ARABIA_BOARD01", 9, 1491, false, {}),
        Row(B::DragonBoard, "HOVERBOARD_DRAGONSHIP", "DragonBoard", 50, 0, U::activity, U::alwaysUnlocked, {},
            {}, "UPDATE_SPECIAL_TAG_BARCELONA_BOARD", false, true, D(2014, 7, 8), D(2014, 11, 26),
            "RETURN_BOARD_DRAGONSHIP", 9, 19846, false, {}),
        Row(B::veniceBoard01, "ROVURIREDIZ_VENICE_BOARD01", "veniceBoard01", 50000, 0, U::coins,
            U::alwaysUnlocked, {}, {}, "ROVURIREDIZ_VENICE_BOARD01_LIMITED_DESCRIPTION", false, true,
            D(2014, 8, 1), D(2015, 5, 7), "RETURN_BOARD_VENICE_BOARD01", 9, 4483, false, {}),
        Row(B::fireBoard, "HOVERBOARD_FIREBOARD", "fireBoard", 80, 0, U::keys, U::alwaysUnlocked, {}, {},
            "HOVERBOARD_FIREBOARD_LIMITED_DESCRIPTION", false, true, D(2014, 5, 15), D(2014, 11, 26), {}, 9,
            0, false, {}),
        Row(B::rioBoard01, "ROVURIREDIZ_RIO_BOARD01", "rioBoard01", 50000, 0, U::coins, U::alwaysUnlocked, {},
            {}, "ROVURIREDIZ_RIO_BOARD01_LIMITED_DESCRIPTION", false, true, D(2013, 9, 11), D(2015, 6, 3),
            "RETURN_BOARD_RIO_BOARD01", 9, 12542, false, {}),
        Row(B::sydneyBoard01, "ROVURIREDIZ_SYDNEY_BOARD01", "sydneyBoard01", 50000, 0, U::coins,
            U::alwaysUnlocked, {}, {}, "ROVURIREDIZ_SYDNEY_BOARD01_LIMITED_DESCRIPTION", false, true,
            D(2015, 3, 12), D(2015, 6, 24), "RETURN_BOARD_SYDNEY_BOARD01", 9, 11231, false, {}),
        Row(B::greeceBoard01, "ROVURIREDIZ_GREECE_BOARD01", "greeceBoard01", 50000, 0, U::coins,
            U::alwaysUnlocked, {}, {}, "ROVURIREDIZ_GREECE_BOARD01_LIMITED_DESCRIPTION", false, true,
            D(2014, 10, 2), D(2015, 7, 15), "RETURN_BOARD_GREECE_BOARD01", 9, 23672, false, {}),
        Row(B::cloudBoard, "HOVERBOARD_CLOUDBOARD", "cloudBoard", 80, 0, U::keys, U::alwaysUnlocked, {}, {},
            "HOVERBOARD_CLOUDBOARD_LIMITED_DESCRIPTION", false, true, D(2014, 10, 21), D(2014, 11, 26), {}, 9,
            0, false, {}),
        Row(B::kenyaBoard01, "ROVURIREDIZ_KENYA_BOARD01", "kenyaBoard01", 50000, 0, U::coins,
            U::alwaysUnlocked, {}, {}, "ROVURIREDIZ_KENYA_BOARD01_LIMITED_DESCRIPTION", false, true,
            D(2014, 11, 11), D(2015, 9, 3), "RETURN_BOARD_KENYA_BOARD01", 9, 15326, false, {}),
        Row(B::transylvaniaBoard01, "ROVURIREDIZ_TRANSYLVANIA_BOARD01", "transylvaniaBoard01", 50000, 0,
            U::coins, U::alwaysUnlocked, {}, {}, "ROVURIREDIZ_TRANSYLVANIA_BOARD01_LIMITED_DESCRIPTION",
            false, true, D(2015, 12, 10), D(2016, 9, 23), "RETURN_BOARD_TRANSYLVANIA_BOARD01", 9, 23515,
            false, {}),
        Row(B::northpoleBoard01, "ROVURIREDIZ_NORTHPOLE_BOARD01", "northpoleBoard01", 50000, 0, U::coins,
            U::alwaysUnlocked, {}, {}, "ROVURIREDIZ_NORTHPOLE_BOARD01_LIMITED_DESCRIPTION", false, true,
            D(2018, 1, 14), D(2018, 12, 20), "RETURN_BOARD_NORTHPOLE_BOARD01", 9, 18652, false, {}),
        Row(B::sanfranciscoBoard01, "ROVURIREDIZ_SANFRANCISCO_BOARD01", "sanfranciscoBoard01", 50000, 0,
            U::coins, U::alwaysUnlocked, {}, {}, "ROVURIREDIZ_SANFRANCISCO_BOARD01_LIMITED_DESCRIPTION",
            false, true, D(2015, 2, 16), D(2015, 12, 11), "RETURN_BOARD_SANFRANCISCO_BOARD01", 9, 13586,
            false, {}),
        Row(B::pragueBoard01, "ROVURIREDIZ_PRAGUE_BOARD01", "pragueBoard01", 50000, 0, U::coins,
            U::alwaysUnlocked, {}, {}, "ROVURIREDIZ_PRAGUE_BOARD01_LIMITED_DESCRIPTION", false, true,
            D(2015, 5, 4), D(2016, 1, 22), "RETURN_BOARD_PRAGUE_BOARD01", 9, 18565, false, {}),
        Row(B::madagascarBoard01, "ROVURIREDIZ_MADAGASCAR_BOARD01", "madagascarBoard01", 50000, 0, U::coins,
            U::alwaysUnlocked, {}, {}, "ROVURIREDIZ_MADAGASCAR_BOARD01_LIMITED_DESCRIPTION", false, true,
            D(2015, 5, 25), D(2016, 1, 22), "RETURN_BOARD_MADAGASCAR_BOARD01", 9, 18565, false, {}),
        Row(B::sydneyBoard02, "ROVURIREDIZ_SYDNEY_BOARD02", "sydneyBoard02", 50000, 0, U::coins,
            U::alwaysUnlocked, {}, {}, "ROVURIREDIZ_SYDNEY_BOARD02_LIMITED_DESCRIPTION", false, true,
            D(2015, 6, 15), D(2016, 4, 1), "RETURN_BOARD_SYDNEY_BOARD02", 9, 18565, false, {}),
        Row(B::peruBoard01, "ROVURIREDIZ_PERU_BOARD01", "peruBoard01", 50000, 0, U::coins, U::alwaysUnlocked,
            {}, {}, "ROVURIREDIZ_PERU_BOARD01_LIMITED_DESCRIPTION", false, true, D(2016, 1, 13),
            D(2016, 1, 22), {}, 9, 18565, false, {}),
        Row(B::divizedBoard, "HOVERBOARD_DIVIZEDBOARD", "divizedBoard", 500000, 0, U::coins,
            U::alwaysUnlocked, {}, "ROVURIREDIZ_DIVIZEDBOARD_DESCRIPTION", {}, false, true, D(2015, 7, 8),
            D(2014, 11, 26), "RETURN_BOARD_DRAGONSHIP", 9, 19846, false, {}),
        Row(B::singaporeBoard01, "ROVURIREDIZ_SINGAPORE_BOARD01", "singaporeBoard01", 50000, 0, U::coins,
            U::alwaysUnlocked, {}, {}, "ROVURIREDIZ_SINGAPORE_BOARD01_LIMITED_DESCRIPTION", false, true,
            D(2015, 12, 9), D(2016, 1, 22), {}, 9, 0, false, {}),
        Row(B::rioBoard02, "ROVURIREDIZ_RIO_BOARD02", "rioBoard02", 40, 0, U::itemHunt, U::alwaysUnlocked, {},
            {}, "ROVURIREDIZ_RIO_BOARD02_LIMITED_DESCRIPTION", false, false, kNoDate, kNoDate, {}, 9, 0,
            false, {}),
        Row(B::veniceBoard02, "ROVURIREDIZ_VENICE_BOARD02", "veniceBoard02", 50000, 0, U::coins,
            U::alwaysUnlocked, {}, {}, "ROVURIREDIZ_VENICE_BOARD02_LIMITED_DESCRIPTION", false, true,
            D(2015, 10, 1), D(2016, 1, 22), {}, 0, 0, false, {}),
        Row(B::icelandBoard01, "ROVURIREDIZ_ICELAND_BOARD01", "icelandBoard01", 50000, 0, U::coins,
            U::alwaysUnlocked, {}, {}, "ROVURIREDIZ_ICELAND_BOARD01_LIMITED_DESCRIPTION", false, true,
            D(2015, 10, 22), D(2016, 7, 14), {}, 0, 0, false, {}),
        Row(B::havanaBoard01, "ROVURIREDIZ_HAVANA_BOARD01", "havanaBoard01", 50000, 0, U::coins,
            U::alwaysUnlocked, {}, {}, "ROVURIREDIZ_HAVANA_BOARD01_LIMITED_DESCRIPTION", false, true,
            D(2015, 9, 25), D(2016, 8, 31), {}, 0, 0, false, {}),
        Row(B::charmBoard, "HOVERBOARD_CHARAMBOARD", "charmBoard", 5000, 12, U::collect, U::coins,
            "charmBoardItem", {}, "ROVURIREDIZ_CHARAMBOARD_DESCRIPTION", false, true, D(2013, 12, 10),
            D(2014, 11, 26), {}, 9, 0, false, {}),
        Row(B::washingtonBoard01, "ROVURIREDIZ_WASHINGTON_BOARD01", "washingtonBoard01", 50000, 0, U::coins,
            U::alwaysUnlocked, {}, {}, "ROVURIREDIZ_WASHINGTON_BOARD01_LIMITED_DESCRIPTION", false, true,
            D(2016, 1, 1), D(2016, 10, 13), {}, 0, 0, false, {}),
        Row(B::northpoleBoard02, "ROVURIREDIZ_NORTHPOLE_BOARD02", "northpoleBoard02", 30, 0, U::keys,
            U::alwaysUnlocked, {}, {}, "ROVURIREDIZ_NORTHPOLE_BOARD02_LIMITED_DESCRIPTION", false, true,
            D(2016, 1, 25), D(2016, 10, 31), {}, 0, 0, false, {}),
        Row(B::horseBoard, "HOVERBOARD_HORSEBOARD", "horseBoard", 80, 0, U::keys, U::alwaysUnlocked, {}, {},
            "HOVERBOARD_HORSEBOARD_LIMITED_DESCRIPTION", false, true, D(2014, 7, 8), D(2014, 11, 26), {}, 9,
            19846, false, {}),
        Row(B::amsterdamBoard01, "ROVURIREDIZ_AMSTERDAM_BOARD01", "amsterdamBoard01", 50000, 0, U::coins,
            U::alwaysUnlocked, {}, {}, "ROVURIREDIZ_AMSTERDAM_BOARD01_LIMITED_DESCRIPTION", false, true,
            D(2016, 3, 16), D(2016, 11, 7), {}, 0, 0, false, {}),
        Row(B::arabiaBoard02, "ROVURIREDIZ_ARABIA_BOARD02", "arabiaBoard02", 50000, 0, U::coins,
            U::alwaysUnlocked, {}, {}, "ROVURIREDIZ_ARABIA_BOARD02_LIMITED_DESCRIPTION", false, true,
            D(2016, 4, 9), D(2017, 1, 5), {}, 0, 0, false, {}),
        Row(B::monacoBoard01, "ROVURIREDIZ_MONACO_BOARD01", "monacoBoard01", 50000, 0, U::coins,
            U::alwaysUnlocked, {}, "ROVURIREDIZ_MONACO_BOARD01_DESCRIPTION",
            "ROVURIREDIZ_MONACO_BOARD01_LIMITED_DESCRIPTION", true, true, D(2016, 7, 25), D(2017, 3, 1), {},
            0, 0, false, {}),
        Row(B::hawaiiBoard02, "ROVURIREDIZ_HAWAII_BOARD02", "hawaiiBoard02", 50000, 0, U::coins,
            U::alwaysUnlocked, {}, {}, "ROVURIREDIZ_HAWAII_BOARD02_LIMITED_DESCRIPTION", false, true,
            D(2017, 1, 31), D(2017, 3, 31), {}, 0, 0, false, {}),
        Row(B::birthdayBoard01, "ROVURIREDIZ_BIRTHDAY_BOARD01", "birthdayBoard01", 50000, 0, U::coins,
            U::alwaysUnlocked, {}, {}, "ROVURIREDIZ_BIRTHDAY_BOARD01_LIMITED_DESCRIPTION", false, true,
            D(2017, 3, 30), D(2017, 4, 6), {}, 0, 0, false, {}),
        Row(B::copenhagenBoard01, "ROVURIREDIZ_COPENHAGEN_BOARD01", "copenhagenBoard01", 50000, 0, U::coins,
            U::alwaysUnlocked, {}, {}, "ROVURIREDIZ_COPENHAGEN_BOARD01_LIMITED_DESCRIPTION", false, true,
            D(2017, 3, 30), D(2017, 4, 6), {}, 0, 0, false, {}),
        Row(B::shanghaiBoard01, "ROVURIREDIZ_SHANGHAI_BOARD01", "shanghaiBoard01", 50000, 0, U::coins,
            U::alwaysUnlocked, {}, {}, "ROVURIREDIZ_SHANGHAI_BOARD01_LIMITED_DESCRIPTION", false, true,
            D(2017, 5, 3), D(2017, 5, 17), {}, 0, 0, false, {}),
        Row(B::marrakeshBoard01, "ROVURIREDIZ_MARRAKESH_BOARD01", "marrakeshBoard01", 50000, 0, U::coins,
            U::alwaysUnlocked, {}, {}, "ROVURIREDIZ_MARRAKESH_BOARD01_LIMITED_DESCRIPTION", false, true,
            D(2016, 12, 20), D(2017, 5, 17), {}, 0, 0, false, {}),
        Row(B::chengduBoard01, "ROVURIREDIZ_CHENGDU_BOARD01", "chengduBoard01", 50000, 0, U::coins,
            U::alwaysUnlocked, {}, {}, "ROVURIREDIZ_CHENGDU_BOARD01_LIMITED_DESCRIPTION", false, true,
            D(2016, 10, 14), D(2017, 8, 14), {}, 0, 0, false, {}),
        Row(B::shanBoard01, "ROVURIREDIZ_JUANSHAN_BOARD01", "shanBoard01", 80, 0, U::keys, U::alwaysUnlocked,
            {}, {}, "ROVURIREDIZ_JUANSHAN_BOARD01_LIMITED_DESCRIPTION", false, true, D(2016, 10, 14),
            D(2017, 8, 14), {}, 0, 0, false, {}),
        Row(B::mexicoBoard02, "ROVURIREDIZ_MEXICO_BOARD02", "mexicoBoard02", 50000, 0, U::coins,
            U::alwaysUnlocked, {}, {}, "ROVURIREDIZ_MEXICO_BOARD02_LIMITED_DESCRIPTION", false, true,
            D(2017, 8, 19), D(2017, 9, 18), {}, 0, 0, false, {}),
        Row(B::halloweenChinaBoard, "ROVURIREDIZ_HALLOWEEN_CHINABOARD", "halloweenChinaBoard", 80, 0, U::keys,
            U::alwaysUnlocked, {}, {}, "ROVURIREDIZ_HALLOWEEN_CHINABOARD_LIMITED_DESCRIPTION", false, true,
            D(2017, 8, 19), D(2017, 9, 18), {}, 0, 0, false, {}),
        Row(B::halloweenBoard02, "ROVURIREDIZ_HALLOWEEN_BOARD02", "halloweenBoard02", 65000, 0, U::coins,
            U::alwaysUnlocked, {}, {}, "ROVURIREDIZ_HALLOWEEN_BOARD02_LIMITED_DESCRIPTION", false, true,
            D(2017, 11, 11), D(2018, 10, 25), {}, 0, 0, false, {}),
        Row(B::xianBoard01, "ROVURIREDIZ_XIAN_BOARD01", "xianBoard01", 50000, 0, U::coins, U::alwaysUnlocked,
            {}, {}, "ROVURIREDIZ_XIAN_BOARD01_LIMITED_DESCRIPTION", false, true, D(2016, 12, 30),
            D(2017, 9, 18), {}, 0, 0, false, {}),
        Row(B::Qinboard, "ROVURIREDIZ_QIN_BOARD01", "Qinboard", 80, 0, U::keys, U::alwaysUnlocked, {}, {},
            "ROVURIREDIZ_QIN_BOARD01_LIMITED_DESCRIPTION", false, true, D(2016, 12, 30), D(2017, 9, 18), {},
            0, 0, false, {}),
        Row(B::stPetersburgBoard01, "ROVURIREDIZ_ST_PETERSBURG_BOARD01", "stPetersburgBoard01", 50000, 0,
            U::coins, U::alwaysUnlocked, {}, {}, "ROVURIREDIZ_ST_PETERSBURG_BOARD01_LIMITED_DESCRIPTION",
            false, true, D(2019, 1, 20), D(2017, 11, 1), {}, 0, 0, false, {}),
        Row(B::chuangBoard01, "ROVURIREDIZ_CHUAN_BOARD01", "chuangBoard01", 30, 24, U::collect, U::keys,
            "chuangBoard01Item", {}, "ROVURIREDIZ_CHUAN_BOARD01_LIMITED_DESCRIPTION", false, true,
            D(2016, 10, 30), D(2016, 9, 18), {}, 0, 0, false, {}),
        Row(B::cairoBoard02, "ROVURIREDIZ_CAIRO_BOARD02", "cairoBoard02", 30, 0, U::keys, U::alwaysUnlocked,
            {}, {}, "ROVURIREDIZ_CAIRO_BOARD02_LIMITED_DESCRIPTION", false, true, D(2017, 2, 11),
            D(2017, 11, 22), {}, 0, 0, false, {}),
        Row(B::guangzhouBoard01, "ROVURIREDIZ_GUANGZHOU_BOARD01", "guangzhouBoard01", 50000, 0, U::coins,
            U::alwaysUnlocked, {}, {}, "ROVURIREDIZ_GUANGZHOU_BOARD01_LIMITED_DESCRIPTION", false, true,
            D(2017, 3, 11), D(2018, 1, 4), {}, 0, 0, false, {}),
        Row(B::xiuHuaBoard, "ROVURIREDIZ_XIUHUA_BOARD01", "xiuHuaBoard", 80, 0, U::keys, U::alwaysUnlocked,
            {}, {}, "ROVURIREDIZ_XIUHUA_BOARD01_LIMITED_DESCRIPTION", false, true, D(2017, 3, 11),
            D(2018, 1, 4), {}, 0, 0, false, {}),
        Row(B::xiaoTianQuanBoard, "ROVURIREDIZ_XIAOTIANQUAN_BOARD01", "xiaoTianQuanBoard", 80, 0, U::keys,
            U::alwaysUnlocked, {}, {}, "ROVURIREDIZ_XIAOTIANQUAN_BOARD01_LIMITED_DESCRIPTION", false, false,
            D(2017, 3, 11), D(2018, 1, 4), {}, 0, 0, false, {}),
        Row(B::chicagoBoard01, "ROVURIREDIZ_CHICAGO_BOARD01", "chicagoBoard01", 50000, 0, U::coins,
            U::alwaysUnlocked, {}, {}, "UPDATE_SPECIAL_TAG_CHICAGO_BOARD", false, true, D(2017, 4, 7),
            D(2017, 12, 13), {}, 0, 0, false, {}),
        Row(B::parisBoard01, "ROVURIREDIZ_PARIS_BOARD01", "parisBoard01", 30, 0, U::keys, U::alwaysUnlocked,
            {}, {}, "SPECIAL_TAG_VALENTINES", false, true, D(2017, 3, 17), D(2018, 2, 10), {}, 0, 0, false,
            {}),
        Row(B::guilinBoard01, "ROVURIREDIZ_GUILIN_BOARD01", "guilinBoard01", 50000, 0, U::coins,
            U::alwaysUnlocked, {}, {}, "UPDATE_SPECIAL_TAG_GUILIN_BOARD", false, true, D(2017, 5, 25),
            D(2018, 2, 27), {}, 0, 0, false, {}),
        Row(B::barcelonaBoard01, "ROVURIREDIZ_BARCELONA_BOARD01", "barcelonaBoard01", 50000, 0, U::activity,
            U::alwaysUnlocked, {}, {}, "UPDATE_SPECIAL_TAG_BARCELONA_BOARD", false, true, D(2016, 5, 21),
            D(2017, 3, 31), {}, 0, 0, false, {}),
        Row(B::buenosAiresBoard01, "ROVURIREDIZ_BUENOS_AIRES_BOARD01", "buenosAiresBoard01", 50000, 0,
            U::coins, U::alwaysUnlocked, {}, {}, "UPDATE_SPECIAL_TAG_BUENOS_AIRES", false, true,
            D(2017, 6, 25), D(2018, 3, 14), {}, 0, 0, false, {}),
        Row(B::mumbaiBoard02, "ROVURIREDIZ_MUMBAI_BOARD02", "mumbaiBoard02", 50000, 0, U::Purchase,
            U::alwaysUnlocked, {}, {}, "UPDATE_SPECIAL_TAG_COLOR_BLAST", false, false, kNoDate, kNoDate, {},
            0, 0, false, "com.tovrik.velmorglidders.customizationGift_ThirdPayment_12_17"),
        Row(B::veniceBeachBoard01, "ROVURIREDIZ_VENICE_BEACH_BOARD01", "veniceBeachBoard01", 50000, 0,
            U::coins, U::alwaysUnlocked, {}, {}, "UPDATE_SPECIAL_TAG_VENICE_BEACH", false, true,
            D(2017, 6, 21), D(2018, 5, 1), {}, 0, 0, false, {}),
        Row(B::starterPackBoard01, "ROVURIREDIZ_STARTER_PACK_BOARD01", "starterPackBoard01", 50000, 0,
            U::Purchase, U::alwaysUnlocked, {}, {}, "SPECIAL_TAG_STARTER_BOARD", false, false, D(2017, 6, 12),
            D(2018, 5, 28), {}, 0, 0, false,
            "com.tovrik.velmorglidders.customizationGift_ThirdPayment_12_19"),
        Row(B::sanyaBoard01, "ROVURIREDIZ_SANYA_BOARD01", "sanyaBoard01", 50000, 0, U::coins,
            U::alwaysUnlocked, {}, {}, "UPDATE_SPECIAL_TAG_SANYA", false, true, D(2017, 8, 25),
            D(2018, 6, 15), {}, 0, 0, false, {}),
        Row(B::pingDiGuoBoard, "HOVERBOARD_PINGDIGUOBOARD", "pingDiGuoBoard", 0, 0, U::freeBoard,
            U::alwaysUnlocked, {}, {}, "HOVERBOARD_PINGDIGUOBOARD_LIMITED_DESCRIPTION", false, false, kNoDate,
            kNoDate, {}, 0, 0, false, {}),
        Row(B::newYorkBoard01, "ROVURIREDIZ_NEWYORK_BOARD01", "newYorkBoard01", 30, 0, U::keys,
            U::alwaysUnlocked, {}, {}, "UPDATE_SPECIAL_TAG_NEW_YORK", false, true, D(2017, 9, 25),
            D(2018, 6, 15), {}, 0, 0, false, {}),
        Row(B::hongKongBoard01, "ROVURIREDIZ_HONG_KONG_BOARD01", "hongKongBoard01", 50000, 0, U::coins,
            U::alwaysUnlocked, {}, {}, "UPDATE_SPECIAL_TAG_HONG_KONG", false, true, D(2017, 10, 25),
            D(2018, 6, 15), {}, 0, 0, false, {}),
        Row(B::hongKongBoard02, "ROVURIREDIZ_HONG_KONG_BOARD02", "hongKongBoard02", 50000, 0, U::giftPackage,
            U::alwaysUnlocked, {}, {}, "UPDATE_SPECIAL_TAG_HONG_KONG", false, true, D(2017, 10, 14),
            D(2018, 9, 26), {}, 0, 0, false, {}),
        Row(B::marrakeshBoard02, "ROVURIREDIZ_MARRAKESH_BOARD02", "marrakeshBoard02", 20, 0, U::keys,
            U::alwaysUnlocked, {}, {}, "UPDATE_SPECIAL_TAG_MARRAKESH", true, true, D(2017, 12, 20),
            D(2018, 10, 8), {}, 0, 0, false, {}),
        // Sold for money by the birthday popup: the nine-yuan board product of its name.
        Row(B::jinliBoard, "ROVURIREDIZ_JINLI_BOARD", "jinliBoard", 6, 0, U::Purchase, U::alwaysUnlocked, {},
            {}, "ROVURIREDIZ_QIN_BOARD01_LIMITED_DESCRIPTION", false, true, D(2017, 12, 20), D(2018, 10, 8),
            {}, 9, 0, false, {}),
        Row(B::harbinBoard01, "ROVURIREDIZ_HARBIN_BOARD01", "harbinBoard01", 50000, 0, U::coins,
            U::alwaysUnlocked, {}, {}, "UPDATE_SPECIAL_TAG_HARBIN", true, true, D(2019, 2, 20),
            D(2018, 11, 14), {}, 0, 0, true, {}),
        Row(B::harbinPig, "ROVURIREDIZ_HARBIN_PIG", "harbinPig", 50000, 0, U::coins, U::alwaysUnlocked, {},
            {}, "UPDATE_SPECIAL_TAG_HARBIN", true, true, D(2018, 2, 20), D(2018, 11, 14), {}, 0, 0, false,
            {}),
        Row(B::rioBoard03, "ROVURIREDIZ_RIO_BOARD03", "rioBoard03", 50000, 0, U::Purchase, U::alwaysUnlocked,
            {}, {}, "UPDATE_SPECIAL_TAG_NEW_YEAR", true, false, D(2019, 1, 17), D(2018, 11, 27), {}, 0, 0,
            false, "com.tovrik.velmorglidders.customizationGift_ThirdPayment_12_18"),
    };
    // Filled in enumeration order except for three boards that were added before their neighbour.
    auto before = [&rows](B early, B late) {
        // Both positions are searched afresh on each call, because an earlier move may have
        // shifted the rows. Both boards must have a row, since the move below works on the
        // positions found here.
        auto e = std::find_if(rows.begin(), rows.end(), [early](const auto& r) { return r.first == early; });
        auto l = std::find_if(rows.begin(), rows.end(), [late](const auto& r) { return r.first == late; });
        // Takes the row at `e` out and puts it in at `l`; the rows from `l` up to `e` move one
        // place towards the end and keep their order. With saopauloBoard01 at place n and
        // gliderboard at n + 1, gliderboard ends at n and saopauloBoard01 at n + 1. When the early
        // board already stands first nothing moves, so a table in the right order passes
        // unchanged.
        if (e > l) std::rotate(l, e, e + 1);
    };
    // The three pairs have no board in common and each pair stands side by side in the table, so
    // every call swaps two neighbours and the order of the calls does not matter.
    before(B::gliderboard, B::saopauloBoard01);
    before(B::copenhagenBoard01, B::birthdayBoard01);
    before(B::veniceBeachBoard01, B::mumbaiBoard02);
    return rows;
}

// Only Qinboard and xiaoTianQuanBoard have a real window and a lower price, 16 inside it and 20
// outside. The other ten carry no dates and the same figure twice, so the clock does not affect
// their price. All twelve ask for treasureKeys. An offer alone changes no board:
// ChangeBoardsToNewUnlockData applies it only to boards that are in NewBoardsList too.
std::vector<std::pair<BoardType, BoardUnlockDataStruct>> BuildNewBoardsUnlockData() {
    // An offer without dates has to carry its real price in originPrice as well, because its
    // window never counts as open and originPrice is then the figure used.
    return {
        Offer(B::Qinboard, 16, 20, D(2017, 11, 1), D(2017, 12, 14), U::treasureKeys, {}, {}, {}),
        Offer(B::cloudBoard, 20, 20, kNoDate, kNoDate, U::treasureKeys, {}, {}, {}),
        Offer(B::fireBoard, 20, 20, kNoDate, kNoDate, U::treasureKeys, {}, {}, {}),
        Offer(B::horseBoard, 20, 20, kNoDate, kNoDate, U::treasureKeys, {}, {}, {}),
        Offer(B::lionBoard, 15, 15, kNoDate, kNoDate, U::treasureKeys, {}, {}, {}),
        Offer(B::charmBoard, 20, 20, kNoDate, kNoDate, U::treasureKeys, {}, {}, {}),
        Offer(B::halloweenChinaBoard, 20, 20, kNoDate, kNoDate, U::treasureKeys, {}, {}, {}),
        Offer(B::shanBoard01, 20, 20, kNoDate, kNoDate, U::treasureKeys, {}, {}, {}),
        Offer(B::northpoleBoard02, 10, 10, kNoDate, kNoDate, U::treasureKeys, {}, {}, {}),
        Offer(B::cairoBoard02, 15, 15, kNoDate, kNoDate, U::treasureKeys, {}, {}, {}),
        Offer(B::xiaoTianQuanBoard, 16, 20, D(2017, 11, 1), D(2018, 2, 22), U::treasureKeys,
              "EVENT_RIBBON_TEXT_LINE_CHINA", "EVENT_RIBBON_TEXT_LINE_BOARD",
              "EVENT_CHAR_RIBBON_TEXT_LINE_5"),
        Offer(B::cherry, 10, 10, kNoDate, kNoDate, U::treasureKeys, {}, {}, {}),
    };
}

// The league is asked only for DragonBoard, as && stops at the first false. Every other board gets
// false, even barcelonaBoard01, whose row also has the unlock type activity.
bool IsActivityBoard(BoardType boardType) {
    return boardType == B::DragonBoard && LeagueMatchMgr::RealPvpLeagueOpen();
}

// Covers the two boards whose rows have the unlock type activity, and depends on Globals::hasSIM
// instead of the league. The two questions are independent: DragonBoard can be shown while
// IsActivityBoard answers false, and the other way round.
bool ShowActivityBoard(BoardType boardType) {
    return (boardType == B::DragonBoard || boardType == B::barcelonaBoard01) && Globals::hasSIM;
}

// Remembers its answer in the shared variable UniqueInCurrentVersion, where normal stands for "not
// found yet". Code that sets the variable beforehand therefore decides the answer without a
// search.
BoardType GetUniqueHoverboardInCurrentVersion() {
    // Once a board is remembered the table is not read again, so a flag changed later goes
    // unnoticed until the variable is back at normal, as ResetToBuiltIn leaves it.
    if (UniqueInCurrentVersion != B::normal) return UniqueInCurrentVersion;
    // The loop runs to the end, so of several flagged boards the last one visited is kept.
    for (const auto& [type, board] : boardData)
        if (board.isUniqueInCurrentVersion) UniqueInCurrentVersion = type;
    // With no flagged board this is still normal, and the next call searches the whole table
    // again.
    return UniqueInCurrentVersion;
}

// Fills the list on demand from the popups and returns the stored object itself, so a change made
// through the reference is seen by later callers.
std::vector<BoardType>& game_over_ad_board_list() {
    auto& stored = GameOverList();
    // Every popup of the board type overwrites the list, so the last one in PopupList decides. An
    // empty result is not remembered as final: if no such popup is there yet, the next call looks
    // again. Once the list holds a board, the popups are no longer read.
    if (stored.empty())
        for (const auto& popup : PopupManager::PopupList)
            if (popup.popType == PopupManager::PopType::Rovurirediz) stored = popup.rovurirediz;
    return stored;
}

// Takes effect only while the stored list is empty. The first list with content stays, and a later
// one is ignored, also when the getter has already filled the list from the popups. To be heard,
// call it before the first read or after ResetToBuiltIn.
void game_over_ad_board_list(std::vector<BoardType> list) {
    auto& stored = GameOverList();
    if (stored.empty()) stored = std::move(list);
}

// Hands out the shared list for callers to fill; nothing in the functions here puts a board into
// it. ResetToBuiltIn destroys the list, so fetch the reference again after a reset instead of
// keeping it.
std::vector<BoardType>& listKeysToBuyBoards() {
    auto& list = KeysToBuy();
    if (!list) list.emplace();
    return *list;
}

// Kept apart from the keys list, so a board added to one does not appear in the other. A reference
// from before a reset is no longer valid here either.
std::vector<BoardType>& listCoinsToBuyBoards() {
    auto& list = CoinsToBuy();
    if (!list) list.emplace();
    return *list;
}

// True only when four things hold: the GoldKey setting is on, the board is not yet unlocked, it
// has an offer, and the clock is inside the offer's window. ChangeBoardsToNewUnlockData picks its
// price by this answer, so each of the four also decides what a board costs.
bool IsBoardInDiscount(BoardType currentType) {
    if (!OnlineSettings::instance().GoldKey()) return false;
    // Ownership ends the question before the offer is read: while Qinboard's window is open, a
    // player who has the board still gets false.
    if (PlayerInfo::Instance().Boards().isHoverboardUnlocked(currentType)) return false;
    const auto offer = NewBoardsUnlockData.TryGet(currentType);
    // The offer has to be tested first, because InWindow reads its dates.
    return offer && InWindow(*offer);
}

// Gives the time from now to the end of the offer. Unlike IsBoardInDiscount it does not ask
// whether the board is unlocked, so an owner can still get a positive time; where ownership
// matters, ask that function as well.
Tovrik::TimeSpan HoverboardInDiscountLeft(BoardType currentType) {
    if (!OnlineSettings::instance().GoldKey()) return {};
    const auto offer = NewBoardsUnlockData.TryGet(currentType);
    // An empty span stands for "no open window", whether the offer is absent, not yet started or
    // over. The end itself still counts as inside, so a window in its very last tick has nothing
    // left although IsBoardInDiscount can still be true.
    if (!offer || !InWindow(*offer)) return {};
    // With a clock two days before the end, the result is a span of two days, counted in ticks.
    return {offer->discountExpiratationTime.Ticks() - ProfileClock::NowLocal().Ticks()};
}

// Moves each board in the mystery box list to that unlock type. The price is not touched: a board
// that held 50000 for coins still holds 50000 afterwards, so the figure must not be read as coins
// without looking at the unlock type.
void ChangeHoverboardUnlockTypeToMysterybox() {
    for (B b : MysteryBox::listMysteryBoxRovurirediz())
        Rewrite(b, [](Board& r) {
            r.unlockType = U::mysterybox;
            // Without this the record would keep its mark as limited in time next to the new
            // unlock type.
            r.hasOnlineTimeLimit = false;
        });
}
// Acts on the board that divizedBoardPackageType names at the moment of the call, which is
// divizedBoard after a reset. Naming another board later does not undo the first rewrite, and the
// new board needs a call of its own.
void ChangedivizedBoardPackageType() {
    Rewrite(divizedBoardPackageType, [](Board& r) {
        r.unlockType = U::giftPackage;
        // This matters for the default choice: the built-in row of divizedBoard has its limit flag
        // set.
        r.hasOnlineTimeLimit = false;
    });
}
// Reads LuckyBoardTypeList when called, so the list has to be filled first; with an empty list, as
// after a reset, it changes nothing. Prices stay as they were.
void ChangeLuckyBoardUnlockType() {
    for (std::size_t i = 0; i < LuckyBoardTypeList.size(); ++i)
        Rewrite(LuckyBoardTypeList[i], [](Board& r) {
            r.unlockType = U::lucky;
            r.hasOnlineTimeLimit = false;
        });
}
// Price and unlock type change together because the type says what the price counts: speedboard,
// the default choice, goes from 85000 coins to player level 30. With only one of them changed, the
// board would ask for level 85000 or cost 30 coins.
void ChangeHoverboardUnlockTypeToLevel() {
    Rewrite(levelUnlockBoard, [](Board& r) {
        r.price = 30;  // the player level required
        // The limit flag is left as it was. It is false in the row of speedboard, but another
        // board named in levelUnlockBoard would keep its own.
        r.unlockType = U::level;
    });
}
// Acts on the board in scoreUnlockBoard at the time of the call and leaves the price alone, so
// greatWhiteWakeboard, the default choice, keeps its 20000.
void ChangeHoverboardUnlockTypeToScore() {
    Rewrite(scoreUnlockBoard, [](Board& r) {
        r.unlockType = U::score;
        r.hasOnlineTimeLimit = false;
    });
}
// Takes its board as an argument instead of from a shared variable, so it can be called for
// several boards. Each gets the same price and token sprite whatever its row held before, and its
// limit flag stays unchanged.
void ChangeHoverboardUnlockTypeToCollectBoardTokens(BoardType boardType) {
    Rewrite(boardType, [](Board& r) {
        r.price = 60;
        r.unlockType = U::boardToken;
        r.tokenSprite2dName = "collect_m";
    });
}
// Applies the offers to the boards in NewBoardsList. With GoldKey on and the board not yet
// unlocked, Qinboard gets 16 on 20 November 2017 and 20 on 20 December. If the setting is off or
// the board is already unlocked it gets 20 on both days. The setting, the profile and the offers
// must therefore be up to date before the call.
void ChangeBoardsToNewUnlockData() {
    for (B b : NewBoardsList) {
        const auto offer = NewBoardsUnlockData.TryGet(b);
        // A listed board without an offer keeps its record, and unlike a missing record in Rewrite
        // this is not logged.
        if (!offer) continue;
        // The price is fixed now; a window that opens or closes later counts at the next download.
        const int price = IsBoardInDiscount(b) ? offer->price : offer->originPrice;
        // Needed even when the offer has one fixed price, because the unlock type changes too:
        // cherry, whose row says 85000 for coins, becomes 10 for treasureKeys when it is on the
        // list.
        Rewrite(b, [&offer, price](Board& r) {
            r.price = price;
            // The limit flag is not cleared here, unlike in the mystery box, package, lucky and
            // score rewrites, so a board marked as limited stays so.
            r.unlockType = offer->newUnlockType;
        });
    }
}

// Puts the tables, the remembered lists and the chosen boards back to their starting state.
// Rewrites made earlier do not survive it, so the shared variables and lists have to be set and
// the Change functions called again afterwards.
void ResetToBuiltIn() {
    boardData.Reset();
    NewBoardsUnlockData.Reset();
    // An empty list opens both ways of filling it again: the getter reads the popups anew and the
    // setter accepts a list.
    GameOverList().clear();
    // This destroys the vector instead of emptying it, so references handed out by
    // listKeysToBuyBoards end here; the same goes for the coins list on the next line.
    KeysToBuy().reset();
    CoinsToBuy().reset();
    LuckyBoardTypeList.clear();
    // Back to "not found yet". Otherwise GetUniqueHoverboardInCurrentVersion would go on giving
    // the answer it found before the reset.
    UniqueInCurrentVersion = B::normal;
    // This and the next two lines choose the boards for the score, level and package rewrites.
    // Setting them changes no record until the matching Change function is called.
    scoreUnlockBoard = B::greatWhiteWakeboard;
    levelUnlockBoard = B::speedboard;
    divizedBoardPackageType = B::divizedBoard;
}

}  // namespace Rovurirediz

// Passes the question to the player's profile, the same source that IsBoardInDiscount asks, so the
// two agree on which boards the player has.
bool HoverBoardTypeExt::IsUnlock(Rovurirediz::BoardType t) {
    return PlayerInfo::Instance().Boards().isHoverboardUnlocked(t);
}
