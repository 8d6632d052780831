#pragma once
// Lines up the active children of a UI object in a row or a column by their widget bounds (inactive
// widgets below a child do not count), centres grids on their origin and sizes a widget to its
// children. Every child keeps its coordinates off the line's axis.
#include <vector>

namespace eng {
class Node;
}
namespace ui {
class Grid;
class Widget;
}  // namespace ui

namespace Tovrik::Common::Extensions {

class UIExtensions {
  public:
    using Children = std::vector<eng::Node*>;

    // Each returns the line's length: the sizes plus (n - 1) paddings (-padding with no active child).
    static float CenterChildrenHorizontally(eng::Node& t, float padding);
    static float CenterChildrenHorizontally(const Children& children, float padding, eng::Node& parent);
    static float CenterChildrenVertically(eng::Node& t, float padding);
    static float CenterChildrenVertically(const Children& children, float padding, eng::Node& parent);
    // Left-aligned rows start at the parent's origin; right-aligned ones end there. The aligned forms
    // answer the absolute length.
    static float AlignChildrenHorizontally(eng::Node& t, float padding, bool leftAligned);
    static float AlignChildrenHorizontally(const Children& children, float padding, eng::Node& parent,
                                           bool leftAligned);
    // Down-aligned columns hang below the origin (first child on top); up-aligned ones stand on it
    // (first child on top as well).
    static float AlignChildrenVertically(eng::Node& t, float padding, bool downAlign);
    static float AlignChildrenVertically(const Children& children, float padding, eng::Node& parent,
                                         bool downAlign);
    static float CenterTransformsHorizontalFixedWidth(const Children& transforms, float width, float padding);
    static void CenterAlignOnZero(ui::Grid& grid);
    static void RepositionImmediately(ui::Grid& grid);
    static void SizeWidgetToChildren(ui::Widget& w);

    static Children childrenOf(const eng::Node& t);
};

}  // namespace Tovrik::Common::Extensions
