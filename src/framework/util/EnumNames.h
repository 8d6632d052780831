#pragma once
// Helpers over the enumerator name tables of the file store (Tovrik::Common::EnumNames): an enumeration
// whose values are stored or sent as texts specialises that table once, and these read it.
#include <algorithm>
#include <cctype>
#include <charconv>
#include <optional>
#include <string_view>
#include <utility>

#include "data/store/EnumNames.h"

// The declared name of a value; empty when the value has no name.
template <typename E>
constexpr std::string_view NameOf(E value) {
    for (const auto& [v, name] : Tovrik::Common::EnumNames<E>::entries)
        if (v == value) return name;
    return {};
}

template <typename E>
constexpr bool IsDeclared(E value) {
    return !NameOf(value).empty();
}

inline bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}

// A value by its name. A decimal number is taken as the numeric value, but only when it is a declared
// value: an undeclared number would later fail every save of a table keyed by names.
template <typename E>
std::optional<E> EnumFromName(std::string_view text, bool ignoreCase = false) {
    for (const auto& [v, name] : Tovrik::Common::EnumNames<E>::entries)
        if (ignoreCase ? EqualsIgnoreCase(name, text) : name == text) return v;
    long long number = 0;
    const char* first = text.data();
    const char* last = text.data() + text.size();
    if (first != last && (*first == '-' || std::isdigit(static_cast<unsigned char>(*first)))) {
        auto [end, ec] = std::from_chars(first, last, number);
        if (ec == std::errc{} && end == last) {
            const auto value = static_cast<E>(number);
            if (static_cast<long long>(value) == number && IsDeclared(value)) return value;
        }
    }
    return std::nullopt;
}
