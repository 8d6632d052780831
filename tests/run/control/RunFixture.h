#pragma once
#include "engine/math/Rng.h"
// Shared set-up for run-loop tests: an engine on the deterministic clock, a fresh run clock, an awake
// director, the run scene (controller with its runner, states, guard and camera; not woken unless
// asked) and an empty detached navigation.
#include <memory>
#include <utility>

#include "engine/core/Engine.h"
#include "engine/core/Template.h"
#include "engine/core/World.h"
#include "engine/physics/Colliders.h"
#include "engine/physics/Physics.h"
#include "engine/platform/Input.h"
#include "meta/profile/PlayerInfo.h"
#include "meta/progression/MissionsManager.h"
#include "run/control/Game.h"
#include "run/control/GameStats.h"
#include "run/control/PvpBehaviour.h"
#include "run/control/PvpDirector.h"
#include "run/control/RunScene.h"
#include "testkit/MenuScene.h"

struct RunWorld {
    explicit RunWorld(uint32_t seed = 7) {
        PvpBehaviour::Time::reset();
        eng::Input::reset();
        MissionsManager::Instance().Clear();
        testkit::ClearDetachedNavigation();
        // The track's middle-chunk counts come from the engine's generator and decide how many
        // section draws the run's own generator makes, so a replay seeds both.
        eng::Rng::global().seed(seed);
        // A fresh profile (not read from disk) of a player past the tutorial who has seen the tips.
        PlayerInfo::Reset();
        PlayerInfo::Instance().Set<PlayerInfo::Key::TutorialCompleted>(true);
        PlayerInfo::Instance().HasShowRunningTips(true);
        director = &engine.world().create("PvpDirector").add<PvpDirector>();
        // A long flat floor for the runner to stand on.
        eng::Node& ground = engine.world().create("Ground");
        ground.setTag("Ground");
        ground.xform().setPosition({0, -1, 19000});
        ground.add<eng::BoxCollider>().size = {200, 2, 40000};
        gameNode = &engine.world().create("Game");
        gameNode->activate(false);
        game = &RunScene::AddController(*gameNode, seed);
    }
    ~RunWorld() {
        engine.world().destroyAll();
        PlayerInfo::Reset();
        testkit::ClearDetachedNavigation();
    }
    // Wakes and starts the controller as its scene would (the start step without a whole frame).
    void bootGame() {
        gameNode->activate(true);
        startPending();
    }
    // Long runs that are about something else than dodging: the runner passes through the track's
    // solid obstacles (layer 8, "Hit") instead of crashing into them.
    void ignoreObstacles() {
        for (int runnerLayer : {0, eng::Layers::nameToLayer("Character")})
            if (runnerLayer >= 0) eng::Physics::current().ignoreLayerCollision(runnerLayer, 8);
    }
    // Runs the start steps of objects made since the last frame, as the next frame would first.
    void startPending() { engine.world().runStarts(); }
    // A run object on a node of its own; its start step runs at the next frame (or startPending).
    template <typename T, typename... Args>
    T& add(Args&&... args) {
        return engine.world().create("obj").add<T>(std::forward<Args>(args)...);
    }
    // Moves the real-time clock only (a race test stepping the wall clock between frames).
    void setRealtime(double seconds) { engine.time().realtime = seconds; }
    double realtime() { return engine.time().realtime; }
    // One engine frame of dt real seconds.
    void frame(float dt = 1.0f / 60.0f) { engine.runFrame(dt); }

    eng::Engine engine;
    PvpDirector* director = nullptr;
    eng::Node* gameNode = nullptr;
    Game* game = nullptr;
};
