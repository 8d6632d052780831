/*
 * Adds a set of component types to the type registry, some through their own registerType and some
 * directly with an empty field list.
 */
#include "meta/models/AvatarTypes.h"

#include "engine/core/TypeRegistry.h"
#include "meta/catalogue/HoverboardType.h"
#include "meta/models/BoardParticlesContral.h"
#include "meta/models/CharacterEffect.h"
#include "meta/models/CharacterModelPreviewFactory.h"
#include "meta/models/CharacterScreenController.h"
#include "meta/models/EffectSkillButton.h"
#include "meta/models/TryEffectSkillFinishPopup.h"

namespace avatartypes {
void registerTypes() {
    // Finding this one name skips the whole set, so nothing else should register it before this
    // function has run.
    if (eng::TypeRegistry::find("EffectSkillButton")) return;
    CharacterModelPreviewFactory::registerType();
    eng::TypeRegistry::add<CharacterScreenController>("CharacterScreenController", {});
    eng::TypeRegistry::add<CharacterEffect>("CharacterEffect", {});
    EffectSkillButton::registerType();
    TryEffectSkillFinishPopup::registerType();
    BoardParticlesContral::registerType();
    eng::TypeRegistry::add<HoverboardType>("HoverboardType", {});
}
}  // namespace avatartypes
