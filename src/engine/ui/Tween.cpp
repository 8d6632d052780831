/*
 * Advances a linear progress between 0 and 1, eases it and writes the result into a property of
 * the node. update() uses up the delay, moves the progress along its direction, wraps or ends it
 * by style and passes it to sample(), which calls the subclass's onUpdate(). The functions in the
 * tween namespace set such a component going through begin() and return it. Callbacks come last in
 * update(), because they may destroy the tween.
 */
#include "engine/ui/Tween.h"

#include <cmath>

#include "engine/core/Node.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "engine/ui/Panel.h"
#include "engine/ui/Table.h"
#include "engine/ui/Widget.h"

namespace ui {

namespace {
// Four parabolas that meet at height 1, since 2.75 squared is 7.5625. Their low points rise from 0
// to 0.75, 0.9375 and 0.984375. For f = 0.5 the second one gives about 0.0156 + 0.75 = 0.766.
float bounce(float f) {
    if (f < 1 / 2.75f) return 7.5625f * f * f;
    if (f < 2 / 2.75f) return f -= 1.5f / 2.75f, 7.5625f * f * f + 0.75f;
    if (f < 2.5f / 2.75f) return f -= 2.25f / 2.75f, 7.5625f * f * f + 0.9375f;
    return f -= 2.625f / 2.75f, 7.5625f * f * f + 0.984375f;
}
}  // namespace

float ease(TweenMethod m, float f) {
    constexpr float pi = eng::mathf::PI;
    switch (m) {
        case TweenMethod::EaseIn:
            return 1.0f - std::sin(0.5f * pi * (1.0f - f));
        case TweenMethod::EaseOut:
            return std::sin(0.5f * pi * f);
        case TweenMethod::EaseInOut:
            return f - std::sin(f * 2.0f * pi) / (2.0f * pi);
        // The bounce mirrored: f = 0.5 gives 1 - 0.766 = 0.234.
        case TweenMethod::BounceIn:
            return 1.0f - bounce(1.0f - f);
        case TweenMethod::BounceOut:
            return bounce(f);
        case TweenMethod::Linear:
            break;
    }
    return f;
}

void Tweener::setTweenFactor(float f) {
    factor_ = eng::mathf::clamp01(f);
}

void Tweener::play(bool forward) {
    direction_ = forward ? 1 : -1;
    setEnabled(true);
}

// The property takes its start value here at once, before the delay runs.
void Tweener::resetToBeginning() {
    delayLeft_ = -1.0f;
    factor_ = direction_ > 0 ? 0.0f : 1.0f;
    sample(factor_);
}

void Tweener::sample(float factor) {
    const float f = eng::mathf::clamp01(factor);
    // A curve may return values outside 0..1; the lerpUnclamped calls below carry them through as
    // overshoot.
    onUpdate(curve ? curve->evaluate(f) : ease(method, f));
}

void Tweener::update() {
    float dt = ignoreTimeScale ? eng::Time::unscaledDelta() : eng::Time::delta();
    if (delayLeft_ < 0.0f) delayLeft_ = delay;
    if (delayLeft_ > 0.0f) {
        // The part of this frame after the delay ends still counts.
        if (dt <= delayLeft_) {
            // When dt equals the rest this leaves 0, not a negative value, so the next frame moves
            // on instead of loading the delay again.
            delayLeft_ -= dt;
            return;
        }
        dt -= delayLeft_;
        delayLeft_ = 0.0f;
    }
    const float step = duration > 0.0f ? dt / duration : 1.0f;
    factor_ += step * static_cast<float>(direction_);
    bool done = false;
    if (style == TweenStyle::Loop) {
        // Keeps the excess in either direction: 1.25 becomes 0.25 and -0.25 becomes 0.75.
        if (factor_ > 1.0f || factor_ < 0.0f) factor_ -= std::floor(factor_);
    } else if (style == TweenStyle::PingPong) {
        if (factor_ > 1.0f)
            factor_ = 2.0f - factor_, direction_ = -direction_;
        else if (factor_ < 0.0f)
            factor_ = -factor_, direction_ = -direction_;
        // Needed when one step is longer than a whole pass: 2.3 is mirrored to -0.3 and ends at 0.
        factor_ = eng::mathf::clamp01(factor_);
    } else if (factor_ >= 1.0f || factor_ <= 0.0f) {
        factor_ = eng::mathf::clamp01(factor_);
        done = true;
    }
    sample(factor_);
    if (!done) return;
    // Disabled and ready to take its delay again before the callbacks run, so a callback that
    // calls play() is not undone.
    setEnabled(false);
    delayLeft_ = -1.0f;
    eng::Ref<Tweener> self(this);
    // Runs over a copy, as a delegate may change onFinished; self tells whether it destroyed the
    // tween.
    for (const eng::Delegate& d : std::vector<eng::Delegate>(onFinished)) {
        d.invoke();
        if (!self) return;
    }
    finished.invoke(*this);
}

eng::Vec3 TweenPosition::value() const {
    return worldSpace ? node().xform().position() : node().xform().localPosition();
}
void TweenPosition::setValue(eng::Vec3 v) {
    if (worldSpace)
        node().xform().setPosition(v);
    else
        node().xform().setLocalPosition(v);
}
void TweenPosition::onUpdate(float f) {
    setValue(eng::Vec3::lerpUnclamped(from, to, f));
}

void TweenScale::onUpdate(float f) {
    node().xform().setLocalScale(eng::Vec3::lerpUnclamped(from, to, f));
}

void TweenRotation::onUpdate(float f) {
    node().xform().setLocalEulerAngles(eng::Vec3::lerpUnclamped(from, to, f));
}

void TweenColor::onUpdate(float f) {
    if (Widget* w = node().get<Widget>()) w->color = eng::Color::lerpUnclamped(from, to, f);
}

void TweenAlpha::onUpdate(float f) {
    const float a = eng::mathf::lerpUnclamped(from, to, f);
    if (Widget* w = node().get<Widget>())
        w->setAlpha(a);
    else if (Panel* p = node().get<Panel>())
        p->alpha = a;
}

void TweenSize::onUpdate(float f) {
    if (Widget* w = node().get<Widget>()) {
        const eng::Vec2 s = eng::Vec2::lerpUnclamped(from, to, f);
        // lround takes halves away from zero: 12.5 becomes 13.
        w->setSize(static_cast<int>(std::lround(s.x)), static_cast<int>(std::lround(s.y)));
    }
    // Only marks the table, which lays out later in the frame, so several rows changing together
    // can share one layout.
    if (updateTable)
        if (Table* t = node().findInParents<Table>(true)) t->repositionNow = true;
}

void TweenValue::onUpdate(float f) {
    value_ = eng::mathf::lerpUnclamped(from, to, f);
    changed.invoke(value_);
}

void TweenTransform::onUpdate(float f) {
    if (!to) return;
    const eng::Vec3 p0 = from ? from->xform().position() : node().xform().position();
    const eng::Quat r0 = from ? from->xform().rotation() : node().xform().rotation();
    // The target pose is read at every step, so a moving `to` is followed.
    node().xform().setPosition(eng::Vec3::lerpUnclamped(p0, to->xform().position(), f));
    node().xform().setRotation(eng::Quat::slerp(r0, to->xform().rotation(), f));
}

namespace tween {
namespace {
// Restarts a tween of that kind from its start towards `to`; a zero duration jumps there at once.
template <typename T, typename V>
T& begin(eng::Node& node, V from, V to, float duration) {
    T& t = node.getOrAdd<T>();
    t.from = from;
    t.to = to;
    t.duration = duration;
    t.style = TweenStyle::Once;
    // Direction first: resetToBeginning() picks factor 0 or 1 from it, and a reused component may
    // still be set to reverse.
    t.play(true);
    t.resetToBeginning();
    // Does not wait for update(), so the delay is skipped and neither onFinished nor `finished`
    // runs.
    if (duration <= 0.0f) {
        t.sample(1.0f);
        t.setEnabled(false);
    }
    return t;
}
}  // namespace

TweenPosition& position(eng::Node& node, eng::Vec3 to, float duration) {
    return begin<TweenPosition>(node, node.xform().localPosition(), to, duration);
}
TweenScale& scale(eng::Node& node, eng::Vec3 to, float duration) {
    return begin<TweenScale>(node, node.xform().localScale(), to, duration);
}
TweenRotation& rotation(eng::Node& node, eng::Vec3 toEuler, float duration) {
    return begin<TweenRotation>(node, node.xform().localEulerAngles(), toEuler, duration);
}
TweenColor& color(eng::Node& node, eng::Color to, float duration) {
    const Widget* w = node.get<Widget>();
    return begin<TweenColor>(node, w ? w->color : eng::Color::white(), to, duration);
}
TweenAlpha& alpha(eng::Node& node, float to, float duration) {
    const Widget* w = node.get<Widget>();
    const Panel* p = node.get<Panel>();
    // Widget before panel, in the order TweenAlpha::onUpdate() writes, so the start is read from
    // what will change.
    return begin<TweenAlpha>(node, w ? w->alpha() : p ? p->alpha : 1.0f, to, duration);
}
TweenSize& size(eng::Node& node, eng::Vec2 to, float duration) {
    const Widget* w = node.get<Widget>();
    const eng::Vec2 from = w ? eng::Vec2{static_cast<float>(w->width), static_cast<float>(w->height)} : to;
    return begin<TweenSize>(node, from, to, duration);
}
TweenValue& value(eng::Node& node, float from, float to, float duration) {
    return begin<TweenValue>(node, from, to, duration);
}
}  // namespace tween

}  // namespace ui
