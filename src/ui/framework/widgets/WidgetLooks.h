#pragma once
// Small steps the buttons' looks share: a label's colour with its shadow, a widget's place and scale,
// each a no-op for a missing widget, and the place and scale a look remembers (the identity for none).
#include "engine/core/Node.h"
#include "engine/math/Color.h"
#include "engine/math/Vec3.h"
#include "engine/ui/Label.h"
#include "engine/ui/Widget.h"

namespace WidgetLooks {

inline void SetColors(ui::Label* label, eng::Color color, eng::Color shadow) {
    if (!label) return;
    label->color = color;
    label->effectColor = shadow;
}

inline void Place(ui::Widget* w, eng::Vec3 at) {
    if (w) w->node().xform().setLocalPosition(at);
}

inline void Scale(ui::Widget* w, eng::Vec3 scale) {
    if (w) w->node().xform().setLocalScale(scale);
}

inline eng::Vec3 PositionOf(const ui::Widget* w) {
    return w ? w->node().xform().localPosition() : eng::Vec3{};
}

inline eng::Vec3 ScaleOf(const ui::Widget* w) {
    return w ? w->node().xform().localScale() : eng::Vec3{1, 1, 1};
}

// A scale grown upward by the given amount.
inline eng::Vec3 GrownBy(eng::Vec3 scale, float growth) {
    return {scale.x, scale.y + growth, scale.z};
}

}  // namespace WidgetLooks
