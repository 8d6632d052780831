#include "events/lottery/TreasureMgr.h"

#include <map>

#include "debug/StandInTrace.h"
#include "engine/math/Rng.h"
#include "meta/profile/PlayerInfo.h"
#include "meta/profile/PlayerInfoTreasures.h"
#include "run/character/AdditionManager.h"
#include "run/control/Game.h"

int TreasureMgr::GetTreasureID(int collectId) {
    const std::vector<int>& collected = PlayerInfo::Instance().Treasures().treasureCollected();
    return collectId >= 0 && collectId < static_cast<int>(collected.size()) ? collected[collectId] : 0;
}

void TreasureMgr::UpdateAddition() {
    StandInTrace::Record("TreasureMgr.UpdateAddition");
    AdditionManager::ResetValue(AdditionFrom::Treasure);
    const Game* game = Game::Instance();
    const bool race = game != nullptr && game->type_ == GameType::RealPVP;
    std::map<int, const WornTreasure*> best;
    for (const WornTreasure& t : worn) {
        if ((t.slot > 2) != race || t.slot < 0) continue;
        auto it = best.find(t.group);
        if (it == best.end() || it->second->level < t.level) best[t.group] = &t;
    }
    for (const auto& [group, t] : best) {
        for (const auto& [type, value] : t->bonuses) {
            if (type == AdditionType::UniversalTime) {
                for (AdditionType each : {AdditionType::JetpackTime, AdditionType::SupersneakersTime,
                                          AdditionType::DoubleMultiplierTime, AdditionType::MagnetTime})
                    AdditionManager::UpdateValue(AdditionFrom::Treasure, each, value);
            } else {
                AdditionManager::UpdateValue(AdditionFrom::Treasure, type, value);
            }
        }
    }
}

bool TreasureMgr::IsTreasureGridFull() const {
    return GetTreasureNum(TreasureType::All) >= PlayerInfo::Instance().Treasures().treasureGridNum();
}

int TreasureMgr::RandomKeyLotteryID() const {
    if (keyLotteryPool.empty()) return 0;
    const bool guaranteed = PlayerInfo::Instance().Treasures().treasureLegendTime() % 5 == 4;
    std::vector<int> ids;
    for (const auto& e : keyLotteryPool)
        if (!guaranteed || e.group == 0) ids.push_back(e.id);
    // A pool without a group-S treasure cannot keep the guarantee: the plain draw stands.
    if (ids.empty())
        for (const auto& e : keyLotteryPool) ids.push_back(e.id);
    return ids[static_cast<std::size_t>(eng::Rng::global().range(0, static_cast<int>(ids.size())))];
}
