#pragma once
// The front screen's questionnaire buttons. SurveyButton opens the publisher's survey (its texts and
// icon are the layout's); QuestionnaireButton draws the eye to its button: the sprite and its glow grow
// out along the hint curve once each time the button is enabled, then the glow blinks for one second
// every two seconds while it stays enabled. Main thread only.
#include <string>

#include "engine/core/Script.h"
#include "engine/math/Vec3.h"
#include "ui/front/GuidelineButton.h"

namespace ui {
class Label;
class Sprite;
}  // namespace ui

class SurveyButton : public eng::Script {
    ENG_MESSAGES(SurveyButton, M("OnClick", &SurveyButton::OnClick))
  public:
    ui::Sprite* awardLogoSprite = nullptr;
    ui::Label* titleLbl = nullptr;
    ui::Label* amountLbl = nullptr;

    // Opens the survey's view and waits for its result (one subscription however often pressed).
    void OnClick();
    static void OnSurveyResultSuccess(const std::string& result);
    static void OnSurveyResultFailed(const std::string& result);
    void remapReferences(const eng::CloneMap& map) override;
    static void registerType();
};

class QuestionnaireButton : public eng::Script {
  public:
    // The guide button's attention look: its states and timings.
    using AnimationState = GuidelineButton::AnimationState;
    static constexpr float SCALE_MAX_SIZE = GuidelineButton::SCALE_MAX_SIZE;
    static constexpr float WAIT_DURATION = GuidelineButton::WAIT_DURATION;
    static constexpr float BLINK_DURATION = GuidelineButton::BLINK_DURATION;

    ui::Sprite* infoSprite = nullptr;
    ui::Sprite* infoSpriteOverlay = nullptr;
    // Set by the first enable and kept: the sprite's own scale, 2.5 times it, and the growth's length
    // (the last key of the screen controller's guide curve).
    bool _hasInited = false;
    eng::Vec3 _startScale{1, 1, 1};
    eng::Vec3 _maxScale{SCALE_MAX_SIZE, SCALE_MAX_SIZE, SCALE_MAX_SIZE};
    float SCALE_DURATION = 0;
    AnimationState animationState = AnimationState::NONE;
    // Seconds spent in the current phase; an enable does not reset it.
    float currentAnimationTime = 0;

    void onEnable() override;
    void update() override;
    // One frame of `dt` seconds.
    void Step(float dt);
    void remapReferences(const eng::CloneMap& map) override;
    static void registerType();

  private:
    void Wait(float dt);
};
