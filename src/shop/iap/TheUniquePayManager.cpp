#include "shop/iap/TheUniquePayManager.h"

#include <charconv>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"

namespace {
// An integer written as a JSON number or as decimal text.
std::optional<int> readInt(const nlohmann::json& v) {
    if (v.is_number_integer()) {
        const auto n = v.get<std::int64_t>();
        if (n < INT32_MIN || n > INT32_MAX) return std::nullopt;
        return static_cast<int>(n);
    }
    if (!v.is_string()) return std::nullopt;
    const std::string& s = v.get_ref<const std::string&>();
    int n = 0;
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), n);
    if (s.empty() || ec != std::errc() || end != s.data() + s.size()) return std::nullopt;
    return n;
}
}  // namespace

void TheUniquePayManager::LoadData(std::string_view reply) {
    const auto j = nlohmann::json::parse(reply, nullptr, false);
    if (!j.is_object()) return;
    const auto code = j.find("code");
    if (code == j.end() || readInt(*code) != 0) return;
    const auto data = j.find("data");
    if (data == j.end() || !data->is_array()) return;
    for (const auto& entry : *data) {
        if (!entry.is_object()) continue;
        const auto cancel = entry.find("cancelNum");
        if (cancel == entry.end()) continue;
        const auto n = readInt(*cancel);
        if (!n) {
            eng::Log::warning("unique exception: \"cancelNum\" is no integer");
            return;
        }
        cancelTime = *n;
        haveData = true;
    }
}
