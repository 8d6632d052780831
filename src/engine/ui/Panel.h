#pragma once
// A panel groups the widgets below it (up to the next panel): its depth orders them against other
// panels, its alpha multiplies theirs, and a clipping panel shows only what lies in its clip region.
// A panel switched off (its script disabled) draws none of them; they still take touches.
//
// The clip region is a centre and size in the panel's own units, moved by the clip offset; scroll
// views shift the panel's node and move the clip offset the other way so the region stays in place.
// A texture-mask panel stretches its clip texture over the region, turned and scaled with its node,
// and draws each point by the texture's alpha there (nothing where the alpha is 0 or outside the
// region); touches still count the region's box, as with a rectangle.
// A static panel promises that its widgets do not move: drawing keeps where each widget stood when
// it was first drawn (its content, colour and size still follow) until refresh() is called.
// A panel's anchors place the edges of its clip region (in its own units, after the clip offset, so a
// scroll view's moves do not change where the region stands); an edge without an anchor stays where
// it is, so an anchored top alone moves the top edge and the height takes the change.
#include <array>
#include <cstdint>
#include <memory>

#include "engine/core/Script.h"
#include "engine/core/TreeStamp.h"
#include "engine/math/Rect.h"
#include "engine/math/Vec2.h"
#include "engine/math/Vec3.h"
#include "engine/math/Vec4.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/Signal.h"
#include "engine/ui/Widget.h"

namespace ui {

enum class Clipping {
    None,         // draws everything
    SoftClip,     // draws only inside the clip region (softness fades its edges)
    TextureMask,  // draws only inside the clip region, by the alpha of the clip texture over it
};

class Panel : public eng::Script {
  public:
    int depth = 0;
    float alpha = 1.0f;
    Clipping clipping = Clipping::None;
    eng::Vec4 clipRegion{0, 0, 300, 200};  // centre x, y and size x, y
    eng::Vec2 clipSoftness{4, 4};          // not used by a texture mask, whose picture makes its edges
    // The mask of Clipping::TextureMask; a mask panel without one clips to its region alone.
    std::shared_ptr<const eng::Texture2D> clipTexture;
    bool isStatic = false;
    // While a scroll view on the panel is dragged, widgets wholly outside the clip region are not
    // drawn at all (long lists drag without paying for their hidden rows).
    bool cullWhileDragging = false;
    AnchorPoint leftAnchor, rightAnchor, bottomAnchor, topAnchor;

    bool hasAnchors() const {
        return leftAnchor.isSet() || rightAnchor.isSet() || bottomAnchor.isSet() || topAnchor.isSet();
    }
    // Places the anchored edges of the clip region now (also each frame while any anchor is set).
    void updateAnchors();
    void update() override;

    bool isDragging() const { return dragging_; }
    void setDragging(bool dragging) { dragging_ = dragging; }

    eng::Vec2 clipOffset() const { return clipOffset_; }
    // Raised after the offset is stored, only when it changed.
    void setClipOffset(eng::Vec2 offset);
    Signal<Panel&>& onClipMove() { return onClipMove_; }

    // Alpha times the alphas of the panels above it; 0 while it or a panel above it is switched off
    // (setEnabled(false)), so a switched-off panel draws none of its widgets.
    float finalAlpha() const;
    // The clip region in world units (scaled with the panel's node, rotation ignored); the whole plane
    // when it does not clip.
    eng::Rect worldClipRect() const;
    bool clips() const { return clipping != Clipping::None; }
    // The clip region's corners in world units, turned with the panel's node: the bottom-left, the
    // bottom-right and the top-left (where the clip texture's uv reads (0, 0), (1, 0) and (0, 1)).
    std::array<eng::Vec3, 3> worldClipCorners() const;
    // Whether a world point is inside this panel's region and every clipping panel above it.
    bool isVisible(eng::Vec3 world) const;

    // Static panels: how often refresh() has been called; drawing caches by it.
    std::uint64_t version() const { return version_; }
    void refresh() { ++version_; }

    // The panel a node's widgets belong to: the nearest one on it or above it.
    static Panel* of(const eng::Node& node);
    Panel* parentPanel() const;

  private:
    // The panel above, kept while the tree holds (see Widget::panel).
    mutable eng::KeptSearch<Panel> parent_;
    eng::Vec2 clipOffset_;
    std::uint64_t version_ = 0;
    bool dragging_ = false;
    Signal<Panel&> onClipMove_;
};

}  // namespace ui
