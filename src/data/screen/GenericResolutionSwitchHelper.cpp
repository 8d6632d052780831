/*
 * Exchanges the sprite on a high-resolution screen and rescales its surroundings so that it keeps
 * its apparent size and place. start() calls Init() unless it has already run, and other code may
 * call Init() earlier.
 */
#include "data/screen/GenericResolutionSwitchHelper.h"

#include "data/device/DeviceInfo.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/TypeRegistry.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Tween.h"

namespace {
eng::Vec3 doubledXY(eng::Vec3 v) {
    return {v.x * 2.0f, v.y * 2.0f, v.z};
}
}  // namespace

void GenericResolutionSwitchHelper::start() {
    if (!_inited) Init();
}

// Must run only once per object, since every run doubles the values again; only start() checks the
// flag. The flag is set on ordinary screens too, where nothing else changes.
void GenericResolutionSwitchHelper::Init() {
    _inited = true;
    if (!DeviceInfo::Instance().isHighres()) return;
    ui::Sprite* sprite = node().get<ui::Sprite>();
    if (sprite) sprite->spriteName = highResName;
    // Halving the parent cancels the doubling below: a width of 100 becomes 200 and shows as 100,
    // and x = 40 becomes 80 and shows as 40. It replaces the parent's scale and affects all its
    // children.
    if (eng::Node* parent = node().parent()) parent->xform().setLocalScale({0.5f, 0.5f, 1.0f});
    if (sprite) sprite->setSize(sprite->width * 2, sprite->height * 2);
    node().xform().setLocalPosition(doubledXY(node().xform().localPosition()));
    if (auto* ts = node().get<ui::TweenScale>()) ts->from = doubledXY(ts->from), ts->to = doubledXY(ts->to);
    // The tween holds its own end positions, so without the same doubling it would move the object
    // to places meant for an unhalved parent.
    if (auto* tp = node().get<ui::TweenPosition>())
        tp->from = doubledXY(tp->from), tp->to = doubledXY(tp->to);
    if (node().get<ui::TweenTransform>())
        eng::Log::error("TweenTransform used and not handled in resolution switcher.");
}

void GenericResolutionSwitchHelper::registerType() {
    eng::TypeRegistry::add<GenericResolutionSwitchHelper>(
        "GenericResolutionSwitchHelper", {ENG_FIELD(GenericResolutionSwitchHelper, highResName)});
}
