#pragma once
// What the character and board list overlays share: the placement of an overlay part over its 3D list
// item and the bubbles' colours.
#include "engine/core/Node.h"
#include "engine/core/Xform.h"
#include "engine/math/Vec3.h"
#include "engine/render/Camera.h"
#include "engine/ui/Widget.h"
#include "ui/framework/widgets/GlobalColors.h"

namespace OverlayParts {

// A world point of the 3D list to the space a part of the overlay is placed in (its parent's): to the
// screen through the 3D clipping camera, back into the world through the 2D overlay camera. Without the
// cameras the two spaces are taken as one. The overlay grows and shrinks with its item, so the point is
// taken in the parent's space, never above it (it would be scaled again).
inline eng::Vec3 ToOverlaySpace(eng::Vec3 world, const eng::Node& part, eng::Camera* clip3d,
                                eng::Camera* overlay2d) {
    eng::Vec3 p = world;
    if (clip3d && overlay2d) p = overlay2d->screenToWorldPoint(clip3d->worldToScreenPoint(world));
    return part.parent() ? part.parent()->xform().inverseTransformPoint(p) : p;
}

inline void Tint(eng::Node* n, eng::Color32 colour) {
    if (!n) return;
    if (auto* w = n->get<ui::Widget>()) w->color = colour;
}

// The event and gift bubbles in the gift colours, the limited bubble in the discount sticker's.
inline void TintBubbles(eng::Node* eventBubble, eng::Node* eventIcon, eng::Node* giftBubble,
                        eng::Node* giftIcon, eng::Node* limitedBubble, eng::Node* limitedIcon) {
    Tint(eventBubble, GlobalColors::GIFT_COLOR);
    Tint(giftBubble, GlobalColors::GIFT_COLOR);
    Tint(eventIcon, GlobalColors::GIFT_LABEL_COLOR);
    Tint(giftIcon, GlobalColors::GIFT_LABEL_COLOR);
    Tint(limitedBubble, GlobalColorsGenerated::DISCOUNT_STICKER_COLOR);
    Tint(limitedIcon, GlobalColorsGenerated::DISCOUNT_STICKER_LABEL_COLOR);
}

}  // namespace OverlayParts
