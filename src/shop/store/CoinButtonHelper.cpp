#include "shop/store/CoinButtonHelper.h"

#include <charconv>

std::string CoinButtonHelper::getStringFromDictionary(const std::map<std::string, int>& table) {
    std::string out;
    for (const auto& [key, value] : table) {
        if (!out.empty()) out += ';';
        out += key + ":" + std::to_string(value);
    }
    return out;
}

std::optional<std::map<std::string, int>> CoinButtonHelper::getDictionartFromString(std::string_view text) {
    std::map<std::string, int> table;
    std::size_t start = 0;
    while (start < text.size()) {
        auto semi = text.find(';', start);
        if (semi == std::string_view::npos) semi = text.size();
        const auto part = text.substr(start, semi - start);
        start = semi + 1;
        if (part.empty()) continue;
        const auto colon = part.find(':');
        if (colon == std::string_view::npos) return std::nullopt;
        const auto digits = part.substr(colon + 1);
        int value = 0;
        auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
        if (ec != std::errc{} || end != digits.data() + digits.size()) return std::nullopt;
        table[std::string(part.substr(0, colon))] = value;
    }
    return table;
}
