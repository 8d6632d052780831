#include "app/TapDriver.h"

#include "engine/core/Node.h"
#include "engine/platform/Input.h"
#include "engine/ui/Root.h"

namespace velmor_app {

bool TapNode(const eng::Node& node) {
    const ui::Root* root = nullptr;
    for (const eng::Node* n = &node; n && !root; n = n->parent()) root = n->get<ui::Root>();
    if (!root || !node.isActiveInTree()) return false;
    const eng::Vec2 at = root->worldToScreen(node.xform().position());
    eng::Input::queueTouch(0, at, eng::TouchPhase::Began);
    eng::Input::queueTouch(0, at, eng::TouchPhase::Ended);
    return true;
}

}  // namespace velmor_app
