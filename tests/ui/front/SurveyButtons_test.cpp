// The questionnaire buttons: the survey button against the simulated platform (its press opens the
// survey's view, a finished survey pays once however often it was pressed), and the questionnaire
// button's grow, wait and blink.
#include "ui/front/SurveyButtons.h"

#include <gtest/gtest.h>

#include "../../online/platform/PlatformFixture.h"
#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/core/World.h"
#include "engine/ui/Sprite.h"
#include "events/holiday/SurveyManager.h"
#include "ui/front/GuidelineButton.h"

namespace {

class SurveyButtonTest : public PlatformFixture {
  protected:
    void SetUp() override {
        PlatformFixture::SetUp();
        SurveyManager::ResetForTests();
        PlayerInfo::Instance().dontSaveData = true;
        sdk = &phone();
        sdk->returns("ShowSurveyView", native::Null{});
        receiver();
    }
    void TearDown() override {
        SurveyManager::ResetForTests();
        PlatformFixture::TearDown();
    }
    native::Simulator* sdk = nullptr;
};

}  // namespace

TEST_F(SurveyButtonTest, APressOpensTheSurveyAndItsResultPaysOnce) {
    SurveyManager::surveyId = 12;
    SurveyManager::needToShowSurveyBtn = true;
    auto& button = engine.world().create("SurveyButton").add<SurveyButton>();
    const int keys = PlayerInfo::Instance().amountOfKeys();
    button.OnClick();
    button.OnClick();  // pressed twice before the platform answers
    const auto views = sdk->callsOf("ShowSurveyView");
    ASSERT_EQ(views.size(), 2u);
    EXPECT_EQ(std::get<int32_t>(views.back().args.at(0)), 12);
    send("OnGetSurveyResultSuccess", "0");
    EXPECT_EQ(PlayerInfo::Instance().amountOfKeys(), keys + SurveyManager::SURVEY_REWARD)
        << "one subscription of the result however often pressed";
    EXPECT_FALSE(SurveyManager::needToShowSurveyBtn);
    send("OnGetSurveyResultSuccess", "0");
    EXPECT_EQ(PlayerInfo::Instance().amountOfKeys(), keys + SurveyManager::SURVEY_REWARD);
}

TEST(QuestionnaireButton, GrowsOnceThenBlinksForASecondEveryTwoSeconds) {
    eng::Engine engine;
    eng::Node& node = engine.world().create("QuestionnaireButton");
    node.activate(false);  // wired before its first enable, as a layout is
    eng::Node& hint = engine.world().create("Hint", &node);
    hint.xform().setLocalScale({2, 2, 2});
    eng::Node& glow = engine.world().create("HintGlow", &node);
    auto& button = node.add<QuestionnaireButton>();
    button.infoSprite = &hint.add<ui::Sprite>();
    button.infoSpriteOverlay = &glow.add<ui::Sprite>();
    button.infoSpriteOverlay->setAlpha(0.5f);
    node.activate(true);
    using S = QuestionnaireButton::AnimationState;
    EXPECT_EQ(button.animationState, S::SCALING);
    EXPECT_FLOAT_EQ(button.SCALE_DURATION, GuidelineButton::GuideCurve().keys().back().time);
    EXPECT_FLOAT_EQ(button.infoSpriteOverlay->color.a, 0.0f);
    // Steps of a tenth of a second: the curve's peak (1 at 0.4 s) grows both sprites to 2.5 times.
    const float dt = 0.1f;
    for (int i = 0; i < 5; ++i) button.Step(dt);
    EXPECT_NEAR(hint.xform().localScale().x, 2.0f * QuestionnaireButton::SCALE_MAX_SIZE, 1e-4f);
    EXPECT_NEAR(glow.xform().localScale().y, 2.0f * QuestionnaireButton::SCALE_MAX_SIZE, 1e-4f);
    EXPECT_NEAR(button.infoSpriteOverlay->color.a, 1.0f, 1e-4f);
    while (button.animationState == S::SCALING) button.Step(dt);
    EXPECT_EQ(hint.xform().localScale(), (eng::Vec3{2, 2, 2})) << "back to its own size";
    EXPECT_FLOAT_EQ(button.infoSpriteOverlay->color.a, 0.0f);
    EXPECT_NEAR(button.currentAnimationTime, dt, 1e-5f) << "the wait's first step ran in the same frame";
    // Two seconds of waiting, then the blink: full glow half a second in, none at its end.
    int waited = 1;
    while (button.animationState == S::WAITING) {
        button.Step(dt);
        ++waited;
    }
    EXPECT_EQ(button.animationState, S::BLINKING);
    EXPECT_NEAR(waited * dt, QuestionnaireButton::WAIT_DURATION + dt, 0.15f);
    for (int i = 0; i < 6; ++i) button.Step(dt);
    EXPECT_NEAR(button.infoSpriteOverlay->color.a, 1.0f, 1e-4f);
    while (button.animationState == S::BLINKING) button.Step(dt);
    EXPECT_EQ(button.animationState, S::WAITING);
    EXPECT_FLOAT_EQ(button.infoSpriteOverlay->color.a, 0.0f);
    // Enabled again: it grows again, from the phase time it stood at.
    const float stood = button.currentAnimationTime;
    node.activate(false);
    node.activate(true);
    EXPECT_EQ(button.animationState, S::SCALING);
    EXPECT_FLOAT_EQ(button.currentAnimationTime, stood);
    EXPECT_EQ(hint.xform().localScale(), (eng::Vec3{2, 2, 2})) << "the first enable's size stays the start";
    // Enabled again late in a blink: the phase time already passes the growth's length, so the growth
    // ends in its first step and the wait runs on from there.
    while (button.animationState != S::BLINKING) button.Step(dt);
    for (int k = 0; k < 9; ++k) button.Step(dt);
    ASSERT_GE(button.currentAnimationTime, button.SCALE_DURATION);
    node.activate(false);
    node.activate(true);
    EXPECT_EQ(button.animationState, S::SCALING);
    button.Step(dt);
    EXPECT_EQ(button.animationState, S::WAITING);
    EXPECT_EQ(hint.xform().localScale(), (eng::Vec3{2, 2, 2}));
    EXPECT_FLOAT_EQ(button.infoSpriteOverlay->color.a, 0.0f);
}
