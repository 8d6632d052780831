#pragma once
// A recycling list for long, mixed-height lists in a clipped, draggable panel. Only the rows that
// cover the visible window exist as active rows; a row scrolled out of the window goes to a scrap
// heap of its model type and comes back, refilled by the adapter, for the next item that scrolls in.
//
// Coordinates (vertical): the scroll position s is the panel node's local y, growing as the content
// is dragged up. Row edges (top, bottom) are list-space offsets measured downwards from the top of
// the view at s = 0, the spacing between rows included; the window at s is the band s .. s + H.
//
// Ownership: the recycle bin owns every row (active or scrapped); the adapter receives a scrapped
// row to refill, or none to make a new one, and hands it back.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Script.h"
#include "engine/math/Bounds.h"
#include "engine/math/Vec2.h"
#include "engine/math/Vec4.h"

namespace eng {
class Template;
}
namespace ui {
class Panel;
class Scroller;
}  // namespace ui

class Container {
  public:
    explicit Container(const eng::Node& rowTemplate, eng::Node* parent = nullptr);
    explicit Container(const eng::Template& rowTemplate, eng::Node* parent = nullptr);
    Container(const Container&) = delete;
    Container& operator=(const Container&) = delete;

    std::int64_t rowId = 0;
    eng::Node* model = nullptr;
    eng::Vec2 coordinates;
    eng::Bounds bounds;
    int listPosition = 0;
    int modelType = 0;
    float height = 0, width = 0;
    bool isMeasured = false;
    bool includeInactive = true;
    // Free for the adapter (its per-row component references).
    std::shared_ptr<void> tag;
    bool hasTransientState = false;
    float top = 0, bottom = 0, right = 0, left = 0;

    eng::Node* modelTransform() const { return model; }
    void Measure(bool includeInactiveWidgets);
    void SetPosition();
    void SetParent(eng::Node& parent);
    void SetScale(float scale);
    void SetModelType(int type) { modelType = type; }
    std::string ToString() const;

  private:
    bool _parentSet = false;
    bool _scaleSet = false;
};

class ListAdapter {
  public:
    virtual ~ListAdapter() = default;
    std::function<void()> onNotifyDataSetChanged;

    virtual int GetCount() = 0;
    // A row showing item dataIndex: the recycled row of the item's model type refilled, or a new one.
    virtual std::unique_ptr<Container> GetContainer(std::unique_ptr<Container> container, int dataIndex,
                                                    bool isMeasurePass);
    virtual int GetModelType(int /*index*/) { return 0; }
    virtual std::int64_t GetItemId(int position) { return position; }
    virtual bool HasStableIds() { return false; }
    void NotifyDataSetChanged() {
        if (onNotifyDataSetChanged) onNotifyDataSetChanged();
    }
};

// An adapter over a list shared with its owner; changing it does not notify (the owner does).
template <typename T>
class ArrayAdapter : public ListAdapter {
  public:
    explicit ArrayAdapter(std::shared_ptr<std::vector<T>> data) : _dataList(std::move(data)) {}
    int GetCount() override { return static_cast<int>(_dataList->size()); }
    virtual T GetItem(int index) { return (*_dataList)[static_cast<size_t>(index)]; }
    void AddItem(T item) { _dataList->push_back(std::move(item)); }
    void RemoveItem(const T& item) {
        for (auto it = _dataList->begin(); it != _dataList->end(); ++it)
            if (*it == item) {
                _dataList->erase(it);
                return;
            }
    }
    void RemoveItemAt(int i) {
        if (i >= 0 && i < GetCount()) _dataList->erase(_dataList->begin() + i);
    }
    void Clear() { _dataList->clear(); }
    void Insert(int i, T item) {
        if (i < 0) i = 0;
        if (i > GetCount()) i = GetCount();
        _dataList->insert(_dataList->begin() + i, std::move(item));
    }
    template <typename Seq>
    void AddMany(const Seq& items) {
        _dataList->insert(_dataList->end(), std::begin(items), std::end(items));
    }

  protected:
    std::shared_ptr<std::vector<T>> _dataList;
};

class ScrollView : public eng::Script {
  public:
    enum class Arrangement { Vertical, Horizontal };
    enum class Infinite { Up, Down, BothWays, None };
    enum class ScrollDirection { Up, Down, Left, Right, Stationary };

    class RecycleBin {
      public:
        explicit RecycleBin(eng::Vec4 baseClipRange) : _baseClipRange(baseClipRange) {}
        // The row objects live under the list's panel and go with it; only Clear destroys them.
        ~RecycleBin() = default;
        RecycleBin(const RecycleBin&) = delete;
        RecycleBin& operator=(const RecycleBin&) = delete;

        void AddToActiveContainers(std::unique_ptr<Container> c, bool endOfList);
        std::unique_ptr<Container> GetActiveContainer(int position);
        void AddScrapContainer(std::unique_ptr<Container> c);
        std::unique_ptr<Container> GetScrapContainer(int modelType);
        void ScrapActiveContainers();
        // Scraps the active rows, then destroys every row object.
        void Clear();

        std::vector<std::unique_ptr<Container>> activeContainers;
        int scrapCount() const;

      private:
        std::map<int, std::vector<std::unique_ptr<Container>>> _scrapViews;
        eng::Vec4 _baseClipRange;
    };

    Arrangement _arrangement = Arrangement::Horizontal;
    int cellSpaceY = 0;
    int cellSpaceX = 0;
    eng::Node* pullDownToRefreshPrefab = nullptr;
    bool _pullDownToRefreshList = false;
    Infinite infinite = Infinite::None;
    bool _isInfinite = true;
    ui::Panel* rootPanel = nullptr;
    ui::Scroller* uiScrollView = nullptr;
    // The list's own node, whose local y is the scroll position; set when an adapter is given.
    eng::Node* rootPanelTransform = nullptr;
    std::function<void()> onDraggingStoppped;

    ScrollView();
    ~ScrollView() override;

    // Shows the list from its first item. The adapter is shared: the screen keeps filling it.
    void SetAdapter(std::shared_ptr<ListAdapter> adapter);
    void SetSelctionFromTop(int position, float y);
    void SetSelection(int position) { SetSelctionFromTop(position, 0); }
    Container* GetFirstVisibleContainerOnScreen();
    Container* GetLastVisibleContainerOnScreen();
    const std::vector<std::unique_ptr<Container>>& GetActiveContainers() const;
    const eng::Bounds& listViewBounds() const { return _mListViewBounds; }
    void CancelLoading();
    bool cancelLoad = false;
    void PrintActiveContainers() const;
    void SmoothScrollByOffset(int) {}
    void SmoothScrollToPosition(int) {}
    ScrollDirection scrollDirection() const { return _scrollDirection; }
    // Rows in the bin's scrap heap, for tests and the benchmark.
    int scrapCount() const { return _recycleBin ? _recycleBin->scrapCount() : 0; }

    void onDestroy() override;
    void remapReferences(const eng::CloneMap& map) override;
    static void registerTypes();

  private:
    void InitScrollView();
    void ClearList();
    void StopSpring();
    void FillFromIndex(int i, float topOffset);
    void ComputeBounds(int count);
    std::unique_ptr<Container> RowFor(int index);
    void PlaceFirst(Container& c, int index, float y);
    void AppendContainer(int p, bool moveNow);
    void PrependContainer(int p, bool moveNow);
    void OnClipMoved();
    void OnDataChanged();
    void OnDragFinished();
    void ScrollUp();
    void ScrollDown();
    void MoveActiveRows();
    void PublishBounds();
    bool ShouldRecycle(const Container& c, float s, float H) const;
    float scroll() const;
    float spacing() const;

    float _initialScrollPosition = 0, _delta = 0, _previousDelta = 0;
    ScrollDirection _scrollDirection = ScrollDirection::Stationary;
    std::shared_ptr<ListAdapter> _adapter;
    std::unique_ptr<RecycleBin> _recycleBin;
    int _topDataIndexCursor = 0, _endDataIndexCursor = 0;
    eng::Vec2 _nextPrependPosition, _nextAppendPosition;
    eng::Bounds _mListViewBounds;
    bool _refreshingContainers = false;
    bool _dataChangedDelegatesAdded = false;
    bool _dragHandlerAdded = false;
    std::unique_ptr<Container> _pullDownToRefreshContainer;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};
