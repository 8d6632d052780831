/*
 * Turns presses, hovers and enabling into one of four states and eases the target widget's colour
 * to match. State changes go through setState, which records the state and the two ends of the
 * tween; update then carries the colour across frame by frame. hovered_ is kept apart from the
 * state, so a release or a re-enable knows whether to settle on Hover or Normal.
 */
#include "engine/ui/Button.h"

#include "engine/core/Node.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "engine/ui/Widget.h"

namespace ui {

Widget* Button::target() const {
    const eng::Node* n = tweenTarget ? tweenTarget : &node();
    return n->get<Widget>();
}

void Button::awake() {
    if (Widget* w = node().get<Widget>()) w->collider = true;
    if (Widget* t = target()) defaultColor_ = t->color;
    if (!enabled_) setState(ButtonState::Disabled, true);
}

// Tints multiply channel by channel: a default of (0, 1, 0) with pressed at 0.72 gives (0, 0.72,
// 0).
eng::Color Button::colorOf(ButtonState s) const {
    switch (s) {
        case ButtonState::Hover:
            return defaultColor_ * hover;
        case ButtonState::Pressed:
            return defaultColor_ * pressed;
        case ButtonState::Disabled:
            return defaultColor_ * disabledColor;
        case ButtonState::Normal:
            break;
    }
    return defaultColor_;
}

void Button::setState(ButtonState s, bool instant) {
    state_ = s;
    Widget* t = target();
    if (!t || !tints_) return void(tweening_ = false);
    // Starting from the colour now showing keeps a change in the middle of another tween from
    // jumping.
    from_ = t->color;
    to_ = colorOf(s);
    elapsed_ = 0;
    // A duration of zero has to finish here, because update divides by it.
    tweening_ = !instant && duration > 0;
    if (!tweening_) t->color = to_;
}

void Button::update() {
    if (!tweening_) return;
    Widget* t = target();
    if (!t) return void(tweening_ = false);
    elapsed_ += eng::Time::unscaledDelta();
    const float f = eng::mathf::clamp01(elapsed_ / duration);
    t->color = eng::Color::lerp(from_, to_, f);
    if (f >= 1.0f) tweening_ = false;
}

void Button::setIsEnabled(bool on) {
    if (enabled_ == on) return;
    enabled_ = on;
    if (Widget* w = node().get<Widget>()) w->collider = on;
    setState(on ? (hovered_ ? ButtonState::Hover : ButtonState::Normal) : ButtonState::Disabled, false);
}

void Button::setTints(bool on) {
    if (tints_ == on) return;
    tints_ = on;
    if (!on) tweening_ = false;
}

void Button::onPress(bool down) {
    if (!enabled_) return;
    setState(down ? ButtonState::Pressed : (hovered_ ? ButtonState::Hover : ButtonState::Normal), false);
}

void Button::onHover(bool over) {
    hovered_ = over;
    // A finger sliding off or back on during a press changes only hovered_; onPress(false) then
    // picks the look from it.
    if (!enabled_ || state_ == ButtonState::Pressed) return;
    setState(over ? ButtonState::Hover : ButtonState::Normal, false);
}

void Button::onDisable() {
    // No hover-out or release reaches a hidden button: settle its look now, not when it shows again.
    hovered_ = false;
    setState(enabled_ ? ButtonState::Normal : ButtonState::Disabled, true);
}

void Button::onClick() {
    if (!enabled_) return;
    eng::Ref<Button> self(this);
    // The loop runs over a copy, so a delegate may change clickDelegates without upsetting it.
    for (const eng::Delegate& d : std::vector<eng::Delegate>(clickDelegates)) {
        d.invoke();
        if (!self) return;  // a delegate destroyed the button
    }
    clicked.invoke(*this);
}

void Button::remapReferences(const eng::CloneMap& map) {
    tweenTarget = map.map(tweenTarget);
    for (eng::Delegate& d : clickDelegates)
        if (eng::Script* target = d.target.get()) d.target = eng::Ref<eng::Script>(map.map(target));
}

}  // namespace ui
