#pragma once
// The ads' world: a fresh profile (ProfileTest), an engine with the SDK's receiver in its scene, and the
// simulated phone whose SDK answers "HasVideo" for the placements a test makes ready and, on
// "ShowVideo", sends its answer to the receiver a frame later: the video finished (naming the played
// placement, or another one) or it failed.
#include <optional>
#include <set>
#include <string>

#include <gtest/gtest.h>

#include "data/settings/OnlineSettings.h"
#include "data/store/Globals.h"
#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/core/World.h"
#include "engine/native/Receivers.h"
#include "engine/native/Simulator.h"
#include "engine/platform/Application.h"
#include "engine/platform/Prefs.h"
#include "meta/profile/PlayerInfo.h"
#include "meta/profile/PlayerInfoPrompts.h"
#include "meta/profile/ProfileFixture.h"
#include "online/platform/Corvala.h"
#include "online/platform/CorvalaSDKController.h"
#include "shop/ads/AdManager.h"
#include "shop/ads/AppDLManager.h"
#include "testkit/SimulatedActivity.h"
#include "testkit/VideoAds.h"
#include "ui/celebration/RewardManager.h"
#include "ui/framework/UIScreenController.h"

class AdsTest : public ProfileTest {
  protected:
    // What the SDK answers a "ShowVideo": the played placement finished, another one did, or it failed.
    enum class Answer { Own, Other, Fail, Silent };

    void SetUp() override {
        ProfileTest::SetUp();
        eng::Prefs::deleteAll();
        native::Simulator::resetAll();
        Corvala::ResetForTests();
        CorvalaSDKController::ResetForTests();
        CorvalaSDKController::registerType();
        UIScreenController::ResetForTests();
        RewardManager::ResetForTests();
        AppDLManager::ResetForTests();
        AdManager::ResetForTests();
        OnlineSettings::SetForTests({});
        Globals::hasSIM = false;
        engine.world().create(CorvalaSDKController::OBJECT_NAME).add<CorvalaSDKController>();
        engine.runFrame(1.0 / 60);
    }
    void TearDown() override {
        AdManager::ResetForTests();
        AppDLManager::ResetForTests();
        RewardManager::ResetForTests();
        UIScreenController::ResetForTests();
        CorvalaSDKController::ResetForTests();
        Globals::hasSIM.Unpin();
        OnlineSettings::SetForTests({});
        eng::Application::setPlatform(eng::PlatformKind::Desktop);
        native::Simulator::resetAll();
        Corvala::ResetForTests();
        eng::Prefs::deleteAll();
        ProfileTest::TearDown();
    }

    static void tutorialDone(bool done = true) { PlayerInfo::Instance().Prompts().IsTutorialCompleted(done); }

    // The phone with videos ready for these placements; each video ends as `answer` says.
    native::Simulator& phone(std::set<std::string> ready, Answer answer = Answer::Own) {
        native::Simulator& sdk = testkit::OfferVideos(std::move(ready));
        sdk.on("ShowVideo", [this](const native::Call& call) -> native::Value {
            const std::string slot = call.args.empty() ? "" : std::get<std::string>(call.args.front());
            switch (answer_) {
                case Answer::Own:
                    native::sendMessage(CorvalaSDKController::OBJECT_NAME, "OnVideoReward", slot);
                    break;
                case Answer::Other:
                    native::sendMessage(CorvalaSDKController::OBJECT_NAME, "OnVideoReward",
                                        Corvala::videoAd_19);
                    break;
                case Answer::Fail:
                    native::sendMessage(CorvalaSDKController::OBJECT_NAME, "OnResumeGame", slot);
                    break;
                case Answer::Silent:
                    break;
            }
            return native::Null{};
        });
        answer_ = answer;
        return sdk;
    }
    void answer(Answer a) { answer_ = a; }
    // The SDK's answers arrive with the following frames.
    void frames(int n = 3) {
        for (int i = 0; i < n; ++i) engine.runFrame(1.0 / 60);
    }
    // The platform sends a callback itself (a late or repeated finish).
    void platformSays(const std::string& method, const std::string& text) {
        native::sendMessage(CorvalaSDKController::OBJECT_NAME, method, text);
        frames();
    }
    static int waitingRewards() { return RewardManager::rewardsToUnlockCount(); }
    static const CelebrationReward& lastReward() { return RewardManager::RewardsToUnlock().back(); }

    eng::Engine engine;
    Answer answer_ = Answer::Own;
};
