#pragma once
// Lays its children out in a table of `columns` columns (0: one row): each column as wide as its
// widest cell, each row as tall as its tallest, every cell padded by `padding` on each side, the
// children's widget boxes placed at their cell's top-left, or centred across their column
// (CellAlignment::Center). Rows go down from the table's origin (Direction::Down) or up. Children are taken
// as they stand, by name, or by their current x or y.
//
// A child's box is that of every widget under it (inactive ones counted when the table does not
// hide inactive children, which then take part as well).
//
// A table out of sight (its node not active in the tree) has no widget boxes to measure: reposition()
// then only marks the layout as due (repositionNow) and the table lays its children out once it is
// shown again, before it is next drawn (or at its next lateUpdate, in a world that is not drawn).
#include <functional>
#include <vector>

#include "engine/core/Script.h"
#include "engine/math/Vec2.h"

namespace ui {

class Table : public eng::Script {
  public:
    enum class Direction { Down, Up };
    enum class Sorting { None, Alphabetic, Horizontal, Vertical };
    enum class CellAlignment { Left, Center };

    int columns = 0;
    Direction direction = Direction::Down;
    Sorting sorting = Sorting::None;
    bool hideInactive = true;
    CellAlignment cellAlignment = CellAlignment::Left;
    eng::Vec2 padding;
    // A layout is due: made at the next lateUpdate, or before the next draw once the table shows (a
    // direct reposition() meanwhile leaves it due).
    bool repositionNow = false;
    std::function<void()> onReposition;

    // The children that take part, in table order.
    std::vector<eng::Node*> children() const;
    // Lays the children out now; on a table out of sight, once it shows (see above).
    void reposition();
    void start() override;
    void onEnable() override;
    void lateUpdate() override;
    void onWillDraw() override;
};

}  // namespace ui
