#pragma once
// The menu visuals of an effect skill on an avatar shown in a popup: the limited-character offer adds
// one to the UI model controller's avatar when the offer names an effect, and the controller clears
// and removes it with its models. Each CreateEffect adds a set of objects; Clear removes them all.
//
// Ownership: a component added at run time to the avatar's object; it owns the effect objects it
// created (objEffect). The templates are the runner's rendering's menu templates.
#include <string_view>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Script.h"

namespace eng {
class Node;
}
class CharacterModel;

class CharacterEffect : public eng::Script {
  public:
    std::vector<eng::Ref<eng::Node>> objEffect;

    // effectID names an effect type ("iceAndFire", "ghost", "yanHuo", "wing", "green", "none"); a type
    // the skill table lacks ("none") wears skill 0's visuals, a text that names no type attaches nothing.
    void CreateEffect(CharacterModel& characterModel, std::string_view effectID);
    // Attaches the visuals of skill index i (0 to 4); nothing for another index.
    void SetEffectSkillUI(CharacterModel& model, int i);
    void Clear();
};
