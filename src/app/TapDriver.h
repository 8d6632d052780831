#pragma once
// Taps a widget the way a finger would: a touch down and up at the widget's place on the screen, through
// the same input queue the window feeds. The stand-in player and the tests press buttons with it.
#include <optional>

#include "engine/math/Vec2.h"

namespace eng {
class Node;
}

namespace velmor_app {

// Where the screen shows the node (touch pixels, from the bottom-left); none when it is not under an
// active UI root (nothing on screen to tap).
std::optional<eng::Vec2> TapPoint(const eng::Node& node);
// False when the node is not under an active UI root.
bool TapNode(const eng::Node& node);

}  // namespace velmor_app
