/*
 * Holds the shared state that features read boards from: two tables keyed by BoardType, whose rows
 * come from the Build functions, and a set of plain global lists and single board choices beside
 * them. A reader picks a type from one of the lists, then looks its record up and gets a copy. The
 * Change functions alter a record by reading it, editing the copy and writing it back, so a copy
 * taken earlier goes stale. The name table at the end ties each enum value to the text used in
 * settings, and must grow together with the enum.
 */
#pragma once
// The board catalogue: one record per board in insertion order, the new-unlock offers, the canonical
// and analytics orders and the lists other features consult. Built in code on first read and never
// saved; the online settings rewrite some records after every download.
#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "framework/text/DateTime.h"
#include "framework/util/EnumNames.h"
#include "meta/catalogue/CatalogueTable.h"

namespace Rovurirediz {

// Ownership, selection, themes and rewards use the value; settings and schedules use the member name.
enum class BoardType {
    // Being zero, this is what a value-initialised BoardType holds, so a forgotten assignment
    // looks like the normal board. UniqueInCurrentVersion also uses it as its empty marker, while
    // in the order lists it is an ordinary board.
    normal = 0,
    bouncer = 1,
    lowrider = 2,
    snowboard = 3,
    surfboard = 4,
    theoriginal = 5,
    starboard = 6,
    miami = 7,
    monster = 8,
    skullfire = 9,
    liberty = 10,
    // Initial value of levelUnlockBoard.
    speedboard = 11,
    toucan = 12,
    treehugger = 13,
    chick = 14,
    rome = 15,
    soccer = 16,
    theOutback = 17,
    // Initial value of scoreUnlockBoard, and also a member of listBoardTypeToDisableEffects.
    greatWhiteWakeboard = 18,
    cherry = 19,
    kitty = 20,
    hotrod = 21,
    flamingo = 22,
    rose = 23,
    panda = 24,
    dragon = 25,
    moscowBoard01 = 26,
    halloweenBoard01 = 27,
    londonBoard01 = 28,
    londonBoard02 = 29,
    mumbaiBoard01 = 30,
    seoulBoard01 = 31,
    mexicoBoard01 = 32,
    vancouverBoard01 = 33,
    saopauloBoard01 = 34,
    gliderboard = 35,
    teleboard = 36,
    losangelesBoard01 = 37,
    cairoBoard01 = 38,
    bangkokBoard01 = 39,
    // The digits at the end of a name say nothing about the value: londonBoard01 is 28 and
    // londonBoard02 is 29, but londonBoard03 is 40. Look values up here rather than counting on
    // from a sibling.
    londonBoard03 = 40,
    lasVegasBoard01 = 41,
    lionBoard = 42,
    hawaiiBoard01 = 43,
    arabiaBoard01 = 44,
    // A different board from dragon, which is 25. The names differ in the first letter's case as
    // well as in the ending, so text matched against them must keep its case to stay exact.
    DragonBoard = 45,
    veniceBoard01 = 46,
    // Treated on its own when effects are switched off, which is why listBoardTypeToDisableEffects
    // does not contain it.
    fireBoard = 47,
    rioBoard01 = 48,
    sydneyBoard01 = 49,
    greeceBoard01 = 50,
    cloudBoard = 51,
    kenyaBoard01 = 52,
    transylvaniaBoard01 = 53,
    northpoleBoard01 = 54,
    sanfranciscoBoard01 = 55,
    pragueBoard01 = 56,
    madagascarBoard01 = 57,
    sydneyBoard02 = 58,
    peruBoard01 = 59,
    // The spelling is repeated as text in the name table, so it is part of the settings
    // vocabulary. Renaming the member means deciding whether that text changes too, because stored
    // names would no longer match.
    divizedBoard = 60,
    singaporeBoard01 = 61,
    rioBoard02 = 62,
    veniceBoard02 = 63,
    icelandBoard01 = 64,
    havanaBoard01 = 65,
    charmBoard = 66,
    washingtonBoard01 = 67,
    northpoleBoard02 = 68,
    horseBoard = 69,
    amsterdamBoard01 = 70,
    arabiaBoard02 = 71,
    monacoBoard01 = 72,
    hawaiiBoard02 = 73,
    birthdayBoard01 = 74,
    copenhagenBoard01 = 75,
    shanghaiBoard01 = 76,
    marrakeshBoard01 = 77,
    chengduBoard01 = 78,
    shanBoard01 = 79,
    mexicoBoard02 = 80,
    halloweenChinaBoard = 81,
    halloweenBoard02 = 82,
    xianBoard01 = 83,
    // Spelled with a small b, unlike the neighbours that end in Board. The name table repeats it
    // exactly, and a setting written as QinBoard would be different text.
    Qinboard = 84,
    stPetersburgBoard01 = 85,
    chuangBoard01 = 86,
    cairoBoard02 = 87,
    guangzhouBoard01 = 88,
    xiuHuaBoard = 89,
    xiaoTianQuanBoard = 90,
    chicagoBoard01 = 91,
    parisBoard01 = 92,
    guilinBoard01 = 93,
    barcelonaBoard01 = 94,
    buenosAiresBoard01 = 95,
    mumbaiBoard02 = 96,
    veniceBeachBoard01 = 97,
    starterPackBoard01 = 98,
    sanyaBoard01 = 99,
    // Value, display place and analytics place are independent of each other. This board has value
    // 100, stands sixth in boardOrder and first in boardEventLogOrder, so none of the three can be
    // worked out from another.
    pingDiGuoBoard = 100,
    newYorkBoard01 = 101,
    hongKongBoard01 = 102,
    hongKongBoard02 = 103,
    marrakeshBoard02 = 104,
    jinliBoard = 105,
    harbinBoard01 = 106,
    harbinPig = 107,
    // The highest value; the range runs from 0 to 108 without gaps. A further board would take 109
    // and would also need a record, a name entry with the array size raised to 110, and a place in
    // both order lists. In boardEventLogOrder it belongs at the end, since inserting it earlier
    // would shift the analytics number of each board after it.
    rioBoard03 = 108,
};

// How a board is obtained; price is read in the unit the type names.
enum class UnlockType {
    // The default of each UnlockType field in the structs below. A record that leaves its type
    // unset therefore reads as unlocked from the start, not as locked or invalid.
    alwaysUnlocked = 0,
    // Not the same value as freeBoard, which is 17. A check for one does not catch the other.
    free = 1,
    coins = 2,
    eggHunt = 3,
    itemHunt = 4,
    // The doubled l is part of the identifier, so code has to spell it this way.
    hiddenUntillUnlocked = 5,
    money = 6,
    // Kept apart from treasureKeys, which is 13, so a price of 5 under one type is not a price of
    // 5 under the other. Comparing prices makes sense only after comparing types.
    keys = 7,
    mysterybox = 8,
    boardToken = 9,
    score = 10,
    giftPackage = 11,
    lucky = 12,
    treasureKeys = 13,
    level = 14,
    collect = 15,
    activity = 16,
    freeBoard = 17,
    // A separate value from money, which is 6. Code that switches on the type has to handle both
    // if it means to cover both.
    Purchase = 18
};

using TextId = std::string_view;

// One board; a plain value record (a lookup hands out a copy).
struct Board {
    // TextId is only another name for std::string_view, so the compiler will not object if display
    // text is put where a text id is meant. The view owns nothing: copying a Board copies a
    // pointer and a length, and the characters must outlive each copy. String literals meet that
    // rule, but a view of a temporary std::string would dangle.
    TextId name;
    std::string_view boardModelName;
    // Means nothing without unlockType. A change of type usually has to change this number in the
    // same edit, or the old amount is read in the new unit: 300 coins would turn into 300 keys.
    int price = 0;
    // Together with unlockType2 this forms a second pair beside price and unlockType. Left out of
    // a record, the pair reads as 0 and alwaysUnlocked, so the default does not by itself tell a
    // missing second way from a free one.
    int price2 = 0;
    UnlockType unlockType = UnlockType::alwaysUnlocked;
    UnlockType unlockType2 = UnlockType::alwaysUnlocked;
    // Empty by default, so code that uses it has to cope with a board that names no sprite.
    std::string_view tokenSprite2dName;
    TextId description;
    TextId limitedDescription;
    // A flag inside the record, separate from membership of NewBoardsList. Setting one does not
    // change the other.
    bool isNewInThisUpdate = false;
    // Independent of the two dates below. Turning it on does not fill them in, and they keep the
    // zero date until something assigns them.
    bool hasOnlineTimeLimit = false;
    // The zero date means no end and always started.
    Tovrik::DateTime defaultExpirationTime = Tovrik::DateTime::MinValue();
    // With the zero date, a test of the form now >= start holds for any real clock reading, so no
    // special case is needed at this end. The expiry field does need one: a plain now <= end test
    // would treat its zero date as long past instead of as no end.
    Tovrik::DateTime defaultStartDate = Tovrik::DateTime::MinValue();
    TextId returnBoardPopupDescription;
    // An amount of its own, not a copy of price. Editing price leaves it as it was, and it is 0
    // where the record does not set it.
    int replacePrice = 0;
    int usePopulation = 0;
    // Nothing in the type stops two records from carrying this flag, although
    // GetUniqueHoverboardInCurrentVersion returns a single board. Keeping it on at most one record
    // is up to whoever edits the data.
    bool isUniqueInCurrentVersion = false;
    // A view like the other texts. When a rewrite takes its value from downloaded settings, the
    // characters have to live somewhere lasting before the view is stored, because the record
    // outlasts the function that wrote it.
    std::string_view inAppTier;
};

// One new-unlock offer; the discount window includes both ends.
struct BoardUnlockDataStruct {
    // Held here separately from Board::price, so an offer can carry its own amount without
    // touching the catalogue record. The unit is named by newUnlockType in this struct, not by the
    // board's unlockType.
    int price = 0;
    // A second amount beside price. Nothing in the struct forces it to be the larger one, so code
    // that shows a reduction should not take that for granted.
    int originPrice = 0;
    // The zero date does not mean "always" here, unlike in Board. An offer that leaves both ends
    // unset has a window holding only the zero date itself, so at any real time it is outside its
    // window and gives no discount.
    Tovrik::DateTime discountStartTime = Tovrik::DateTime::MinValue();
    // Both ends count, which gives an edge case. With a window from 10:00 to 12:00, at 11:30 the
    // time left is 30 minutes; at exactly 12:00 the window still applies but the time left is
    // zero, the same span returned outside it. To learn whether the discount applies, ask
    // IsBoardInDiscount rather than testing HoverboardInDiscountLeft for zero.
    Tovrik::DateTime discountExpiratationTime = Tovrik::DateTime::MinValue();
    UnlockType newUnlockType = UnlockType::alwaysUnlocked;
    // The three titles are separate fields, not an array, so code that wants one by index must
    // choose the field itself. Each is empty unless the offer sets it.
    TextId ribbonLabelsTitle0;
    TextId ribbonLabelsTitle1;
    TextId ribbonLabelsTitle2;
};

// Returns a vector of pairs instead of a map because the order of the rows matters and a map would
// sort them by enum value. The vector does not reject a type listed twice, so keeping one row per
// board is a rule for the author of the data. The table below receives this function's address and
// not its result, which lets the building wait until a read.
std::vector<std::pair<BoardType, Board>> BuildBoardData();
// Rows have the same shape as the board rows but hold offers. A board may be missing here, and
// IsBoardInDiscount counts a missing offer as no discount.
std::vector<std::pair<BoardType, BoardUnlockDataStruct>> BuildNewBoardsUnlockData();

// The prefix ends in an underscore so that a board's member name can follow directly; with
// cairoBoard02 the key reads hoverboard_starttime_cairoBoard02. The member's exact spelling and
// case are therefore part of the key.
inline constexpr const char* ONLINE_SETTINGS_BOARD_PREFIX_START = "hoverboard_starttime_";
// The matching key for the end of the period. The two prefixes differ only in the middle word, so
// a start and an expiry for one board are separate settings and either can be present without the
// other.
inline constexpr const char* ONLINE_SETTINGS_BOARD_PREFIX_EXPIRE = "hoverboard_expiretime_";

// The 109 boards; Get of an unknown type gives the neutral record.
inline CatalogueTable<BoardType, Board> boardData{&BuildBoardData};
// Uses the same key type as boardData but is a separate table. Changing an offer here does not
// alter the board's own record; that takes a rewrite such as ChangeBoardsToNewUnlockData. The
// inline keyword gives the whole program one instance, where a plain definition in a header would
// be defined again in each source file that includes it.
inline CatalogueTable<BoardType, BoardUnlockDataStruct> NewBoardsUnlockData{&BuildNewBoardsUnlockData};
// A list of its own, not derived from the offer table or from isNewInThisUpdate, so adding a board
// here does not give it an offer or set its flag. Like the other lists it is a mutable global: a
// change made by one user is seen by the others until something sets it again.
inline std::vector<BoardType> NewBoardsList{BoardType::cloudBoard,          BoardType::fireBoard,
                                            BoardType::horseBoard,          BoardType::lionBoard,
                                            BoardType::halloweenChinaBoard, BoardType::shanBoard01,
                                            BoardType::DragonBoard,         BoardType::Qinboard,
                                            BoardType::northpoleBoard02,    BoardType::cairoBoard02,
                                            BoardType::xiaoTianQuanBoard,   BoardType::cherry};
// The order of every walk over all boards (board list, badges, awards, restore, random picks).
inline std::vector<BoardType> boardOrder{BoardType::snowboard,
                                         BoardType::bouncer,
                                         BoardType::hotrod,
                                         BoardType::teleboard,
                                         BoardType::skullfire,
                                         BoardType::pingDiGuoBoard,
                                         BoardType::hongKongBoard02,
                                         BoardType::normal,
                                         BoardType::harbinBoard01,
                                         BoardType::harbinPig,
                                         BoardType::horseBoard,
                                         BoardType::lionBoard,
                                         BoardType::mumbaiBoard02,
                                         BoardType::starterPackBoard01,
                                         BoardType::rioBoard03,
                                         BoardType::northpoleBoard01,
                                         BoardType::londonBoard01,
                                         BoardType::northpoleBoard02,
                                         BoardType::londonBoard02,
                                         BoardType::londonBoard03,
                                         BoardType::stPetersburgBoard01,
                                         BoardType::jinliBoard,
                                         BoardType::marrakeshBoard02,
                                         BoardType::marrakeshBoard01,
                                         BoardType::hongKongBoard01,
                                         BoardType::newYorkBoard01,
                                         BoardType::liberty,
                                         BoardType::sanyaBoard01,
                                         BoardType::veniceBeachBoard01,
                                         BoardType::buenosAiresBoard01,
                                         BoardType::guilinBoard01,
                                         BoardType::DragonBoard,
                                         BoardType::barcelonaBoard01,
                                         BoardType::parisBoard01,
                                         BoardType::chengduBoard01,
                                         BoardType::cairoBoard02,
                                         BoardType::guangzhouBoard01,
                                         BoardType::chicagoBoard01,
                                         BoardType::xianBoard01,
                                         BoardType::Qinboard,
                                         BoardType::chuangBoard01,
                                         BoardType::shanBoard01,
                                         BoardType::icelandBoard01,
                                         BoardType::havanaBoard01,
                                         BoardType::shanghaiBoard01,
                                         BoardType::mexicoBoard02,
                                         BoardType::halloweenChinaBoard,
                                         BoardType::halloweenBoard02,
                                         BoardType::washingtonBoard01,
                                         BoardType::hawaiiBoard02,
                                         BoardType::copenhagenBoard01,
                                         BoardType::birthdayBoard01,
                                         BoardType::amsterdamBoard01,
                                         BoardType::charmBoard,
                                         BoardType::monacoBoard01,
                                         BoardType::veniceBoard02,
                                         BoardType::rioBoard02,
                                         BoardType::divizedBoard,
                                         BoardType::peruBoard01,
                                         BoardType::sydneyBoard02,
                                         BoardType::pragueBoard01,
                                         BoardType::madagascarBoard01,
                                         BoardType::singaporeBoard01,
                                         BoardType::sanfranciscoBoard01,
                                         BoardType::transylvaniaBoard01,
                                         BoardType::kenyaBoard01,
                                         BoardType::greeceBoard01,
                                         BoardType::sydneyBoard01,
                                         BoardType::rioBoard01,
                                         BoardType::seoulBoard01,
                                         BoardType::xiuHuaBoard,
                                         BoardType::xiaoTianQuanBoard,
                                         BoardType::fireBoard,
                                         BoardType::arabiaBoard02,
                                         BoardType::arabiaBoard01,
                                         BoardType::hawaiiBoard01,
                                         BoardType::lasVegasBoard01,
                                         BoardType::veniceBoard01,
                                         BoardType::bangkokBoard01,
                                         BoardType::cairoBoard01,
                                         BoardType::losangelesBoard01,
                                         BoardType::rose,
                                         BoardType::saopauloBoard01,
                                         BoardType::vancouverBoard01,
                                         BoardType::mexicoBoard01,
                                         BoardType::mumbaiBoard01,
                                         BoardType::halloweenBoard01,
                                         BoardType::moscowBoard01,
                                         BoardType::panda,
                                         BoardType::chick,
                                         BoardType::dragon,
                                         BoardType::flamingo,
                                         BoardType::toucan,
                                         BoardType::soccer,
                                         BoardType::cherry,
                                         BoardType::kitty,
                                         BoardType::theOutback,
                                         BoardType::lowrider,
                                         BoardType::starboard,
                                         BoardType::cloudBoard,
                                         BoardType::speedboard,
                                         BoardType::greatWhiteWakeboard,
                                         BoardType::gliderboard,
                                         BoardType::rome,
                                         BoardType::treehugger,
                                         BoardType::theoriginal,
                                         BoardType::surfboard,
                                         BoardType::miami,
                                         BoardType::monster};
// Numbers the analytics goods of boards (20011 + position).
inline std::vector<BoardType> boardEventLogOrder{BoardType::pingDiGuoBoard,
                                                 BoardType::snowboard,
                                                 BoardType::bouncer,
                                                 BoardType::hotrod,
                                                 BoardType::teleboard,
                                                 BoardType::skullfire,
                                                 BoardType::normal,
                                                 BoardType::northpoleBoard01,
                                                 BoardType::transylvaniaBoard01,
                                                 BoardType::kenyaBoard01,
                                                 BoardType::greeceBoard01,
                                                 BoardType::sydneyBoard01,
                                                 BoardType::rioBoard01,
                                                 BoardType::seoulBoard01,
                                                 BoardType::lionBoard,
                                                 BoardType::DragonBoard,
                                                 BoardType::fireBoard,
                                                 BoardType::arabiaBoard01,
                                                 BoardType::hawaiiBoard01,
                                                 BoardType::lasVegasBoard01,
                                                 BoardType::veniceBoard01,
                                                 BoardType::londonBoard03,
                                                 BoardType::bangkokBoard01,
                                                 BoardType::cairoBoard01,
                                                 BoardType::losangelesBoard01,
                                                 BoardType::rose,
                                                 BoardType::saopauloBoard01,
                                                 BoardType::vancouverBoard01,
                                                 BoardType::mexicoBoard01,
                                                 BoardType::mumbaiBoard01,
                                                 BoardType::londonBoard02,
                                                 BoardType::halloweenBoard01,
                                                 BoardType::moscowBoard01,
                                                 BoardType::panda,
                                                 BoardType::chick,
                                                 BoardType::dragon,
                                                 BoardType::flamingo,
                                                 BoardType::liberty,
                                                 BoardType::toucan,
                                                 BoardType::soccer,
                                                 BoardType::cherry,
                                                 BoardType::kitty,
                                                 BoardType::londonBoard01,
                                                 BoardType::theOutback,
                                                 BoardType::lowrider,
                                                 BoardType::starboard,
                                                 BoardType::cloudBoard,
                                                 BoardType::speedboard,
                                                 BoardType::greatWhiteWakeboard,
                                                 BoardType::gliderboard,
                                                 BoardType::rome,
                                                 BoardType::treehugger,
                                                 BoardType::theoriginal,
                                                 BoardType::surfboard,
                                                 BoardType::miami,
                                                 BoardType::monster,
                                                 BoardType::sanfranciscoBoard01,
                                                 BoardType::pragueBoard01,
                                                 BoardType::madagascarBoard01,
                                                 BoardType::sydneyBoard02,
                                                 BoardType::peruBoard01,
                                                 BoardType::divizedBoard,
                                                 BoardType::singaporeBoard01,
                                                 BoardType::rioBoard02,
                                                 BoardType::veniceBoard02,
                                                 BoardType::icelandBoard01,
                                                 BoardType::havanaBoard01,
                                                 BoardType::charmBoard,
                                                 BoardType::washingtonBoard01,
                                                 BoardType::northpoleBoard02,
                                                 BoardType::horseBoard,
                                                 BoardType::amsterdamBoard01,
                                                 BoardType::arabiaBoard02,
                                                 BoardType::monacoBoard01,
                                                 BoardType::hawaiiBoard02,
                                                 BoardType::birthdayBoard01,
                                                 BoardType::copenhagenBoard01,
                                                 BoardType::shanghaiBoard01,
                                                 BoardType::marrakeshBoard01,
                                                 BoardType::chengduBoard01,
                                                 BoardType::shanBoard01,
                                                 BoardType::mexicoBoard02,
                                                 BoardType::halloweenChinaBoard,
                                                 BoardType::halloweenBoard02,
                                                 BoardType::xianBoard01,
                                                 BoardType::Qinboard,
                                                 BoardType::stPetersburgBoard01,
                                                 BoardType::chuangBoard01,
                                                 BoardType::cairoBoard02,
                                                 BoardType::guangzhouBoard01,
                                                 BoardType::xiuHuaBoard,
                                                 BoardType::xiaoTianQuanBoard,
                                                 BoardType::chicagoBoard01,
                                                 BoardType::parisBoard01,
                                                 BoardType::guilinBoard01,
                                                 BoardType::barcelonaBoard01,
                                                 BoardType::buenosAiresBoard01,
                                                 BoardType::mumbaiBoard02,
                                                 BoardType::veniceBeachBoard01,
                                                 BoardType::starterPackBoard01,
                                                 BoardType::sanyaBoard01,
                                                 BoardType::newYorkBoard01,
                                                 BoardType::hongKongBoard01,
                                                 BoardType::hongKongBoard02,
                                                 BoardType::marrakeshBoard02,
                                                 BoardType::jinliBoard,
                                                 BoardType::harbinBoard01,
                                                 BoardType::harbinPig,
                                                 BoardType::rioBoard03};
// Never the random board of the mystery power-up.
inline std::vector<BoardType> hideBoards{BoardType::divizedBoard, BoardType::barcelonaBoard01,
                                         BoardType::DragonBoard, BoardType::chuangBoard01,
                                         BoardType::pingDiGuoBoard};
// Ridden with a custom set, these switch the runner's first effect skill off (as fireBoard always does).
inline std::vector<BoardType> listBoardTypeToDisableEffects{BoardType::lionBoard, BoardType::starboard,
                                                            BoardType::miami, BoardType::londonBoard01,
                                                            BoardType::greatWhiteWakeboard};
// The three boards here are also in NewBoardsList. The lists are not linked, so removing a board
// from one leaves it in the other.
inline std::vector<BoardType> _listBoardsAlwaysIn{BoardType::cloudBoard, BoardType::fireBoard,
                                                  BoardType::cherry};
// Starts empty, as do the three lists after it. A loop over an empty list simply does nothing, but
// front() or an index of 0 on it is undefined behaviour, so check empty() before picking an
// element. This variable is separate from the list behind game_over_ad_board_list().
inline std::vector<BoardType> game_over_ad_board_list_2;
inline std::vector<BoardType> listBoardTypeCannotBuyWithoutSimCard;
// A plain variable, while its counterparts for keys and coins are functions. Write it without
// parentheses, and expect nothing to fill it merely because it is read.
inline std::vector<BoardType> listRmbToBuyBoards;
inline std::vector<BoardType> LuckyBoardTypeList;
// Names one board and can be reassigned at run time. Assigning it does not by itself touch a
// record: the board's unlockType and price stay as they were until a rewrite writes them.
inline BoardType scoreUnlockBoard = BoardType::greatWhiteWakeboard;
// Also reassignable, and independent of scoreUnlockBoard. Nothing here prevents both from naming
// the same board, in which case rewrites that set the same field would leave the value of the
// later one.
inline BoardType levelUnlockBoard = BoardType::speedboard;
// The board sold as the divided package; it rides at 1.3 times its template's scale.
inline BoardType divizedBoardPackageType = BoardType::divizedBoard;
// normal stands for "not found yet".
inline BoardType UniqueInCurrentVersion = BoardType::normal;

// Use this where an unknown type must be told apart from a real board, since Get hides the
// difference behind a neutral record. The result is empty for an unknown type and must be tested
// before it is dereferenced.
inline std::optional<Board> Find(BoardType b) {
    // The record comes back by value inside the optional. Editing it changes only the caller's
    // copy, and a rewrite takes effect only once the record is written back to boardData.
    return boardData.TryGet(b);
}

// Asks about the kind of board, while ShowActivityBoard is a separate question with its own
// answer. Do not swap one for the other because both take a type and return bool.
bool IsActivityBoard(BoardType boardType);
bool ShowActivityBoard(BoardType boardType);
// The result is remembered in UniqueInCurrentVersion, where normal means that nothing has been
// found. An answer of normal therefore cannot be told from having no answer, and normal itself
// cannot serve as the unique board.
BoardType GetUniqueHoverboardInCurrentVersion();
// The boards of the game-over offer, adopted from the popup schedule while empty; the setter keeps a
// non-empty list.
std::vector<BoardType>& game_over_ad_board_list();
// An overload of the getter above, chosen by the presence of an argument. The list is taken by
// value, so a caller that no longer needs its vector can move it in. The getter returns a mutable
// reference, so edits made through it do not pass through this function.
void game_over_ad_board_list(std::vector<BoardType> list);
// Returns a reference to the shared list, not a copy. Writing auto list = listKeysToBuyBoards()
// makes a private copy whose edits are lost, while auto& list edits the shared one.
std::vector<BoardType>& listKeysToBuyBoards();
// Keeps to the same reference rule as the keys list. The two are separate vectors, and adding a
// board to one does not change the price or unlock type in its record.
std::vector<BoardType>& listCoinsToBuyBoards();

// Whether the board's new-unlock discount applies now: "goldkey" on, the board not owned, an offer
// present, local now within [start, expiry].
bool IsBoardInDiscount(BoardType currentType);
// The discount window's time left, the zero span outside it; ownership is not consulted.
Tovrik::TimeSpan HoverboardInDiscountLeft(BoardType currentType);

// Rewrites after a settings download: each reads the current record, changes the named fields and
// writes the record back in its place.
void ChangeHoverboardUnlockTypeToMysterybox();
// Each rewrite starts from the record as it stands, including what earlier rewrites did to it. If
// two of them touch the same field of one board, the last to run wins, so the calling order is
// part of the result.
void ChangedivizedBoardPackageType();
// Edits made to a looked-up copy vanish unless that copy is written back. Fields the rewrite does
// not name keep their current values, which may already differ from the built-in ones.
void ChangeLuckyBoardUnlockType();
void ChangeHoverboardUnlockTypeToLevel();
// Takes no board argument, so the caller cannot direct it at a board of its own choosing.
void ChangeHoverboardUnlockTypeToScore();
// The only rewrite here that takes a board from its caller. One call handles one type, so several
// boards need several calls.
void ChangeHoverboardUnlockTypeToCollectBoardTokens(BoardType boardType);
void ChangeBoardsToNewUnlockData();

// Rebuilds the built-in tables and lists on the next read (tests, and nothing else).
void ResetToBuiltIn();

}  // namespace Rovurirediz

namespace HoverBoardTypeExt {
// Lives outside Rovurirediz, so argument-dependent lookup will not find it from a BoardType
// argument. Callers have to write HoverBoardTypeExt::IsUnlock or bring the name in with a using
// declaration.
bool IsUnlock(Rovurirediz::BoardType t);
}

// Placed after the namespaces close because a specialisation of a Tovrik::Common template cannot
// be declared inside Rovurirediz. It has to be visible before any use that would instantiate
// EnumNames for BoardType, so code that converts board names should include this header.
template <>
struct Tovrik::Common::EnumNames<Rovurirediz::BoardType> {
    using E = Rovurirediz::BoardType;
    // The size is written by hand. Too many rows fail to compile, but too few compile silently:
    // the spare elements become pairs of normal and an empty name. With 110 as the size and 109
    // rows, entries[109] would be such a pair. The rows follow the enum order, so entries[45] is
    // DragonBoard, whose value is 45. The double braces are needed because std::array wraps an
    // inner array, and nested pair lists do not compile with a single pair of braces.
    static constexpr std::array<std::pair<E, std::string_view>, 109> entries{{
        {E::normal, "normal"},
        {E::bouncer, "bouncer"},
        {E::lowrider, "lowrider"},
        {E::snowboard, "snowboard"},
        {E::surfboard, "surfboard"},
        {E::theoriginal, "theoriginal"},
        {E::starboard, "starboard"},
        {E::miami, "miami"},
        {E::monster, "monster"},
        {E::skullfire, "skullfire"},
        {E::liberty, "liberty"},
        {E::speedboard, "speedboard"},
        {E::toucan, "toucan"},
        {E::treehugger, "treehugger"},
        {E::chick, "chick"},
        {E::rome, "rome"},
        {E::soccer, "soccer"},
        {E::theOutback, "theOutback"},
        {E::greatWhiteWakeboard, "greatWhiteWakeboard"},
        {E::cherry, "cherry"},
        {E::kitty, "kitty"},
        {E::hotrod, "hotrod"},
        {E::flamingo, "flamingo"},
        {E::rose, "rose"},
        {E::panda, "panda"},
        {E::dragon, "dragon"},
        {E::moscowBoard01, "moscowBoard01"},
        {E::halloweenBoard01, "halloweenBoard01"},
        {E::londonBoard01, "londonBoard01"},
        {E::londonBoard02, "londonBoard02"},
        {E::mumbaiBoard01, "mumbaiBoard01"},
        {E::seoulBoard01, "seoulBoard01"},
        {E::mexicoBoard01, "mexicoBoard01"},
        {E::vancouverBoard01, "vancouverBoard01"},
        {E::saopauloBoard01, "saopauloBoard01"},
        {E::gliderboard, "gliderboard"},
        {E::teleboard, "teleboard"},
        {E::losangelesBoard01, "losangelesBoard01"},
        {E::cairoBoard01, "cairoBoard01"},
        {E::bangkokBoard01, "bangkokBoard01"},
        {E::londonBoard03, "londonBoard03"},
        {E::lasVegasBoard01, "lasVegasBoard01"},
        {E::lionBoard, "lionBoard"},
        {E::hawaiiBoard01, "hawaiiBoard01"},
        {E::arabiaBoard01, "arabiaBoard01"},
        {E::DragonBoard, "DragonBoard"},
        {E::veniceBoard01, "veniceBoard01"},
        {E::fireBoard, "fireBoard"},
        {E::rioBoard01, "rioBoard01"},
        {E::sydneyBoard01, "sydneyBoard01"},
        {E::greeceBoard01, "greeceBoard01"},
        {E::cloudBoard, "cloudBoard"},
        {E::kenyaBoard01, "kenyaBoard01"},
        {E::transylvaniaBoard01, "transylvaniaBoard01"},
        {E::northpoleBoard01, "northpoleBoard01"},
        {E::sanfranciscoBoard01, "sanfranciscoBoard01"},
        {E::pragueBoard01, "pragueBoard01"},
        {E::madagascarBoard01, "madagascarBoard01"},
        {E::sydneyBoard02, "sydneyBoard02"},
        {E::peruBoard01, "peruBoard01"},
        {E::divizedBoard, "divizedBoard"},
        {E::singaporeBoard01, "singaporeBoard01"},
        {E::rioBoard02, "rioBoard02"},
        {E::veniceBoard02, "veniceBoard02"},
        {E::icelandBoard01, "icelandBoard01"},
        {E::havanaBoard01, "havanaBoard01"},
        {E::charmBoard, "charmBoard"},
        {E::washingtonBoard01, "washingtonBoard01"},
        {E::northpoleBoard02, "northpoleBoard02"},
        {E::horseBoard, "horseBoard"},
        {E::amsterdamBoard01, "amsterdamBoard01"},
        {E::arabiaBoard02, "arabiaBoard02"},
        {E::monacoBoard01, "monacoBoard01"},
        {E::hawaiiBoard02, "hawaiiBoard02"},
        {E::birthdayBoard01, "birthdayBoard01"},
        {E::copenhagenBoard01, "copenhagenBoard01"},
        {E::shanghaiBoard01, "shanghaiBoard01"},
        {E::marrakeshBoard01, "marrakeshBoard01"},
        {E::chengduBoard01, "chengduBoard01"},
        {E::shanBoard01, "shanBoard01"},
        {E::mexicoBoard02, "mexicoBoard02"},
        {E::halloweenChinaBoard, "halloweenChinaBoard"},
        {E::halloweenBoard02, "halloweenBoard02"},
        {E::xianBoard01, "xianBoard01"},
        {E::Qinboard, "Qinboard"},
        {E::stPetersburgBoard01, "stPetersburgBoard01"},
        {E::chuangBoard01, "chuangBoard01"},
        {E::cairoBoard02, "cairoBoard02"},
        {E::guangzhouBoard01, "guangzhouBoard01"},
        {E::xiuHuaBoard, "xiuHuaBoard"},
        {E::xiaoTianQuanBoard, "xiaoTianQuanBoard"},
        {E::chicagoBoard01, "chicagoBoard01"},
        {E::parisBoard01, "parisBoard01"},
        {E::guilinBoard01, "guilinBoard01"},
        {E::barcelonaBoard01, "barcelonaBoard01"},
        {E::buenosAiresBoard01, "buenosAiresBoard01"},
        {E::mumbaiBoard02, "mumbaiBoard02"},
        {E::veniceBeachBoard01, "veniceBeachBoard01"},
        {E::starterPackBoard01, "starterPackBoard01"},
        {E::sanyaBoard01, "sanyaBoard01"},
        {E::pingDiGuoBoard, "pingDiGuoBoard"},
        {E::newYorkBoard01, "newYorkBoard01"},
        {E::hongKongBoard01, "hongKongBoard01"},
        {E::hongKongBoard02, "hongKongBoard02"},
        {E::marrakeshBoard02, "marrakeshBoard02"},
        {E::jinliBoard, "jinliBoard"},
        {E::harbinBoard01, "harbinBoard01"},
        {E::harbinPig, "harbinPig"},
        {E::rioBoard03, "rioBoard03"},
    }};
};
