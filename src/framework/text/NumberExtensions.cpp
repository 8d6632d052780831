/*
 * Rounds, clamps, words and randomises numbers through static calls that keep no state here.
 * MRoundToInt builds on MRound and that on Round, so the same treatment of halves reaches all
 * three. The random methods take their draws from KRandom and only scale or compare them.
 */
#include "framework/text/NumberExtensions.h"

#include <algorithm>
#include <cmath>

#include "engine/math/Mathf.h"
#include "framework/random/KRandom.h"

namespace Tovrik::Common::Extensions {

using Tovrik::Common::Utility::KRandom;

float NumberExtensions::Round(float f) {
    return eng::mathf::round(f);
}
int NumberExtensions::RoundToInt(float f) {
    return eng::mathf::roundToInt(f);
}
float NumberExtensions::MRound(float f, float roundFactor) {
    // Counts in steps of roundFactor: 8 by 5 is 1.6 steps, rounded to 2, so 10. The factor must
    // not be 0, as it divides.
    return Round(f / roundFactor) * roundFactor;
}
int NumberExtensions::MRoundToInt(float f, float roundFactor) {
    // The second rounding can leave the grid: 1.3 by 0.5 gives 1.5, then 2.
    return RoundToInt(MRound(f, roundFactor));
}

bool NumberExtensions::IsOneOf(int needle, const std::vector<int>& haystack) {
    return std::find(haystack.begin(), haystack.end(), needle) != haystack.end();
}

bool NumberExtensions::Chance(float percentChance) {
    return KRandom::NextDouble() <= percentChance;
}
float NumberExtensions::Roll(float max) {
    return static_cast<float>(KRandom::NextDouble()) * max;
}
int NumberExtensions::Roll(int max) {
    return KRandom::Range(0, max);
}

float NumberExtensions::Variance(float baseValue, float percentVariance) {
    // The spread is a fraction of the base: 100 with 0.2 varies between about 80 and 120.
    const float spread = baseValue * percentVariance;
    return baseValue + KRandom::Range(-spread, spread);
}

std::string NumberExtensions::ToOrdinal(int num) {
    // Zero and negatives get no suffix.
    if (num < 1) return std::to_string(num);
    // The teens are settled before the last digit is looked at: 112 gives "112th", while 122 gives
    // "122nd".
    const int lastTwo = num % 100;
    if (lastTwo >= 11 && lastTwo <= 13) return std::to_string(num) + "th";
    switch (num % 10) {
        case 1:
            return std::to_string(num) + "st";
        case 2:
            return std::to_string(num) + "nd";
        case 3:
            return std::to_string(num) + "rd";
        default:
            return std::to_string(num) + "th";
    }
}

float NumberExtensions::Ceil(float f) {
    return std::ceil(f);
}
int NumberExtensions::CeilToInt(float f) {
    return eng::mathf::ceilToInt(f);
}
float NumberExtensions::Floor(float f) {
    return std::floor(f);
}
int NumberExtensions::FloorToInt(float f) {
    return eng::mathf::floorToInt(f);
}
float NumberExtensions::Pow(float f, float power) {
    return eng::mathf::pow(f, power);
}
float NumberExtensions::Pow(int i, float power) {
    return eng::mathf::pow(static_cast<float>(i), power);
}
float NumberExtensions::Clamp(float value, float min, float max) {
    // A NaN fails both comparisons and comes back as it is.
    return value < min ? min : value > max ? max : value;
}
int NumberExtensions::Clamp(int value, int min, int max) {
    return value < min ? min : value > max ? max : value;
}
float NumberExtensions::Sqr(float f) {
    return std::sqrt(f);
}

}  // namespace Tovrik::Common::Extensions
