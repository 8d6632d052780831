#pragma once
// A run world (controller, runner, states) plus helpers that build pickup objects the way the
// generated content does: notifier, presenter, drawn model, trigger on the pickup layer.
#include <string>

#include "engine/physics/Colliders.h"
#include "engine/render/MeshRenderer.h"
#include "events/collection/WeeklyHuntManager.h"
#include "events/festival/CharacterNameEventManager.h"
#include "events/festival/TGEventsManagerController.h"
#include "meta/profile/PlayerInfoEvents.h"
#include "run/control/RunFixture.h"
#include "run/pickups/Pickup.h"
#include "run/pickups/PickupsRegistry.h"
#include "run/routes/track/TrackObject.h"
#include "testkit/LogCapture.h"
#include "testkit/ScheduledEvent.h"
#include "testkit/WeeklyHunt.h"
#include "ui/celebration/RewardManager.h"

struct PickupWorld : RunWorld {
    // wake false: the caller places scene objects first, then calls boot().
    explicit PickupWorld(bool wake = true) {
        NORVAK::Velmor::Pickups::RegisterPickupTypes();
        RewardManager::ResetForTests();
        WeeklyHuntManager::ResetForTests();
        PlayerInfo::Instance().Events().characterNameEventData("");
        testkit::ClearEvent();
        if (wake) boot();
    }
    void boot() {
        bootGame();
        GameStats::Instance()->Reset();
    }
    ~PickupWorld() {
        RewardManager::ResetForTests();
        testkit::ClearEvent();
        PlayerInfo::Instance().Events().characterNameEventData("");
        WeeklyHuntManager::ResetForTests();
        testkit::ReleaseHuntClock();
    }
    // A track pickup: TrackObject, Pickup, a drawn model, a trigger, PickupDefault, then T.
    template <typename T>
    T& trackPickup(const std::string& name, eng::Vec3 pos = {0, 0, 500}) {
        eng::Node& n = engine.world().create(name);
        n.xform().setPosition(pos);
        n.setLayer(13);
        n.add<TrackObject>();
        n.add<Pickup>();
        auto& r = n.add<eng::MeshRenderer>();
        n.add<eng::BoxCollider>().isTrigger = true;
        n.add<PickupDefault>().meshRenderer = &r;
        return n.add<T>();
    }
    // A live-event collectible: PickupEvent, a drawn model, PickupController, then T.
    template <typename T>
    T& eventPickup(const std::string& name) {
        eng::Node& n = engine.world().create(name);
        n.add<TrackObject>();
        n.add<PickupEvent>();
        auto& r = n.add<eng::MeshRenderer>();
        n.add<PickupController>().meshRenderer = &r;
        return n.add<T>();
    }
    testkit::LogCapture logs;
};
