/*
 * Lines up child widgets in rows, columns or an even grid, and corrects panel depth. The lifecycle
 * hooks and Align end in the virtual Align_Internal, which refreshes the panel, has UIExtensions
 * place the children, then optionally sizes and places one background widget. The resulting length
 * stays in _calculatedWidth or _calculatedHeight for the getters. Work put off to the next frame
 * holds an eng::Ref and checks it, because its object may be gone by then.
 */
#include "ui/framework/widgets/Layout.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <optional>

#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeRegistry.h"
#include "engine/ui/Label.h"
#include "engine/ui/Panel.h"
#include "engine/ui/Widget.h"
#include "framework/events/Timer.h"
#include "ui/framework/widgets/UIExtensions.h"

namespace UI::Generic::Layout {
namespace {

using Tovrik::Common::Extensions::UIExtensions;

int roundEven(float v) {
    return static_cast<int>(std::nearbyint(v));
}

// The pivot of the same row, centred horizontally.
ui::Pivot centredInRow(ui::Pivot p) {
    switch (p) {
        case ui::Pivot::TopLeft:
        case ui::Pivot::Top:
        case ui::Pivot::TopRight:
            return ui::Pivot::Top;
        case ui::Pivot::BottomLeft:
        case ui::Pivot::Bottom:
        case ui::Pivot::BottomRight:
            return ui::Pivot::Bottom;
        default:
            return ui::Pivot::Center;
    }
}

// Labels shrunk to their printed text while a layout aligns; restored afterwards.
class LabelSnap {
  public:
    // Cuts the labels under root to their printed size along one axis and keeps the old sizes for
    // the destructor. The labels are held as plain pointers, so they must outlive this object.
    LabelSnap(eng::Node& root, bool horizontal) : horizontal_(horizontal) {
        std::vector<ui::Label*> labels;
        root.findAllInTree<ui::Label>(labels, false);
        for (ui::Label* l : labels) {
            const ui::Overflow freeMode =
                horizontal ? ui::Overflow::ResizeFreely : ui::Overflow::ResizeHeight;
            // A label in this mode already follows its text along the snapped axis, so it is
            // neither changed nor restored.
            if (l->overflow == freeMode) continue;
            const int size = horizontal ? l->width : l->height;
            const eng::Vec2 printed = l->printedSize();
            const float want = horizontal ? printed.x : printed.y;
            saved_.push_back({l, size});
            // Labels shrink but do not grow. Rounding up keeps room for the text: a printed width
            // of 80.2 in a label of 120 gives 81.
            if (want < static_cast<float>(size)) {
                const int snapped = static_cast<int>(std::ceil(want));
                (horizontal ? l->width : l->height) = snapped;
            }
        }
    }
    ~LabelSnap() {
        for (auto& [l, size] : saved_) (horizontal_ ? l->width : l->height) = size;
    }

  private:
    bool horizontal_;
    std::vector<std::pair<ui::Label*, int>> saved_;
};

}  // namespace

// Does not look at mode, so a layout set to Off can still be aligned on request. If the component
// is destroyed before the next frame, the second pass is skipped.
void Layout::Align(bool once) {
    Align_Internal();
    if (once) return;
    eng::Ref<Layout> self(this);
    Tovrik::Common::Timer::ExecuteNextFrame([self]() {
        if (Layout* l = self.get()) l->Align_Internal();
    });
}

void Layout::start() {
    if (mode != AlignMode::Off) Align_Internal();
}
void Layout::onEnable() {
    if (mode == AlignMode::OnEnable) Align_Internal();
}
void Layout::update() {
    if (mode == AlignMode::OnUpdate) Align_Internal();
    // A one-shot request that works in any mode. In OnUpdate mode it adds a second pass in the
    // same frame.
    if (_alignNow) {
        _alignNow = false;
        Align_Internal();
    }
}
void Layout::lateUpdate() {
    if (mode == AlignMode::OnLateUpdate) Align_Internal();
}
void Layout::remapReferences(const eng::CloneMap& map) {
    targetWidget = map.map(targetWidget);
}

ui::Widget* Layout::sizedWidget() {
    return targetWidget ? targetWidget : node().get<ui::Widget>();
}

ui::Panel* Layout::findPanel() {
    // A null result is not kept, so a layout that is put under a panel later still finds it.
    if (!_panel) _panel = ui::Panel::of(node());
    return _panel;
}

// _calculatedWidth ends as the bare row width when no widget is sized, and as the width with
// margin and minimum applied when one is. A std::exception is logged and goes no further, so a
// failed pass does not stop the caller.
void HorizontalLayout::Align_Internal() {
    try {
        if (ui::Panel* p = findPanel()) p->refresh();
        _calculatedWidth = 0;
        {
            // The block ends before any sizing, so the labels get their old widths back first. If
            // the sized widget is itself a snapped label, a later restore would overwrite its new
            // width.
            std::optional<LabelSnap> snap;
            if (_snapToLabelContent) snap.emplace(node(), true);
            const auto pad = static_cast<float>(padding);
            switch (alignment) {
                case HorizontalAlignment::Left:
                    _calculatedWidth = UIExtensions::AlignChildrenHorizontally(node(), pad, true);
                    break;
                case HorizontalAlignment::Right:
                    _calculatedWidth = UIExtensions::AlignChildrenHorizontally(node(), pad, false);
                    break;
                case HorizontalAlignment::Center:
                    _calculatedWidth = UIExtensions::CenterChildrenHorizontally(node(), pad);
                    break;
            }
        }
        ui::Widget* w = autosizeWidget ? sizedWidget() : nullptr;
        if (!w) return;
        // The minimum applies after the margin: with margin 20 and minimum 100, a row of 130 gives
        // 150 and a row of 60 gives 100.
        _calculatedWidth = std::max(_calculatedWidth + autosizeWidgetMargin, autosizeWidgetMinWidth);
        w->width = roundEven(_calculatedWidth);
        if (!adjustWidgetPosition) return;
        // With a horizontally centred pivot, x names the middle of the widget, which the
        // half-width offsets below depend on. At width 150, Left puts the middle at 75, so the
        // widget spans 0 to 150; Right spans -150 to 0.
        w->pivot = centredInRow(w->pivot);
        eng::Vec3 pos = w->node().xform().localPosition();
        switch (alignment) {
            case HorizontalAlignment::Left:
                pos.x = _calculatedWidth / 2;
                break;
            case HorizontalAlignment::Right:
                pos.x = -_calculatedWidth / 2;
                break;
            case HorizontalAlignment::Center: {
                pos.x = 0;
                eng::Vec3 own = node().xform().localPosition();
                // Centring also zeroes the layout node's own x. If the widget sits on that node,
                // the final write repeats this position.
                own.x = 0;
                node().xform().setLocalPosition(own);
                if (&w->node() == &node()) pos = own;
                break;
            }
        }
        w->node().xform().setLocalPosition(pos);
    } catch (const std::exception& e) {
        eng::Log::error(std::string("Exception caught in HorizontalLayout.Align_Internal(): ") + e.what() +
                        "\nStacktrace:\n");
    }
}

// The column counterpart, except that exceptions reach the caller and the pivot is left alone. The
// settings are shared with rows, so autosizeWidgetMinWidth acts here as the minimum height.
void VerticalLayout::Align_Internal() {
    if (ui::Panel* p = findPanel()) p->refresh();
    _calculatedHeight = 0;
    {
        std::optional<LabelSnap> snap;
        if (_snapToLabelContent) snap.emplace(node(), false);
        const auto pad = static_cast<float>(padding);
        switch (alignment) {
            case VerticalAlignment::Up:
                _calculatedHeight = UIExtensions::AlignChildrenVertically(node(), pad, false);
                break;
            case VerticalAlignment::Down:
                _calculatedHeight = UIExtensions::AlignChildrenVertically(node(), pad, true);
                break;
            case VerticalAlignment::Center:
                _calculatedHeight = UIExtensions::CenterChildrenVertically(node(), pad);
                break;
        }
    }
    ui::Widget* w = autosizeWidget ? sizedWidget() : nullptr;
    if (!w) return;
    const float h = std::max(_calculatedHeight + autosizeWidgetMargin, autosizeWidgetMinWidth);
    _calculatedHeight = h;
    w->height = roundEven(h);
    if (!adjustWidgetPosition) return;
    // Without a target the widget is on the layout's own node, and moving that node carries the
    // children along. The warnings do not stop the placement below.
    if (!targetWidget && alignment == VerticalAlignment::Up)
        eng::Log::warning("Up alignment on self widget isn't supported");
    if (!targetWidget && alignment == VerticalAlignment::Down)
        eng::Log::warning("Down alignment on self widget isn't supported");
    eng::Vec3 pos = w->node().xform().localPosition();
    // A height of 200 gives y 100 for Up and -100 for Down. Center matches neither test and writes
    // the position back unchanged.
    if (alignment == VerticalAlignment::Up) pos.y = h / 2;
    if (alignment == VerticalAlignment::Down) pos.y = -h / 2;
    w->node().xform().setLocalPosition(pos);
}

void Layout::registerTypes() {
    using eng::TypeRegistry;
    TypeRegistry::addEnum<AlignMode>("Layout.AlignMode", {{"Off", AlignMode::Off},
                                                          {"OnEnable", AlignMode::OnEnable},
                                                          {"OnUpdate", AlignMode::OnUpdate},
                                                          {"OnLateUpdate", AlignMode::OnLateUpdate}});
    TypeRegistry::addEnum<HorizontalAlignment>("HorizontalAlignment",
                                               {{"Center", HorizontalAlignment::Center},
                                                {"Left", HorizontalAlignment::Left},
                                                {"Right", HorizontalAlignment::Right}});
    TypeRegistry::addEnum<VerticalAlignment>("VerticalAlignment", {{"Center", VerticalAlignment::Center},
                                                                   {"Up", VerticalAlignment::Up},
                                                                   {"Down", VerticalAlignment::Down}});
// The base members are cast to members of T because each concrete layout is registered separately.
// A new shared setting has to be listed here to reach both; _alignNow is not listed.
#define LAYOUT_FIELDS(T)                                                                                   \
    eng::field<T>("autosizeWidget", static_cast<bool T::*>(&Layout::autosizeWidget)),                      \
        eng::field<T>("autosizeWidgetMargin", static_cast<float T::*>(&Layout::autosizeWidgetMargin)),     \
        eng::field<T>("autosizeWidgetMinWidth", static_cast<float T::*>(&Layout::autosizeWidgetMinWidth)), \
        eng::field<T>("targetWidget", static_cast<ui::Widget * T::*>(&Layout::targetWidget)),              \
        eng::field<T>("adjustWidgetPosition", static_cast<bool T::*>(&Layout::adjustWidgetPosition)),      \
        eng::field<T>("mode", static_cast<AlignMode T::*>(&Layout::mode)),                                 \
        eng::field<T>("padding", static_cast<int T::*>(&Layout::padding)),                                 \
        eng::field<T>("_snapToLabelContent", static_cast<bool T::*>(&Layout::_snapToLabelContent))
    TypeRegistry::add<HorizontalLayout>(
        "HorizontalLayout", {LAYOUT_FIELDS(HorizontalLayout), ENG_FIELD(HorizontalLayout, alignment)});
    TypeRegistry::add<VerticalLayout>("VerticalLayout",
                                      {LAYOUT_FIELDS(VerticalLayout), ENG_FIELD(VerticalLayout, alignment)});
#undef LAYOUT_FIELDS
    TypeRegistry::add<IgnoreLayout>("IgnoreLayout");
    TypeRegistry::add<HHorizontalGrid>("HHorizontalGrid", {ENG_FIELD(HHorizontalGrid, space)});
    TypeRegistry::add<UI::Generic::PanelDepthCorrector>(
        "PanelDepthCorrector", {ENG_FIELD(UI::Generic::PanelDepthCorrector, _targetPanel),
                                ENG_FIELD(UI::Generic::PanelDepthCorrector, _execute)});
    using E = UI::Generic::PanelDepthCorrector::Execute;
    TypeRegistry::addEnum<E>("PanelDepthCorrector.Execute", {{"Off", E::Off},
                                                             {"OnEnable", E::OnEnable},
                                                             {"OnStart", E::OnStart},
                                                             {"OnUpdate", E::OnUpdate},
                                                             {"OnFixedUpdate", E::OnFixedUpdate},
                                                             {"OnLateUpdate", E::OnLateUpdate}});
}

}  // namespace UI::Generic::Layout

// Takes the children active at this moment, sorted by x, as plain pointers. Children added or
// first activated later stay out of the list until awake runs again. Equal x values keep their
// child order.
void HHorizontalGrid::awake() {
    _children.clear();
    for (const auto& c : node().children())
        if (c->isActiveSelf()) _children.push_back(c.get());
    std::stable_sort(_children.begin(), _children.end(), [](eng::Node* a, eng::Node* b) {
        return a->xform().localPosition().x < b->xform().localPosition().x;
    });
}

// Uses the order fixed by awake, so it places nothing before awake has run. Hidden children leave
// no gap. With space 100, three active children go to -100, 0 and 100, and two go to -50 and 50.
void HHorizontalGrid::UpdateLayout() {
    int n = 0;
    for (eng::Node* c : _children)
        if (c->isActiveSelf()) ++n;
    int k = 0;
    for (eng::Node* c : _children) {
        if (!c->isActiveSelf()) continue;
        eng::Vec3 p = c->xform().localPosition();
        p.x = static_cast<float>(k) * space - space * static_cast<float>(n - 1) / 2;
        c->xform().setLocalPosition(p);
        ++k;
    }
}

namespace UI::Generic {

// Captures the panel, not this component, so the correction does not depend on the component still
// existing. The parent is looked up when the callback runs; a panel without one keeps its depth,
// and a parent at depth 4 gives 5.
void PanelDepthCorrector::CorrectNow() {
    eng::Ref<ui::Panel> target(_targetPanel);
    Tovrik::Common::Timer::ExecuteNextFrame([target]() {
        ui::Panel* p = target.get();
        if (!p) return;
        if (ui::Panel* parent = p->parentPanel()) p->depth = parent->depth + 1;
    });
}
void PanelDepthCorrector::onEnable() {
    if (_execute == Execute::OnEnable) CorrectNow();
}
void PanelDepthCorrector::start() {
    if (_execute == Execute::OnStart) CorrectNow();
}
void PanelDepthCorrector::update() {
    if (_execute == Execute::OnUpdate) CorrectNow();
}
void PanelDepthCorrector::fixedUpdate() {
    if (_execute == Execute::OnFixedUpdate) CorrectNow();
}
void PanelDepthCorrector::lateUpdate() {
    if (_execute == Execute::OnLateUpdate) CorrectNow();
}
void PanelDepthCorrector::remapReferences(const eng::CloneMap& map) {
    _targetPanel = map.map(_targetPanel);
}

}  // namespace UI::Generic
