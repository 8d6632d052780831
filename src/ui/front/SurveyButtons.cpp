/*
 * Passes the survey button's messages on to SurveyManager and runs the questionnaire button's
 * animation as a small state machine. The first enable captures the sprite's own scale, and each
 * enable puts the machine in SCALING. From then on update hands the frame time to Step, which
 * grows the sprites once and then alternates between waiting and blinking. All phases share the
 * clock currentAnimationTime, so the code that ends a phase sets it back to zero for the next one.
 */
#include "ui/front/SurveyButtons.h"

#include <algorithm>

#include "engine/core/Node.h"
#include "engine/core/Time.h"
#include "engine/core/TypeRegistry.h"
#include "engine/math/Curve.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"
#include "events/holiday/SurveyManager.h"
#include "ui/front/GuidelineButton.h"

void SurveyButton::OnClick() {
    SurveyManager::OpenSurvey();
}

void SurveyButton::OnSurveyResultSuccess(const std::string& result) {
    SurveyManager::OnSurveyResultSuccess(result);
}

void SurveyButton::OnSurveyResultFailed(const std::string& result) {
    SurveyManager::OnSurveyResultFailed(result);
}

void SurveyButton::remapReferences(const eng::CloneMap& map) {
    awardLogoSprite = map.map(awardLogoSprite);
    titleLbl = map.map(titleLbl);
    amountLbl = map.map(amountLbl);
}

void SurveyButton::registerType() {
    eng::TypeRegistry::add<SurveyButton>(
        "SurveyButton", {ENG_FIELD(SurveyButton, awardLogoSprite), ENG_FIELD(SurveyButton, titleLbl),
                         ENG_FIELD(SurveyButton, amountLbl)});
}

namespace {
// Either sprite may be null and is then skipped, so a button without a glow still animates.
void scaleBoth(ui::Sprite* a, ui::Sprite* b, const eng::Vec3& s) {
    for (ui::Sprite* sprite : {a, b})
        if (sprite) sprite->node().xform().setLocalScale(s);
}
}  // namespace

void QuestionnaireButton::onEnable() {
    // Every enable grows the button out again; the phase's time runs on from where it stood.
    animationState = AnimationState::SCALING;
    // Later enables must not read the scale again: a button disabled in mid-growth would take its
    // enlarged scale as the new base.
    if (_hasInited) return;
    _hasInited = true;
    if (infoSprite) {
        _startScale = infoSprite->node().xform().localScale();
        infoSprite->setAlpha(1);
    }
    _maxScale = _startScale * SCALE_MAX_SIZE;
    if (infoSpriteOverlay) infoSpriteOverlay->setAlpha(0);
    SCALE_DURATION = GuidelineButton::GuideCurve().endTime();
}

void QuestionnaireButton::update() {
    Step(eng::Time::delta());
}

// The frame that finds the time used up only switches the state; the first blink value is drawn by
// the next Step, at time 0.
void QuestionnaireButton::Wait(float dt) {
    if (currentAnimationTime < WAIT_DURATION) {
        currentAnimationTime += dt;
        return;
    }
    animationState = AnimationState::BLINKING;
    currentAnimationTime = 0;
}

void QuestionnaireButton::Step(float dt) {
    float& t = currentAnimationTime;
    switch (animationState) {
        case AnimationState::NONE:
            return;
        case AnimationState::SCALING:
            if (t < SCALE_DURATION) {
                const float a = GuidelineButton::GuideCurve().evaluate(t);
                // The scale uses the curve value held to 0..1, the glow's alpha the raw value.
                // From scale 1 to 2.5, a value of 0.5 gives 1.75.
                scaleBoth(infoSprite, infoSpriteOverlay,
                          _startScale + (_maxScale - _startScale) * std::clamp(a, 0.0f, 1.0f));
                if (infoSpriteOverlay) infoSpriteOverlay->setAlpha(a);
                t += dt;
                return;
            }
            // The growth ends with a jump back to the sprite's own scale, not with a shrink.
            scaleBoth(infoSprite, infoSpriteOverlay, _startScale);
            if (infoSpriteOverlay) infoSpriteOverlay->setAlpha(0);
            animationState = AnimationState::WAITING;
            t = 0;
            // Called in the same frame, so this frame's dt already counts towards the wait.
            Wait(dt);
            return;
        case AnimationState::BLINKING:
            if (t < BLINK_DURATION) {
                if (infoSpriteOverlay) infoSpriteOverlay->setAlpha(GuidelineButton::BlinkAlpha(t));
                t += dt;
                return;
            }
            if (infoSpriteOverlay) infoSpriteOverlay->setAlpha(0);
            animationState = AnimationState::WAITING;
            t = 0;
            Wait(dt);
            return;
        case AnimationState::WAITING:
            Wait(dt);
            return;
    }
}

void QuestionnaireButton::remapReferences(const eng::CloneMap& map) {
    infoSprite = map.map(infoSprite);
    infoSpriteOverlay = map.map(infoSpriteOverlay);
}

void QuestionnaireButton::registerType() {
    eng::TypeRegistry::add<QuestionnaireButton>(
        "QuestionnaireButton",
        {ENG_FIELD(QuestionnaireButton, infoSprite), ENG_FIELD(QuestionnaireButton, infoSpriteOverlay)});
}
