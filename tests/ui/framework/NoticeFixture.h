#pragma once
// A menu scene over a fresh profile: a screen controller with its anchors, plain layouts for the
// screens and popups the notices and the end of a run open, and a game-over screen of its own type.
// Frames run on a stepped real clock; the game's time scale is whatever the test sets.
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "../../meta/profile/ProfileFixture.h"
#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/core/Resources.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/platform/Input.h"
#include "engine/ui/Label.h"
#include "testkit/TempDir.h"
#include "ui/framework/HUIModal.h"
#include "ui/framework/ScreenFrameworkTypes.h"
#include "ui/framework/Strings.h"
#include "ui/framework/UIButtonChangeScreen.h"
#include "ui/framework/UIScreenController.h"
#include "ui/ingame/PlayLoopTypes.h"
#include "velmor_source_dir.h"

namespace noticetest {

class NoticeFixture : public ProfileTest {
  protected:
    void SetUp() override {
        ProfileTest::SetUp();
        uiframework::registerTypes();
        playloop::registerTypes();
        for (const char* s : {"FrontUI", "IngameUI", "PauseUI", "PVPResultScreen2", "PVPWaitSettleScreen"})
            layout(std::string("Prefabs/Screens/") + s, "UIScreen");
        layout("Prefabs/Screens/GameoverUI", "GameOverScreen");
        layout("Prefabs/Screens/NotebookPanel2", "UIScreen");
        for (const char* p :
             {"A", "B", "CelebrationPopup", "NickNamePopup", "GiftPopupSingapore", "FirstPayPopup",
              "FreeCharacterPopup", "ChallengePrize_popup", "FacebookPayoutPopup", "TutorialRovuriredizPopup",
              "SettingsPopup", "CoinsUI_quick", "RealRankPopup"})
            layout(std::string("Prefabs/Popups/") + p, "UIPopUpScreen");
        eng::Resources::setContentRoot(dir.path());
        eng::Input::reset();
        UIScreenController::ResetForTests();
        HUIModal::ResetForTests();
        eng::Time::setTimeScale(1.0f);
        // The shipped texts, whatever content folder the test points at.
        Strings::SetLoader([](const std::string& language) -> std::optional<std::string> {
            std::ifstream in(std::string(VELMOR_SOURCE_DIR) + "/content/text/" + language + "_locale.txt");
            if (!in) return std::nullopt;
            return std::string(std::istreambuf_iterator<char>(in), {});
        });
        Strings::Unload();

        eng::Node& menu = engine.world().create("MenuUI");
        menu.add<MessageCenter>();
        controller = &menu.add<UIScreenController>();
        controller->screenAnchor = &engine.world().create("ScreenAnchor", &menu);
        controller->popupAnchor = &engine.world().create("PopupAnchor", &menu);
        controller->backgroundAnchor = &engine.world().create("BackgroundAnchor", &menu);
    }
    void TearDown() override {
        eng::Time::setTimeScale(1.0f);
        UIScreenController::ResetForTests();
        HUIModal::ResetForTests();
        Strings::SetLoader(nullptr);
        Strings::Unload();
        eng::Resources::setContentRoot("");
        ProfileTest::TearDown();
    }

    void layout(const std::string& path, const std::string& type, const std::string& extra = "") {
        const std::string file = dir.file(path + ".node.json");
        std::system(("mkdir -p \"$(dirname '" + file + "')\"").c_str());
        const std::string name = path.substr(path.rfind('/') + 1);
        std::ofstream(file) << "{ \"name\": \"" << name << "\", \"components\": [ { \"type\": \"" << type
                            << "\" } ]" << extra << " }";
    }
    // A banner object of its own under the menu, with a label child for each named label field.
    template <typename T>
    T& banner(const std::string& name) {
        eng::Node& n = engine.world().create(name, &controller->node());
        return n.add<T>();
    }
    ui::Label& labelUnder(eng::Script& owner, const std::string& name) {
        return engine.world().create(name, &owner.node()).add<ui::Label>();
    }
    // Runs frames of `step` real seconds until `seconds` have passed.
    void advance(double seconds, double step = 0.05) {
        for (double t = 0; t < seconds - 1e-9; t += step) engine.runFrame(step);
    }

    testkit::TempDir dir;
    eng::Engine engine;
    UIScreenController* controller = nullptr;
};

}  // namespace noticetest
