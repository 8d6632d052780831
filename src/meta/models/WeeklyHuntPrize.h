#pragma once
// The prize kinds of the weekly hunt: what the hunt's pages show a prize as, and the key of its model's
// placement row.
#include <string_view>

// The prize kinds of the weekly hunt, by their numbers.
enum class WeeklyHuntPrize {
    NotAvailable = 0,
    Key = 1,
    SuperMysteryBox = 2,
    Hoverboard = 3,
    ScoreBooster = 4,
    Headstart = 5,
    ChristmasBoard = 6,
    RioBoard2 = 7,
    NorthpoleBoard2016 = 8,
    CherryBoard = 9,
    Coin = 10,
    TokenMysteryBox = 11,
};
std::string_view ToString(WeeklyHuntPrize p);
