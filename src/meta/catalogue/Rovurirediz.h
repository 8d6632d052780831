#pragma once
// The board catalogue as far as the profile needs it: the board enumeration (only the values the
// profile code names so far; the full catalogue fills the rest).
#include <array>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "debug/StandInTrace.h"
#include "framework/text/DateTime.h"
#include "framework/util/EnumNames.h"

namespace Rovurirediz {

enum class BoardType {
    normal = 0,
    speedboard = 11,
    cherry = 19,
    kitty = 20,
    flamingo = 22,
    gliderboard = 35,
    lionBoard = 42,
    fireBoard = 47,
    cloudBoard = 51,
    divizedBoard = 60,
    pingDiGuoBoard = 100,
};

// Catalogue switches that the online settings re-apply after each download. Stand-ins until the
// catalogue lands: each call is recorded in order.
inline void ChangeHoverboardUnlockTypeToMysterybox() {
    StandInTrace::Record("Rovurirediz.ChangeHoverboardUnlockTypeToMysterybox");
}
inline void ChangedivizedBoardPackageType() {
    StandInTrace::Record("Rovurirediz.ChangedivizedBoardPackageType");
}
inline void ChangeLuckyBoardUnlockType() {
    StandInTrace::Record("Rovurirediz.ChangeLuckyBoardUnlockType");
}
inline void ChangeHoverboardUnlockTypeToLevel() {
    StandInTrace::Record("Rovurirediz.ChangeHoverboardUnlockTypeToLevel");
}
inline void ChangeBoardsToNewUnlockData() {
    StandInTrace::Record("Rovurirediz.ChangeBoardsToNewUnlockData");
}

enum class UnlockType {
    alwaysUnlocked = 0,
    coins = 1,
    keys = 2,
    tokens = 3,
    itemHunt = 4,
    hiddenUntillUnlocked = 5
};

// One board of the catalogue, as far as the profile reads it.
struct Board {
    int price = 0;
    UnlockType unlockType = UnlockType::coins;
    bool isNewInThisUpdate = false;
    bool hasOnlineTimeLimit = false;
    Tovrik::DateTime defaultExpirationTime = Tovrik::DateTime::MinValue();
    Tovrik::DateTime defaultStartDate = Tovrik::DateTime::MinValue();
    // String id of the board's localised name.
    std::string name;
};

// The board table; the catalogue fills it at start-up (tests fill it by hand).
inline std::map<BoardType, Board> boardData;
// Display order of the board screens; the holdings summary counts the unlocked ones in it.
inline std::vector<BoardType> boardOrder{
    BoardType::normal,    BoardType::speedboard, BoardType::cherry,       BoardType::gliderboard,
    BoardType::lionBoard, BoardType::fireBoard,  BoardType::divizedBoard, BoardType::pingDiGuoBoard,
    BoardType::kitty,     BoardType::flamingo};
// Order that numbers the analytics item ids of boards (20011 + position).
inline std::vector<BoardType> boardEventLogOrder = boardOrder;
// The board sold as the divided package; it rides at 1.3 times its template's scale.
inline BoardType divizedBoardPackageType = BoardType::divizedBoard;
// Boards whose first theme switches the runner's first effect skill off while they ride.
inline std::vector<BoardType> listBoardTypeToDisableEffects;
// Boards kept out of every random pick.
inline std::vector<BoardType> hideBoards;
inline constexpr const char* ONLINE_SETTINGS_BOARD_PREFIX_START = "hoverboard_starttime_";
inline constexpr const char* ONLINE_SETTINGS_BOARD_PREFIX_EXPIRE = "hoverboard_expiretime_";

inline const Board* Find(BoardType b) {
    auto it = boardData.find(b);
    return it == boardData.end() ? nullptr : &it->second;
}

}  // namespace Rovurirediz

template <>
struct Tovrik::Common::EnumNames<Rovurirediz::BoardType> {
    using E = Rovurirediz::BoardType;
    static constexpr std::array<std::pair<E, std::string_view>, 11> entries{
        {{E::normal, "normal"},
         {E::speedboard, "speedboard"},
         {E::cherry, "cherry"},
         {E::kitty, "kitty"},
         {E::flamingo, "flamingo"},
         {E::gliderboard, "gliderboard"},
         {E::lionBoard, "lionBoard"},
         {E::fireBoard, "fireBoard"},
         {E::cloudBoard, "cloudBoard"},
         {E::divizedBoard, "divizedBoard"},
         {E::pingDiGuoBoard, "pingDiGuoBoard"}}};
};
