#pragma once
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace CoinButtonHelper {
// "key:value" entries joined by ";".
std::string getStringFromDictionary(const std::map<std::string, int>& table);
// Nothing when a part does not hold a key, ":" and an integer.
std::optional<std::map<std::string, int>> getDictionartFromString(std::string_view text);
}  // namespace CoinButtonHelper
