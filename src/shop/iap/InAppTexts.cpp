/*
 * Cuts the store channels' texts at their separators and copies the pieces into owned strings, so
 * a result outlives the text it was read from.
 */
#include "shop/iap/InAppTexts.h"

namespace InAppTexts {

std::optional<Transaction> ReadTransaction(std::string_view text) {
    // With the comma in last place, substr starts at the text's end and gives an empty part, which
    // the emptiness check below turns down.
    const auto comma = text.find(',');
    if (comma == std::string_view::npos || text.find(',', comma + 1) != std::string_view::npos)
        return std::nullopt;
    Transaction t{std::string(text.substr(0, comma)), std::string(text.substr(comma + 1))};
    if (t.orderId.empty() || t.productId.empty()) return std::nullopt;
    return t;
}

std::vector<std::pair<std::string, std::string>> ReadProductList(std::string_view text) {
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    while (true) {
        const auto semi = text.find(';', start);
        parts.push_back(
            text.substr(start, semi == std::string_view::npos ? std::string_view::npos : semi - start));
        if (semi == std::string_view::npos) break;
        start = semi + 1;
    }
    std::vector<std::pair<std::string, std::string>> pairs;
    // "a;1;b" gives three parts and one pair, (a, 1); b has no partner.
    for (std::size_t i = 0; i + 1 < parts.size(); i += 2)
        if (!parts[i].empty()) pairs.emplace_back(std::string(parts[i]), std::string(parts[i + 1]));
    return pairs;
}

}  // namespace InAppTexts
