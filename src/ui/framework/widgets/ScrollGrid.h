#pragma once
// A simpler list than the recycling one: a fixed pool of equally sized items made from one template
// under the grid, lined up along the axis of the scroll view above it and handed whole to the owner
// to fill. It reports whether the list stands at its start, in the middle or at its end, and can
// spring the panel so that a given item comes first.
//
// The pool does not move along the data: the owner sees the first defaultMaxLine items.
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Script.h"
#include "engine/math/Vec2.h"
#include "engine/math/Vec3.h"
#include "engine/ui/Scroller.h"

namespace ui {
class Panel;
}

class ScrollGrid : public eng::Script {
  public:
    using ScrollGridSetItem =
        std::function<void(const std::vector<eng::Node*>& trans, int start, int end, int itenNum)>;
    // -1: at the start with more after the view; 0: everything fits; 1: at the end; 2: in the middle.
    using ScrollGridMessage = std::function<void(int index)>;

    ScrollGridSetItem scrollGridSetItem;
    ScrollGridMessage scrollGridMessage;
    int defaultShowMaxLine = 0;
    int defaultMaxLine = 0;
    int space = 0;
    eng::Vec2 size;
    float autoVelocity = 8.0f;
    bool moveScrollViewLessMaxLine = true;
    bool centerScrollViewOnChild = false;
    int indexStar = 0, indexEnd = 0, indexMax = 0;
    eng::Vec3 panelPos;
    int lastIndex = 0, showStartIndex = 0;
    eng::Vec2 vSize;
    ui::ScrollMovement movement = ui::ScrollMovement::Vertical;
    eng::Node* ItemPrefab = nullptr;
    std::vector<eng::Node*> itemTrans;
    bool ismoveStart = false;
    int stepIndex = 0;
    // Found when the grid wakes: the scroll view above it, its panel and where that panel stood.
    ui::Panel* panel = nullptr;
    ui::Scroller* sView = nullptr;
    eng::Node* panelTransfrom = nullptr;
    eng::Vec3 vparntInit;

    void SetGrid(int imax, ScrollGridSetItem sc);
    void SetGrid(int imax, ScrollGridSetItem sc, ScrollGridMessage sm);
    void NextIndex() { GotoIndex(GetShowStartIndex() + 1); }
    void PreIndex() { GotoIndex(GetShowStartIndex() - 1); }
    void GotoIndex(int index);
    float GetPositionByIndex(int index) const;
    float GetPanelPositionByIndex(int index) const;
    int GetShowStartIndex() const;
    void ClearChild();

    void awake() override;
    void lateUpdate() override;
    void onDestroy() override;
    void remapReferences(const eng::CloneMap& map) override;
    static void registerTypes();

  private:
    void initGrid();
    void SendMessage();
    float along(eng::Vec2 v) const;

    eng::Vec2 _clipInit;
    bool _dragHandlerAdded = false;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};
