/*
 * Turns UI nodes into screen positions, queues touches there, and lists the buttons a touch would
 * reach. Each position comes from the nearest ui::Root at or above the node, which maps the world
 * position to the screen. TapNode only queues the touches, so a press takes effect when the input
 * is next processed.
 */
#include "app/TapDriver.h"

#include "engine/core/Node.h"
#include "engine/core/World.h"
#include "engine/platform/Input.h"
#include "engine/platform/Screen.h"
#include "engine/ui/Button.h"
#include "engine/ui/Events.h"
#include "engine/ui/Root.h"

namespace velmor_app {

namespace {

// The climb starts at the node itself, so a node that carries a root is its own; nullptr when no
// ancestor has one.
const ui::Root* rootOf(const eng::Node& node) {
    for (const eng::Node* n = &node; n != nullptr; n = n->parent())
        if (const auto* root = n->get<ui::Root>()) return root;
    return nullptr;
}

// True for outer itself and for its descendants. A null inner gives false, so a raycast without a
// hit can be passed in directly.
bool within(const eng::Node* inner, const eng::Node& outer) {
    for (const eng::Node* n = inner; n != nullptr; n = n->parent())
        if (n == &outer) return true;
    return false;
}

}  // namespace

std::optional<eng::Vec2> TapPoint(const eng::Node& node) {
    const ui::Root* root = nullptr;
    for (const eng::Node* n = &node; n && !root; n = n->parent()) root = n->get<ui::Root>();
    if (!root || !node.isActiveInTree()) return std::nullopt;
    return root->worldToScreen(node.xform().position());
}

bool TapNode(const eng::Node& node) {
    const std::optional<eng::Vec2> at = TapPoint(node);
    if (!at) return false;
    // Both phases share touch id 0 and one point, so they make a single touch that does not move.
    eng::Input::queueTouch(0, *at, eng::TouchPhase::Began);
    eng::Input::queueTouch(0, *at, eng::TouchPhase::Ended);
    return true;
}

std::vector<eng::Node*> ButtonsAFingerReaches(eng::World& world) {
    std::vector<eng::Node*> out;
    const int width = eng::Screen::width(), height = eng::Screen::height();
    for (ui::Button* button : world.findAll<ui::Button>()) {
        if (!button->isActiveAndEnabled() || !button->isEnabled()) continue;
        eng::Node& node = button->node();
        const ui::Root* root = rootOf(node);
        if (root == nullptr) continue;
        const eng::Vec2 at = root->worldToScreen(node.xform().position());
        // The far edges are excluded: at a width of 1080, x = 1079.5 passes and x = 1080 does not.
        if (at.x < 0 || at.y < 0 || at.x >= static_cast<float>(width) || at.y >= static_cast<float>(height))
            continue;
        // On screen is what a finger there reaches: not a button under a popup or another widget.
        if (within(ui::EventCamera::raycastAll(world, at), node)) out.push_back(&node);
    }
    return out;
}

// The node's own name counts towards depth: under a root, Menu/Shop/BuyButton gives
// "Shop/BuyButton" for 2 and "BuyButton" for 1. The climb stops below the root, whose name is left
// out.
std::string ButtonPath(const eng::Node& node, int depth) {
    std::string path = node.name();
    const eng::Node* n = node.parent();
    for (int d = 1; (depth == 0 || d < depth) && n != nullptr && n->get<ui::Root>() == nullptr;
         ++d, n = n->parent())
        path = n->name() + "/" + path;
    return path;
}

}  // namespace velmor_app
