/*
 * Sorting stacks and fills the rows, then runs the same wrapping pass that later follows each move
 * of the panel's clip region. The panel is looked up on the first pass that needs it, and that
 * lookup also makes the subscription.
 */
#include "ui/framework/widgets/WrapContent.h"

#include <cmath>

#include "engine/core/Node.h"
#include "engine/core/TypeRegistry.h"
#include "engine/ui/Panel.h"
#include "engine/ui/Scroller.h"
#include "framework/text/MiscExtensions.h"

// Subscribes only when a panel is first found; until then every wrapping pass tries again. The
// scroller may stay null.
bool UIWrapContent::FindPanel() {
    if (panel_ == nullptr) {
        panel_ = ui::Panel::of(node());
        if (panel_ != nullptr) {
            scroll_ = panel_->node().get<ui::Scroller>();
            clipMoved_ = panel_->onClipMove().subscribeScoped([this](ui::Panel&) { WrapContent(); });
        }
    }
    return panel_ != nullptr;
}

void UIWrapContent::start() {
    if (children_.empty()) SortBasedOnScrollMovement();
}

void UIWrapContent::onDestroy() {
    // Drops the connection first, because its handler captures this object.
    clipMoved_ = {};
    panel_ = nullptr;
    scroll_ = nullptr;
    children_.clear();
}

void UIWrapContent::SortBasedOnScrollMovement() {
    children_.clear();
    for (const auto& c : node().children())
        if (c->isActiveSelf()) children_.push_back(c.get());
    for (std::size_t k = 0; k < children_.size(); ++k) {
        eng::Node& row = *children_[k];
        row.xform().setLocalPosition({0, -static_cast<float>(k) * static_cast<float>(itemSize), 0});
        // Filled at its starting place, so a row that the pass below moves is filled a second
        // time.
        Tovrik::Common::Extensions::MiscExtensions::SafeInvoke(onInitializeItem, row, static_cast<int>(k),
                                                               RealIndex(row));
    }
    WrapContent();
}

int UIWrapContent::RealIndex(const eng::Node& row) const {
    if (itemSize <= 0) return 0;
    // Rounds so that a slightly inexact position still gives its index: -199.99 with itemSize 100
    // is -2.
    return static_cast<int>(std::lround(row.xform().localPosition().y / static_cast<float>(itemSize)));
}

void UIWrapContent::WrapContent() {
    if (itemSize <= 0 || children_.empty() || !FindPanel()) return;
    const float size = static_cast<float>(itemSize);
    // Six rows of 100 give 300. With the centre at y -350, the row at 0 is 350 above it, so it
    // moves by -600 to y -600 and becomes index -6.
    const float extents = size * static_cast<float>(children_.size()) * 0.5f;
    // The clip region's centre in the container's own units.
    const eng::Vec3 centreInPanel{panel_->clipRegion.x + panel_->clipOffset().x,
                                  panel_->clipRegion.y + panel_->clipOffset().y, 0};
    const eng::Vec3 centre =
        node().xform().inverseTransformPoint(panel_->node().xform().transformPoint(centreInPanel));
    bool allWithinRange = true;
    for (std::size_t i = 0; i < children_.size(); ++i) {
        eng::Node* row = children_[i];
        if (row == nullptr) continue;
        eng::Vec3 at = row->xform().localPosition();
        const float distance = at.y - centre.y;
        float step = 0;
        if (distance < -extents)
            step = extents * 2.0f;
        else if (distance > extents)
            step = -extents * 2.0f;
        if (step == 0) continue;
        at.y += step;
        const int realIndex = static_cast<int>(std::lround(at.y / size));
        // Indices run downward from 0, so a list of 20 entries takes minIndex -19 and maxIndex 0;
        // a row that would land at y 100 is index 1 and stays put.
        if (minIndex == maxIndex || (minIndex <= realIndex && realIndex <= maxIndex)) {
            row->xform().setLocalPosition(at);
            Tovrik::Common::Extensions::MiscExtensions::SafeInvoke(onInitializeItem, *row,
                                                                   static_cast<int>(i), realIndex);
        } else {
            allWithinRange = false;
        }
    }
    // Set again on each full pass, so the restriction ends once no row is held back.
    if (scroll_ != nullptr) scroll_->restrictWithinPanel = !allWithinRange;
}

void UIWrapContent::registerType() {
    using T = UIWrapContent;
    eng::TypeRegistry::add<T>("UIWrapContent",
                              {ENG_FIELD(T, itemSize), ENG_FIELD(T, minIndex), ENG_FIELD(T, maxIndex)});
}
