/*
 * Lays out UI nodes in lines, fits and places 3D models against widgets, and offers small node
 * tree helpers. The line methods measure the active children in the parent's space, then move each
 * by its visible edges, so where a child's pivot sits does not matter. The model methods compare
 * sizes on screen: the widget is converted through its root, the model through a camera, which
 * several of them look up by the node's layer when the caller gives none. Results are written
 * straight to transforms; CalculateMeshBounds and SimpleFitToWidget also move nodes for a moment
 * to measure them, then put them back.
 */
#include "ui/framework/widgets/UIExtensions.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/Node.h"
#include "engine/core/Resources.h"
#include "engine/core/Template.h"
#include "engine/core/World.h"
#include "engine/math/Bounds.h"
#include "engine/render/Camera.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Grid.h"
#include "engine/ui/Root.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Table.h"
#include "engine/ui/Widget.h"
#include "framework/debug/GizmoUtility.h"

namespace Tovrik::Common::Extensions {
namespace {

// `b` is in the parent's space and is taken before the line moves anything, so it describes the
// old place of the node.
struct Placed {
    eng::Node* node;
    eng::Bounds b;
};

// The active children of a line with their bounds, in a list kept between calls, one per nesting level:
// layouts line their children up each time they align (a popup closing over the run aligns the top
// bar's), and a list made per call was heap traffic in those frames. A line laid out while another is
// walking its list takes the next level's list; past the last kept level a line has a list of its own.
class PlacedChildren {
  public:
    template <typename Range>
    PlacedChildren(const Range& children, const eng::Node& parent)
        : items_(tDepth < kKeptLevels ? kept()[static_cast<std::size_t>(tDepth)] : own_) {
        // Raised before the measuring starts, so a line laid out from inside the loop below
        // already takes the next level's list.
        ++tDepth;
        items_.clear();
        // The range may hold owning or raw pointers, hence `&*c`. Null entries in a caller's list
        // are skipped.
        for (const auto& c : children)
            if (c && c->isActiveSelf())
                items_.push_back({&*c, ui::calculateRelativeBounds(parent, *c, false)});
    }
    // clear() keeps the capacity, which spares the next line at this level an allocation, and
    // drops the node pointers so that none outlive the walk.
    ~PlacedChildren() {
        items_.clear();
        --tDepth;
    }
    // A copy would lower `tDepth` a second time when it is destroyed.
    PlacedChildren(const PlacedChildren&) = delete;
    PlacedChildren& operator=(const PlacedChildren&) = delete;

    const std::vector<Placed>& items() const { return items_; }

  private:
    static constexpr int kKeptLevels = 4;
    static std::vector<Placed>* kept() {
        thread_local std::vector<Placed> lists[kKeptLevels];
        return lists;
    }
    static thread_local int tDepth;

    std::vector<Placed> own_;
    std::vector<Placed>& items_;
};
thread_local int PlacedChildren::tDepth = 0;

void setX(eng::Node& n, float x) {
    eng::Vec3 p = n.xform().localPosition();
    p.x = x;
    n.xform().setLocalPosition(p);
}
void setY(eng::Node& n, float y) {
    eng::Vec3 p = n.xform().localPosition();
    p.y = y;
    n.xform().setLocalPosition(p);
}
float localX(const eng::Node& n) {
    return n.xform().localPosition().x;
}
float localY(const eng::Node& n) {
    return n.xform().localPosition().y;
}

// `localX - center.x` is the distance from the visible centre to the pivot. With the node at 10,
// bounds centre 14, half width 5 and x = 0, the node goes to 0 - 4 + 5 = 1; its centre is then at
// 5 and its left edge at 0.
void leftEdgeAt(const Placed& p, float x) {
    setX(*p.node, x + (localX(*p.node) - p.b.center.x) + p.b.extents.x);
}
void rightEdgeAt(const Placed& p, float x) {
    setX(*p.node, x + (localX(*p.node) - p.b.center.x) - p.b.extents.x);
}
// Y grows upwards, so the centre lies one half height below the wanted top edge.
void topEdgeAt(const Placed& p, float y) {
    setY(*p.node, y + (localY(*p.node) - p.b.center.y) - p.b.extents.y);
}
void bottomEdgeAt(const Placed& p, float y) {
    setY(*p.node, y + (localY(*p.node) - p.b.center.y) + p.b.extents.y);
}

// Paddings lie between items, one fewer than the items: widths 10 and 20 with padding 4 give 34.
// An empty list gives -padding.
float totalOf(const std::vector<Placed>& items, float padding, bool horizontal) {
    float sum = 0;
    for (const Placed& p : items) sum += 2 * (horizontal ? p.b.extents.x : p.b.extents.y);
    return sum + (static_cast<float>(items.size()) - 1) * padding;
}

// Widths 10 and 20 with padding 4 total 34, so the walk starts at -17: the first child covers -17
// to -7 and the second -3 to 17.
float centerHorizontally(const std::vector<Placed>& items, float padding) {
    const float total = totalOf(items, padding, true);
    float x = -total / 2;
    for (const Placed& p : items) {
        leftEdgeAt(p, x);
        x += 2 * p.b.extents.x + padding;
    }
    return total;
}

// Starts at the upper end and walks down, so the first child is the topmost.
float centerVertically(const std::vector<Placed>& items, float padding) {
    const float total = totalOf(items, padding, false);
    float y = total / 2;
    for (const Placed& p : items) {
        topEdgeAt(p, y);
        y -= 2 * p.b.extents.y + padding;
    }
    return total;
}

// The line starts at 0 and grows to the right, or ends at 0 when not left aligned. Widths 10 and
// 20 with padding 4 then give -34 to -24 and -20 to 0.
float alignHorizontally(const std::vector<Placed>& items, float padding, bool leftAligned) {
    float x = 0;
    if (leftAligned) {
        for (const Placed& p : items) {
            leftEdgeAt(p, x);
            x += 2 * p.b.extents.x + padding;
        }
    } else {
        // Walking backwards from the fixed right end keeps the children in the same left to right
        // order as the other branch.
        for (auto it = items.rbegin(); it != items.rend(); ++it) {
            rightEdgeAt(*it, x);
            x -= 2 * it->b.extents.x + padding;
        }
    }
    return std::fabs(totalOf(items, padding, true));
}

// With `downAlign` the first child's top edge sits at 0 and the rest follow below; otherwise the
// last child's bottom edge sits at 0 and the rest stack above it. The first child is the topmost
// either way.
float alignVertically(const std::vector<Placed>& items, float padding, bool downAlign) {
    float y = 0;
    if (downAlign) {
        for (const Placed& p : items) {
            topEdgeAt(p, y);
            y -= 2 * p.b.extents.y + padding;
        }
    } else {
        for (auto it = items.rbegin(); it != items.rend(); ++it) {
            bottomEdgeAt(*it, y);
            y += 2 * it->b.extents.y + padding;
        }
    }
    return std::fabs(totalOf(items, padding, false));
}

}  // namespace

// Gives non-owning pointers in child order, inactive children included; they hold no node alive.
UIExtensions::Children UIExtensions::childrenOf(const eng::Node& t) {
    Children out;
    out.reserve(t.children().size());
    for (const auto& c : t.children()) out.push_back(c.get());
    return out;
}

float UIExtensions::CenterChildrenHorizontally(eng::Node& t, float padding) {
    // The temporary lives until the end of the full expression, so its list stays valid for the
    // whole call.
    return centerHorizontally(PlacedChildren(t.children(), t).items(), padding);
}
// The nodes should sit directly under `parent`: edges are measured in its space and written back
// as local positions.
float UIExtensions::CenterChildrenHorizontally(const Children& children, float padding, eng::Node& parent) {
    return centerHorizontally(PlacedChildren(children, parent).items(), padding);
}

float UIExtensions::CenterChildrenVertically(eng::Node& t, float padding) {
    return centerVertically(PlacedChildren(t.children(), t).items(), padding);
}
float UIExtensions::CenterChildrenVertically(const Children& children, float padding, eng::Node& parent) {
    return centerVertically(PlacedChildren(children, parent).items(), padding);
}

float UIExtensions::AlignChildrenHorizontally(eng::Node& t, float padding, bool leftAligned) {
    return alignHorizontally(PlacedChildren(t.children(), t).items(), padding, leftAligned);
}
float UIExtensions::AlignChildrenHorizontally(const Children& children, float padding, eng::Node& parent,
                                              bool leftAligned) {
    return alignHorizontally(PlacedChildren(children, parent).items(), padding, leftAligned);
}

float UIExtensions::AlignChildrenVertically(eng::Node& t, float padding, bool downAlign) {
    return alignVertically(PlacedChildren(t.children(), t).items(), padding, downAlign);
}
float UIExtensions::AlignChildrenVertically(const Children& children, float padding, eng::Node& parent,
                                            bool downAlign) {
    return alignVertically(PlacedChildren(children, parent).items(), padding, downAlign);
}

// Spaces the pivots evenly and ignores the real bounds. Three active nodes of width 10 with
// padding 2 total 34, so x starts at 5 - 17 = -12 and the nodes land at -12, 0 and 12.
float UIExtensions::CenterTransformsHorizontalFixedWidth(const Children& transforms, float width,
                                                         float padding) {
    int n = 0;
    for (eng::Node* t : transforms)
        if (t && t->isActiveSelf()) ++n;
    const float total = static_cast<float>(n) * width + static_cast<float>(n - 1) * padding;
    float x = width / 2 - total / 2;
    for (eng::Node* t : transforms) {
        if (!t || !t->isActiveSelf()) continue;
        setX(*t, x);
        x += width + padding;
    }
    return total;
}

// Treats the counted children as one row whose first cell sits on the grid's origin: four cells of
// width 100 move the grid to x = -150. Inactive children count unless the grid hides them.
void UIExtensions::CenterAlignOnZero(ui::Grid& grid) {
    int count = 0;
    for (const auto& c : grid.node().children())
        if (c->isActiveSelf() || !grid.hideInactive) ++count;
    setX(grid.node(), -static_cast<float>(count - 1) * grid.cellWidth / 2);
}

void UIExtensions::CenterAlignOnZero(ui::Table& table) {
    float sum = 0, tallest = 0;
    int count = 0;
    for (const auto& c : table.node().children()) {
        if (c->isDestroyed() || (table.hideInactive && !c->isActiveSelf())) continue;
        // Measured in the child's own space, so where the table has already put it does not
        // matter.
        const eng::Bounds b = ui::calculateRelativeBounds(*c, *c, !table.hideInactive);
        sum += b.size().x;
        tallest = std::max(tallest, b.size().y);
        ++count;
    }
    // Each child has padding on both sides. Widths 40 and 60 with padding.x 5 make a padded row of
    // 120, and the formula gives -(100 + 10) / 2 - 5 = -60, half of it. Y moves up by half the
    // tallest child; z is kept.
    const eng::Vec3 p = table.node().xform().localPosition();
    table.node().xform().setLocalPosition(
        {-(sum + static_cast<float>(count - 1) * 2 * table.padding.x) / 2 - table.padding.x, tallest / 2,
         p.z});
}

// Returns least x, least y, greatest x, greatest y, in that order. With no renderer to measure,
// the minima stay at the largest float and the maxima at its negative, so min > max marks an empty
// result.
std::array<float, 4> UIExtensions::GetEndPositions(const eng::Node& t,
                                                   const std::vector<eng::MeshRenderer*>* renderers) {
    // Declared outside the `if` because `renderers` may point to it until the end of the method.
    std::vector<eng::MeshRenderer*> own;
    if (!renderers) {
        t.findAllInTree<eng::MeshRenderer>(own, false);
        renderers = &own;
    }
    constexpr float big = std::numeric_limits<float>::max();
    std::array<float, 4> out{big, big, -big, -big};
    for (const eng::MeshRenderer* r : *renderers) {
        if (!r) continue;
        const eng::Bounds b = r->bounds();
        out[0] = std::min(out[0], b.min().x);
        out[1] = std::min(out[1], b.min().y);
        out[2] = std::max(out[2], b.max().x);
        out[3] = std::max(out[3], b.max().y);
    }
    return out;
}

// The box is seeded with the node's own position, so it includes that point even when the
// renderers lie elsewhere, and has zero size there when none are found.
eng::Bounds UIExtensions::CalculateRendererBounds(const eng::Node& t) {
    eng::Bounds box{t.xform().position(), {}};
    std::vector<eng::MeshRenderer*> all;
    t.findAllInTree<eng::MeshRenderer>(all, true);
    for (const eng::MeshRenderer* r : all) box.encapsulate(r->bounds());
    return box;
}

namespace {
// Units of the widget's root per screen pixel (1 without a root).
float pixelAdjustment(const ui::Widget& w) {
    // Dividing a widget size by this gives pixels: at 2 pixels per unit the result is 0.5, and a
    // width of 200 becomes 400. The check on `pixelsPerUnit` also avoids a division by zero.
    const ui::Root* r = w.node().findInParents<ui::Root>();
    return r && r->pixelsPerUnit() > 0 ? 1.0f / r->pixelsPerUnit() : 1.0f;
}

// The first point replaces the box instead of growing it, or the default box would pull the origin
// in. `init` belongs to the caller, so several meshes can add to one box. Depth is dropped.
template <typename Project>
void encapsulateProjected(const std::vector<eng::Vec3>& vertices, const eng::Node& transform,
                          eng::Bounds& box, bool& init, Project project) {
    for (const eng::Vec3& v : vertices) {
        const eng::Vec3 p = project(transform.xform().transformPoint(v));
        const eng::Vec3 flat{p.x, p.y, 0};
        if (!init)
            box = {flat, {}}, init = true;
        else
            box.encapsulate(flat);
    }
}

// Runs `encapsulate` over the mesh of each renderer active in the tree. When nothing qualifies,
// the result is the default box.
template <typename Encapsulate>
eng::Bounds projectedBounds(const eng::Node& t, Encapsulate encapsulate) {
    std::vector<eng::MeshRenderer*> all;
    t.findAllInTree<eng::MeshRenderer>(all, false);
    eng::Bounds box;
    bool init = false;
    for (const eng::MeshRenderer* r : all) {
        const eng::Mesh* m = r->drawnMesh();
        if (!m || !r->node().isActiveInTree()) continue;
        encapsulate(m->vertices(), r->node(), box, init);
    }
    return box;
}

// Refuses a zero factor, which would collapse the model for good, and a change of at most about
// one percent: 1.005 is skipped, 1.02 applied. NaN fails the comparisons and is refused too.
bool worthScaling(float factor) {
    return std::fabs(factor) > std::numeric_limits<float>::min() && std::fabs(factor - 1.0f) > 0.01f;
}
}  // namespace

// Measures the vertices with the node's rotation taken off, then turns that box back, and returns
// the axis-aligned box around the turned one. The node really is rotated while measuring, which is
// why it is not const.
eng::Bounds UIExtensions::CalculateMeshBounds(eng::Node& t) {
    const eng::Quat r = t.xform().rotation();
    t.xform().setRotation(eng::Quat::identity());
    std::vector<eng::MeshRenderer*> all;
    t.findAllInTree<eng::MeshRenderer>(all, true);
    eng::Bounds box;
    bool init = false;
    for (const eng::MeshRenderer* mr : all) {
        const eng::Mesh* m = mr->drawnMesh();
        if (!m) continue;
        for (const eng::Vec3& v : m->vertices()) {
            const eng::Vec3 p = mr->node().xform().transformPoint(v);
            if (!init)
                box = {p, {}}, init = true;
            else
                box.encapsulate(p);
        }
    }
    // Restored before the maths below, which needs just the saved `r` and the node's position.
    t.xform().setRotation(r);
    const eng::Vec3 origin = t.xform().position();
    // The node turns about its own position, so the centre is rotated around that point and not
    // around the world origin.
    const eng::Vec3 c = origin + r * (box.center - origin);
    eng::Bounds out{c, {}};
    // The three low bits of `i` choose the sign on each axis, which visits all eight corners. A
    // box with half sizes 2 by 1, turned 90 degrees about z, comes out as 1 by 2.
    for (int i = 0; i < 8; ++i) {
        const eng::Vec3 e{(i & 1) ? box.extents.x : -box.extents.x, (i & 2) ? box.extents.y : -box.extents.y,
                          (i & 4) ? box.extents.z : -box.extents.z};
        const eng::Vec3 corner = c + r * e;
        if (i == 0)
            out = {corner, {}};
        else
            out.encapsulate(corner);
    }
    return out;
}

// To gather several meshes, start with `init` false and pass the same `box` and `init` to each
// call.
void UIExtensions::EncapsulateViewportVertices(const std::vector<eng::Vec3>& vertices,
                                               const eng::Node& transform, eng::Bounds& box, bool& init,
                                               const eng::Camera& modelCamera) {
    encapsulateProjected(vertices, transform, box, init,
                         [&](eng::Vec3 w) { return modelCamera.worldToViewportPoint(w); });
}

void UIExtensions::EncapsulateScreenVertices(const std::vector<eng::Vec3>& vertices,
                                             const eng::Node& transform, eng::Bounds& box, bool& init,
                                             const eng::Camera& modelCamera) {
    encapsulateProjected(vertices, transform, box, init,
                         [&](eng::Vec3 w) { return modelCamera.worldToScreenPoint(w); });
}

void UIExtensions::DrawBounds(const eng::Bounds& b, eng::Color color) {
    const eng::Vec3 lo = b.min(), hi = b.max();
    const float z = b.center.z;
    // Corners run round the rectangle from the bottom left, so joining each with the next, modulo
    // 4, closes the outline. It is drawn flat at the centre's z.
    const eng::Vec3 c[4] = {{lo.x, lo.y, z}, {lo.x, hi.y, z}, {hi.x, hi.y, z}, {hi.x, lo.y, z}};
    Tovrik::Common::GizmoUtility::SetColor(color);
    for (int i = 0; i < 4; ++i) Tovrik::Common::GizmoUtility::DrawLine(c[i], c[(i + 1) % 4]);
}

eng::Bounds UIExtensions::CalculateViewportBounds(const eng::Node& t, const eng::Camera& modelCamera) {
    return projectedBounds(t, [&](const std::vector<eng::Vec3>& v, const eng::Node& n, eng::Bounds& b,
                                  bool& init) { EncapsulateViewportVertices(v, n, b, init, modelCamera); });
}

eng::Bounds UIExtensions::CalculateScreenBounds(const eng::Node& t, const eng::Camera& modelCamera) {
    return projectedBounds(t, [&](const std::vector<eng::Vec3>& v, const eng::Node& n, eng::Bounds& b,
                                  bool& init) { EncapsulateScreenVertices(v, n, b, init, modelCamera); });
}

// The main camera wins if it draws the layer, then the first match in the camera list. The result
// is null when no camera draws it, which callers have to check.
eng::Camera* UIExtensions::CameraForLayer(eng::World& world, int layer) {
    // Masking with 31 keeps the shift inside 32 bits, where a larger one would be undefined; layer
    // 33 is treated as 1.
    const std::uint32_t bit = 1u << (layer & 31);
    if (eng::Camera* m = eng::Camera::main(world); m && (m->cullingMask & bit)) return m;
    for (eng::Camera* c : eng::Camera::allCameras(world))
        if (c->cullingMask & bit) return c;
    return nullptr;
}

// Carries a point of the widget to the screen through the UI root, then from the screen into the
// model camera's world. Without a root or a camera the node stays where it is.
void UIExtensions::PositionOnWidget(eng::Node& t, const ui::Widget& w, eng::Camera* modelCamera,
                                    const ui::Root* widgetRoot, ui::Pivot pivot) {
    if (!widgetRoot) widgetRoot = w.node().findInParents<ui::Root>();
    if (!modelCamera) modelCamera = CameraForLayer(t.world(), t.layer());
    if (!widgetRoot || !modelCamera) return;
    const auto c = w.worldCorners();  // bottom-left, top-left, top-right, bottom-right
    auto mid = [](eng::Vec3 a, eng::Vec3 b) { return (a + b) * 0.5f; };
    eng::Vec3 target;
    switch (pivot) {
        case ui::Pivot::TopLeft:
            target = c[1];
            break;
        case ui::Pivot::Top:
            target = mid(c[1], c[2]);
            break;
        case ui::Pivot::TopRight:
            target = c[2];
            break;
        case ui::Pivot::Left:
            target = mid(c[0], c[1]);
            break;
        case ui::Pivot::Center:
            // The midpoint of a diagonal is the centre even when the widget is rotated.
            target = mid(c[0], c[2]);
            break;
        case ui::Pivot::Right:
            target = mid(c[2], c[3]);
            break;
        case ui::Pivot::BottomLeft:
            target = c[0];
            break;
        case ui::Pivot::Bottom:
            target = mid(c[0], c[3]);
            break;
        case ui::Pivot::BottomRight:
            target = c[3];
            break;
    }
    const eng::Vec2 screen = widgetRoot->worldToScreen(target);
    // With the root at z 0, the camera at -10 and the node at 2 the depth is 12, which for a
    // camera looking along +z is z 2 again.
    const float depth =
        std::fabs(widgetRoot->node().xform().position().z - modelCamera->node().xform().position().z) +
        t.xform().position().z;
    t.xform().setPosition(modelCamera->screenToWorldPoint({screen.x, screen.y, depth}));
}

// Scales the model evenly from one measured axis, so the other axis may exceed the widget.
void UIExtensions::SimpleFitToWidget(eng::Node& transform, ui::Widget& widget, bool fitHorizontal) {
    const ui::Root* root = widget.node().findInParents<ui::Root>();
    eng::Camera* modelCamera = CameraForLayer(transform.world(), transform.layer());
    if (!root || !modelCamera) return;
    const eng::Vec3 widgetWas = widget.node().xform().position();
    const eng::Vec3 modelWas = transform.xform().position();
    // Both are moved to the origin in x and y so that their spans are measured at the same place.
    // The model keeps its z, because its size on screen can depend on the distance. The early
    // return above comes before this, so nothing is left displaced.
    widget.node().xform().setPosition({});
    transform.xform().setPosition({0, 0, modelWas.z});

    std::vector<eng::MeshRenderer*> all;
    transform.findAllInTree<eng::MeshRenderer>(all, false);
    float lo = std::numeric_limits<float>::max(), hi = -std::numeric_limits<float>::max();
    for (const eng::MeshRenderer* r : all) {
        const eng::Mesh* m = r->drawnMesh();
        if (!m) continue;
        for (const eng::Vec3& v : m->vertices()) {
            const eng::Vec3 p = r->node().xform().transformPoint(v);
            const float a = fitHorizontal ? p.x : p.y;
            lo = std::min(lo, a);
            hi = std::max(hi, a);
        }
    }
    // `lo` and `hi` start crossed, so this holds once at least one vertex was read.
    if (lo <= hi) {
        const auto c = widget.worldCorners();  // bottom-left, top-left, top-right, bottom-right
        const eng::Vec3 wp = widget.node().xform().position();
        const eng::Vec3 mp = transform.xform().position();
        const float d = std::fabs(mp.z - modelCamera->node().xform().position().z);
        float widgetSpan = 0, modelSpan = 0;
        if (fitHorizontal) {
            widgetSpan = root->worldToScreen({c[2].x, wp.y, 0}).x - root->worldToScreen({c[0].x, wp.y, 0}).x;
            // The spans are in screen pixels. A widget of 200 and a model of 50 give 200 / 50 *
            // 0.5 = 2, so the model ends up 100 wide, half the widget.
            modelSpan = modelCamera->worldToScreenPoint({hi, mp.y, d}).x -
                        modelCamera->worldToScreenPoint({lo, mp.y, d}).x;
        } else {
            widgetSpan = root->worldToScreen({wp.x, c[1].y, 0}).y - root->worldToScreen({wp.x, c[0].y, 0}).y;
            modelSpan = modelCamera->worldToScreenPoint({mp.x, hi, d}).y -
                        modelCamera->worldToScreenPoint({mp.x, lo, d}).y;
        }
        // A model with no extent along the axis keeps its scale rather than growing without bound.
        if (std::fabs(modelSpan) > std::numeric_limits<float>::min())
            transform.xform().setLocalScale(transform.xform().localScale() *
                                            (std::fabs(widgetSpan) / std::fabs(modelSpan) * 0.5f));
    }
    widget.node().xform().setPosition(widgetWas);
    transform.xform().setPosition(modelWas);
}

void UIExtensions::FitToWidget(eng::Node& t, const ui::Widget& w, eng::Camera* modelCamera) {
    FitToWidget(t, w, CalculateMeshBounds(t), modelCamera);
}

// `b` must be the node's world bounds at its present scale, because the factor multiplies that
// scale. The position is not changed.
void UIExtensions::FitToWidget(eng::Node& t, const ui::Widget& w, const eng::Bounds& b,
                               eng::Camera* modelCamera) {
    if (!modelCamera) modelCamera = CameraForLayer(t.world(), t.layer());
    if (!modelCamera) return;
    // Both corners use the centre's depth, so the size is that of a flat section through the
    // middle of the box.
    const eng::Vec3 p1 = modelCamera->worldToScreenPoint({b.min().x, b.min().y, b.center.z});
    const eng::Vec3 p2 = modelCamera->worldToScreenPoint({b.max().x, b.max().y, b.center.z});
    // The smaller ratio wins, so both sides fit: a 200 by 100 widget and a 50 by 50 pixel box, at
    // one pixel per unit, give min(4, 2) = 2.
    const float factor =
        std::min(static_cast<float>(w.width) / (p2.x - p1.x), static_cast<float>(w.height) / (p2.y - p1.y)) /
        pixelAdjustment(w);
    if (worthScaling(factor)) t.xform().setLocalScale(t.xform().localScale() * factor);
}

// The fixed starting scale discards the node's earlier one, so repeated calls do not build on each
// other.
void UIExtensions::FitToWidget(eng::Node& t, eng::Camera& modelCamera, const ui::Widget& widget, float zoom,
                               int passes) {
    t.xform().setLocalScale({5000, 5000, 5000});
    const float adj = pixelAdjustment(widget);
    // Under a perspective camera the size on screen does not grow in step with the scale, so each
    // pass measures again and corrects what is left. The 0.95 aims slightly inside the widget: 400
    // pixels against 200 give 0.475, so 190.
    for (int i = 0; i < passes; ++i) {
        const eng::Bounds s = CalculateScreenBounds(t, modelCamera);
        const float factor = std::min(static_cast<float>(widget.width) / adj / (2 * s.extents.x),
                                      static_cast<float>(widget.height) / adj / (2 * s.extents.y)) *
                             0.95f;
        // The clamp caps the factor, which a zero screen extent would make infinite.
        if (worthScaling(factor))
            t.xform().setLocalScale(t.xform().localScale() * std::clamp(factor, 0.0f, 2147483648.0f));
    }
    // Zoom comes after the passes, since a later pass would scale it away again.
    t.xform().setLocalScale(t.xform().localScale() * zoom);
}

// Works like the repeated fit above but looks at the height alone, so a wide model may stick out
// at the sides.
void UIExtensions::FitHeightToWidget(eng::Node& t, const ui::Widget& widget, eng::Camera* modelCamera,
                                     float zoom, int passes) {
    if (!modelCamera) modelCamera = CameraForLayer(t.world(), t.layer());
    if (!modelCamera) return;
    t.xform().setLocalScale({5000, 5000, 5000});
    const float adj = pixelAdjustment(widget);
    for (int i = 0; i < passes; ++i) {
        const eng::Bounds s = CalculateScreenBounds(t, *modelCamera);
        const float factor = static_cast<float>(widget.height) / adj / (2 * s.extents.y) * 0.95f;
        if (worthScaling(factor))
            t.xform().setLocalScale(t.xform().localScale() * std::clamp(factor, 0.0f, 2147483648.0f));
    }
    t.xform().setLocalScale(t.xform().localScale() * zoom);
}

// Moves the node by the gap between its position and its box centre, so the centre lands where the
// node was: position 0 and centre 3 move the node to -3.
void UIExtensions::OffsetToCenter(eng::Node& t) {
    const eng::Vec3 c = CalculateRendererBounds(t).center;
    const eng::Vec3 p = t.xform().position();
    t.xform().setPosition(p + (p - c));
}

void UIExtensions::CenterOnWidget(eng::Node& t, eng::Camera& modelCamera, const ui::Widget& widget,
                                  float offsetX, float offsetY) {
    const ui::Root* root = widget.node().findInParents<ui::Root>();
    if (!root) return;
    // The offsets are in the space of the widget's parent, so they are added before the transform
    // to world space.
    const eng::Vec3 local = widget.node().xform().localPosition() + eng::Vec3{offsetX, offsetY, 0};
    const eng::Node* parent = widget.node().parent();
    const eng::Vec3 world = parent ? parent->xform().transformPoint(local) : local;
    const eng::Vec2 screen = root->worldToScreen(world);
    // Depth is halfway between the clip planes: near 1 and far 101 give 51. The node's former z is
    // lost.
    t.xform().setPosition(modelCamera.screenToWorldPoint(
        {screen.x, screen.y, modelCamera.nearClip + (modelCamera.farClip - modelCamera.nearClip) / 2}));
}

// Offsets are fractions of the viewport from its middle, so an offsetX of 0.25 lands at 0.75.
void UIExtensions::CenterInViewport(eng::Node& t, eng::Camera& modelCamera, float offsetX, float offsetY) {
    t.xform().setPosition(modelCamera.viewportToWorldPoint(
        {0.5f + offsetX, 0.5f + offsetY,
         modelCamera.nearClip + (modelCamera.farClip - modelCamera.nearClip) / 2}));
}

void UIExtensions::RepositionImmediately(ui::Grid& grid) {
    grid.reposition();
}

// Sets the size alone and leaves the position as it is. Without other widgets in the tree the old
// size stays.
void UIExtensions::SizeWidgetToChildren(ui::Widget& w) {
    std::vector<ui::Widget*> all;
    w.node().findAllInTree<ui::Widget>(all, false);
    bool any = false;
    eng::Bounds box;
    for (ui::Widget* c : all) {
        // The search also returns the widget itself, whose old size would otherwise keep it from
        // shrinking.
        if (c == &w) continue;
        for (const eng::Vec3& corner : c->worldCorners()) {
            // Corners are taken into the widget's own space, so its scale and rotation do not
            // distort the size.
            const eng::Vec3 p = w.node().xform().inverseTransformPoint(corner);
            if (!any) {
                box = {p, {}};
                any = true;
            } else {
                box.encapsulate(p);
            }
        }
    }
    if (!any) return;
    // Half the size is cut to an integer before doubling, so the result is even: an extent of 10.7
    // gives 20.
    w.width = static_cast<int>(box.extents.x) * 2;
    w.height = static_cast<int>(box.extents.y) * 2;
}

}  // namespace Tovrik::Common::Extensions

// Searches depth first and tests `parent` itself before its children, so the first match in tree
// order wins. Inactive nodes are found too; a destroyed child is skipped with all below it.
eng::Node* UIUtils::FindNamedObject(eng::Node& parent, std::string_view name) {
    if (parent.name() == name) return &parent;
    for (const auto& c : parent.children()) {
        if (c->isDestroyed()) continue;
        if (eng::Node* found = FindNamedObject(*c, name)) return found;
    }
    return nullptr;
}

void UIUtils::RemoveAllChild(eng::Node& parent) {
    // The children are listed first because destroying one while walking the live list could
    // invalidate the loop.
    std::vector<eng::Node*> kids;
    for (const auto& c : parent.children())
        if (!c->isDestroyed()) kids.push_back(c.get());
    for (eng::Node* k : kids) parent.world().destroyNow(*k);
}

namespace {
// Resets the local pose and scale after parenting, so whatever offset the template had is dropped,
// and takes the parent's layer.
eng::Node* placeUnder(eng::Node& copy, eng::Node& parent) {
    copy.setParent(&parent, false);
    copy.xform().setLocalPose({0, 0, 0}, eng::Quat::identity());
    copy.xform().setLocalScale({1, 1, 1});
    copy.setLayer(parent.layer());
    return &copy;
}
}  // namespace

// Returns null, with nothing added, when the template can't be loaded.
eng::Node* UIUtils::AddChild(eng::Node& parent, const std::string& Path) {
    const auto tpl = eng::Resources::loadTemplate(Path);
    if (!tpl) return nullptr;
    return placeUnder(parent.world().clone(*tpl, &parent), parent);
}

eng::Node* UIUtils::AddChild(eng::Node& parent, const eng::Node& tpl) {
    eng::Node& copy = parent.world().clone(tpl, &parent, false);
    // The copy is switched on even when the template node is kept inactive.
    copy.activate(true);
    return placeUnder(copy, parent);
}

// Adds up plain local positions and ignores rotation and scale on the way, so it matches the real
// offset when the nodes between have neither. A null `parent`, or one that is not an ancestor,
// sums up to the top of the tree.
eng::Vec3 UIUtils::GetPositionToParent(const eng::Node& obj, const eng::Node* parent) {
    eng::Vec3 sum;
    for (const eng::Node* n = &obj; n && n != parent; n = n->parent()) sum += n->xform().localPosition();
    return sum;
}

void UIUtils::SetIcon(const std::shared_ptr<ui::Atlas>& atlas, const std::string& spriteName,
                      ui::Sprite& icon, bool makePixelPerfect) {
    icon.atlas = atlas;
    icon.spriteName = spriteName;
    // Comes last so that it works on the new atlas and sprite name and not on the old ones.
    if (makePixelPerfect) icon.makePixelPerfect();
}
