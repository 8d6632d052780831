/*
 * Building a Scene clears state shared by the whole process, registers layers and types, and only
 * then builds the menu on its own engine, so the screens start from an empty profile and duel
 * manager. Destroying it runs frames first, while the server address still names the stub, and
 * then undoes the shared settings. The stub must therefore outlive the Scene.
 */
#pragma once
// A menu scene with the screen controller on the shipped layouts, the duel's manager fresh, and the
// game server pointed at a loopback stand-in: the set-up the duel's screen tests share.
#include <chrono>
#include <thread>

#include "data/store/Globals.h"
#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/core/Resources.h"
#include "engine/core/World.h"
#include "engine/net/Reach.h"
#include "engine/platform/Application.h"
#include "engine/platform/Prefs.h"
#include "framework/events/Layers.h"
#include "meta/profile/PlayerInfo.h"
#include "pvp/duel/PVPManager.h"
#include "testkit/HttpStub.h"
#include "testkit/Lookups.h"
#include "testkit/MenuScene.h"
#include "testkit/TempDir.h"
#include "ui/framework/ScreenFrameworkTypes.h"
#include "ui/framework/UIButtonChangeScreen.h"
#include "ui/framework/UIScreenController.h"
#include "ui/ingame/PlayLoopTypes.h"
#include "velmor_source_dir.h"

namespace duelscene {

struct Scene {
    explicit Scene(testkit::HttpStub& stub) {
        eng::Prefs::discard();
        PlayerInfo::Reset();
        PVPManager::ResetForTests();
        Globals::BaseUrlOverride = stub.url();
        PlayerInfo::Instance().corvalaUserId("me");
        eng::Application::resetForTests();
        eng::Application::setPlaying(true);
        Layers::RegisterEngineLayers();
        uiframework::registerTypes();
        playloop::registerTypes();
        eng::Resources::setContentRoot(VELMOR_SOURCE_DIR "/content");
        UIScreenController::ResetForTests();
        controller = &testkit::MakeMenuScene(engine);
    }
    ~Scene() {
        // Thirty frames with short real sleeps let replies still under way arrive while the
        // controller and manager they report to exist.
        for (int i = 0; i < 30; ++i) {
            engine.runFrame(1.0 / 60);
            std::this_thread::sleep_for(std::chrono::microseconds(500));
        }
        UIScreenController::ResetForTests();
        eng::Resources::setContentRoot("");
        eng::Application::resetForTests();
        net::ReachPolicy::set(net::Reach::LoopbackOnly);
        Globals::BaseUrlOverride = testkit::kNoGameServer;
        PlayerInfo::Instance().corvalaUserId("");
        PVPManager::ResetForTests();
        PlayerInfo::Reset();
    }
    // Frames of `dt` seconds for `seconds`.
    void run(double seconds, double dt = 1.0 / 30) {
        // Time is counted before each frame, so a part frame is rounded up: run(0.05) gives two
        // frames of 1/30, and run(0) gives none. A dt of zero would not end for positive seconds.
        for (double t = 0; t < seconds; t += dt) engine.runFrame(dt);
    }

    testkit::ScopedDataPath data;
    eng::Engine engine;
    UIScreenController* controller = nullptr;
};

}  // namespace duelscene
