/*
 * Keeps the fixed data of the eight trophies in one read-only table, keyed by trophy: text ids,
 * the two sprite names and the box kind. Code that walks the trophies counts from 0 to
 * kTrophyCount - 1 and casts the number to Trophy, so the enum, the count and the table must
 * change together.
 */
#pragma once
// The eight old trophies won from mystery boxes: trophy k counts on the statistic of value k + 1.
#include <cstddef>
#include <map>
#include <string_view>

#include "meta/progression/MysteryBox.h"

namespace Trophies {

// The values run from 0 (diamond) to 7 (tapeBlack) without gaps, because they are also used as row
// numbers. Their order is the order of the rows on the screen.
enum class Trophy {
    diamond,
    goldbar,
    goldChainClock,
    goldChainDollar,
    goldSkull,
    headphones,
    lpBlack,
    tapeBlack
};
// Must equal the number of enumerators: a larger count would make the screen look up a trophy the
// table lacks, and map::at throws then.
inline constexpr std::size_t kTrophyCount = 8;
inline constexpr int NUMBER_OF_TROPHIES_FOR_FIRST_ACHIEVEMENT = 8;

struct TrophyData {
    // Text ids by their names in the localisation table.
    std::string_view name;
    std::string_view description;
    std::string_view spriteLocked = "icon_question";
    std::string_view spriteUnlocked;
    // The mystery box kind that awards it.
    MysteryBox::Type obtainSource = MysteryBox::Type::Normal;
};

inline const std::map<Trophy, TrophyData>& trophyData() {
    using S = MysteryBox::Type;
    // Built on the first call and kept until the program ends, so references into it stay valid.
    // The views point at string literals.
    static const std::map<Trophy, TrophyData> table{
        {Trophy::diamond,
         {"TROPHY_GEMSTONE", "TROPHY_GEMSTONE_DESCRIPTION", "icon_question", "trophy_diamond", S::Super}},
        {Trophy::goldbar,
         {"TROPHY_GOLD_BAR", "TROPHY_GOLD_BAR_DESCRIPTION", "icon_question", "trophy_gold", S::Super}},
        {Trophy::goldChainClock,
         {"TROPHY_CLASSY_CLOCK", "TROPHY_CLASSY_CLOCK_DESCRIPTION", "icon_question", "trophy_goldChainClock",
          S::Normal}},
        {Trophy::goldChainDollar,
         {"TROPHY_DOLLAR_CHAIN", "TROPHY_DOLLAR_CHAIN_DESCRIPTION", "icon_question", "trophy_goldChainDollar",
          S::Super}},
        {Trophy::goldSkull,
         {"TROPHY_PAPERWEIGHT", "TROPHY_PAPERWEIGHT_DESCRIPTION", "icon_question", "trophy_goldSkull",
          S::Super}},
        {Trophy::headphones,
         {"TROPHY_HEADPHONES", "TROPHY_HEADPHONES_DESCRIPTION", "icon_question", "trophy_headphones",
          S::Normal}},
        {Trophy::lpBlack,
         {"TROPHY_PLATINUM_RECORD", "TROPHY_PLATINUM_RECORD_DESCRIPTION", "icon_question", "trophy_lpBlack",
          S::Normal}},
        {Trophy::tapeBlack,
         {"TROPHY_CASSETTE", "TROPHY_CASSETTE_DESCRIPTION", "icon_question", "trophy_tapeBlack", S::Normal}},
    };
    return table;
}

}  // namespace Trophies
