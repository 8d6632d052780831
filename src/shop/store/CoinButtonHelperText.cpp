/*
 * Writes a string-to-int map as "key:value" pieces joined by ';' and reads such text back. Nothing
 * is escaped, so a key survives the round trip only if it holds neither ';' nor ':'.
 */
#include <charconv>

#include "shop/store/CoinButtonHelper.h"

std::string CoinButtonHelper::getStringFromDictionary(const std::map<std::string, int>& table) {
    std::string out;
    for (const auto& [key, value] : table) {
        if (!out.empty()) out += ';';
        out += key;
        out += ':';
        out += std::to_string(value);
    }
    return out;
}

std::map<std::string, int> CoinButtonHelper::getDictionartFromString(std::string_view text, int* badPieces) {
    std::map<std::string, int> table;
    int bad = 0;
    std::size_t start = 0;
    while (start < text.size()) {
        auto semi = text.find(';', start);
        if (semi == std::string_view::npos) semi = text.size();
        const auto part = text.substr(start, semi - start);
        start = semi + 1;
        if (part.empty()) continue;
        // The first colon splits the piece, so "a:b:3" leaves "b:3" as digits and counts as bad.
        const auto colon = part.find(':');
        const auto digits = colon == std::string_view::npos ? std::string_view() : part.substr(colon + 1);
        int value = 0;
        const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
        // The number must fill the rest of the piece: "a:12x" parses 12, stops at the x and is
        // rejected.
        if (colon == 0 || colon == std::string_view::npos || digits.empty() || ec != std::errc{} ||
            end != digits.data() + digits.size()) {
            ++bad;  // this piece only: the tiers around it keep their record
            continue;
        }
        table[std::string(part.substr(0, colon))] = value;
    }
    if (badPieces) *badPieces = bad;
    return table;
}
