#pragma once
// Version comparison, decimal digit count and recursive layers.
#include <string_view>

#include "engine/core/Node.h"

class Utility {
  public:
    // Part by part ("1.10" vs "1.9" gives 1; a missing part reads 0): the first difference a - b, else 0.
    // Throws std::invalid_argument for a part that is not an integer, std::out_of_range beyond 32 bits.
    static int CompareVersions(std::string_view leftVersion, std::string_view rightVersion);
    // Of the absolute value; 0 has one digit, the smallest int ten.
    static int NumberOfDigits(int number);
    static void SetLayerRecursively(eng::Node& transform, int layer);
};
