// The effect-skill objects around the runner (run and preview): the rendering owns the skills and
// forwards to them.
#include "meta/models/CharacterModel.h"
#include "run/rendering/CharacterRendering.h"

namespace NORVAK::Velmor::Characters {

// Creates the skills object on the first call and hands both lists over only then; a later call
// keeps the same object and just runs Initialize again. Until it has run once, the forwarders
// below do nothing, because each tests the pointer first.
void CharacterRendering::SetEffectSkill1() {
    if (!_effectSkills) {
        _effectSkills = std::make_unique<CharacterEffectSkills>();
        _effectSkills->effectsSkillList = effectsSkillList;
        _effectSkills->effectsSkillUIList = effectsSkillUIList;
    }
    // With no model bound, only Initialize is skipped, so a later call with a model completes the
    // setup.
    if (CharacterModel* m = _characterModel.get()) _effectSkills->Initialize(*m, IsLocalRunner());
}

void CharacterRendering::DisableRunningEffects() {
    if (_effectSkills) _effectSkills->DisableRunningEffects();
}
void CharacterRendering::EnableRunningEffects() {
    if (_effectSkills) _effectSkills->EnableRunningEffects();
}
void CharacterRendering::ResetEffectSkill() {
    if (_effectSkills) _effectSkills->ResetEffectSkill();
}
// The list goes on by address, so it has to outlive the call.
void CharacterRendering::ResetEffectSkill(const std::vector<int>& listEffect) {
    if (_effectSkills) _effectSkills->ResetEffectSkill(&listEffect);
}
void CharacterRendering::EnableEffectSkill1(int index) {
    if (_effectSkills) _effectSkills->EnableEffectSkill1(index);
}
void CharacterRendering::DisableEffectSkill1(int index) {
    if (_effectSkills) _effectSkills->DisableEffectSkill1(index);
}
// A null model is dropped here, since the skills object takes it by reference.
void CharacterRendering::SetEffectSkillUI(CharacterModel* model, const std::vector<int>& showEffect) {
    if (_effectSkills && model != nullptr) _effectSkills->SetEffectSkillUI(*model, &showEffect);
}

}  // namespace NORVAK::Velmor::Characters
