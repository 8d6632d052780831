#pragma once
// A run on the fixture track: the run scene of the run-loop tests plus tagged box colliders read from
// tests/run/character/fixtures/Track.node.json (a floor, three barriers across the lanes at z 310 and a
// train in the middle lane from z 1100 to 1300), started and stepped until the running state moves.
#include "velmor_source_dir.h"
#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/Template.h"
#include "engine/physics/Physics.h"
#include "framework/events/Layers.h"
#include "run/character/Character.h"
#include "run/character/FollowingGuard.h"
#include "run/character/states/RunningState.h"
#include "run/control/RunFixture.h"
#include "run/routes/RouteManager.h"

struct TrackWorld : RunWorld {
    // speed: the level speed, held constant; fps: engine frames per second.
    explicit TrackWorld(float speed = 110.0f, float fpsValue = 60.0f, bool start = true) : fps(fpsValue) {
        eng::Physics::registerTypes();
        Layers::RegisterEngineLayers();
        std::ifstream in(std::string(VELMOR_SOURCE_DIR) + "/tests/run/character/fixtures/Track.node.json");
        auto t = eng::Template::fromJson(nlohmann::json::parse(in), "Track.node.json");
        if (t) t->instantiate(engine.world(), nullptr, "Track", nullptr, nullptr);
        game->currentSpeedInfo = Game::SpeedInfo{speed, speed, 200.0f};
        bootGame();
        frame();
        // The fixture's colliders are the whole track: the content's main route goes.
        NORVAK::Velmor::Routes::RouteManager::Destroy();
        engine.world().runDestroys();
        if (!start) return;
        game->StartNewRun(GameType::Normal);
        for (int i = 0; i < 600 && game->GetCharacterState() == nullptr; ++i) step();
        runner = game->GetCharacter();
    }
    void step() { frame(1.0f / fps); }
    // Steps until the predicate holds or the frames run out; answers whether it held.
    template <typename F>
    bool until(F&& f, int frames = 2000) {
        for (int i = 0; i < frames; ++i) {
            if (f()) return true;
            step();
        }
        return f();
    }
    float fps;
    Character* runner = nullptr;
};
