#pragma once
// Sets its object's active state at wake-up or at its start step.
#include "engine/core/Script.h"

namespace NORVAK::Common::Components {

enum class Timing { WakeUp = 0, Start = 1 };

class SetActiveComponent : public eng::Script {
  public:
    bool _toggleActiveValue = false;
    Timing _toggleActiveTiming = Timing::Start;

    void awake() override { Apply(Timing::WakeUp); }
    void start() override { Apply(Timing::Start); }

  private:
    void Apply(Timing step);
};

}  // namespace NORVAK::Common::Components
