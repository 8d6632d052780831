#pragma once
// The game's menus in a test as the executable starts them: the shipped content, a 1280 x 720 screen,
// a fresh profile in a data folder of the test's own, every game type registered and the loading
// finished; the menu scene loads with openMenus(). Time runs on a virtual clock the test steps.
#include "velmor_source_dir.h"

#include <memory>

#include <gtest/gtest.h>

#include "app/GameTypes.h"
#include "engine/core/Clock.h"
#include "engine/core/Engine.h"
#include "engine/core/Scenes.h"
#include "engine/platform/Application.h"
#include "engine/platform/Input.h"
#include "engine/platform/Screen.h"
#include "framework/events/Layers.h"
#include "meta/profile/PlayerInfo.h"
#include "online/transport/LoadLevelCtrl.h"
#include "testkit/TempDir.h"
#include "ui/framework/ScreenFrameworkTypes.h"
#include "ui/framework/Strings.h"
#include "ui/framework/UIScreenController.h"
#include "ui/ingame/PlayLoopTypes.h"

namespace apptest {

inline constexpr int kMenusWidth = 1280, kMenusHeight = 720;

class ShippedMenus : public ::testing::Test {
  protected:
    ShippedMenus() {
        eng::Application::setContentPath(VELMOR_SOURCE_DIR "/content");
        eng::Application::setPersistentDataPath(data.path());
        eng::Screen::setSize(kMenusWidth, kMenusHeight);
        PlayerInfo::Reset();
        UIScreenController::ResetForTests();
        eng::Input::reset();
        engine = std::make_unique<eng::Engine>(std::make_unique<eng::VirtualClock>());
        velmor_app::RegisterGameTypes();
        Layers::RegisterEngineLayers();
        uiframework::registerTypes();
        playloop::registerTypes();
        Strings::SetLanguage("english");
        LoadLevelCtrl::FinishLoading();
    }
    ~ShippedMenus() override {
        engine.reset();
        UIScreenController::ResetForTests();
        PlayerInfo::Reset();
        eng::Screen::resetForTests();
    }

    void frames(int n) {
        for (int i = 0; i < n; ++i) engine->runFrame();
    }
    void openMenus() {
        ASSERT_TRUE(engine->scenes().load("MenuUI"));
        frames(1);
    }

    testkit::TempDir data;
    std::unique_ptr<eng::Engine> engine;
};

}  // namespace apptest
