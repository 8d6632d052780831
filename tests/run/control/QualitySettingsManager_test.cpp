/*
 * Checks the quality level switch, the demo video preference, the debug switches and the gameplay
 * scene name test. They are linked: turning demo mode on also selects its quality level, and a
 * debug settings object that wakes in demo mode makes the runner invincible. Much of this state is
 * reached through static calls and outlives a single engine, so the tests put preferences,
 * singletons and overrides back when they end. Where a wake-up reads a preference, the preference
 * must be written first.
 */
#include "run/control/QualitySettingsManager.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/core/Template.h"
#include "engine/platform/Application.h"
#include "engine/platform/Prefs.h"
#include "engine/platform/Quality.h"
#include "run/control/DebugSettings.h"
#include "run/control/DemoVideoModeManager.h"
#include "run/control/MergeLevelStartHelp.h"
#include "run/control/RunScene.h"
#include "testkit/LogCapture.h"
#include "testkit/TempDir.h"

using namespace NORVAK::Velmor::Managers;
using NORVAK::Velmor::Utilities::DebugSettings;

namespace {

// Default looks for a level named "Good", which is not among the two names set here, so an error
// is logged. DemoVideoMode matches the second name, giving level 1. Listeners hear of both
// changes, so the event does not prove that the level was found.
TEST(QualitySettingsManager, UnknownLevelIsLoggedAndTheEventStillRaised) {
    eng::Engine engine;
    eng::Quality::setNames({"Fastest", "Demo Video Mode"});
    // The manager is a singleton component on an object of its own.
    EXPECT_EQ(QualitySettingsManager::Instance().node().name(), "QualitySettingsManager");
    testkit::LogCapture logs;
    std::vector<QualityType> seen;
    auto c = QualitySettingsManager::Instance().OnQualityTypeChanged.subscribeScoped(
        [&](const QualitySettingsManager::QualityTypeChangedEventArgs& e) { seen.push_back(e.qualityType); });
    QualitySettingsManager::Instance().SetQualityType(QualityType::Default);
    EXPECT_TRUE(logs.has(eng::LogLevel::Error, "No qualityLevelInt available for qualityLevelName: Good"));
    QualitySettingsManager::Instance().SetQualityType(QualityType::DemoVideoMode);
    EXPECT_EQ(eng::Quality::level(), 1);
    EXPECT_EQ(seen, (std::vector<QualityType>{QualityType::Default, QualityType::DemoVideoMode}));
    // A scene object parked under the hierarchy's dynamic managers.
    EXPECT_EQ(QualitySettingsManager::Instance().node().parent()->name(), "Managers");
    EXPECT_EQ(QualitySettingsManager::Instance().node().parent()->parent()->name(), "Dynamic");
    QualitySettingsManager::Destroy();
    eng::Quality::reset();
}

TEST(DemoVideoModeManager, OnlyOneMeansOnAndPlayingRefusesTheSwitch) {
    eng::Engine engine;
    testkit::TempDir dir;
    // The data path is pointed at the temporary folder before any preference is touched, so
    // clearing them all works on that folder.
    eng::Application::setPersistentDataPath(dir.path());
    eng::Prefs::deleteAll();
    // The value 2 shows that the preference is compared with 1 and not merely tested for being
    // non-zero.
    for (auto [value, on] : std::vector<std::pair<int, bool>>{{0, false}, {1, true}, {2, false}}) {
        eng::Prefs::setInt(DemoVideoModeManager::KEY, value);
        EXPECT_EQ(DemoVideoModeManager::IsEnabled(), on) << value;
    }
    eng::Application::setPlaying(true);
    testkit::LogCapture logs;
    DemoVideoModeManager::SetIsEnabled(true);
    EXPECT_TRUE(logs.has(eng::LogLevel::Error, "Demo Video Mode can be toggled in edit-mode only."));
    // The loop left the preference at 2, which reads as off, so a refused switch must leave it
    // off.
    EXPECT_FALSE(DemoVideoModeManager::IsEnabled());
    eng::Application::setPlaying(false);
    DemoVideoModeManager::SetIsEnabled(true);
    EXPECT_TRUE(DemoVideoModeManager::IsEnabled());
    EXPECT_EQ(eng::Quality::names()[static_cast<std::size_t>(eng::Quality::level())], "Demo Video Mode");
    eng::Application::setPlaying(true);  // the process plays by default; later tests rely on it
    eng::Prefs::deleteAll();
    QualitySettingsManager::Destroy();
    eng::Quality::reset();
}

// An override of 0 makes the accessor throw instead of returning a default, while 1 lets both the
// getter and the setter through.
TEST(DebugSettings, RefusedOutsideDebugBuilds) {
    eng::Engine engine;
    DebugSettings::SetAllowedForTests(0);
    EXPECT_THROW(DebugSettings::CharacterInvincible(), std::logic_error);
    DebugSettings::SetAllowedForTests(1);
    DebugSettings::SetCharacterInvincible(true);
    EXPECT_TRUE(DebugSettings::CharacterInvincible());
    DebugSettings::SetCharacterInvincible(false);
    DebugSettings::SetAllowedForTests(-1);
}

TEST(DebugSettings, InDemoVideoModeTheRunnerIsInvincibleFromTheSettingsWake) {
    testkit::TempDir dir;
    eng::Application::setPersistentDataPath(dir.path());
    DebugSettings::SetAllowedForTests(1);
    for (auto [value, invincible] : std::vector<std::pair<int, bool>>{{0, false}, {1, true}, {2, false}}) {
        eng::Engine engine;
        // Invincibility is decided when the settings object wakes, so the preference has to be
        // written before the old object is destroyed and the next use makes a new one.
        eng::Prefs::setInt(DemoVideoModeManager::KEY, value);
        DebugSettings::Destroy();  // the next use finds none and makes (and wakes) a new one
        EXPECT_EQ(DebugSettings::CharacterInvincible(), invincible) << value;
        // A scene object parked under the hierarchy's manual branch.
        EXPECT_EQ(DebugSettings::Instance().node().parent()->name(), "Manual");
    }
    DebugSettings::Destroy();
    DebugSettings::SetAllowedForTests(-1);
    eng::Prefs::deleteAll();
}

// The switches are the scene's: the accessors read the copy the scene holds.
TEST(DebugSettings, TheAccessorsReadTheScenesCopy) {
    // The template names its component by a type string, so the types are registered before it is
    // parsed.
    RunScene::RegisterTypes();
    const auto scene = eng::Template::fromJson(nlohmann::json::parse(R"({"name": "DebugSettings", "components": [
        {"type": "DebugSettings", "fields": {"_characterInvincible": true, "_dontUseIdles": true,
         "_editorDevicePerformanceLevel": "High"}}]})"),
                                               "DebugSettings.node.json");
    ASSERT_NE(scene, nullptr);
    eng::Engine engine;
    // Any settings object left from earlier is removed first, so that Instance() finds the one the
    // template places and does not answer with an older copy.
    DebugSettings::Destroy();
    DebugSettings::SetAllowedForTests(1);
    eng::Node& n = scene->instantiate(engine.world(), nullptr, "DebugSettings", nullptr, nullptr);
    EXPECT_EQ(&DebugSettings::Instance(), n.get<DebugSettings>());
    EXPECT_TRUE(DebugSettings::CharacterInvincible());
    EXPECT_TRUE(DebugSettings::DontUseIdles());
    // The field is given as the text "High" and must arrive as the matching enum value.
    EXPECT_EQ(DebugSettings::EditorDevicePerformanceLevel(), NORVAK::Velmor::Utilities::DevicePerformanceLevel::High);
    DebugSettings::Destroy();
    DebugSettings::SetAllowedForTests(-1);
}

// Letter case is ignored, so "MERGE" and "Merge" both pass, while a different name such as "GUI"
// is turned down.
TEST(MergeLevelStartHelp, GameplaySceneNameInAnyCase) {
    EXPECT_TRUE(MergeLevelStartHelp::IsValidLoadedLevelNameForGameplay("MERGE"));
    EXPECT_TRUE(MergeLevelStartHelp::IsValidLoadedLevelNameForGameplay("Merge"));
    EXPECT_FALSE(MergeLevelStartHelp::IsValidLoadedLevelNameForGameplay("GUI"));
}

}  // namespace
