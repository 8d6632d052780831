#pragma once
// Name table of an enumeration, for the encodings that store enumeration keys by declared name.
// An enumeration takes part by specialising EnumNames<E> with
//   static constexpr std::array<std::pair<E, std::string_view>, N> entries{...};
// or, for a long enumeration with its own lookups, with the two exact lookups
//   static std::optional<std::string_view> Name(E);  static std::optional<E> FromExactName(std::string_view);
// Stored names outlive renumbering; a value without an entry has no name.
#include <algorithm>
#include <cctype>
#include <charconv>
#include <optional>
#include <string_view>
#include <type_traits>

namespace Tovrik::Common {

template <class E>
struct EnumNames;

// The declared name, or nullopt for a number outside the enumeration.
template <class E>
std::optional<std::string_view> EnumToName(E value) {
    if constexpr (requires { EnumNames<E>::Name(value); }) {
        return EnumNames<E>::Name(value);
    } else {
        for (const auto& [v, name] : EnumNames<E>::entries)
            if (v == value) return name;
        return std::nullopt;
    }
}

// Exact, case-sensitive match of a declared name.
template <class E>
std::optional<E> EnumFromExactName(std::string_view text) {
    if constexpr (requires { EnumNames<E>::FromExactName(text); }) {
        return EnumNames<E>::FromExactName(text);
    } else {
        for (const auto& [v, name] : EnumNames<E>::entries)
            if (name == text) return v;
        return std::nullopt;
    }
}

// Name ignoring letter case, or a decimal number taken as the value itself.
template <class E>
std::optional<E> EnumParseIgnoreCase(std::string_view text) {
    auto lower = [](char c) { return static_cast<char>(std::tolower(static_cast<unsigned char>(c))); };
    for (const auto& [v, name] : EnumNames<E>::entries) {
        if (name.size() == text.size() && std::equal(name.begin(), name.end(), text.begin(),
                                                     [&](char a, char b) { return lower(a) == lower(b); }))
            return v;
    }
    std::string_view t = text;
    while (!t.empty() && std::isspace(static_cast<unsigned char>(t.front()))) t.remove_prefix(1);
    while (!t.empty() && std::isspace(static_cast<unsigned char>(t.back()))) t.remove_suffix(1);
    if (!t.empty() && t.front() == '+') t.remove_prefix(1);
    using U = std::underlying_type_t<E>;
    U number{};
    auto [end, ec] = std::from_chars(t.data(), t.data() + t.size(), number);
    if (!t.empty() && ec == std::errc() && end == t.data() + t.size()) return static_cast<E>(number);
    return std::nullopt;
}

}  // namespace Tovrik::Common
