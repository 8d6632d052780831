/*
 * Checks how the options in Settings pass between the static accessors, the stored preferences and
 * the audio listener's volume. Stored values are read once and then kept in memory, so a changed
 * preference goes unseen until ResetForTests. A restart is therefore played by saving, reloading
 * the preferences and resetting, in that order.
 */
#include "data/store/Settings.h"

#include <gtest/gtest.h>

#include "engine/audio/AudioListener.h"
#include "engine/core/Engine.h"
#include "engine/platform/Prefs.h"
#include "testkit/TempDir.h"

namespace {

struct SettingsTest : ::testing::Test {
    // As a member, the data path is set up before the constructor's body and removed after the
    // destructor's body, so both resets run while the test's own folder is in use.
    testkit::ScopedDataPath data;
    SettingsTest() { Settings::ResetForTests(); }
    ~SettingsTest() override { Settings::ResetForTests(); }
};

TEST_F(SettingsTest, DefaultsWithNothingStored) {
    eng::Engine engine;
    engine.world().create("settings").add<Settings>();
    EXPECT_TRUE(Settings::optionSound());
    EXPECT_FALSE(Settings::optionReminder());
    EXPECT_TRUE(Settings::optionTopRunChallengers());
    // The fallback of -1 tells a stored 1 from a missing key: adding the component wrote the
    // default.
    EXPECT_EQ(eng::Prefs::getInt("OPTION_SOUND", -1), 1);
}

TEST_F(SettingsTest, WakeUpOfTheComponentAppliesTheStoredSoundOption) {
    eng::Prefs::setInt("OPTION_SOUND", 0);
    eng::Engine engine;
    auto& node = engine.world().create("settings");
    node.activate(false);
    node.add<Settings>();
    EXPECT_EQ(eng::AudioListener::volume(), 1.0f);  // not awake yet
    node.activate(true);
    EXPECT_EQ(eng::AudioListener::volume(), 0.0f);
    eng::Prefs::setInt("OPTION_SOUND", 1);
    engine.world().create("second").add<Settings>();  // read once per process
    EXPECT_FALSE(Settings::optionSound());
}

TEST_F(SettingsTest, StoredValuesSurviveARestart) {
    eng::Prefs::setInt("OPTION_SOUND", 0);
    // A stored 5 reads as on, so the value need not be exactly 1.
    eng::Prefs::setInt("OPTION_REMINDER_WITH_DEFAULT_OFF", 5);
    EXPECT_FALSE(Settings::optionSound());
    EXPECT_EQ(eng::AudioListener::volume(), 0.0f);
    EXPECT_TRUE(Settings::optionReminder());

    Settings::ToggleCurrentSoundOption();
    Settings::setOptionReminder(false);
    Settings::setOptionTopRunChallengers(false);
    ASSERT_TRUE(eng::Prefs::save());
    eng::Prefs::reload();
    Settings::ResetForTests();
    EXPECT_TRUE(Settings::optionSound());
    EXPECT_FALSE(Settings::optionReminder());
    EXPECT_FALSE(Settings::optionTopRunChallengers());
}

TEST_F(SettingsTest, ToggleTwiceRestoresSoundAndClearsTheOtherAppFlag) {
    Settings::setAnotherSoundIsPlayingOnDevice(true);
    Settings::ToggleCurrentSoundOption();
    EXPECT_FALSE(Settings::optionSound());
    Settings::ToggleCurrentSoundOption();
    EXPECT_TRUE(Settings::optionSound());
    EXPECT_FALSE(Settings::anotherSoundIsPlayingOnDevice());
}

TEST_F(SettingsTest, TopRunChallengerListenersHearEachChangeOnce) {
    Settings::setOptionTopRunChallengers(true);  // nobody listens: stored without error
    std::vector<bool> heard;
    {
        // The connection has to be held in a variable: a discarded one would end at once and the
        // listener would hear nothing.
        auto connection =
            Settings::SubscribeTopRunChallengerSettingChanged([&](bool v) { heard.push_back(v); });
        Settings::setOptionTopRunChallengers(false);
    }
    Settings::setOptionTopRunChallengers(true);  // unsubscribed with the connection
    EXPECT_EQ(heard, std::vector<bool>{false});
    EXPECT_EQ(eng::Prefs::getInt("OPTION_TOPRUNCHALLENGERS"), 1);
}

TEST_F(SettingsTest, MessagesOptionIsNotStoredAndMarksDirty) {
    Settings::setOptionMessages(true);
    EXPECT_TRUE(Settings::optionMessages());
    EXPECT_TRUE(Settings::optionMessageDirty());
    Settings::UpdateOptionMessagesIfNeeded();
    // The update clears the dirty mark, and the option still leaves no key in the preferences.
    EXPECT_FALSE(Settings::optionMessageDirty());
    EXPECT_FALSE(eng::Prefs::hasKey("OPTION_MESSAGES"));
}

}  // namespace
