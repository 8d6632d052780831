#pragma once
// A recycling container of equally tall rows in a clipped, scrolling panel: a short list of row objects
// stands for a list of any length. Row k first stands at local (0, -k * itemSize, 0); whenever the
// panel's clip region moves, a row farther than half the rows' total height from the region's centre
// moves by the rows' total height to the other end, and the owner is asked to fill it for the index it
// now stands for. A row's real index is round(y / itemSize): 0 for the top row, -1 below it, and so on.
// A row moves only when its new real index lies within [minIndex, maxIndex] (no limit while the two are
// equal); while some row is held back the scroll view springs back inside its content.
//
// Ownership: the rows are the container's children (its owner makes them); the container keeps plain
// links to them, taken again at every sort. Main thread only.
#include <functional>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Script.h"

namespace ui {
class Panel;
class Scroller;
}  // namespace ui

class UIWrapContent : public eng::Script {
  public:
    // item: the row; wrapIndex: its place among the rows; realIndex: the list index it stands for.
    using OnInitializeItem = std::function<void(eng::Node& item, int wrapIndex, int realIndex)>;

    int itemSize = 100;
    int minIndex = 0;
    int maxIndex = 0;
    OnInitializeItem onInitializeItem;

    UIWrapContent() = default;
    // A copy starts without a panel, rows or handler: they belong to the container they were found for.
    UIWrapContent(const UIWrapContent& o)
        : eng::Script(o), itemSize(o.itemSize), minIndex(o.minIndex), maxIndex(o.maxIndex) {}
    UIWrapContent& operator=(const UIWrapContent&) = delete;

    // Takes the active children in their order, puts row k at (0, -k * itemSize, 0), fills each and
    // wraps them to the panel's region.
    void SortBasedOnScrollMovement();
    // Moves the rows that left the region's half-height to the other end, filling each one moved.
    void WrapContent();
    const std::vector<eng::Node*>& rows() const { return children_; }
    // The list index a row stands for.
    int RealIndex(const eng::Node& row) const;

    // Sorts when it starts, unless its owner sorted it already.
    void start() override;
    void onDestroy() override;
    static void registerType();

  private:
    bool FindPanel();
    ui::Panel* panel_ = nullptr;
    ui::Scroller* scroll_ = nullptr;
    std::vector<eng::Node*> children_;
    eng::ScopedConnection clipMoved_;
};
