#pragma once
// The duel screens' 3D players: a menu avatar of a character in an outfit on its board, standing on a
// screen's model stage where a guide widget of the layout shows. The avatar is placed two frames after
// it is made, once the layout has settled, by a routine of the screen that asked.
//
// Ownership: the stage owns the avatars (its Clear destroys them); callers keep weak references.
#include "engine/core/Ref.h"
#include "engine/math/Vec3.h"
#include "meta/catalogue/Characters.h"
#include "meta/catalogue/Rovurirediz.h"

namespace eng {
class Node;
class Script;
}  // namespace eng
class UIModelStage;

namespace pvpmodels {

// Stage units per avatar unit: the avatars stand about 18 units tall.
inline constexpr float kStageScale = 0.16f;

// The avatar made under the stage (inactive until `host` places it at `guide`), or null when the stage,
// the guide or the avatar template is missing.
eng::Node* ShowOnStage(eng::Script& host, UIModelStage* stage, eng::Node* guide,
                       Characters::CharacterType character, int theme, Rovurirediz::BoardType board,
                       eng::Vec3 rotation, float scale);

}  // namespace pvpmodels
