#pragma once
// Number texts as the game's number format reads them: white space around, one leading sign, digits
// with "," group separators in the integer part (after its first digit), a "." decimal point, an
// optional exponent, or the words "NaN", "Infinity" and "-Infinity". A value beyond the type's range
// does not parse; one too small for it reads as zero.
#include <optional>
#include <string_view>

namespace CultureNumbers {

std::optional<double> ParseDouble(std::string_view text);
std::optional<float> ParseFloat(std::string_view text);

}  // namespace CultureNumbers
