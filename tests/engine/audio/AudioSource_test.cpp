/*
 * Plays clips through a source in a real engine world and steps time by hand, so voice counts,
 * playback times and volumes can be compared with exact numbers. The tests share one fixture,
 * which points the content root at the fixture files and puts the static settings back afterwards.
 * A second group installs an output that writes down what it is told, to check the order of
 * starts, stops, pauses and volume changes. The last test keeps its own model of the recorded call
 * list and compares the source's list with it.
 */
#include "engine/audio/AudioSource.h"
#include "velmor_source_dir.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioOutput.h"
#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/core/Resources.h"

namespace {

// Content root and listener volume are static, so a value left behind would reach the next test in
// the same process. TearDown resets them even when an ASSERT ends a test early.
class AudioSourceTest : public ::testing::Test {
  protected:
    void SetUp() override { eng::Resources::setContentRoot(VELMOR_SOURCE_DIR "/tests/engine/fixtures"); }
    void TearDown() override {
        eng::Resources::setContentRoot("");
        eng::AudioListener::setVolume(1);
    }
    // Playback moves on only as frames run, so n frames of dt seconds stand for n * dt seconds of
    // sound at pitch 1.
    void frames(int n, double dt) {
        for (int i = 0; i < n; ++i) engine.runFrame(dt);
    }
    eng::Engine engine;
    // Must stay declared after engine: members are initialised in order, and this reference is to
    // a component living in that engine's world.
    eng::AudioSource& source = engine.world().create("Sound").add<eng::AudioSource>();
};

TEST_F(AudioSourceTest, OneShotEndsAtTheClipLengthAndFreesItsVoice) {
    auto coin = eng::Resources::loadSound("Sounds/coin");
    ASSERT_TRUE(coin);
    EXPECT_FLOAT_EQ(coin->length(), 0.75f);
    // Played time is frames * 0.1 * pitch against the 0.75 s clip. Pitch 1 gives 0.7 after 7
    // frames, still playing, and 0.8 after 8, ended. Pitch 2 gives 0.8 after 4 frames, ended. The
    // looping row runs 2.0 s, well past the length, and keeps its voice.
    const struct {
        float pitch;
        bool loop;
        int framesOf01;  // frames of 0.1 s
        bool playing;
    } table[] = {{1, false, 7, true}, {1, false, 8, false}, {2, false, 4, false}, {1, true, 20, true}};
    for (const auto& row : table) {
        // Stops whatever the last row left playing before the count is taken, so that before + 1
        // below means exactly the new voice.
        source.stop();
        int before = eng::AudioSource::activeVoices();
        source.clip = coin;
        source.pitch = row.pitch;
        source.loop = row.loop;
        source.play();
        EXPECT_EQ(eng::AudioSource::activeVoices(), before + 1);
        frames(row.framesOf01, 0.1);
        EXPECT_EQ(source.isPlaying(), row.playing) << row.pitch << " " << row.framesOf01;
        EXPECT_EQ(eng::AudioSource::activeVoices(), before + (row.playing ? 1 : 0));
        if (!row.playing) {
            EXPECT_EQ(source.time(), 0);
        }
    }
    // The last row loops and would never end by itself; without this stop the count below would
    // include it besides the two one-shots.
    source.stop();
    source.playOneShot(coin);
    source.playOneShot(coin, 0.5f);
    EXPECT_EQ(source.voiceCount(), 2);
    frames(8, 0.1);
    EXPECT_EQ(source.voiceCount(), 0);
    EXPECT_EQ(source.calls().back(), "playOneShot coin");
}

TEST_F(AudioSourceTest, PauseKeepsThePlaybackTime) {
    source.clip = eng::Resources::loadSound("Sounds/beep");  // length from the .wav header
    ASSERT_TRUE(source.clip);
    EXPECT_NEAR(source.clip->length(), 1.0f, 1e-6f);
    source.play();
    frames(3, 0.1);
    source.pause();
    // Ten frames are 1.0 s, as long as the whole clip, so time leaking through the pause could not
    // go unnoticed.
    frames(10, 0.1);
    EXPECT_FALSE(source.isPlaying());
    EXPECT_NEAR(source.time(), 0.3f, 1e-5f);
    source.play();  // goes on from the paused time
    frames(2, 0.1);
    EXPECT_NEAR(source.time(), 0.5f, 1e-5f);
    source.setTime(0.2f);
    EXPECT_NEAR(source.time(), 0.2f, 1e-6f);
    source.stop();
    EXPECT_EQ(source.time(), 0);
    source.node().activate(false);
    EXPECT_EQ(source.voiceCount(), 0);
}

TEST_F(AudioSourceTest, ListenerVolumeAndTemplateSettings) {
    auto tpl = eng::Resources::loadTemplate("Prefabs/Radio");
    ASSERT_TRUE(tpl);
    auto& speaker = engine.world().clone(*tpl);
    auto* s = speaker.get<eng::AudioSource>();
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->rolloffMode, eng::AudioRolloffMode::Linear);
    ASSERT_TRUE(s->clip);
    EXPECT_EQ(s->clip->name(), "coin");
    EXPECT_FALSE(s->isPlaying());
    s->volume = 0.8f;
    eng::AudioListener::setVolume(0.5f);
    // Source volume times listener volume: 0.8 * 0.5 = 0.4. Mute then gives 0 while both volumes
    // stay as they are.
    EXPECT_FLOAT_EQ(s->audibleVolume(), 0.4f);
    s->mute = true;
    EXPECT_EQ(s->audibleVolume(), 0);
    eng::AudioListener::setPaused(true);
    s->play();
    frames(10, 0.1);
    EXPECT_EQ(s->time(), 0);  // held by the listener's pause
    // TearDown restores the volume but not this static pause, so it has to be lifted here or later
    // sources would stay held.
    eng::AudioListener::setPaused(false);
}

}  // namespace

namespace {

// What a mixer is told, as text.
class RecordingOutput final : public eng::AudioOutput {
  public:
    // Volumes and pitches are logged as whole hundredths, cut rather than rounded, so 0.125 reads
    // v12.
    int start(const eng::AudioClip& clip, float volume, float pitch, bool loop) override {
        log.push_back("start " + clip.name() + " v" + std::to_string(static_cast<int>(volume * 100)) + " p" +
                      std::to_string(static_cast<int>(pitch * 100)) + (loop ? " loop" : ""));
        // Handles count up from 1 in the order of the starts, so the number in a later line tells
        // which start it belongs to.
        return next++;
    }
    void stop(int voice) override { log.push_back("stop " + std::to_string(voice)); }
    void setPaused(int voice, bool paused) override {
        log.push_back((paused ? "pause " : "resume ") + std::to_string(voice));
    }
    void setVolume(int voice, float volume) override {
        log.push_back("volume " + std::to_string(voice) + " " +
                      std::to_string(static_cast<int>(volume * 100)));
    }
    std::vector<std::string> log;
    int next = 1;
};

TEST_F(AudioSourceTest, AnInstalledOutputHearsTheVoicesStartStopPauseAndFade) {
    RecordingOutput out;
    // The output is a local variable installed by address, so it has to be uninstalled before this
    // test returns.
    eng::AudioOutput::install(&out);
    source.clip = eng::Resources::loadSound("Sounds/coin");
    ASSERT_TRUE(source.clip);
    source.pitch = 1.5f;
    source.volume = 0.5f;
    source.play();
    frames(1, 0.1);
    source.pause();
    source.unPause();
    // Setting the field tells the output nothing by itself; the new volume is passed on by the
    // next frame, as "volume 1 25". The first frame above logs nothing because the volume had not
    // changed.
    source.volume = 0.25f;
    frames(1, 0.1);
    // The one-shot's scale multiplies the source's volume: 0.25 * 0.5 = 0.125, logged as v12. It
    // takes handle 2 and leaves voice 1 sounding.
    source.playOneShot(source.clip, 0.5f);
    source.play();  // restarts: the old voice ends first
    // Ends voice 3, started by the play() above. No stop is expected for voice 2, the one-shot,
    // either here or in the ten frames that follow.
    source.stop();
    frames(10, 0.1);  // nothing sounds: nothing more is said
    eng::AudioOutput::install(nullptr);
    EXPECT_EQ(out.log,
              (std::vector<std::string>{"start coin v50 p150", "pause 1", "resume 1", "volume 1 25",
                                        "start coin v12 p150", "stop 1", "start coin v25 p150", "stop 3"}));
    // Without an output the source keeps its observable state only.
    source.play();
    EXPECT_TRUE(source.isPlaying());
    EXPECT_EQ(out.log.size(), 8u);
}

}  // namespace

// What a recorded source lists, call by call, as the texts it has always shown: past the few calls a
// source holds inside itself, across the trim that keeps the newest, and between reads.
TEST_F(AudioSourceTest, RecordedCallsReadAsTheirTextsThroughGrowthTrimAndClear) {
    eng::AudioSource::setRecordCalls(true);
    // Clips can be built from a name and a length alone, with no file behind them; one long and
    // one short name are used.
    auto longName = std::make_shared<const eng::AudioClip>("Guard_Proximity_Loop_Long_Name", 2.0f);
    auto shortName = std::make_shared<const eng::AudioClip>("hit", 0.2f);
    std::vector<std::string> expected;
    // An ASSERT inside a lambda leaves just the lambda, so the test goes on after a size mismatch;
    // it is there to keep expected[i] within range.
    auto check = [&](const char* when) {
        const auto& calls = source.calls();
        ASSERT_EQ(calls.size(), expected.size()) << when;
        for (std::size_t i = 0; i < calls.size(); ++i) EXPECT_EQ(calls[i], expected[i]) << when << " " << i;
    };
    // The model of the trim: when the list is full, the older half goes before the new text is
    // added, leaving kMaxCalls / 2 + 1 entries. The order matters, since trimming after the push
    // would give other sizes.
    auto remember = [&](std::string text) {
        if (expected.size() >= eng::AudioSource::kMaxCalls)
            expected.erase(expected.begin(), expected.begin() + eng::AudioSource::kMaxCalls / 2);
        expected.push_back(std::move(text));
    };
    // One round of every recorded call; a clip-less source names "(none)".
    auto round = [&](int i) {
        // Clips go round as none, long, short. With the odd and even choice for the one-shot
        // below, the mix repeats after six rounds.
        source.clip = i % 3 == 0 ? nullptr : (i % 3 == 1 ? longName : shortName);
        const std::string clipName = source.clip ? source.clip->name() : "(none)";
        source.play();
        remember("play " + clipName);
        source.pause();
        remember("pause");
        source.unPause();
        remember("unPause");
        source.playDelayed(0.1f);
        remember("playDelayed " + clipName);
        // A null clip is still recorded, under the name "(none)", and the one-shot's name is
        // independent of source.clip.
        source.playOneShot(i % 2 ? longName : nullptr);
        remember(i % 2 ? "playOneShot " + longName->name() : "playOneShot (none)");
        source.stop();
        remember("stop");
    };
    check("before any call");
    source.play();  // no clip yet
    remember("play (none)");
    check("one call");
    for (int i = 0; i < 100; ++i) {
        round(i);
        // Reads after rounds 0, 1, 2, 17, 34, 51, 68 and 85, which leaves long unread stretches in
        // which calls pile up. A round adds six calls.
        if (i < 3 || i % 17 == 0) check("while recording");
    }
    check("after the trims");
    source.stop();
    remember("stop");
    check("after one more");

    source.clearCalls();
    expected.clear();
    check("cleared");
    round(1);
    check("recording again after a clear");
}
