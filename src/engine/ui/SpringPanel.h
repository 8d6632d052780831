#pragma once
// Glides a panel's node to a target local position, moving the panel's clip offset the other way so
// the visible region stays where it is (as a scroll view's drag does). Each frame the node covers
// the fraction 1 - e^(-strength * dt) of what is left, in unscaled time; within 0.1 units it lands
// on the target, switches itself off and raises onFinished.
#include <functional>

#include "engine/core/Script.h"
#include "engine/math/Vec3.h"

namespace ui {

class SpringPanel : public eng::Script {
  public:
    eng::Vec3 target;
    float strength = 10.0f;
    std::function<void()> onFinished;

    // The spring on the node (added when it has none), aimed at pos and switched on.
    static SpringPanel& Begin(eng::Node& node, eng::Vec3 pos, float strength);

    // One step of dt seconds (update uses the unscaled frame time).
    void advance(float dt);
    void update() override;
};

}  // namespace ui
