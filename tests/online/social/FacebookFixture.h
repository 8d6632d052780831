/*
 * Drives the social hub through a login without a real Facebook plug-in or network. SetUp clears
 * the process-wide state, points the game server and graph addresses at the stub and registers the
 * plug-in's answers. A test then reads the latest recorded call for its path, parameters and
 * cookie, replies with that cookie, and runs frames so that the hub can react. The registered
 * answers read the fixture's fields at call time, so a test may change initAnswer, pluginState or
 * permissions halfway through.
 */
#pragma once
// A phone with the Facebook session plug-in played by the native simulator: it takes every call,
// reports the state the test sets, and its answers are sent as native messages to "FacebookSession",
// delivered by frames. The game server and the picture service are loopback stand-ins.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>
#include <thread>

#include <nlohmann/json.hpp>

#include "data/store/Globals.h"
#include "engine/core/Engine.h"
#include "engine/native/Receivers.h"
#include "engine/native/Simulator.h"
#include "engine/platform/Prefs.h"
#include "meta/profile/PlayerInfo.h"
#include "online/social/SocialManager.h"
#include "online/social/facebook/FacebookSession.h"
#include "testkit/FrameWait.h"
#include "testkit/HttpStub.h"
#include "testkit/Lookups.h"
#include "testkit/TempDir.h"

class FacebookFixture : public ::testing::Test {
  protected:
    using State = SocialManager::FacebookState;

    void SetUp() override {
        // This reset has to come first, because it would also remove the answers registered below.
        native::Simulator::resetAll();
        eng::Prefs::discard();
        PlayerInfo::Reset();
        PlayerInfo::Instance().dontSaveData = true;
        Globals::BaseUrlOverride = stub.url();
        SocialManager::GraphUrlOverride = stub.url();
        SocialManager::loginState = State::None;
        SocialManager::_consolidationState = 0;
        plugin().returns("setLoggingLevel", native::Null{});
        plugin().on("init", [this](const native::Call&) { return native::Value(initAnswer); });
        plugin().on("getState", [this](const native::Call&) { return native::Value(pluginState); });
        plugin().returns("openForRead", true);
        plugin().returns("graphRequest", true);
        plugin().returns("showDialog", true);
        plugin().returns("requestNewPublishPermissions", true);
        // Closing changes the reported state too, so a later getState agrees with the call.
        plugin().on("close", [this](const native::Call&) {
            pluginState = "CLOSED";
            return native::Value(native::Null{});
        });
        plugin().on("getPermissions", [this](const native::Call&) { return native::Value(permissions); });
    }
    void TearDown() override {
        // The stub's address ends with the fixture, so neither override may keep it.
        Globals::BaseUrlOverride = testkit::kNoGameServer;
        SocialManager::GraphUrlOverride.clear();
        PlayerInfo::Reset();
        // The registered answers capture this fixture, so they are dropped before its members are
        // destroyed.
        native::Simulator::resetAll();
    }

    native::Simulator& plugin() { return native::Simulator::forClass(FacebookSession::PLUGIN_CLASS); }
    SocialManager& hub() { return SocialManager::instance(); }

    // The cookie of the latest call of a plug-in method (its last argument).
    int32_t lastCookie(const std::string& method) {
        const auto calls = plugin().callsOf(method);
        // An ASSERT cannot be used in a function that returns a value. A missing call is therefore
        // reported here, and -1 is returned instead of reading an empty list.
        EXPECT_FALSE(calls.empty()) << method;
        return calls.empty() ? -1 : native::as<int32_t>(calls.back().args.back());
    }
    std::string lastGraphPath() {
        const auto calls = plugin().callsOf("graphRequest");
        return calls.empty() ? std::string() : native::as<std::string>(calls.back().args[0]);
    }
    nlohmann::json lastGraphParameters() {
        const auto calls = plugin().callsOf("graphRequest");
        return calls.empty() ? nlohmann::json()
                             : nlohmann::json::parse(native::as<std::string>(calls.back().args[1]));
    }
    void send(const std::string& message, const nlohmann::json& body) {
        native::sendMessage(FacebookSession::GAMEOBJECT_NAME, message, body.dump(), 1);
    }
    void sendState(int32_t sessionId, const std::string& state) {
        // The field is set before the message goes out, so a hub that asks for the state on
        // hearing it gets the same answer.
        pluginState = state;
        send("OnFacebookSessionStateChanged", {{"cookie", sessionId}, {"state", state}});
    }
    // Answers the latest graph request only. To answer an older one, save its cookie and call send
    // directly.
    void answerGraph(const nlohmann::json& result) {
        send("OnFacebookSessionGraphRequestComplete",
             {{"cookie", lastCookie("graphRequest")}, {"result", result}});
    }
    void frames(int n, double dt = 1.0 / 60.0) {
        for (int i = 0; i < n; ++i) engine.runFrame(dt);
    }
    bool pumpUntil(const std::function<bool()>& done) { return testkit::runFramesUntil(engine, done); }

    bool initAnswer = true;
    std::string pluginState = "CREATED";
    std::string permissions;
    testkit::ScopedDataPath data;
    eng::Engine engine;
    testkit::HttpStub stub;
};
