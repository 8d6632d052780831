#pragma once
// A 128-bit identifier with its standard text: 32 lower-case hexadecimal digits in groups of
// 8-4-4-4-12 joined by hyphens.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace NORVAK::Components::Json {

struct Guid {
    std::array<uint8_t, 16> bytes{};

    std::string ToString() const;
    // The hyphenated form, the 32 digits alone, or either in braces or parentheses; any letter case.
    static std::optional<Guid> Parse(std::string_view text);
    friend bool operator==(const Guid&, const Guid&) = default;
};

}  // namespace NORVAK::Components::Json
