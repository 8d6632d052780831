#pragma once
// A fresh process for the SDK bridge: an engine with the receiver in its scene, the data and save
// folders in a temporary folder, the debug log on, the desktop platform until a test asks for the
// simulated Android one (phone()).
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/core/Resources.h"
#include "engine/core/Scenes.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/native/Receivers.h"
#include "engine/native/Simulator.h"
#include "engine/platform/Application.h"
#include "engine/platform/Prefs.h"
#include "engine/platform/Screen.h"
#include "framework/analytics/CDebugLog.h"
#include "meta/profile/PlayerInfo.h"
#include "meta/profile/ProfileServices.h"
#include "online/account/binding/DataMigrateManager.h"
#include "online/platform/Corvala.h"
#include "online/platform/CorvalaSDKController.h"
#include "online/platform/PlatformScreens.h"
#include "testkit/LogCapture.h"
#include "testkit/MenuScene.h"
#include "testkit/SimulatedActivity.h"
#include "testkit/TempDir.h"
#include "ui/framework/HUIModal.h"
#include "ui/framework/UIScreenController.h"

class PlatformFixture : public ::testing::Test {
  protected:
    void SetUp() override {
        eng::Application::setPersistentDataPath(save().string());
        std::filesystem::create_directories(save());
        ProfileServices::SetFolders(save(), save());
        eng::Prefs::discard();
        eng::Prefs::reload();
        native::Simulator::resetAll();
        resetBridge();
        CDebugLog::SetSwitch([] { return true; });
        testkit::ClearDetachedNavigation();
        CorvalaSDKController::registerType();
    }
    void TearDown() override {
        eng::Application::setPlatform(eng::PlatformKind::Desktop);
        CDebugLog::SetSwitch(nullptr);
        testkit::ClearDetachedNavigation();
        resetBridge();
        native::Simulator::resetAll();
        eng::Prefs::discard();
        ProfileServices::ResetForTests();
        eng::Application::setPersistentDataPath("");
        eng::Screen::resetForTests();
        eng::Resources::setContentRoot("");
    }
    static void resetBridge() {
        Corvala::ResetForTests();
        Corvala::getUserIdHandler().clear();
        CorvalaSDKController::ResetForTests();
        PlayerInfo::Reset();
        PlayerInfo::currentOpenId(PlayerInfo::defaultOpenId);
        UIScreenController::ResetForTests();
        DataMigrateManager::Instance().NeedToNotifyDiffPlayer = false;
        HUIModal::ResetForTests();
    }

    // The simulated Android platform with the game's activity taken by the facade.
    native::Simulator& phone() {
        eng::Application::setPlatform(eng::PlatformKind::Android);
        return testkit::AttachSimulatedActivity();
    }
    // The receiver object of the first scene.
    CorvalaSDKController& receiver() {
        eng::Node& n = engine.world().create(CorvalaSDKController::OBJECT_NAME);
        return n.add<CorvalaSDKController>();
    }
    // The platform sends method(text) to the receiver; it arrives with the next frame.
    void send(const std::string& method, const std::string& text = "") {
        native::sendMessage(CorvalaSDKController::OBJECT_NAME, method, text);
        engine.runFrame(1.0 / 60);
    }
    std::vector<std::string> activityCalls() {
        std::vector<std::string> names;
        if (auto* sim = native::Simulator::find(Corvala::SDK_CLASS))
            for (const auto& c : sim->calls())
                if (c.kind == native::Call::Kind::Instance) names.push_back(c.method);
        return names;
    }
    bool debugLine(const std::string& text) const { return logs.contains("see log --- " + text); }

    std::filesystem::path save() const { return std::filesystem::path(dir.path()) / "save"; }

    testkit::TempDir dir;
    testkit::LogCapture logs;
    eng::Engine engine;
};
