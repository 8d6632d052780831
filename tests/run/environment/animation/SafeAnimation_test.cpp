/*
 * Exercises an animation wrapper that forwards to a clip player, remembers the name of the clip it
 * started last and publishes a message for each play, fade or stop that really ran. The fixture
 * collects these messages in order, so a test can check the forwarding and the reporting together.
 * A test first attaches the player with Animation(player); until then the wrapper has no
 * component.
 */
#include "run/environment/animation/SafeAnimation.h"

#include <gtest/gtest.h>

#include "framework/EngineFixture.h"

using NORVAK::Common::SafeAnimation;

namespace {

class SafeAnimationTest : public EngineFixture {
  protected:
    SafeAnimationTest() {
        eng::Node& n = world.create("model");
        player = &n.add<eng::ClipPlayer>();
        player->addClip(std::make_shared<eng::Clip>("run", 1.0f), "run");
        player->addClip(std::make_shared<eng::Clip>("jump", 0.5f), "jump");
        connection = anim.OnSafeAnimationEvent.subscribeScoped(
            [this](SafeAnimation&, const SafeAnimation::SafeAnimationEventEventArgs& a) {
                messages.push_back(a.Message());
            });
    }
    eng::ClipPlayer* player = nullptr;
    // Members are destroyed in reverse order, so the connection goes before the message list and
    // the wrapper it refers to.
    SafeAnimation anim{nullptr, false};
    std::vector<std::string> messages;
    eng::ScopedConnection connection;
};

}  // namespace

TEST_F(SafeAnimationTest, SpeedsByNameHaveAFloorAndMissingClipsAreIgnored) {
    anim.Animation(player);
    struct Case {
        // Speeds set by name are raised to at least 0.5: 0.2 becomes 0.5, while 0.5 and 1.7 pass
        // unchanged.
        float asked, set;
    } cases[] = {{0.2f, 0.5f}, {1.7f, 1.7f}, {0.5f, 0.5f}};
    for (const Case& c : cases) {
        anim.SetSpeed("run", c.asked);
        EXPECT_FLOAT_EQ(player->state("run")->speed(), c.set) << c.asked;
    }
    anim.SetSpeed("missing", 1);
    anim.Play("run");
    anim.SetCurrentAnimtionSpeed(0.2f);
    EXPECT_FLOAT_EQ(player->state("run")->speed(), 0.2f) << "no floor for the current clip";
    EXPECT_FALSE(anim.HasAnimationClip(""));
    EXPECT_TRUE(anim.HasAnimationClip("jump"));
}

TEST_F(SafeAnimationTest, OperationsArePublishedAndTrackTheCurrentClip) {
    anim.Animation(player);
    anim.Play("run");
    anim.CrossFade("jump", 0.25f);
    anim.Play();
    anim.Stop();
    EXPECT_EQ(anim.CurrentAnimationName(), "jump") << "Play() and Stop() leave it";
    anim.CrossFadeQueued("run");
    EXPECT_EQ(anim.CurrentAnimationName(), "run (queued)");
    // Queueing makes a separate state with its own name, so the speed of 2 lands on the queued
    // copy and "run" keeps 1.
    anim.SetCurrentAnimtionSpeed(2);
    EXPECT_FLOAT_EQ(player->state("run (queued)")->speed(), 2);
    EXPECT_FLOAT_EQ(player->state("run")->speed(), 1);
    // Five operations give five messages in call order; the speed change adds none.
    EXPECT_EQ(messages, (std::vector<std::string>{"Play() run , run", "CrossFade() jump , 0.25", "Play() ",
                                                  "Stop() ", "CrossFadeQueued() run"}));
}

TEST_F(SafeAnimationTest, AGoneComponentMakesEveryOperationANoOp) {
    anim.Animation(player);
    // The player pointer dangles from here on, so the test goes on through the wrapper alone.
    world.destroyNow(player->node());
    EXPECT_FALSE(anim.HasAnimation());
    anim.Play("run");
    anim.CrossFade("jump", 0.25f);
    anim.Stop();
    anim.SetSpeed("run", 1);
    EXPECT_FALSE(anim.IsPlaying("run"));
    EXPECT_EQ(anim.GetAnimationState("run"), nullptr);
    EXPECT_EQ(anim.CurrentAnimationName(), "") << "nothing was started";
    EXPECT_TRUE(messages.empty()) << "nothing ran, so nothing is published";
}
