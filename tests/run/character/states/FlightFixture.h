#pragma once
// A run on the content's generated track at a constant level speed, past its intro, with a coin
// manager, for the flight and pogo-stick tests.
#include "velmor_source_dir.h"
#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "debug/DebugSystemManager.h"
#include "engine/core/Resources.h"
#include "engine/core/Template.h"
#include "framework/pools/PoolManager.h"
#include "run/character/Character.h"
#include "run/character/states/JetpackState.h"
#include "run/character/states/PogoStickState.h"
#include "run/control/RunFixture.h"
#include "run/control/RunScene.h"
#include "run/pickups/Pickup.h"
#include "run/pickups/PickupsRegistry.h"
#include "run/pickups/coins/CoinManager.h"
#include "run/routes/Route.h"
#include "run/routes/RouteManager.h"
#include "run/routes/RoutePrefabs.h"
#include "run/routes/builders/DefaultRouteBuilder.h"

// The runner does not crash: the flights are under test, not the dodging in between.
struct FlightWorld : RunWorld {
    explicit FlightWorld(float levelSpeed = 110.0f) {
        NORVAK::Components::Utilities::PoolManager::ResetForTests();
        NORVAK::Velmor::Routes::RoutePrefabs::Clear();
        eng::Resources::setContentRoot(std::string(VELMOR_SOURCE_DIR) + "/content");
        DebugSystemManager::NeverDie = true;
        NORVAK::Velmor::Pickups::RegisterPickupTypes();
        engine.world().create("Coins").add<NORVAK::Velmor::Coins::CoinManager>()._coinPrefab =
            "Prefabs/Pickups/Coin";
        game->currentSpeedInfo = Game::SpeedInfo{levelSpeed, levelSpeed, 200.0f};
        bootGame();
        frame();
        game->StartNewRun(GameType::Normal);
        for (int i = 0; i < 600 && game->GetCharacterState() == nullptr; ++i) frame();
        for (int i = 0; i < 3; ++i) frame();
        runner = game->GetCharacter();
        jetpack = game->GetJetpackState();
        pogo = game->GetPogoStickState();
    }
    ~FlightWorld() {
        NORVAK::Velmor::Routes::RouteManager::Destroy();
        DebugSystemManager::NeverDie = false;
        engine.world().destroyAll();
        NORVAK::Velmor::Routes::RoutePrefabs::Clear();
        NORVAK::Components::Utilities::PoolManager::ResetForTests();
        eng::Resources::setContentRoot("");
    }
    template <typename F>
    bool until(F&& f, int frames = 3000) {
        for (int i = 0; i < frames; ++i) {
            if (f()) return true;
            frame();
        }
        return f();
    }
    bool flying() const { return game->IsInJetpackMode(); }
    NORVAK::Velmor::Routes::Builders::DefaultRouteBuilder* builder() const {
        auto* route = NORVAK::Velmor::Routes::RouteManager::Instance().CharacterRoute();
        return route ? dynamic_cast<NORVAK::Velmor::Routes::Builders::DefaultRouteBuilder*>(&route->Builder())
                     : nullptr;
    }
    // The speed ramp's clock shift so far (a landing boost moves it forward).
    float rampShift() const { return game->OffsetGameStartTime() - PvpBehaviour::Time::time(); }

    Character* runner = nullptr;
    JetpackState* jetpack = nullptr;
    PogoStickState* pogo = nullptr;
};

// An end-of-flight template: a holder with three kinds of pickup.
inline eng::Node& EndOfFlightTemplate(eng::World& w) {
    eng::Node& holder = w.create("EndOfFlight");
    for (const char* name : {"jetpackPickup", "jumpBooster", "magnetBooster"}) {
        eng::Node& p = w.create(name, &holder);
        p.add<PickupDefault>();
    }
    holder.activate(false);
    return holder;
}

// The shipped run scene's copy of a movement state (the child `name` of "Game"), made under a
// switched-off holder so it never wakes beside the run's own; null when the scene has none or its
// fields do not load.
template <typename S>
const S* ShippedSceneState(eng::World& w, const char* name) {
    std::ifstream in(std::string(VELMOR_SOURCE_DIR) + "/content/Scenes/Merge.scene.json");
    const nlohmann::json scene = nlohmann::json::parse(in);
    const nlohmann::json* shipped = nullptr;
    for (const auto& root : scene["roots"])
        if (root.value("name", "") == "Game")
            for (const auto& child : root["children"])
                if (child.value("name", "") == name) shipped = &child;
    if (shipped == nullptr) return nullptr;
    eng::Node& holder = w.create("ShippedHolder");
    holder.activate(false);
    RunScene::RegisterTypes();
    const auto tpl = eng::Template::fromJson(*shipped, "Merge.scene.json");
    if (tpl == nullptr) return nullptr;
    tpl->instantiate(w, &holder, name, nullptr, nullptr);
    return holder.findInTree<S>(true);
}
