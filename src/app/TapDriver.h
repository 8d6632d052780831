#pragma once
// Taps a widget the way a finger would: a touch down and up at the widget's place on the screen, through
// the same input queue the window feeds. The stand-in player and the tests press buttons with it.
#include <optional>
#include <string>
#include <vector>

#include "engine/math/Vec2.h"

namespace eng {
class Node;
class World;
}  // namespace eng

namespace velmor_app {

// Where the screen shows the node (touch pixels, from the bottom-left); none when it is not under an
// active UI root (nothing on screen to tap).
std::optional<eng::Vec2> TapPoint(const eng::Node& node);
// False when the node is not under an active UI root.
bool TapNode(const eng::Node& node);

// The enabled buttons on screen that a finger at their place reaches (not one under a popup or another
// widget), in the world's tree order.
std::vector<eng::Node*> ButtonsAFingerReaches(eng::World& world);
// The node's names up to its UI root, the last `depth` of them ("Menu/ShopButton"); 0: all of them.
std::string ButtonPath(const eng::Node& node, int depth = 0);

}  // namespace velmor_app
