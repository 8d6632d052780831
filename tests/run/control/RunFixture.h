#pragma once
// Shared set-up for run-loop tests: a fresh engine clock and run clock, an awake director, a run
// controller (not woken unless asked) and cleared stand-ins.
#include <memory>

#include "debug/StandInTrace.h"
#include "engine/platform/Input.h"
#include "meta/progression/MissionsManager.h"
#include "run/control/EngineClock.h"
#include "run/control/Game.h"
#include "run/control/GameStats.h"
#include "run/control/PvpBehaviour.h"
#include "run/control/PvpDirector.h"
#include "run/control/RunProfile.h"

struct RunWorld {
    explicit RunWorld(uint32_t seed = 7) {
        EngineClock::reset();
        PvpBehaviour::Time::reset();
        eng::Input::reset();
        MissionsManager::Instance().Clear();
        StandInTrace::Clear();
        StandInTrace::enabled() = true;
        RunProfile::Instance() = RunProfile{};
        director = std::make_unique<PvpDirector>();
        director->Awake();
        game = std::make_unique<Game>(seed);
    }
    ~RunWorld() {
        game.reset();
        director.reset();
        StandInTrace::enabled() = false;
        StandInTrace::Clear();
        EngineClock::reset();
    }
    // Wakes and starts the controller as its scene would.
    void bootGame() {
        game->Awake();
        game->Start();
    }
    // One engine frame of dt seconds: clocks, then the controller's engine routines, then the pass.
    void frame(float dt = 1.0f / 60.0f) {
        EngineClock::advance(dt);
        game->Update();
        director->Update();
    }
    std::unique_ptr<PvpDirector> director;
    std::unique_ptr<Game> game;
};
