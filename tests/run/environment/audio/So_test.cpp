#include "run/environment/audio/So.h"

#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "framework/EngineFixture.h"
#include "run/environment/audio/AudioSourceExtensions.h"

namespace {

std::shared_ptr<const eng::AudioClip> Clip(const char* name, float length = 1) {
    return std::make_shared<eng::AudioClip>(name, length);
}

class SoTest : public EngineFixture {
  protected:
    So& MakePlayer(int capacity) {
        eng::Node& n = world.create("So");
        n.activate(false);
        So& so = n.add<So>();
        so.initialCapacity = capacity;
        n.activate(true);
        return so;
    }
};

TEST_F(SoTest, ChoosesByClipThenEmptyThenTakesOverTheFrontAndNeverOtherAvailableClips) {
    So& so = MakePlayer(3);
    auto a = Clip("a"), b = Clip("b"), c = Clip("c"), d = Clip("d");
    Sound* s1 = so.playSound(a, eng::AudioRolloffMode::Linear, 1, 1, 1, 1, {}, false);
    Sound* s2 = so.playSound(a, eng::AudioRolloffMode::Linear, 1, 1, 1, 1, {}, false);
    EXPECT_NE(s1, s2);  // the first still plays: the next empty sound
    Sound* s3 = so.playSound(b, eng::AudioRolloffMode::Linear, 1, 1, 1, 1, {}, false);
    frames(80);  // all three end and are available again, holding a, a, b
    EXPECT_TRUE(s1->IsAvailable() && s2->IsAvailable() && s3->IsAvailable());
    EXPECT_EQ(so.playSound(b, eng::AudioRolloffMode::Linear, 1, 1, 1, 1, {}, false), s3);  // reuse
    // No sound is empty and the available ones hold other clips: the front is taken over and moved last.
    Sound* front = so.Pool().front().get();
    Sound* taken = so.playSound(c, eng::AudioRolloffMode::Linear, 1, 1, 1, 1, {}, false);
    EXPECT_EQ(taken, front);
    EXPECT_EQ(so.Pool().back().get(), taken);
    EXPECT_EQ(taken->name(), "c");
    EXPECT_EQ(taken->audioSource()->clip, c);
    EXPECT_EQ(so.playSound(static_cast<const AudioClipInfo*>(nullptr), false), nullptr);
    (void)d;
}

TEST_F(SoTest, TakingOverAPlayingSoundCancelsItsEarlierWait) {
    So& so = MakePlayer(1);
    Sound* s = so.playSound(Clip("short", 0.5f), eng::AudioRolloffMode::Linear, 1, 1, 1, 1, {}, false);
    frames(20);  // a third of a second into the short clip
    Sound* again = so.playSound(Clip("long", 3), eng::AudioRolloffMode::Linear, 1, 1, 1, 1, {}, false);
    ASSERT_EQ(again, s);
    frames(30);  // past the end of the short clip's wait: the long clip must go on
    EXPECT_TRUE(s->audioSource()->isPlaying());
    EXPECT_FALSE(s->IsAvailable());
}

// Stop and a finished play of a sound set to destroy itself take it out of the pool for good; no
// player is made in its place, and an emptied pool plays nothing.
TEST_F(SoTest, SoundsThatLeaveThePoolAreNotReplaced) {
    So& so = MakePlayer(2);
    Sound* s = so.playSound(Clip("loop"), eng::AudioRolloffMode::Linear, 1, 1, 1, 1, {}, true);
    ASSERT_NE(s, nullptr);
    s->Stop();
    frames(1);
    EXPECT_EQ(so.Pool().size(), 1u);
    Sound* once = so.playSound(Clip("once", 0.2f), eng::AudioRolloffMode::Linear, 1, 1, 1, 1, {}, false);
    ASSERT_NE(once, nullptr);
    once->destroyAfterPlay = true;
    frames(30);
    EXPECT_TRUE(so.Pool().empty());
    EXPECT_EQ(so.node().children().size(), 0u);
    EXPECT_EQ(so.playSound(Clip("after"), eng::AudioRolloffMode::Linear, 1, 1, 1, 1, {}, false), nullptr);
}

TEST_F(SoTest, LoopStaysTakenAfterPauseAndRewind) {
    So& so = MakePlayer(2);
    Sound* loop = so.playSound(Clip("loop", 0.2f), eng::AudioRolloffMode::Linear, 1, 1, 1, 1, {}, true);
    frames(60);
    loop->Pause();
    loop->Rewind();
    EXPECT_FALSE(loop->IsAvailable());
    EXPECT_NE(so.playSound(Clip("loop", 0.2f), eng::AudioRolloffMode::Linear, 1, 1, 1, 1, {}, false), loop);
}

TEST_F(SoTest, SecondPlayerDestroysItselfAndFadeOfSilentSourceCompletesAtOnce) {
    So& first = MakePlayer(1);
    MakePlayer(1);
    frames(1);
    EXPECT_EQ(So::Instance(), &first);

    eng::AudioSource& src = world.create("src").add<eng::AudioSource>();
    src.volume = 0;
    bool done = false;
    eng::Routine r = AudioSourceExtensions::fadeOut(&src, 1, [&] { done = true; });
    r.step();
    EXPECT_TRUE(done);
}

}  // namespace
