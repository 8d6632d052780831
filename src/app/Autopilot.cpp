/*
 * Each update gives the current Character's node a QuenloAI::CharacterAI if it lacks one, so a
 * replaced runner is covered and none gets two.
 */
#include "app/Autopilot.h"

#include "engine/core/Node.h"
#include "pvp/opponents/ai/QuenloAI.h"
#include "run/character/Character.h"

namespace velmor_app {

void AutopilotPlacer::update() {
    auto* runner = NORVAK::Velmor::Characters::Character::Instance();
    if (runner == nullptr || !runner->hasNode() || runner->node().get<QuenloAI::CharacterAI>() != nullptr)
        return;
    runner->node().add<QuenloAI::CharacterAI>();
    ++placed_;
}

}  // namespace velmor_app
