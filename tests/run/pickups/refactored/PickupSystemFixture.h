#pragma once
// A run world with a manager of the newer pickup system in the scene, a catalogue filled by the test
// (initialise() after filling it: the session reset reads the catalogue), pickup icons as pool
// templates and spawn points built the way chunk content carries them.
#include <functional>
#include <string>

#include "../PickupFixture.h"
#include "data/store/Globals.h"
#include "framework/pools/PoolManager.h"
#include "run/environment/SnapObject.h"
#include "run/pickups/refactored/PickupManager2.h"
#include "run/pickups/refactored/PickupSystemRegistry.h"
#include "run/routes/RouteTypes.h"

namespace sys {
using namespace NORVAK::Velmor::Pickups;
constexpr float kUnitsPerMeter = 8.0f;
constexpr auto kAllHeights =
    static_cast<SpawnPointHeight>(1 | 2 | 4);  // the icons used here fit any spawn point
constexpr auto kAllDifficulties = static_cast<SpawnPointDifficulty>(1 | 2);
}  // namespace sys

struct SystemWorld : PickupWorld {
    // managerFirst: the scene's manager wakes before the run controller (and so before the route
    // manager initialises); otherwise it is placed once the run controller is up.
    explicit SystemWorld(bool managerFirst = false) : PickupWorld(false) {
        NORVAK::Velmor::Routes::RouteTypes::Register();
        sys::RegisterPickupSystem2Types();
        NORVAK::Components::Utilities::PoolManager::ResetForTests();
        if (!managerFirst) boot();
        eng::Node& n = engine.world().create("PickupManager2");
        n.activate(false);
        manager = &n.add<sys::PickupManager2>();
        n.activate(true);
        if (managerFirst) boot();
        runnerAt(0);
    }
    ~SystemWorld() {
        engine.world().destroyAll();
        NORVAK::Components::Utilities::PoolManager::ResetForTests();
        sys::PickupManager2::SetWillBeInstantiatedByGameClass(false);
        Globals::DEBUG_USE_ENABLE_TG_EVENT_TYPE___LETTER_HUNT_CHARACTER = false;
        Globals::DEBUG_USE_ENABLE_WEEKLY_HUNT___TOKEN_HUNT = false;
    }
    void initialise() { sys::PickupManager2::Instance(); }
    void runnerAt(float gameZ) { Character::Instance()->SetGamePosition({0, 0, gameZ}); }

    // An inactive pool template with a track object, as pickup icons are.
    eng::Node& icon(const std::string& name) {
        eng::Node& n = engine.world().create(name);
        n.activate(false);
        n.add<TrackObject>();
        return n;
    }
    sys::PickupData2& data(sys::PickupType type, float weight = 1, float minMeters = 0) {
        auto d = sys::PickupData2::CreateNew(type, sys::kAllHeights, sys::kAllDifficulties,
                                             sys::SpawnDistanceMinToPreviousMode::ResetAtRunStart, minMeters);
        d->SpawnWeight(weight);
        d->PickupIconPrefab(&icon(sys::ToString(type)));
        return manager->AddPickupData(std::move(d));
    }
    sys::PickerData2& pickerData(sys::PickerType type, int order = 0, float probability = 1,
                                 float minMeters = 0) {
        auto d = std::make_unique<sys::PickerData2>();
        d->SetPickerType(type);
        d->ExecutionOrder(order);
        d->ProbabilityToSpawn(probability);
        d->SpawnDistanceMinToPrevious(minMeters);
        return manager->AddPickerData(std::move(d));
    }
    // A spawn point at game z, its template values set before it wakes; its track object is
    // activated (which registers it) unless asked not to.
    sys::PickupSpawnPoint2& point(float z, std::function<void(sys::PickupSpawnPoint2&)> configure = {},
                                  bool activate = true) {
        eng::Node& n = engine.world().create("PickupSpawnPoint");
        n.activate(false);
        n.xform().setPosition({0, 0, z});
        n.add<TrackObject>();
        n.add<SnapObject>();
        auto& p = n.add<sys::PickupSpawnPoint2>();
        if (configure) configure(p);
        n.activate(true);
        if (activate) n.get<TrackObject>()->Activate();
        return p;
    }
    // Far enough ahead of a runner at 0 and from the start of the game for every distance rule.
    static float ahead(float meters) { return (400.0f + meters) * sys::kUnitsPerMeter; }

    sys::PickupManager2* manager = nullptr;
};
