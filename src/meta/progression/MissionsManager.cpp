#include "meta/progression/MissionsManager.h"

#include <charconv>

#include "engine/core/Log.h"

#include "run/control/Game.h"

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

void MissionsManager::PlayerDidThis(MissionTarget myTask, int magnitude, bool) {
    if (const Game* g = Game::Instance();
        g != nullptr && g->IsInGame.Value() && g->type_ == GameType::RealPVP)
        return;
    reports_.push_back({myTask, magnitude});
}

void MissionsManager::RemoveProgressForThis(MissionTarget target) {
    removals_.push_back(target);
}

bool MissionsManager::UpdateUsedCharacter(int character) {
    return usedCharacters_.insert(character).second;
}

void MissionsManager::SetMissionTargetActive(MissionTarget target, bool on) {
    if (on)
        active_.insert(target);
    else
        active_.erase(target);
}

int MissionsManager::Total(MissionTarget target) const {
    int sum = 0;
    for (const Report& r : reports_)
        if (r.target == target) sum += r.magnitude;
    return sum;
}

void MissionsManager::Clear() {
    reports_.clear();
    removals_.clear();
    active_.clear();
    usedCharacters_.clear();
}
