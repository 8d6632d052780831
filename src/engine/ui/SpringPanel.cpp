/*
 * Eases a node to its target while shifting the clip offset by the opposite of each step, and
 * disables itself on arrival until Begin() aims it again.
 */
#include "engine/ui/SpringPanel.h"

#include <cmath>

#include "engine/core/Node.h"
#include "engine/core/Time.h"
#include "engine/ui/Panel.h"

namespace ui {

SpringPanel& SpringPanel::Begin(eng::Node& node, eng::Vec3 pos, float strength) {
    SpringPanel& sp = node.getOrAdd<SpringPanel>();
    sp.target = pos;
    sp.strength = strength;
    sp.setEnabled(true);
    return sp;
}

void SpringPanel::update() {
    advance(eng::Time::unscaledDelta());
}

void SpringPanel::advance(float dt) {
    if (dt <= 0) return;
    eng::Xform& x = node().xform();
    const eng::Vec3 pos = x.localPosition();
    // Strength 10 covers about 63% of the way in 0.1 s, whether in one step or several.
    eng::Vec3 next = eng::Vec3::lerp(pos, target, 1.0f - std::exp(-strength * dt));
    const bool done = (target - next).sqrMagnitude() < 0.01f;
    if (done) next = target;
    // Taken after the landing, so the clip offset also follows the last jump.
    const eng::Vec3 d = next - pos;
    x.setLocalPosition(next);
    if (Panel* p = node().get<Panel>()) p->setClipOffset(p->clipOffset() - eng::Vec2{d.x, d.y});
    if (!done) return;
    setEnabled(false);
    // The handler may aim the spring again; it runs last.
    if (auto f = onFinished) f();
}

}  // namespace ui
