#pragma once
// Lays its children out in cells of cellWidth x cellHeight from its own origin: along x then down
// (Horizontal) or down then along x (Vertical), starting a new line after maxPerLine (0 = one line).
// Children are taken in the chosen order: as they stand, by name (so "{0:000}"-style names keep their
// numeric order), or by their current x or y.
//
// reposition() lays out now; setting repositionNow lays out at the next update.
#include "engine/core/Script.h"

namespace ui {

enum class GridArrangement { Horizontal, Vertical };
enum class GridSorting { None, Alphabetic, Horizontal, Vertical };

class Grid : public eng::Script {
  public:
    GridArrangement arrangement = GridArrangement::Horizontal;
    GridSorting sorting = GridSorting::None;
    float cellWidth = 200.0f;
    float cellHeight = 200.0f;
    int maxPerLine = 0;
    bool hideInactive = true;
    bool repositionNow = false;

    void reposition();
    void start() override;
    void update() override;
};

}  // namespace ui
