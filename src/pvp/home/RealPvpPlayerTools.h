#pragma once
// The real-time race screens' 3D players: a racer's menu avatar made on the screen's model stage and
// stood where a widget of the 2D layout shows, turned and scaled as the screen asks, then dressed in the
// racer's own board looks and effect skills. No state: every operation works on what it is given.
//
// Ownership: the stage owns the avatars it makes (its Clear destroys them); callers keep weak
// references and destroy an avatar they no longer show.
#include <vector>

#include "engine/math/Vec3.h"
#include "meta/catalogue/Characters.h"
#include "meta/catalogue/Rovurirediz.h"

namespace eng {
class Node;
class Script;
class Xform;
}  // namespace eng
class HoverboardCustomizationData;
class UIModelStage;

class RealPvpPlayerTools {
  public:
    RealPvpPlayerTools() = delete;

    // The avatar of `character` in outfit `theme` on `board`, made under the stage and placed by
    // PlaceModelUnderAnchor two frames later (once the layout has settled; `host` runs the wait), or
    // null when the stage, the anchor or the avatar's template is missing.
    static eng::Node* CreatePlayer(eng::Script& host, UIModelStage* stage, eng::Node* anchor,
                                   Characters::CharacterType character, Rovurirediz::BoardType board,
                                   eng::Vec3 rot, int theme, float playerScale);
    // Stands the model on the stage exactly where `posAnchor`'s widget shows in the layout, turned by
    // the Euler angles `rot` (degrees) and scaled by `playerScale`; nothing when the anchor has no
    // widget.
    static void PlaceModelUnderAnchor(eng::Node& model, UIModelStage& stage, const eng::Node& posAnchor,
                                      eng::Vec3 rot, float playerScale);
    // World position newPosition, then the local position moved by positionOffset; local rotation the
    // Euler angles newRotation (degrees); local scale newScale.
    static void ResetTransform(eng::Xform& trans, eng::Vec3 newPosition, eng::Vec3 positionOffset,
                               eng::Vec3 newRotation, eng::Vec3 newScale);
    // The board with the racer's customisation; none leaves the board as the avatar was made.
    static void ShowHoverboard(eng::Node& model, Rovurirediz::BoardType board,
                               const HoverboardCustomizationData* customization);
    // The effect skills of the list shown on the avatar, through the local runner.
    static void ShowEffectSkill(eng::Node& model, const std::vector<int>& effectList);
};
