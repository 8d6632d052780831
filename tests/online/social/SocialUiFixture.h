/*
 * Builds the menu scene for a test and afterwards clears the process-wide state it relied on, so
 * that tests can run in any order. Setup registers types and sets the content root and text loader
 * before the scene is made, and teardown closes popups and resets the statics before the profile
 * base cleans up. A small overlay class lets tests see which presses a button forwards.
 */
#pragma once
// The social buttons' and popups' stage: a profile, the screen controller with its anchors, the
// shipped layouts and the English texts.
#include <fstream>

#include <gtest/gtest.h>

#include "../../meta/profile/ProfileFixture.h"
#include "data/device/DeviceUtility.h"
#include "data/device/DeviceUtilitySimulated.h"
#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/core/Resources.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "framework/events/Layers.h"
#include "online/social/SocialManager.h"
#include "online/social/facebook/FacebookButtons.h"
#include "online/social/gamecenter/GameCenterButton.h"
#include "online/social/gamecenter/GameCenterPayoutPopup.h"
#include "online/social/gamecenter/SocialManagerIOS.h"
#include "testkit/LogCapture.h"
#include "testkit/MenuScene.h"
#include "ui/framework/HUIModal.h"
#include "ui/framework/ScreenFrameworkTypes.h"
#include "ui/framework/Strings.h"
#include "ui/framework/UIButtonChangeScreen.h"
#include "ui/framework/UIScreenController.h"
#include "ui/framework/widgets/Buttons.h"
#include "ui/ingame/PlayLoopTypes.h"
#include "velmor_source_dir.h"

// An overlay look that records the presses passed to it.
class PressRecorder : public UIButtonOverlayOff {
  public:
    std::vector<bool> presses;
    // Replaces the base behaviour without calling it, so presses are recorded in order and the
    // overlay's look stays as it was.
    void OnPress(bool pressed) override { presses.push_back(pressed); }
};

class SocialUiTest : public ProfileTest {
  protected:
    void SetUp() override {
        ProfileTest::SetUp();
        Layers::RegisterEngineLayers();
        uiframework::registerTypes();
        playloop::registerTypes();
        eng::Resources::setContentRoot(VELMOR_SOURCE_DIR "/content");
        UIScreenController::ResetForTests();
        // A language whose file cannot be opened gives no text at all, which is distinct from an
        // empty file.
        Strings::SetLoader([](const std::string& language) -> std::optional<std::string> {
            std::ifstream in(std::string(VELMOR_SOURCE_DIR) + "/content/text/" + language + "_locale.txt");
            if (!in) return std::nullopt;
            return std::string(std::istreambuf_iterator<char>(in), {});
        });
        // Drops texts loaded through an earlier loader before the language is chosen.
        Strings::Unload();
        Strings::SetLanguage("english");
        SocialManager::_consolidationState = 0;
        controller = &testkit::MakeMenuScene(engine);
    }
    void TearDown() override {
        // A null bridge or one of another kind makes the cast null, and the step is skipped.
        if (auto* sim = dynamic_cast<Tovrik::Plugins::DeviceUtility::Internal::DeviceUtilitySimulated*>(
                Tovrik::Plugins::DeviceUtility::DeviceUtility::Bridge()))
            sim->SimClosePopup();
        SocialManager::_consolidationState = 0;
        UIScreenController::ResetForTests();
        HUIModal::ResetForTests();
        Strings::SetLoader(nullptr);
        Strings::Unload();
        eng::Resources::setContentRoot("");
        ProfileTest::TearDown();
    }

    eng::Engine engine;
    // Points into the scene made by SetUp; the fixture does not own it.
    UIScreenController* controller = nullptr;
};
