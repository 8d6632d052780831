/*
 * Keeps a value from 0 to 1 and shows it on a foreground widget, either as a sprite's fill or as a
 * changed width or height. Drags become value changes that go through setValue, which clamps,
 * snaps, redraws and then notifies listeners.
 */
#include "engine/ui/Meter.h"

#include <cmath>

#include "engine/core/Node.h"
#include "engine/math/Mathf.h"
#include "engine/ui/Root.h"
#include "engine/ui/Sprite.h"

namespace ui {

namespace {
bool horizontal(MeterDirection d) {
    return d == MeterDirection::LeftToRight || d == MeterDirection::RightToLeft;
}
}  // namespace

void Meter::awake() {
    if (sliding)
        if (Widget* w = node().get<Widget>()) w->collider = true;
    // Measured before show() overwrites this same width or height with the scaled one.
    if (foreground) fullSize_ = horizontal(direction) ? foreground->width : foreground->height;
    show();
}

void Meter::setValue(float v) {
    v = eng::mathf::clamp01(v);
    if (numberOfSteps > 1) {
        // Five steps give four intervals: 0.6 becomes 2.4, rounds to 2 and ends as 0.5.
        const float steps = static_cast<float>(numberOfSteps - 1);
        v = std::round(v * steps) / steps;
    }
    if (v == value_) return;
    value_ = v;
    show();
    eng::Ref<Meter> self(this);
    // Runs over a copy, so a callback may change onChange; one may also destroy this meter, hence
    // the check before members are touched again.
    for (const eng::Delegate& d : std::vector<eng::Delegate>(onChange)) {
        d.invoke();
        if (!self) return;
    }
    changed.invoke(value_);
}

void Meter::show() {
    if (!foreground) return;
    if (auto* s = dynamic_cast<Sprite*>(foreground); s && s->type == SpriteType::Filled) {
        s->fillAmount = value_;
        s->fillDirection = horizontal(direction) ? FillDirection::Horizontal : FillDirection::Vertical;
        s->invert = direction == MeterDirection::RightToLeft || direction == MeterDirection::TopToBottom;
        return;
    }
    if (fullSize_ < 0) return;
    const int size = static_cast<int>(std::lround(static_cast<float>(fullSize_) * value_));
    if (horizontal(direction))
        foreground->width = size;
    else
        foreground->height = size;
}

void Meter::onDrag(eng::Vec2 pixels) {
    if (!sliding) return;
    const Widget* w = node().get<Widget>();
    if (!w) return;
    const Root* root = node().findInParents<Root>();
    const float ppu = root ? root->pixelsPerUnit() : 1.0f;
    // In pixels, like the drag: 200 units at 2 pixels each make 400, so dragging 100 moves the
    // value by 0.25.
    const float length = static_cast<float>(horizontal(direction) ? w->width : w->height) * ppu;
    if (length <= 0) return;
    float d = (horizontal(direction) ? pixels.x : pixels.y) / length;
    if (direction == MeterDirection::RightToLeft || direction == MeterDirection::TopToBottom) d = -d;
    setValue(value_ + d);
}

}  // namespace ui
