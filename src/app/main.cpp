// The game executable. Headless (no display, or --headless): boots the start-up scene, runs a fixed
// number of frames on the deterministic clock and prints what happened.
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/BootLoader.h"
#include "app/HeadlessRun.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Scenes.h"
#include "engine/core/World.h"
#include "engine/platform/Application.h"
#include "framework/events/Layers.h"
#include "framework/housekeeping/HouseKeeper.h"
#include "run/character/Character.h"
#include "run/control/GameStats.h"
#include "run/control/RunScene.h"

namespace {

struct Options {
    bool headless = false;
    int frames = 600;
    std::string scene = "Boot";
};

bool parseOptions(const std::vector<std::string>& args, Options& out) {
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        auto value = [&]() -> const std::string* { return i + 1 < args.size() ? &args[++i] : nullptr; };
        if (a == "--headless") {
            out.headless = true;
        } else if (a == "--frames") {
            const std::string* v = value();
            char* end = nullptr;
            long n = v ? std::strtol(v->c_str(), &end, 10) : -1;
            if (!v || *end != '\0' || n < 1 || n > 10'000'000) {
                std::fprintf(stderr, "velmor: --frames needs a count from 1 to 10000000\n");
                return false;
            }
            out.frames = static_cast<int>(n);
        } else if (a == "--scene") {
            const std::string* v = value();
            if (!v) {
                std::fprintf(stderr, "velmor: --scene needs a name\n");
                return false;
            }
            out.scene = *v;
        } else if (a == "--help" || a == "-h") {
            std::printf(
                "usage: velmor [--headless] [--frames N] [--scene NAME] [--content DIR] [--data DIR]\n");
            std::exit(0);
        } else {
            std::fprintf(stderr, "velmor: unknown option %s\n", a.c_str());
            return false;
        }
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    Options options;
    if (!parseOptions(eng::Application::parseArgs(argc, argv), options)) return 2;
    if (!options.headless) {
        // The window arrives with the presenter; until then every run is headless.
        std::printf("velmor: no window backend yet, running headless\n");
    }
    eng::Log::setQuietInfo(true);

    eng::Engine engine;
    velmor_app::BootLoader::registerType();
    Layers::RegisterEngineLayers();  // before any scene names a layer
    RunScene::RegisterTypes();
    // Headless, nobody taps "play": this stands in for the player and the in-run screen.
    eng::Node& player = engine.world().create("HeadlessRun");
    engine.world().keepAcrossScenes(player);
    const velmor_app::HeadlessRun& run = player.add<velmor_app::HeadlessRun>();
    HouseKeeper::registerType();
    if (!engine.scenes().load(options.scene)) {
        std::fprintf(stderr, "velmor: start-up scene \"%s\" not found under %s\n", options.scene.c_str(),
                     eng::Application::contentPath().c_str());
        return 1;
    }
    // The housekeeper's wake-up ran inside the scene load.
    std::string steps;
    for (const std::string& s : HouseKeeper::StartUpSteps()) steps += (steps.empty() ? "" : ", ") + s;
    std::printf("velmor start-up: %s\n",
                steps.empty() ? "(no housekeeper in the start-up scene)" : steps.c_str());
    std::fflush(stdout);
    engine.runFrames(options.frames);

    std::string scenes;
    for (const eng::SceneInfo& s : engine.scenes().loaded()) scenes += (scenes.empty() ? "" : ", ") + s.name;
    std::printf("velmor headless: %d frames, %.2f s simulated, %d objects, scenes: %s\n",
                engine.time().frameCount, engine.time().time, engine.world().nodeCount(), scenes.c_str());
    if (run.started()) {
        const GameStats& stats = *GameStats::Instance();
        const Character* runner = Character::Instance();
        std::printf("velmor headless run: score %d, distance %.0f m, coins %d, runner at z %.1f\n",
                    stats.score(), static_cast<double>(stats.meters), stats.coins(),
                    runner != nullptr ? static_cast<double>(runner->gamePosition.z) : 0.0);
    } else {
        std::printf("velmor headless run: no run started (no run controller in the loaded scenes)\n");
    }
    engine.requestQuit();
    return 0;
}
