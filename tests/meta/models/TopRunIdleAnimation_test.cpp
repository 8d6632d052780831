// The tournament celebration's character animations: the start clip then idles that never repeat
// back to back, a hit chosen by weight from a list each call adds the copies to, and the end reported once,
// a quarter second before the clip's end (at once for a short clip or an empty list); a paused
// routine stands still. The avatar's template carries the animation with clips that resolve.
#include "meta/models/TopRunIdleAnimation.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/Clip.h"
#include "engine/anim/ClipPlayer.h"
#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/core/Resources.h"
#include "engine/core/Template.h"
#include "engine/core/World.h"
#include "framework/events/Layers.h"
#include "meta/models/CharacterModel.h"
#include "run/rendering/CharacterRendering.h"
#include "testkit/TempDir.h"

namespace {

using ClipPtr = TopRunIdleAnimation::ClipPtr;

ClipPtr Clip(const char* name, float length) {
    return std::make_shared<eng::Clip>(name, length);
}

struct IdleAnimationTest : ::testing::Test {
    eng::Engine engine;
    eng::Node& model = engine.world().create("Model");
    eng::ClipPlayer& player = model.add<eng::ClipPlayer>();
    eng::Node& child = engine.world().create("Anim", &model);
    TopRunIdleAnimation& anim = child.add<TopRunIdleAnimation>();
    int finished = 0;
    eng::ScopedConnection sub = anim.AnimationFinished.subscribeScoped([this] { ++finished; });

    void frames(int n, float dt = 0.1f) {
        for (int i = 0; i < n; ++i) anim.Step(dt);
    }
};

TEST_F(IdleAnimationTest, TheStartClipLeadsIntoIdlesThatNeverRepeat) {
    ASSERT_EQ(anim.Target, &player);
    anim.topRunStart = Clip("start", 0.3f);
    anim.topRunIdles = {Clip("idleA", 0.2f), Clip("idleB", 0.2f)};
    anim.TR_ActivateIdle();
    EXPECT_STREQ(anim.currentClip()->name().c_str(), "start");
    EXPECT_TRUE(player.isPlaying("start"));
    std::string last = "start";
    for (int i = 0; i < 40; ++i) {
        anim.Step(0.1f);
        const std::string now = anim.currentClip()->name();
        if (now != last) {
            EXPECT_NE(now, "start");
            last = now;
        }
    }
    EXPECT_NE(last, "start");
    // One idle only: it plays again and again.
    anim.topRunIdles = {Clip("only", 0.2f)};
    anim.TR_ActivateIdle();
    frames(20);
    EXPECT_EQ(anim.currentClip()->name(), "only");
}

TEST_F(IdleAnimationTest, HitsAreWeightedAndEachCallAddsTheCopiesAgain) {
    const ClipPtr a = Clip("hitA", 2.0f), b = Clip("hitB", 2.0f);
    anim.topRunHandHit = {{a, 3}, {b, 1}, {Clip("never", 1.0f), 0}, {Clip("neither", 1.0f), -2}};
    anim.TR_ActivateIdle();
    anim.TR_PlayHit();
    EXPECT_EQ(anim.weightedHits().size(), 4u);
    anim.TR_PlayHit();
    const std::vector<ClipPtr>& hits = anim.weightedHits();
    ASSERT_EQ(hits.size(), 8u);
    EXPECT_EQ(std::count(hits.begin(), hits.end(), a), 6);
    EXPECT_EQ(std::count(hits.begin(), hits.end(), b), 2);
    std::map<std::string, int> picks;
    for (int i = 0; i < 1500; ++i) {
        anim.TR_PlayHit();
        ++picks[anim.currentClip()->name()];
    }
    EXPECT_EQ(picks.count("never"), 0u);
    EXPECT_NEAR(static_cast<double>(picks["hitA"]) / picks["hitB"], 3.0, 0.6);
}

TEST_F(IdleAnimationTest, TheEndIsReportedOnceBeforeTheClipEnds) {
    anim.topRunHandMiss = {Clip("miss", 1.0f)};
    anim.TR_ActivateIdle();
    anim.TR_PlayMiss();
    frames(7);  // 0.7 s: more than a quarter second left
    EXPECT_EQ(finished, 0);
    anim.paused = true;
    frames(50);
    EXPECT_EQ(finished, 0);
    anim.paused = false;
    frames(1);
    EXPECT_EQ(finished, 1);
    EXPECT_FALSE(anim.PlayIdleAnimations);
    frames(20);
    EXPECT_EQ(finished, 1);

    // A short clip finishes in its first step; an empty hit list at once.
    anim.topRunHandMiss = {Clip("short", 0.2f)};
    anim.TR_ActivateIdle();
    anim.TR_PlayMiss();
    EXPECT_EQ(finished, 2);
    anim.topRunHandHit.clear();
    anim.TR_ActivateIdle();
    anim.TR_PlayHit();
    EXPECT_EQ(finished, 3);
}

// Each step takes its frame's delta off the clip's time left and goes on in the step whose delta used
// it up: a 1 s clip stepped by a quarter second gives way on the fourth step, and a hit or miss reports
// on the third, with a quarter second left.
TEST_F(IdleAnimationTest, AClipGivesWayOnTheStepThatUsesUpItsTime) {
    anim.topRunStart = Clip("start", 1.0f);
    anim.topRunIdles = {Clip("idle", 1.0f)};
    anim.TR_ActivateIdle();
    frames(3, 0.25f);
    EXPECT_EQ(anim.currentClip()->name(), "start");
    frames(1, 0.25f);
    EXPECT_EQ(anim.currentClip()->name(), "idle");

    anim.topRunHandMiss = {Clip("miss", 1.0f)};
    anim.TR_PlayMiss();
    frames(2, 0.25f);
    EXPECT_EQ(finished, 0);
    frames(1, 0.25f);
    EXPECT_EQ(finished, 1);
}

TEST(TopRunIdleTemplate, TheAvatarCarriesItsClipsAndPlaysThem) {
    testkit::ScopedDataPath data;
    eng::Engine engine;
    Layers::RegisterEngineLayers();
    NORVAK::Velmor::Characters::CharacterRendering::registerType();
    const auto tpl = eng::Resources::loadTemplate("Prefabs/Characters/RunnerModel");
    ASSERT_TRUE(tpl);
    eng::Node& avatar = engine.world().clone(*tpl);
    const CharacterModel* model = avatar.get<CharacterModel>();
    ASSERT_NE(model, nullptr);
    TopRunIdleAnimation* anim = model->TopRunIdleAnimation();
    ASSERT_NE(anim, nullptr);
    ASSERT_TRUE(anim->topRunStart);
    EXPECT_GT(anim->topRunStart->length(), 0.25f);
    ASSERT_EQ(anim->topRunIdles.size(), 3u);
    for (const ClipPtr& c : anim->topRunIdles) {
        ASSERT_TRUE(c);
        EXPECT_NE(c, anim->topRunStart);
    }
    ASSERT_EQ(anim->topRunHandMiss.size(), 1u);
    ASSERT_EQ(anim->topRunHandHit.size(), 1u);
    ASSERT_TRUE(anim->topRunHandHit[0].clip);
    EXPECT_GE(anim->topRunHandHit[0].propability, 1);
    // The avatar's own clip player plays them: start, then the high five reports its end.
    ASSERT_NE(anim->Target, nullptr);
    int finished = 0;
    auto sub = anim->AnimationFinished.subscribeScoped([&] { ++finished; });
    anim->TR_ActivateIdle();
    EXPECT_EQ(anim->currentClip(), anim->topRunStart.get());
    anim->TR_PlayHit();
    for (int i = 0; i < 30 && !finished; ++i) anim->Step(0.1f);
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(anim->currentClip(), anim->topRunHandHit[0].clip.get());
}

}  // namespace
