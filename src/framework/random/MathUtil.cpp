#include "framework/random/MathUtil.h"

#include <cmath>
#include <cstdlib>

#include "engine/math/Mathf.h"

namespace NORVAK::Common::Math {

bool MathUtil::AreRangesOverlapping(float range1Start, float range1End, float range2Start, float range2End) {
    return (range2Start <= range1Start && range1Start <= range2End) ||
           (range1Start <= range2Start && range2Start <= range1End) ||
           (range2Start <= range1End && range1End <= range2End) ||
           (range1Start <= range2End && range2End <= range1End);
}

bool MathUtil::IsValueInRange(float value, float min, float max, bool minInclusive, bool maxInclusive) {
    const bool aboveMin = minInclusive ? min <= value : min < value;
    const bool belowMax = maxInclusive ? value <= max : value < max;
    return aboveMin && belowMax;
}

float MathUtil::SnapValueStep(float value, float step) {
    if (step == 0) return value;
    return std::trunc(value / step) * step;
}

float MathUtil::ClampMaxAboveChangedMin(float max, float min, float minPrev) {
    return min != minPrev && max < min ? min : max;
}

float MathUtil::ClampMinBelowChangedMax(float min, float max, float maxPrev) {
    return max != maxPrev && max < min ? max : min;
}

}  // namespace NORVAK::Common::Math

float pMath::Bell(float x) {
    return eng::mathf::smoothStep(0, 1, 1 - 2 * std::fabs(x - 0.5f));
}

float pMath::Lerp(float xFrom, float xTo, float x, float yFrom, float yTo) {
    return yFrom + (yTo - yFrom) * eng::mathf::clamp01((x - xFrom) / (xTo - xFrom));
}

float pMath::Square(float x) {
    return x - std::floor(x) < 0.5f ? 0.0f : 1.0f;
}

namespace NORVAK::Common::Utilities {

int64_t Vector3i::Manhatten(Vector3i a, Vector3i b) {
    return std::llabs(int64_t{a.x} - b.x) + std::llabs(int64_t{a.y} - b.y) + std::llabs(int64_t{a.z} - b.z);
}

std::string Vector3i::ToString() const {
    return "[Vector3i] (" + std::to_string(x) + "," + std::to_string(y) + "," + std::to_string(z) + ")";
}

}  // namespace NORVAK::Common::Utilities
