#pragma once
// Builds the run's scene objects in code: the run controller on a given node and, among its children,
// the runner, the three movement states, the guard and the following camera. Scenes read from files
// list the same components by their registered type names (RegisterTypes).
#include <cstdint>

namespace eng {
class Node;
}
class Game;

namespace RunScene {

// Adds the controller to `node` and its run objects on new children of it; the node owns them all.
// On an active node everything wakes before this returns.
Game& AddController(eng::Node& node, uint32_t seed = 0);
// The runner's collision effects controller on the node, with its effect templates from content.
void AddCharacterFX(eng::Node& node);
// The speed lines in front of the run camera, from content.
// The revive component with its particles and effect (from its template when there is one) under the
// runner's node.
void AddRevive(eng::Node& runner);
void AddSpeedStripes(eng::Node& camera);

// Registers the run's component types with the engine's type registry, so scene files can place them:
// "Game", "PvpDirector", "NetDirector", "InputManager", "Character", "CharacterAudio", "RunningState",
// "JetpackState", "PogoStickState", "FollowingGuard", "CharacterCamera", and the engine's collider types.
// Safe to call more than once.
void RegisterTypes();

}  // namespace RunScene
