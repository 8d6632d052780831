#pragma once
// Turns a grid with a small fixed set of item objects inside a scroll view into a list of any length:
// when exactly one end item is visible, the hidden end item moves one cell beyond the visible one and
// shows the next (or previous) data index. Each item's data index is its object name. At most one item
// moves per frame.
#include <functional>
#include <vector>

#include "engine/core/Script.h"
#include "engine/math/Vec4.h"
#include "engine/ui/Events.h"
#include "engine/ui/Widget.h"

namespace ui {
class Scroller;
class Widget;
}  // namespace ui

class LoopScrollView_QM : public eng::Script {
  public:
    using OnItemChange = std::function<void(eng::Node& go, int i)>;
    using OnClickItem = std::function<void(eng::Node& go, int i)>;

    void Init(bool _clickItem);
    void UpdateListItem(int _count);
    // The number of entries the list scrolls through (as last given to UpdateListItem).
    int ItemCount() const { return m_MaxCount; }
    void SetDelegate(OnItemChange _onItemChange, OnClickItem _onClickItem = nullptr);
    const std::vector<ui::Widget*>& GetItemList() const { return m_itemList; }
    template <typename T>
    std::vector<T*> GetItemList() const {
        std::vector<T*> out;
        for (ui::Widget* w : m_itemList) out.push_back(w->node().template get<T>());
        return out;
    }
    template <typename T>
    std::vector<T*> GetItemListInChildren() const {
        std::vector<T*> out;
        for (ui::Widget* w : m_itemList) out.push_back(w->node().template findInTree<T>(true));
        return out;
    }
    void OnClick(eng::Node& item);

    void awake() override;
    void lateUpdate() override;
    static void registerTypes();

  private:
    std::vector<ui::Widget*> m_itemList;
    eng::Vec4 m_posParam;
    int m_startIndex = 0;
    int m_MaxCount = 0;
    OnItemChange m_pItemChangeCallBack;
    OnClickItem m_pOnClickItemCallBack;
    ui::Scroller* m_scrollView = nullptr;
};

// The click listener the looping list gives its items.
class LoopScrollItemClick : public eng::Script, public ui::EventHandler {
  public:
    LoopScrollView_QM* owner = nullptr;
    void onClick() override {
        if (owner) owner->OnClick(node());
    }
};
