// The next-player panel through a run's scores: it slides in with the lowest rival above the score,
// counts the gap down, slides out once passed and brings the next rival, then the player's own best,
// then nothing more in this run.
#include <gtest/gtest.h>

#include "../../ui/framework/ShippedStrings.h"
#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/platform/Prefs.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"
#include "meta/profile/PlayerInfo.h"
#include "meta/profile/PlayerInfoPrompts.h"
#include "online/leaderboards/FriendGhost.h"
#include "online/leaderboards/TopRunCountdown.h"
#include "online/leaderboards/Tournament.h"
#include "run/control/GameStats.h"
#include "testkit/TempDir.h"

namespace {

using Slide = CompetitorGhostHelper::AnimatingState;

struct FriendGhostPanel : ::testing::Test {
    testkit::ScopedDataPath data;
    eng::Engine engine;
    FriendGhostHelper* helper = nullptr;
    FriendGhostHandler* handler = nullptr;
    eng::Node* hud = nullptr;

    void SetUp() override {
        eng::Prefs::discard();
        PlayerInfo::Reset();
        PlayerInfo& p = PlayerInfo::Instance();
        p.corvalaUserId("me");
        p.Prompts().IsTutorialCompleted(true);
        p.highestScore(1500);
        Tournament& t = Tournament::Instance();
        t = Tournament{};
        ASSERT_TRUE(t.LoadData(*MyJsonData::Parse(
            R"({"week":5,"list":{"scores":[0],"info":[{"userid":"a","score":1000,"nick":"A"},)"
            R"({"userid":"b","score":300,"nick":"B","role":"new_runner"},{"userid":"me","score":100,"nick":"M"}]}})")));
        eng::World& w = engine.world();
        hud = &w.create("IngameUI");
        eng::Node& panel = w.create("Panel", hud);
        helper = &panel.add<FriendGhostHelper>();
        auto child = [&](const char* name) -> eng::Node& { return w.create(name, &panel); };
        helper->background = &child("Background").add<ui::Sprite>();
        helper->frame = &child("Frame").add<ui::Sprite>();
        helper->head = &child("Head").add<ui::Sprite>();
        helper->points = &child("Points").add<ui::Label>();
        helper->nickName = &child("Nick").add<ui::Label>();
        helper->rankTitle = &child("Title").add<ui::Label>();
        helper->body = &child("Body");
        handler = &panel.add<FriendGhostHandler>();
        handler->helper = helper;
        helper->handler = handler;
        handler->NewGame();
    }
    void TearDown() override {
        eng::Time::setTimeScale(1);
        GameStats::Instance()->set_score(0);
        TopRunCountdown::StopCountdown();
        Tournament::Instance() = Tournament{};
        PlayerInfo::Reset();
    }
    void slide() {
        for (int i = 0; i < 31; ++i) helper->Step(1.0f / 60);
    }
};

TEST_F(FriendGhostPanel, RivalsComeOneAfterAnotherThenTheOwnBest) {
    const ShippedStringsIn chinese("chinese");
    EXPECT_EQ(helper->currentAnimationState, Slide::AnimatingIn);
    EXPECT_EQ(helper->nickName->text, "B");
    EXPECT_EQ(helper->points->text, "300");
    EXPECT_EQ(helper->head->spriteName, "new_runner") << "the rival's picture name as it stands";
    EXPECT_TRUE(helper->body->isActiveSelf());
    slide();
    ASSERT_EQ(helper->currentAnimationState, Slide::OnScreen);
    handler->Follow(120);
    EXPECT_EQ(helper->points->text, "180");
    // Equal does not pass; one more does, showing 0 while it slides out.
    handler->Follow(300);
    EXPECT_EQ(helper->currentAnimationState, Slide::OnScreen);
    handler->Follow(301);
    EXPECT_EQ(helper->currentAnimationState, Slide::AnimatingOut);
    EXPECT_EQ(helper->points->text, "0");
    // Passing A within the slide: only B was passed; the refill takes what is above the score
    // reached, which is no rival but the player's own best, named "我" without a chosen nickname.
    handler->Follow(1200);
    slide();
    EXPECT_TRUE(handler->localUserHighscoreInserted());
    EXPECT_EQ(helper->nickName->text, "我");
    EXPECT_EQ(helper->points->text, "1500");
    slide();
    handler->Follow(1501);
    slide();
    slide();
    EXPECT_TRUE(helper->noFriendsLeftToGhost);
    EXPECT_FALSE(helper->body->isActiveSelf());
}

// A slide-out under way when the HUD is hidden (the pause screen stops the game's time and replaces
// the in-run interface; another screen may cover it while time runs) still ends in the next rival.
struct FriendGhostHiddenHud : FriendGhostPanel, ::testing::WithParamInterface<float> {};

TEST_P(FriendGhostHiddenHud, ASlideOutUnderwayStillBringsTheNextRival) {
    const ShippedStringsIn chinese("chinese");
    engine.runFrames(40);
    ASSERT_EQ(helper->currentAnimationState, Slide::OnScreen);
    GameStats::Instance()->set_score(301);
    engine.runFrame(1.0 / 60);
    ASSERT_EQ(helper->currentAnimationState, Slide::AnimatingOut);
    eng::Time::setTimeScale(GetParam());
    hud->activate(false);
    engine.runFrames(40);
    eng::Time::setTimeScale(1);
    hud->activate(true);
    engine.runFrames(70);
    EXPECT_EQ(helper->currentAnimationState, Slide::OnScreen);
    EXPECT_EQ(helper->nickName->text, "A");
    EXPECT_TRUE(helper->body->isActiveSelf());
}

INSTANTIATE_TEST_SUITE_P(TimeScaleWhileHidden, FriendGhostHiddenHud, ::testing::Values(0.0f, 1.0f));

}  // namespace
