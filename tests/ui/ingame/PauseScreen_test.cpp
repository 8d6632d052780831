#include "ui/ingame/PauseScreen.h"

#include <gtest/gtest.h>

#include <string>

#include "ReviveFixture.h"
#include "engine/ui/Label.h"
#include "engine/ui/Widget.h"
#include "ui/framework/Strings.h"
#include "ui/ingame/ResumeButtonHelper.h"

namespace {

// The shipped "PauseUI" over the HUD, on the engine's driven clock: each frame is as long in real time
// as the test says.
class PauseTest : public ReviveTest {
  protected:
    void SetUp() override {
        ReviveTest::SetUp();
        UIScreenController::PushScreen("PauseUI");
        frames(2);
        pause = PauseScreen::SharedInstance();
        ASSERT_NE(pause, nullptr);
        helper = pause->_resumeButtonHelper;
        ASSERT_NE(helper, nullptr);
    }
    bool resumeTakesTouches() const { return helper->node().get<ui::Widget>()->collider; }
    std::string resumeText() const { return helper->label->text; }

    PauseScreen* pause = nullptr;
    ResumeButtonHelper* helper = nullptr;
};

}  // namespace

TEST_F(PauseTest, AfterAReturnFromTheBackgroundResumeWaitsASecondOfRealTime) {
    EXPECT_TRUE(PauseScreen::pauseScreenIsShown);
    EXPECT_FALSE(PauseScreen::IsWaiting());
    EXPECT_TRUE(resumeTakesTouches());

    engine->sendAppPause(true);
    EXPECT_TRUE(PauseScreen::IsWaiting());
    EXPECT_FALSE(resumeTakesTouches()) << "greyed and shut while the application is away";
    EXPECT_EQ(resumeText(), Strings::Get("RESUME_BUTTON_HELPER_WAIT"));
    frames(5, 2.0);  // however long the application stays away
    EXPECT_TRUE(PauseScreen::IsWaiting());

    engine->sendAppPause(false);
    frames(3, 0.3);  // 0.9 s of real time after the return
    EXPECT_TRUE(PauseScreen::IsWaiting());
    EXPECT_FALSE(resumeTakesTouches());
    frames(1, 0.2);
    EXPECT_FALSE(PauseScreen::IsWaiting());
    EXPECT_TRUE(resumeTakesTouches());
    EXPECT_EQ(resumeText(), Strings::Get("RESUME_BUTTON_HELPER_RESUME"));

    // The pause screen shown again while the button waits frees it at once.
    engine->sendAppPause(true);
    engine->sendAppPause(false);
    frames(1, 0.1);
    ASSERT_TRUE(PauseScreen::IsWaiting());
    pause->Show();
    EXPECT_FALSE(PauseScreen::IsWaiting());
    EXPECT_TRUE(resumeTakesTouches());
    // The wait of the earlier return, still under way, changes nothing when it ends.
    frames(2, 0.6);
    EXPECT_FALSE(PauseScreen::IsWaiting());

    // Back in the run the helper is off screen: the application going away greys nothing.
    UIScreenController::PushScreen("IngameUI");
    frames(2);
    EXPECT_FALSE(PauseScreen::pauseScreenIsShown);
    engine->sendAppPause(true);
    EXPECT_FALSE(PauseScreen::IsWaiting());
}

TEST_F(PauseTest, TheButtonsAndSectionsShowTheirTitles) {
    const auto upper = [](std::string s) {
        for (char& c : s)
            if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
        return s;
    };
    const struct {
        ui::Label* label;
        std::string text;
    } titles[] = {{pause->_homeButtonLabel, Strings::Get("PAUSE_UI_HOME")},
                  {pause->_settingsButtonLabel, Strings::Get("COIN_SCREEN_STORE")},
                  {pause->_dailyChallengeMainTitle, Strings::Get("DAILY_CHALLENGE_TOP_TITLE")},
                  {pause->_dailyChallengeSubTitle, upper(Strings::Get("DAILY_CHALLENGE_COLLECT"))},
                  {pause->_topRunMainTitle, Strings::Get("TOPRUN_SCREEN_TITLE")}};
    for (const auto& t : titles) {
        ASSERT_NE(t.label, nullptr) << t.text;
        EXPECT_EQ(t.label->text, t.text);
    }
}
