#pragma once
// Taps a widget the way a finger would: a touch down and up at the widget's place on the screen, through
// the same input queue the window feeds. The stand-in player and the tests press buttons with it.
namespace eng {
class Node;
}

namespace velmor_app {

// False when the node is not under an active UI root (nothing on screen to tap).
bool TapNode(const eng::Node& node);

}  // namespace velmor_app
