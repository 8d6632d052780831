#pragma once
// The light of an approaching train: when the runner passes the trigger, the light clip plays and
// animates the colour multiplier of the light's materials; every switch-on (a pooled reuse) puts the
// light back to dark and still.
#include "engine/anim/ClipPlayer.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "run/environment/CharacterTriggers.h"
#include "run/environment/visuals/MaterialAnimationController.h"

namespace NORVAK::Velmor::Visuals {

class TrainLightTrigger : public CharacterPassTrigger {
  public:
    TrainLightTrigger() = default;
    TrainLightTrigger(const TrainLightTrigger& o) : CharacterPassTrigger(o) {}

    // Takes the controller and the clip player of its own object; without either it logs an error
    // and stays dark instead of failing on every pass.
    void awake() override;
    void onEnable() override;
    void TrainLightTrigger_Triggered();

    MaterialAnimationController* Controller() const { return _materialAnimationController.get(); }

  private:
    eng::Ref<MaterialAnimationController> _materialAnimationController;
    eng::Ref<eng::ClipPlayer> _animation;
    eng::ScopedConnection _triggered;
};

}  // namespace NORVAK::Velmor::Visuals
