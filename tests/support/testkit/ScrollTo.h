#pragma once
// Puts a scroll list where a drag would leave it: the clip region's middle at a share of the way
// through the content (0 its start, 1 its end), in the content's own units.
#include "engine/math/Bounds.h"
#include "engine/math/Vec3.h"
#include "engine/ui/Panel.h"
#include "engine/ui/Scroller.h"

namespace testkit {

inline void ScrollListTo(ui::Scroller& list, float share) {
    const ui::Panel& panel = *list.node().get<ui::Panel>();
    const eng::Bounds content = list.contentBounds();
    const float view = panel.clipRegion.w;
    const float middle = panel.clipRegion.y + panel.clipOffset().y;
    const float wanted = content.max().y - view * 0.5f - share * (content.size().y - view);
    list.moveRelative({0.0f, middle - wanted, 0.0f});
}

}  // namespace testkit
