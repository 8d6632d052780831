#pragma once
// Moves the event system's selection to a node from code, as a tap on it would: the node selected
// before hears onSelect(false), the new one onSelect(true), and key events go to it from then on (a
// text field starts editing). nullptr clears the selection. A node that is destroyed or not active in
// its tree is not selected (the selection is cleared). Main thread only.
namespace eng {
class Node;
}

namespace ui {
void focus(eng::Node* node);
}  // namespace ui
