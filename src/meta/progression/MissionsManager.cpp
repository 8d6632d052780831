#include "meta/progression/MissionsManager.h"

#include "run/control/Game.h"

MissionsManager& MissionsManager::Instance() {
    static MissionsManager m;
    return m;
}

void MissionsManager::PlayerDidThis(MissionTarget myTask, int magnitude, bool) {
    if (Game::IsInstantiated()) {
        Game* g = Game::Instance();
        if (g->IsInGame.Value() && g->type_ == GameType::RealPVP) return;
    }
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
