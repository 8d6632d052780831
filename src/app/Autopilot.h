#pragma once
// The debug switch --autopilot: puts the lane-weighing autopilot (QuenloAI::CharacterAI) on the local
// runner whenever there is one without it, so the run plays itself by the autopilot's weights. Never in
// normal play: only this switch makes the placer.
#include "engine/core/Script.h"

namespace velmor_app {

class AutopilotPlacer : public eng::Script {
  public:
    void update() override;
    // Runners the autopilot was put on so far.
    int placed() const { return placed_; }

  private:
    int placed_ = 0;
};

}  // namespace velmor_app
