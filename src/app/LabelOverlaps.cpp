/*
 * Finds the labels that can be seen on the current screen and reports the pairs whose printed
 * texts overlap. ShownLabels filters the world's labels and turns each one's printed lines into a
 * box in screen pixels; LabelsOverlapping compares those boxes two by two and words each hit.
 * PopupOnTop finds the node a caller can pass as `top` to leave out what lies under a popup.
 * Nothing is kept between calls, and the results point at live nodes, so use them before the world
 * changes.
 */
#include "app/LabelOverlaps.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "app/TapDriver.h"
#include "engine/core/Node.h"
#include "engine/core/World.h"
#include "engine/core/Xform.h"
#include "engine/math/Vec3.h"
#include "engine/platform/Screen.h"
#include "engine/ui/Label.h"
#include "engine/ui/Panel.h"
#include "engine/ui/Root.h"
#include "engine/ui/Widget.h"
#include "ui/framework/HUIModal.h"
#include "ui/framework/UIScreen.h"
#include "ui/framework/UIScreenController.h"
#include "ui/framework/slidein/UISlideIn.h"

namespace velmor_app {

namespace {

// Below this the text is not seen.
constexpr float kSeenAlpha = 0.1f;
// Boxes that share less than this many pixels either way only touch.
constexpr float kTouch = 2.0f;
// The same text this close again is its shadow or outline.
constexpr float kShadowOffset = 4.0f;

// The search starts at the node itself and the nearest root upwards wins; null means the label
// hangs under no root, and ShownLabels skips it.
const ui::Root* labelRoot(const eng::Node& node) {
    for (const eng::Node* n = &node; n != nullptr; n = n->parent())
        if (const auto* root = n->get<ui::Root>()) return root;
    return nullptr;
}

// The corners may come in either order, since a transform can flip them: (300, 40) and (100, 90)
// give x 100 to 300 and y 40 to 90.
eng::Rect screenRect(const ui::Root& root, eng::Vec3 a, eng::Vec3 b) {
    const eng::Vec2 p = root.worldToScreen(a), q = root.worldToScreen(b);
    return eng::Rect::minMaxRect(std::min(p.x, q.x), std::min(p.y, q.y), std::max(p.x, q.x),
                                 std::max(p.y, q.y));
}

// Boxes that are apart or only share an edge give the zero rect, so callers can test width and
// height alone.
eng::Rect intersection(const eng::Rect& a, const eng::Rect& b) {
    const float x0 = std::max(a.xMin(), b.xMin()), y0 = std::max(a.yMin(), b.yMin());
    const float x1 = std::min(a.xMax(), b.xMax()), y1 = std::min(a.yMax(), b.yMax());
    return x1 > x0 && y1 > y0 ? eng::Rect::minMaxRect(x0, y0, x1, y1) : eng::Rect::zero();
}

// Where the banner holding the node stands once its spring has pulled it home, less where it stands
// now, in screen pixels; none when the node is not on a banner.
eng::Vec2 bannerShift(const eng::Node& node, const ui::Root& root) {
    for (const eng::Node* n = &node; n != nullptr; n = n->parent()) {
        const auto* banner = n->get<UISlideIn>();
        if (banner == nullptr) continue;
        const eng::Xform* parent = n->xform().parent();
        if (parent == nullptr) return {};
        // Both points are in the parent's space, so both go through the parent's transform. A
        // banner now at x -200 with its home at 40 gives a shift of 240.
        const eng::Vec2 home = root.worldToScreen(parent->transformPoint(banner->springTarget()));
        const eng::Vec2 now = root.worldToScreen(parent->transformPoint(n->xform().localPosition()));
        return {home.x - now.x, home.y - now.y};
    }
    return {};
}

std::string pathOf(const ShownLabel& label) {
    return ButtonPath(*label.node) + " \"" + label.text + "\"";
}

}  // namespace

// A shown dialog wins over a popup. A popup whose screen is not in the cache counts as none.
const eng::Node* PopupOnTop() {
    if (HUIModal::IsShown() && HUIModal::instance() != nullptr) return &HUIModal::instance()->node();
    if (const std::string popup = UIScreenController::GetCurrentPopupName(); !popup.empty())
        if (const UIScreen* screen = UIScreenController::GetScreenFromCache(popup)) return &screen->node();
    return nullptr;
}

std::vector<ShownLabel> ShownLabels(eng::World& world, const eng::Node* top) {
    const eng::Rect screen{0, 0, static_cast<float>(eng::Screen::width()),
                           static_cast<float>(eng::Screen::height())};
    // Over a popup, what is drawn before its lowest widget is under it.
    long long under = LLONG_MIN;
    if (top != nullptr && top->isActiveInTree()) {
        // Starting from the largest value lets the minimum settle on the popup's lowest widget. If
        // no widget is found under `top`, the limit stays there and labels drop out as being
        // beneath it.
        under = LLONG_MAX;
        for (const ui::Widget* w : world.findAll<ui::Widget>())
            for (const eng::Node* n = &w->node(); n != nullptr; n = n->parent())
                if (n == top) {
                    under = std::min(under, w->drawOrder());
                    break;
                }
    }
    std::vector<ShownLabel> out;
    for (ui::Label* label : world.findAll<ui::Label>()) {
        if (!label->isActiveAndEnabled() || label->finalAlpha() < kSeenAlpha) continue;
        const eng::Node& node = label->node();
        const ui::Root* root = labelRoot(node);
        if (root == nullptr || root->offScreen || !root->isActiveAndEnabled()) continue;
        // A label at exactly the lowest order still counts, as it may be that lowest widget
        // itself.
        if (label->drawOrder() < under) continue;
        std::string text = label->processedText();
        if (text.find_first_not_of(" \t\r\n") == std::string::npos) continue;
        const eng::Vec2 size = label->printedSize();
        if (size.x <= 0 || size.y <= 0) continue;
        // The lines stand from the top of the box down, each aligned inside its width.
        float x0 = 0, x1 = 0;
        bool first = true;
        for (const ui::PrintedLine& line : label->lines()) {
            // The box spans the widest reach of all lines: one from 10 with width 80 and one from
            // 30 with width 90 give 10 to 120.
            x0 = first ? line.origin.x : std::min(x0, line.origin.x);
            x1 = first ? line.origin.x + line.width : std::max(x1, line.origin.x + line.width);
            first = false;
        }
        // `first` is still true when the label has no lines, and then x0 and x1 mean nothing.
        if (first || x1 <= x0) continue;
        const float yTop = label->localRect().yMax();
        const eng::Xform& xf = node.xform();
        eng::Rect box =
            screenRect(*root, xf.transformPoint({x0, yTop - size.y, 0}), xf.transformPoint({x1, yTop, 0}));
        // The shift comes before the cuts below; a banner still outside the screen would otherwise
        // be cut to nothing where it stands now.
        const eng::Vec2 shift = bannerShift(node, *root);
        box.x += shift.x;
        box.y += shift.y;
        box = intersection(box, screen);
        // Clipping panels nest, so the box is cut by each one up the chain, stopping once nothing
        // is left.
        for (const ui::Panel* p = label->panel(); p != nullptr && box.width > 0; p = p->parentPanel())
            if (p->clips()) {
                const eng::Rect clip = p->worldClipRect();
                box = intersection(
                    box, screenRect(*root, {clip.xMin(), clip.yMin(), 0}, {clip.xMax(), clip.yMax(), 0}));
            }
        if (box.width <= 0 || box.height <= 0) continue;
        // Line breaks become spaces so that a report built from the text stays on one line.
        std::replace(text.begin(), text.end(), '\n', ' ');
        out.push_back({&node, std::move(text), box});
    }
    return out;
}

std::vector<std::string> LabelsOverlapping(eng::World& world, const eng::Node* top) {
    const std::vector<ShownLabel> labels = ShownLabels(world, top);
    std::vector<std::string> out;
    for (std::size_t i = 0; i < labels.size(); ++i)
        for (std::size_t j = i + 1; j < labels.size(); ++j) {
            const ShownLabel& a = labels[i];
            const ShownLabel& b = labels[j];
            const eng::Rect both = intersection(a.box, b.box);
            // Both directions must exceed the limit: an overlap 50 wide and 2 high is only a
            // touch.
            if (both.width <= kTouch || both.height <= kTouch) continue;
            // Equal texts 3 pixels apart on both axes are taken as one text with its shadow; 5
            // pixels apart on either axis, they are reported.
            if (a.text == b.text && std::abs(a.box.x - b.box.x) <= kShadowOffset &&
                std::abs(a.box.y - b.box.y) <= kShadowOffset)
                continue;
            out.push_back(pathOf(a) + " over " + pathOf(b));
        }
    return out;
}

}  // namespace velmor_app
