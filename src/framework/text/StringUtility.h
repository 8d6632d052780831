#pragma once
// Name matching, the bracketed property-text format ("[key] value" entries, as the online settings
// document is written), hexadecimal text and set lists.
#include <cstdint>
#include <map>
#include <nlohmann/ordered_map.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Log.h"
#include "framework/random/EnumUtility.h"

namespace Tovrik::Common {

class StringUtility {
  public:
    enum class MatchType { Is = 0, EndsWith = 1, BeginsWith = 2, Contains = 3 };

    static bool Match(std::string_view str, std::string_view pattern, MatchType matchType, bool ignoreCase);
    static std::string ArrayToString(const std::vector<std::string>& array);
    // Logs varName + " must be one of: " + every name of T (in value order) unless the text names a
    // value of T ignoring case, or is empty and mayBeNullOrEmpty is set.
    template <class T>
    static void ValidateEnumValueString(std::string_view text, bool mayBeNullOrEmpty,
                                        std::string_view varName) {
        using NORVAK::Common::Utilities::EnumUtility;
        if (text.empty() && mayBeNullOrEmpty) return;
        T value{};
        if (EnumUtility::TryParse(text, value, true)) return;
        std::string names;
        for (T v : EnumUtility::ValueList<T>()) {
            if (!names.empty()) names += ", ";
            names += EnumUtility::NameOf(v);
        }
        eng::Log::error(std::string(varName) + " must be one of: " + names);
    }

    // The first index of ch at or after startIndex; -1 when there is none, or when the first one is
    // escaped by a backslash (the search stops there).
    static int NonEscapedIndexOf(std::string_view text, int startIndex, char ch);
    // The next "[key] value" pair from startIndex; returns the index of the following "[" (or the
    // text length), or -1 with key and value cleared when no bracket pair is left.
    static int GetNextKeyValuePair(std::string_view text, int startIndex, std::string& key,
                                   std::string& value);
    // In the text's order, so a table read and written back keeps its order.
    using Properties = nlohmann::ordered_map<std::string, std::string>;
    // Every pair, a later duplicate key replacing the earlier in the first one's place; stops at the
    // first unmatched bracket and returns what it has.
    static Properties ParseProperties(std::string_view text);
    // Entries with a non-empty key and value; a key holding a bracket is written but logged.
    static std::string FormatProperties(const Properties& props);
    // "(a;b);(c)" gives {a, b} and {c}.
    static std::vector<std::vector<std::string>> ParseSets(std::string_view text);

    static std::string ToHexString(const std::vector<uint8_t>& bytes, bool lowerCase);
    // Throws std::invalid_argument for a character that is not a hexadecimal digit.
    static int ParseHexDigit(char c);
    // Throws std::invalid_argument for an odd length or a non-hexadecimal digit.
    static std::vector<uint8_t> FromHexString(std::string_view hex);

    // The text without the white space around it (the ASCII blanks and Unicode's spaces, see the .cpp).
    static std::string Trim(std::string_view text);
    static std::string_view TrimView(std::string_view text);
    static std::string ToLowerAscii(std::string_view text);
};

}  // namespace Tovrik::Common
