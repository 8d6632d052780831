#pragma once
// Number operations used as extension methods; the random ones draw from the casual KRandom.
#include <string>
#include <vector>

namespace Tovrik::Common::Extensions {

class NumberExtensions {
  public:
    // Nearest whole number, halves to even.
    static float Round(float f);
    static int RoundToInt(float f);
    static float MRound(float f, float roundFactor);
    static int MRoundToInt(float f, float roundFactor);
    // Strictly between: both bounds excluded.
    static bool IsBetween(int current, int low, int high) { return current > low && current < high; }
    static bool IsBetween(float f, float small, float big) { return f > small && f < big; }
    static bool IsOneOf(int needle, const std::vector<int>& haystack);
    // percentChance is a fraction: 1 is always true.
    static bool Chance(float percentChance);
    static float Roll(float max);
    static int Roll(int max);
    static float Variance(float baseValue, float percentVariance);
    static std::string ToOrdinal(int num);
    static float Ceil(float f);
    static int CeilToInt(float f);
    static float Floor(float f);
    static int FloorToInt(float f);
    static float Pow(float f, float power);
    static float Pow(int i, float power);
    static float Clamp(float value, float min, float max);
    static int Clamp(int value, int min, int max);
    static float Sqr(float f);
};

}  // namespace Tovrik::Common::Extensions
