#pragma once
// A simulated iPhone: a running engine, the Game Center plug-in on the native bridge taking every
// request, and its answers sent as native messages to the receiver "GameCenter", delivered by frames.
// The receiver exists only where a test makes it: the game's own Init makes none.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/core/World.h"
#include "engine/native/Receivers.h"
#include "engine/native/Simulator.h"
#include "engine/platform/Application.h"
#include "online/social/gamecenter/GameCenter.h"
#include "testkit/TempDir.h"

class GameCenterFixture : public ::testing::Test {
  protected:
    void SetUp() override {
        native::Simulator::resetAll();
        eng::Application::setPlatform(eng::PlatformKind::IPhone);
    }
    void TearDown() override {
        eng::Application::setPlatform(eng::PlatformKind::Desktop);
        native::Simulator::resetAll();
    }

    native::Simulator& plugin() { return native::Simulator::forClass(GameCenter::PLUGIN_CLASS); }

    // The plug-in takes every request; the local player is signed in as "me" when asked.
    void takeRequests(const std::string& localPlayer = "me|Me||false|true") {
        for (const char* m :
             {"_GameCenterAuthenticate", "_GameCenterLoadFriends", "_GameCenterLoadPlayers",
              "_GameCenterLoadPhoto", "_GameCenterShowView", "_GameCenterReportScore",
              "_GameCenterLoadLeaderboard", "_GameCenterLoadLeaderboardForIDs",
              "_GameCenterReportAchievement", "_GameCenterReportAchievements", "_GameCenterLoadAchievements",
              "_GameCenterLoadAchievementDescriptions", "_GameCenterResetAchievements"})
            plugin().returns(m, native::Null{});
        plugin().returns("_GameCenterGetLocalPlayer", localPlayer);
    }
    // The receiver as a native side would make it (Init makes none), the plug-in taking every request.
    void startReceiver() {
        takeRequests();
        eng::World& world = eng::World::current();
        eng::Node& node = world.create(GameCenter::GAMEOBJECT_NAME);
        world.keepAcrossScenes(node);
        node.add<GameCenter>();
        ASSERT_NE(GameCenter::Instance(), nullptr);
    }
    // The request id the plug-in was handed in the latest call of the method.
    int32_t lastId(const std::string& method) {
        const auto calls = plugin().callsOf(method);
        EXPECT_FALSE(calls.empty()) << method;
        return calls.empty() ? -1 : native::as<int32_t>(calls.back().args[0]);
    }
    void answer(const std::string& message, const std::string& text, int delayFrames = 1) {
        native::sendMessage(GameCenter::GAMEOBJECT_NAME, message, text, delayFrames);
    }
    void frames(int n, double dt = 1.0 / 60.0) {
        for (int i = 0; i < n; ++i) engine.runFrame(dt);
    }

    testkit::ScopedDataPath data;
    eng::Engine engine;
};
