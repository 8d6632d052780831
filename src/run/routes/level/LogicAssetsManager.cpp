/*
 * Fills the obstacle lists with one entry per type and serves pooled logic segments for three
 * environment types. Initialize resolves the segment templates from their paths, so it has to run
 * before a spawn can find a template that is given only by path. Spawning picks a set by
 * environment type, then a template by sequence, and hands that to the pool; despawning gives the
 * node back.
 */
#include "run/routes/level/LogicAssetsManager.h"

#include <utility>

#include "framework/analytics/SDebug.h"
#include "framework/pools/PoolManager.h"
#include "framework/scene/HierarchyUtility.h"
#include "run/routes/RoutePrefabs.h"

namespace NORVAK::Velmor::Level {

using NORVAK::Components::Utilities::PoolManager;

// Entries start with a type and an empty Prefab reference.
ObstacleAssets::ObstacleAssets() {
    for (auto t : {BasicObstacleType::LightSignal, BasicObstacleType::Bush, BasicObstacleType::BushMix,
                   BasicObstacleType::BushAndPowerbox, BasicObstacleType::Dumpster}) {
        basicObstacles.emplace_back(t);
        basicObstaclesWithCoins.emplace_back(t);
    }
    for (auto t : {BlockerObstacleType::BlockerStandard, BlockerObstacleType::BlockerRoll,
                   BlockerObstacleType::BlockerJump}) {
        blockerObstacles.emplace_back(t);
        blockerObstaclesWithCoins.emplace_back(t);
    }
    for (auto t :
         {EnvironmentObstacleType::Pillar, EnvironmentObstacleType::Station, EnvironmentObstacleType::Gates})
        environmentObstacles.emplace_back(t);
    // Station is the one type with an entry in both the plain and the extended list.
    environmentObstaclesExtended.emplace_back(EnvironmentObstacleType::Station);
}

// Covers nine slots, three sets by Start, Mid and End. A reference that is already set wins over
// its path, and a slot with neither stays empty, which later makes its spawn return null. The
// pairs hold pointers so that the assignment lands in the set itself.
void LogicAssetsManager::Initialize() {
    NORVAK::Common::Utilities::HierarchyUtility::ReparentByHierarchyPathType(
        node(), NORVAK::Common::Utilities::HierarchyPathType::DynamicManagers, false);
    // The segment templates the template names by path become the pool templates spawned from.
    for (EnvironmentSequentialSegments* set : {&environment.station, &environment.tube, &environment.pillars})
        for (auto [ref, path] : {std::pair{&set->Start, &set->StartPath}, std::pair{&set->Mid, &set->MidPath},
                                 std::pair{&set->End, &set->EndPath}})
            if (!ref->get() && !path->empty()) *ref = eng::Ref<eng::Node>(Routes::RoutePrefabs::Load(*path));
}

// Keep this list equal to the cases in SpawnEnvironmentSegmentLogic; asking here first avoids the
// error line there.
bool LogicAssetsManager::HasEnvironmentSegmentLogic(EnvironmentType envType) {
    return envType == EnvironmentType::Tube || envType == EnvironmentType::Pillars ||
           envType == EnvironmentType::Station;
}

eng::Node* LogicAssetsManager::SpawnEnvironmentSegmentLogic(EnvironmentType envType,
                                                            EnvironmentSequence sequence) {
    const EnvironmentSequentialSegments* set = nullptr;
    switch (envType) {
        case EnvironmentType::Tube:
            set = &environment.tube;
            break;
        case EnvironmentType::Station:
            set = &environment.station;
            break;
        case EnvironmentType::Pillars:
            set = &environment.pillars;
            break;
        default:
            SDebug::LogError("No logic defined for environment type " + ToString(envType), &node());
            return nullptr;
    }
    // Stays null for the sequence None, so that case and an empty slot leave through the same
    // check below.
    eng::Node* tpl = nullptr;
    switch (sequence) {
        case EnvironmentSequence::Start:
            tpl = set->Start.get();
            break;
        case EnvironmentSequence::Mid:
            tpl = set->Mid.get();
            break;
        case EnvironmentSequence::End:
            tpl = set->End.get();
            break;
        case EnvironmentSequence::None:
            break;
    }
    if (!tpl) return nullptr;
    return PoolManager::Spawn(*tpl);
}

// Takes a reference, so a caller must test the spawn result for null before passing it on.
void LogicAssetsManager::DespawnEnvironmentSegmentLogic(eng::Node& segmentTransform) {
    PoolManager::Despawn(segmentTransform);
}

}  // namespace NORVAK::Velmor::Level
