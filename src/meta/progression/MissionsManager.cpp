#include "meta/progression/MissionsManager.h"

#include <charconv>

#include "engine/core/Log.h"

std::string MissionsManager::GetUsedCharacterSaveData() const {
    std::string out;
    for (std::size_t i = 0; i < UsedCharacterList.size(); ++i) {
        if (i) out += '|';
        out += std::to_string(UsedCharacterList[i]);
    }
    return out;
}

void MissionsManager::RestoreUsedCharacterData(std::string_view text) {
    std::size_t start = 0;
    while (start <= text.size()) {
        const auto bar = text.find('|', start);
        const auto part =
            text.substr(start, bar == std::string_view::npos ? std::string_view::npos : bar - start);
        int id = 0;
        auto [end, ec] = std::from_chars(part.data(), part.data() + part.size(), id);
        if (ec != std::errc{} || end != part.data() + part.size()) {
            eng::Log::info("see log --- -----RestoreUsedCharacterData data error!!!");
            return;
        }
        UsedCharacterList.push_back(id);
        if (bar == std::string_view::npos) break;
        start = bar + 1;
    }
}
