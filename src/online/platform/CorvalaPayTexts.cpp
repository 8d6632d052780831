#include "online/platform/CorvalaPayTexts.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <climits>
#include <map>

#include <nlohmann/json.hpp>

#include "shop/iap/InAppData.h"

namespace {

template <class Int>
std::optional<Int> decimal(std::string_view s) {
    if (!s.empty() && s.front() == '+') s.remove_prefix(1);
    Int v = 0;
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    if (s.empty() || ec != std::errc() || end != s.data() + s.size()) return std::nullopt;
    return v;
}

// The entry's micros, 0 when missing or no integer. Read in 64 bits: the prices of currencies with
// large units (a few thousand rupiah) pass 32 bits of micros and would read as 0.
std::int64_t micros(const nlohmann::json& entry) {
    const auto it = entry.find("price_amount_micros");
    if (it == entry.end()) return 0;
    if (it->is_number_unsigned()) {
        const auto u = it->get<std::uint64_t>();
        return u <= static_cast<std::uint64_t>(INT64_MAX) ? static_cast<std::int64_t>(u) : 0;
    }
    return it->is_number_integer() ? it->get<std::int64_t>() : 0;
}

}  // namespace

namespace CorvalaPayTexts {

IdPair ReadIdPair(std::string_view text) {
    const auto first = text.find(',');
    if (first == std::string_view::npos) return {};
    const auto second = text.find(',', first + 1);
    return {std::string(text.substr(0, first)),
            std::string(text.substr(
                first + 1, second == std::string_view::npos ? std::string_view::npos : second - first - 1))};
}

std::optional<int> ReadSuccessType(std::string_view text) {
    const auto v = decimal<int>(text);
    if (!v) return std::nullopt;
    return *v == 2 ? 0 : *v;
}

std::optional<CancelReport> ReadCancelReport(std::string_view text) {
    if (text.empty() || !std::isdigit(static_cast<unsigned char>(text.front()))) return std::nullopt;
    const int kind = text.front() - '0';
    return CancelReport{kind == 2 ? 0 : kind, std::string(text.substr(1))};
}

std::optional<std::vector<StorePrice>> ReadPriceList(std::string_view text) {
    const auto list = nlohmann::json::parse(text, nullptr, false);
    if (!list.is_array()) return std::nullopt;
    std::map<std::string, const nlohmann::json*> byId;
    for (const auto& entry : list) {
        if (!entry.is_object()) continue;
        const auto id = entry.find("productId");
        const std::string key = id != entry.end() && id->is_string() ? id->get<std::string>() : std::string();
        if (!byId.emplace(key, &entry).second) return std::nullopt;
    }
    std::vector<StorePrice> prices;
    for (std::string_view tier : InAppData::GoogleInAppTiers) {
        const auto it = byId.find(InAppData::GoogleStoreId(tier));
        if (it == byId.end()) continue;
        const nlohmann::json& entry = *it->second;
        const std::int64_t m = micros(entry);
        const auto priceText = entry.find("price");
        StorePrice p;
        p.productId = std::string(tier);
        p.micros = m;
        p.price = static_cast<float>(static_cast<double>(m) / 1000000.0);
        p.whole = static_cast<std::int32_t>(std::clamp<std::int64_t>(m / 1000000, INT32_MIN, INT32_MAX));
        if (priceText != entry.end() && priceText->is_string()) p.priceText = priceText->get<std::string>();
        prices.push_back(std::move(p));
    }
    return prices;
}

}  // namespace CorvalaPayTexts
