#pragma once
// The base of everything the UI draws: a rectangle of width x height units around the node's
// position, placed by its pivot, with a depth inside its panel, a colour and an alpha.
//
// Anchors tie an edge to a target: the edge sits at `relative` (0 = the target's left or bottom edge,
// 1 = its right or top edge) plus `absolute` units. A target may be another widget, a node with a
// Root (the virtual screen), a clipping panel (its clip region) or a plain node (its position).
// Anchored edges are recomputed every frame, before the widget's own update.
//
// Ownership: a widget draws nothing by itself; Sprite, Label and Picture add what they show.
#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "engine/core/Script.h"
#include "engine/core/TreeStamp.h"
#include "engine/core/TypeRegistry.h"
#include "engine/math/Bounds.h"
#include "engine/math/Color.h"
#include "engine/math/Rect.h"
#include "engine/math/Vec2.h"
#include "engine/math/Vec3.h"

namespace ui {

class Panel;
class Root;

enum class Pivot { TopLeft, Top, TopRight, Left, Center, Right, BottomLeft, Bottom, BottomRight };

// (0, 0) is the bottom-left corner, (1, 1) the top-right one.
eng::Vec2 pivotOffset(Pivot p);

struct AnchorPoint {
    eng::Node* target = nullptr;
    float relative = 0.0f;
    int absolute = 0;

    bool isSet() const { return target != nullptr; }
    ENG_RECORD(AnchorPoint, ENG_FIELD(AnchorPoint, target), ENG_FIELD(AnchorPoint, relative),
               ENG_FIELD(AnchorPoint, absolute))
};

// One textured (or plain) rectangle of a widget, in the widget's local units.
struct Quad {
    eng::Rect rect;
    eng::Rect uv{0, 0, 1, 1};                // a negative width or height mirrors the picture
    eng::Color color = eng::Color::white();  // the top edge's colour (the whole quad's without gradient)
    eng::Color bottomColor = eng::Color::white();  // the bottom edge's, same as color without gradient
};

class Widget : public eng::Script {
  public:
    int width = 100;
    int height = 100;
    Pivot pivot = Pivot::Center;
    int depth = 0;
    eng::Color color = eng::Color::white();
    // Whether events hit this widget (buttons and toggles switch it on for their widget).
    bool collider = false;
    // Whether calculateRelativeBounds leaves this widget out (a picture that overhangs its row, so the
    // list around it measures the row alone). Set by code, not by layouts.
    bool excludeFromBounds = false;
    AnchorPoint leftAnchor, rightAnchor, bottomAnchor, topAnchor;

    float alpha() const { return color.a; }
    void setAlpha(float a) { color.a = a; }
    // Colour alpha times the alphas of the panels above.
    float finalAlpha() const;
    Panel* panel() const;
    // Panel depth first, then widget depth: the order in which widgets are drawn and hit.
    long long drawOrder() const;

    void setSize(int w, int h) { width = w < 0 ? 0 : w, height = h < 0 ? 0 : h; }
    // The rectangle in the node's local units.
    eng::Rect localRect() const;
    // Bottom-left, top-left, top-right, bottom-right in world units.
    std::array<eng::Vec3, 4> worldCorners() const;
    bool hasAnchors() const {
        return leftAnchor.isSet() || rightAnchor.isSet() || bottomAnchor.isSet() || topAnchor.isSet();
    }
    // Places the anchored edges now.
    void updateAnchors();

    // Where drawing found the widget under a static panel, kept until that panel is refreshed.
    struct DrawPose {
        eng::Vec3 origin, axisX, axisY;
        const Panel* panel = nullptr;
        std::uint64_t version = 0;
    };
    mutable std::optional<DrawPose> staticPose;

    // What the widget shows, in local units. None for the plain widget (a container or hit area).
    std::vector<Quad> quads() const {
        std::vector<Quad> out;
        appendQuads(out);
        return out;
    }
    // The same appended to a list the caller keeps (drawing refills one every frame).
    virtual void appendQuads(std::vector<Quad>& out) const { (void)out; }
    // The size the content wants at its natural scale (sprite size, printed text); the current size
    // when the widget has no content.
    virtual eng::Vec2 naturalSize() const;
    void makePixelPerfect();

    void update() override;
    void remapReferences(const eng::CloneMap& map) override;

  private:
    // Drawing asks each widget for its panel several times a frame, and the search up the parents
    // casts every script on the way.
    mutable eng::KeptSearch<Panel> panel_;
};

// The world rectangle of a target of an anchor (see the header comment); a point for a plain node.
eng::Rect anchorTargetRect(const eng::Node& target);
// The same with the target's scripts already found (its first Widget, Root and Panel, each or null),
// for a caller that keeps them between frames.
eng::Rect anchorTargetRect(const eng::Node& target, const Widget* widget, const Root* root,
                           const Panel* panel);

// Box of every widget under `content` (itself included), in the local units of `relativeTo`.
// Inactive widgets count when includeInactive; widgets with excludeFromBounds never do. An empty box at the
// origin when there is none.
eng::Bounds calculateRelativeBounds(const eng::Node& relativeTo, const eng::Node& content,
                                    bool includeInactive = true);

}  // namespace ui
