/*
 * Drives a turning sprite, a pulsing widget alpha, name-sorted sprite frames and content cloned
 * from templates. The first three do their work in update(): the spinner can follow scaled time,
 * while the alpha and the frames use unscaled time. The spinner and the frame animation look up a
 * sprite on their own object when no sprite link is set. The frame list must be rebuilt before
 * frames can advance, which start() and a changed prefix do.
 */
#include "ui/framework/widgets/WidgetAnimations.h"

#include <algorithm>

#include "engine/core/CurveField.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/Time.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/math/Rng.h"
#include "engine/ui/Atlas.h"
#include "engine/ui/Sprite.h"

// A missing sprite is logged but not fatal, since the start, stop and update methods test for
// null. With _startManually set, the sprite stays hidden until StartSpinning() is called.
void UISpinner::awake() {
    if (!_sprite) _sprite = node().get<ui::Sprite>();
    if (!_sprite) eng::Log::error("Sprite not set for this Spinner");
    if (_startManually)
        StopSpinning();
    else
        StartSpinning();
}

void UISpinner::onEnable() {
    if (!_startManually) StartSpinning();
}

void UISpinner::StartSpinning() {
    if (_sprite) _sprite->setEnabled(true);
    _shouldRotate = true;
}

void UISpinner::StopSpinning() {
    if (_sprite) _sprite->setEnabled(false);
    _shouldRotate = false;
}

void UISpinner::update() {
    if (!_shouldRotate || !_sprite) return;
    float angle = 0;
    if (ignoreTimeScale) {
        angle = _speed;
    } else {
        // At _speed 90 a 0.02 s frame gives 1.8 degrees; without _rotateClockWise it becomes -1.8,
        // which turns the sprite by +1.8 about z.
        angle = _speed * eng::Time::delta();
        if (!_rotateClockWise) angle = -angle;
    }
    // About the backward axis: a positive angle turns clockwise as seen on screen.
    _sprite->node().xform().rotate({0, 0, -angle});
}

void UISpinner::remapReferences(const eng::CloneMap& map) {
    _sprite = map.map(_sprite);
}

namespace UI::Generic {

void WidgetAlphaAnimation::awake() {
    _widget = node().get<ui::Widget>();
    // A random starting point keeps widgets that share a curve from pulsing in step.
    _progress = eng::Rng::global().value();
    _fullCurveLength = 2 * _curve.endTime();
}

void WidgetAlphaAnimation::update() {
    _progress += eng::Time::unscaledDelta();
    if (_widget) _widget->setAlpha(_curve.evaluate(_progress));
    // Subtracting the cycle instead of resetting to 0 keeps the overshoot: with a 3 s cycle, 3.01
    // continues at 0.01. A cycle of zero length never wraps.
    if (_fullCurveLength > 0 && _progress >= _fullCurveLength) _progress -= _fullCurveLength;
}

}  // namespace UI::Generic

void UISpriteAnimationCustom::setNamePrefix(const std::string& prefix) {
    if (prefix == mPrefix) return;
    mPrefix = prefix;
    RebuildSpriteList();
}

void UISpriteAnimationCustom::RebuildSpriteList() {
    if (!mSprite) mSprite = node().get<ui::Sprite>();
    mSpriteNames.clear();
    if (!mSprite || !mSprite->atlas) return;
    for (const ui::AtlasSprite& s : mSprite->atlas->resolved().sprites())
        if (mPrefix.empty() || s.name.starts_with(mPrefix)) mSpriteNames.push_back(s.name);
    // The order is by character, not by number, so "run10" plays before "run2" unless the names
    // are zero-padded.
    std::sort(mSpriteNames.begin(), mSpriteNames.end());
}

// Needs a sprite and an index inside mSpriteNames; both callers check this first.
void UISpriteAnimationCustom::show(int index) {
    mSprite->spriteName = mSpriteNames[static_cast<std::size_t>(index)];
    if (mSnap) mSprite->makePixelPerfect();
}

void UISpriteAnimationCustom::ResetToBeginning() {
    mActive = true;
    mIndex = 0;
    if (mSprite && !mSpriteNames.empty()) show(0);
}

void UISpriteAnimationCustom::update() {
    Advance(static_cast<float>(eng::Time::unscaledDelta()));
}

void UISpriteAnimationCustom::Advance(float dt) {
    if (!mActive || mSpriteNames.size() < 2 || mFPS <= 0 || !mSprite) return;
    // A hitch counts as one short frame: the animation never jumps ahead.
    mDelta += dt > 0.2f ? 0.02f : dt;
    const float rate = 1.0f / static_cast<float>(mFPS);
    if (mDelta <= rate) return;
    // The remainder carries over to keep the average rate, and a call advances one frame at most.
    mDelta -= rate;
    // The >= also catches an index left over from a longer list.
    if (++mIndex >= static_cast<int>(mSpriteNames.size())) {
        mIndex = 0;
        mActive = mLoop;
    }
    // When a non-looping run ends, the index is back at 0 but the last frame stays on screen.
    if (mActive) show(mIndex);
}

void UISpriteAnimationCustom::remapReferences(const eng::CloneMap& map) {
    mSprite = map.map(mSprite);
}

// Every call adds another set of copies, and null templates are skipped.
void UIDynamicContent::InitElements() {
    for (eng::Node* tpl : PanelElements) {
        if (!tpl) continue;
        eng::Node& copy = world().clone(*tpl, &node(), false);
        copy.activate(true);
    }
    // Posted after the loop, so that all the copies are already in place below this object.
    node().post("CreatePanel", {}, eng::MessageScope::Down, false);
}

void UIDynamicContent::remapReferences(const eng::CloneMap& map) {
    for (auto*& n : PanelElements) n = map.map(n);
}

namespace uiwidgets {
void registerAnimationTypes() {
    using eng::TypeRegistry;
    TypeRegistry::add<UISpinner>(
        "UISpinner",
        {ENG_FIELD(UISpinner, _sprite), ENG_FIELD(UISpinner, _speed), ENG_FIELD(UISpinner, _rotateClockWise),
         ENG_FIELD(UISpinner, _startManually), ENG_FIELD(UISpinner, ignoreTimeScale)});
    TypeRegistry::add<UI::Generic::WidgetAlphaAnimation>(
        "WidgetAlphaAnimation", {ENG_FIELD(UI::Generic::WidgetAlphaAnimation, _curve)});
    TypeRegistry::add<UISpriteAnimationCustom>(
        "UISpriteAnimationCustom",
        {ENG_FIELD(UISpriteAnimationCustom, mFPS), ENG_FIELD(UISpriteAnimationCustom, mPrefix),
         ENG_FIELD(UISpriteAnimationCustom, mLoop), ENG_FIELD(UISpriteAnimationCustom, mSnap),
         ENG_FIELD(UISpriteAnimationCustom, mSprite)});
    TypeRegistry::add<UIDynamicContent>("UIDynamicContent", {ENG_FIELD(UIDynamicContent, PanelElements)});
}
}  // namespace uiwidgets
