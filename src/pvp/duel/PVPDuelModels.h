#pragma once
// The duel screens' 3D players: a menu avatar of a character in an outfit on its board, standing on a
// screen's model stage where a guide widget of the layout shows. The avatar is placed two frames after
// it is made, once the layout has settled, by a routine of the screen that asked.
//
// Ownership: the stage owns the avatars (its Clear destroys them); callers keep weak references.
#include <string_view>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/math/Vec3.h"
#include "meta/catalogue/Characters.h"
#include "meta/catalogue/Rovurirediz.h"
#include "ui/wardrobe/UIModelController.h"

namespace eng {
class Node;
class Script;
}  // namespace eng
namespace ui {
class Widget;
}
class HoverboardCustomizationData;
class UIModelStage;

namespace pvpmodels {

// Stage units per avatar unit: the avatars stand about 18 units tall.
inline constexpr float kStageScale = 0.16f;

// The avatar made under the stage, inactive and not yet placed, its idle animations started for that
// model screen; null when the stage or the avatar template is missing.
eng::Node* MakeOnStage(UIModelStage& stage, Characters::CharacterType character, int theme,
                       Rovurirediz::BoardType board,
                       UIModelController::ModelScreen screen = UIModelController::ModelScreen::TutorialPopup);

// The character alone, without a board, made under the stage and placed at `guide` at once, or null
// when the stage or the avatar template is missing.
eng::Node* StandOnStage(UIModelStage& stage, const ui::Widget& guide, Characters::CharacterType character,
                        int theme, eng::Vec3 rotation, float scale);

// The avatar made under the stage (inactive until `host` places it at `guide`), or null when the stage,
// the guide or the avatar template is missing.
eng::Node* ShowOnStage(eng::Script& host, UIModelStage* stage, eng::Node* guide,
                       Characters::CharacterType character, int theme, Rovurirediz::BoardType board,
                       eng::Vec3 rotation, float scale);

// A model on the stage placed over the guide, moved by offset (UI units), after `frames` ends of frame
// (the layout settles first), by a routine of `host` named `name` (stage scale: `scale`); nothing when
// the stage, the model or the guide is gone by then.
void PlaceLater(eng::Script& host, UIModelStage* stage, eng::Node& model, eng::Node* guide, eng::Vec3 offset,
                eng::Vec3 rotation, eng::Vec3 scale, int frames, std::string_view name);

// Puts a player's own looks on an avatar made by ShowOnStage: the board with its customisation (none:
// the plain board stays) and the switched-on effect skills, shown through the local runner for the own
// avatar always and for another's when the list names any.
void Dress(eng::Node& avatar, Rovurirediz::BoardType board, const HoverboardCustomizationData* customization,
           bool own, const std::vector<int>& effects);

}  // namespace pvpmodels
