#include "app/TapDriver.h"

#include "engine/core/Node.h"
#include "engine/platform/Input.h"
#include "engine/ui/Root.h"

namespace velmor_app {

std::optional<eng::Vec2> TapPoint(const eng::Node& node) {
    const ui::Root* root = nullptr;
    for (const eng::Node* n = &node; n && !root; n = n->parent()) root = n->get<ui::Root>();
    if (!root || !node.isActiveInTree()) return std::nullopt;
    return root->worldToScreen(node.xform().position());
}

bool TapNode(const eng::Node& node) {
    const std::optional<eng::Vec2> at = TapPoint(node);
    if (!at) return false;
    eng::Input::queueTouch(0, *at, eng::TouchPhase::Began);
    eng::Input::queueTouch(0, *at, eng::TouchPhase::Ended);
    return true;
}

}  // namespace velmor_app
