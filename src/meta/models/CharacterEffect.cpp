/*
 * Clones the menu templates of an effect skill onto an avatar's toes, rig root or spine and
 * records each clone in objEffect, from which Clear later hides and destroys them. The templates
 * come from the runner's rendering, so nothing is attached while there is no runner. Sets add up:
 * a second create without a Clear leaves both on the avatar.
 */
#include "meta/models/CharacterEffect.h"

#include "engine/core/Node.h"
#include "engine/core/World.h"
#include "framework/util/EnumNames.h"
#include "meta/catalogue/EffectSkillManager.h"
#include "meta/models/CharacterModel.h"
#include "run/character/Character.h"
#include "run/rendering/CharacterEffectSkills.h"
#include "run/rendering/CharacterRendering.h"

namespace {
// Any missing link between the runner and its skills gives null, which put takes as nothing to
// attach.
const eng::Template* MenuTemplate(int index, int element) {
    Character* runner = Character::Instance();
    auto* rendering = runner ? runner->Rendering() : nullptr;
    CharacterEffectSkills* skills = rendering ? rendering->EffectSkills() : nullptr;
    return skills ? skills->UITemplate(index, element) : nullptr;
}
}  // namespace

void CharacterEffect::CreateEffect(CharacterModel& characterModel, std::string_view effectID) {
    for (const auto& [type, name] : Tovrik::Common::EnumNames<EffectSkillManager::EffectsType>::entries)
        if (name == effectID) {
            // A type without a record ("none") wears the first skill's visuals.
            SetEffectSkillUI(characterModel, EffectSkillManager::GetEffectsSkillIndex(type));
            return;
        }
}

void CharacterEffect::SetEffectSkillUI(CharacterModel& model, int i) {
    auto put = [&](int element, eng::Node* parent, bool unitScale) {
        const eng::Template* tpl = MenuTemplate(i, element);
        if (!tpl || !parent) return;
        eng::Node& n = model.world().clone(*tpl, parent);
        n.xform().setLocalPosition(eng::Vec3::zero());
        n.xform().setLocalRotation(eng::Quat::identity());
        // Index 3, on the spine, passes false and so keeps its template's own scale.
        if (unitScale) n.xform().setLocalScale(eng::Vec3::one());
        n.activate(true);
        objEffect.emplace_back(&n);
    };
    CharacterRig* rig = model.CharacterRig();
    switch (i) {
        case 0:
        case 2:
            put(0, model.LeftToe(), true);
            put(1, model.RightToe(), true);
            break;
        case 1:
        case 4:
            put(0, rig ? rig->Root() : nullptr, true);
            break;
        case 3:
            put(0, model.SpineTransform(), false);
            break;
        default:
            break;
    }
}

void CharacterEffect::Clear() {
    // The avatar may have gone first and taken its effects along, hence the test of each
    // reference.
    for (const auto& o : objEffect)
        if (eng::Node* n = o.get(); n && !n->isDestroyed()) {
            n->activate(false);
            n->world().destroy(*n);
        }
    objEffect.clear();
}
