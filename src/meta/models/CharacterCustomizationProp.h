#pragma once
// Base of the avatar's outfit props: the customisation instantiates an outfit's props template and
// asks each prop component in it to set itself up on the avatar's rig, once, right after the template
// is put on the rig's layer. alternateSetup is set while the character name event popup is shown.
//
// Ownership: a component of a props template; the rig is a link that outlives the call only.
#include "engine/core/Script.h"

class CharacterRig;

class CharacterCustomizationProp : public eng::Script {
  public:
    CharacterCustomizationProp() = default;
    CharacterCustomizationProp(const CharacterCustomizationProp& o) : eng::Script(o) {}
    virtual void Initialize(CharacterRig& characterRig, bool alternateSetup) {
        (void)characterRig, (void)alternateSetup;
    }
};
