#pragma once
// Small helpers of scroll lists: touch blockers above and below a list's drag area, a scroll panel
// kept on whole screen pixels, list elements that report where they were clicked, and the base of
// row components that show one element of a data list.
//
// The list view's own bounds reach its scroll view through ScrollView (the scroll view's content
// bounds are the list's virtual bounds), so no separate scroll view type is needed for that.
#include <stdexcept>
#include <vector>

#include "engine/core/Node.h"
#include "engine/core/Script.h"
#include "engine/ui/Events.h"
#include "engine/ui/Scroller.h"

namespace eng {
class Node;
}
namespace ui {
class Panel;
}

// Empties a list: every row, last first, is switched off at once, so the list's next layout and
// ActiveListRows leave it out, and is destroyed at the end of the frame.
void ClearListRows(eng::Node& list);
// The rows of the list that are switched on (rows cleared this frame are not).
int ActiveListRows(const eng::Node& list);
// Brings a scroll list back to its start: its content's top edge at the top of the clip region and
// its left edge at the left (along the axes the view moves), at rest. Nothing without a clipping panel
// or content.
void ResetScrollToStart(ui::Scroller& view);
// Scrolls a vertical list to a position between its top (0: the content's top edge at the top of the
// clip region) and its bottom (1: the content's bottom edge at the bottom), at rest. A list shorter
// than its clip region stays at its top. Nothing without a clipping panel or content.
void ScrollVerticallyTo(ui::Scroller& view, float position);

// The game-over lists' top edge at `offsetFromTop` below their page's top: while the game-over advert
// shows, the offset as it is; without one a list takes half the advert's room too
// ((offsetFromTop + 54) / 2). A panel whose widget anchors its top edge gets the offset as that
// anchor's absolute value (relative 0) and its anchors placed again; a panel without anchors moves its
// clip's top edge there, the bottom edge kept (`applied` is the offset set last, kept by the list).
// Answers the offset now applied.
int SetGameOverListTop(ui::Panel* panel, int offsetFromTop, bool advertShows, int& applied);
// A list panel's anchored edges placed again, after the widgets they follow.
void UpdatePanelAnchors(ui::Panel* panel);
// Moves a list's top edge to `offset` below its page's top (the clip's bottom edge stays); `applied`
// is the offset set last, kept by the list.
void PlaceListTop(ui::Panel* panel, int offset, int& applied);
// Shows a list `c` further down its content while the window stays in place: the list moves up by c
// and its panel's clip the other way; the list view follows the clip's move with the rows that come
// into sight.
void ScrollListContentBy(eng::Node& list, ui::Panel& panel, float c);

class ScrollViewCollider : public eng::Script {
  public:
    eng::Node* _scrollCollider = nullptr;
    bool _addTopCollider = false;
    bool _addBottomCollider = false;
    float _zDepth = 0;

    // Once: the bands from the drag area's edges to the screen's top and bottom.
    void AddTopAndBottomColliders();
    void start() override { AddTopAndBottomColliders(); }
    void remapReferences(const eng::CloneMap& map) override { _scrollCollider = map.map(_scrollCollider); }

  private:
    bool _added = false;
};

class ScrollPanelPixelPerfect : public eng::Script {
  public:
    float _pixelFactor = 1;
    ui::Scroller* dragPanel = nullptr;

    void start() override;
    void update() override;
};

class UIScrollClick : public eng::Script, public ui::EventHandler {
  public:
    eng::Node* target = nullptr;
    // Sends "ScrollClicked" with the touch's screen position to the target.
    void onClick() override;
    void remapReferences(const eng::CloneMap& map) override { target = map.map(target); }
};

// A row showing element index of a data list; the derived row draws it in _Fill.
template <typename T>
class HScrollViewItem : public eng::Script {
  public:
    ui::ScrollMovement _moveType = ui::ScrollMovement::Vertical;
    ui::Scroller* _scrollView = nullptr;

    void FillItem(const std::vector<T>& datas, int index) {
        _datas = datas;
        _index = index;
        _Fill();
    }
    const std::vector<T>& datas() const { return _datas; }
    int index() const { return _index; }
    T currentData() const {
        return _index >= 0 && _index < static_cast<int>(_datas.size())
                   ? _datas[static_cast<std::size_t>(_index)]
                   : T{};
    }

  protected:
    virtual void _Fill() { throw std::logic_error("HScrollViewItem::_Fill is not implemented"); }
    std::vector<T> _datas;
    int _index = -1;
};

namespace uiwidgets {
void registerScrollUtilityTypes();
}
