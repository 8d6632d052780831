#pragma once
// Lengths of UTF-8 text in UTF-16 units, as the data's texts are measured: a character beyond the basic
// plane (a four-byte UTF-8 sequence) counts two units, a continuation byte none, every other byte that
// starts a character one.
#include <cstddef>
#include <string_view>

namespace Tovrik::Common {

inline std::size_t Utf16UnitsOf(char lead) {
    const auto byte = static_cast<unsigned char>(lead);
    if ((byte & 0xC0) == 0x80) return 0;  // continues a character
    return (byte & 0xF8) == 0xF0 ? 2 : 1;
}

inline std::size_t Utf16UnitCount(std::string_view text) {
    std::size_t units = 0;
    for (char c : text) units += Utf16UnitsOf(c);
    return units;
}

}  // namespace Tovrik::Common
