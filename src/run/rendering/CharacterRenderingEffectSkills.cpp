// The effect-skill objects around the runner (run and preview), switched per skill from the profile.
// The skill objects themselves belong to the effect-skill owner; until it fills these in, the runner
// shows no skill objects and the calls change nothing.
#include "run/rendering/CharacterRendering.h"

namespace NORVAK::Velmor::Characters {

void CharacterRendering::DisableRunningEffects() {}
void CharacterRendering::EnableRunningEffects() {}
void CharacterRendering::ResetEffectSkill() {}
void CharacterRendering::ResetEffectSkill(const std::vector<int>& /*listEffect*/) {}
void CharacterRendering::EnableEffectSkill1(int /*index*/) {}
void CharacterRendering::DisableEffectSkill1(int /*index*/) {}
void CharacterRendering::SetEffectSkill1() {}
void CharacterRendering::SetEffectSkillUI(CharacterModel* /*model*/, const std::vector<int>& /*showEffect*/) {
}

}  // namespace NORVAK::Velmor::Characters
