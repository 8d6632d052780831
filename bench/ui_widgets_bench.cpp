// The widget kit: a recycling list of 10,000 rows (a sprite and a number label each) in a clipped
// panel, scrolled for 600 frames down and back up. Reports microseconds and heap allocations per
// frame once warm, and the live widget count against the rows the window shows.
#include <benchmark/benchmark.h>

#include <charconv>
#include <chrono>
#include <memory>

#include "support/AllocCounter.h"

#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/core/World.h"
#include "engine/platform/Screen.h"
#include "engine/ui/Font.h"
#include "engine/ui/Label.h"
#include "engine/ui/Panel.h"
#include "engine/ui/Root.h"
#include "engine/ui/Scroller.h"
#include "engine/ui/Sprite.h"
#include "ui/framework/widgets/ScrollView.h"

namespace {

constexpr int kRows = 10000;
constexpr int kFrames = 600;
constexpr float kRowHeight = 60;
constexpr float kViewHeight = 600;

class NumberRows : public ListAdapter {
  public:
    NumberRows(eng::Node& tpl) : tpl_(tpl) {}
    int GetCount() override { return kRows; }
    // A container handed in is reused and only its number is rewritten; a null one is built from
    // the row template. The model must hold a ui::Label, since the lookup below is not checked.
    std::unique_ptr<Container> GetContainer(std::unique_ptr<Container> c, int i, bool) override {
        if (!c) c = std::make_unique<Container>(tpl_);
        char buf[16];
        // to_chars writes no terminating zero, so the text is taken up to `end`. The longest
        // index, 9999, needs 4 of the 16 characters.
        auto [end, ec] = std::to_chars(buf, buf + sizeof buf, i);
        (void)ec;
        ui::Label* l = c->model->findInTree<ui::Label>();
        l->text.assign(buf, end);
        return c;
    }
    // Borrowed: the template node belongs to the engine's world and must outlive every call that
    // makes a new container.
    eng::Node& tpl_;
};

void BM_RecyclingListOf10000RowsScrolled(benchmark::State& state) {
    for (auto _ : state) {
        eng::Screen::setSize(720, 1280);
        eng::Engine engine;
        eng::World& world = engine.world();
        eng::Node& rootNode = world.create("UI Root");
        rootNode.add<ui::Root>().manualHeight = 1280;
        eng::Node& tpl = world.create("Row");
        tpl.add<ui::Sprite>().setSize(600, static_cast<int>(kRowHeight) - 4);
        ui::Label& label = world.create("Number", &tpl).add<ui::Label>();
        label.font = ui::Font::fromJson(
            nlohmann::json::parse(R"({"size": 30, "lineHeight": 36, "defaultAdvance": 16})"), "Bench");
        label.setSize(200, 36);
        // Switched off once its widgets are set up, so that the template is not itself a row in
        // the measured frames.
        tpl.activate(false);
        eng::Node& listNode = world.create("List", &rootNode);
        ui::Panel& panel = listNode.add<ui::Panel>();
        panel.clipping = ui::Clipping::SoftClip;
        panel.clipRegion = {0, 0, 600, kViewHeight};
        ui::Scroller& scroller = listNode.add<ui::Scroller>();
        auto& list = listNode.add<ScrollView>();
        list._arrangement = ScrollView::Arrangement::Vertical;
        list.cellSpaceY = 4;
        list.SetAdapter(std::make_shared<NumberRows>(tpl));

        // 25 units a frame: 300 frames down, 300 back up.
        auto step = [&](int f) {
            // Each pass asks for 300 * 25 = 7500 units down and the same back, so the measured
            // pass starts where the warm one did. At 64 units a row that is about 117 rows, far
            // from the end of the list.
            scroller.moveRelative({0, f < kFrames / 2 ? 25.0f : -25.0f, 0});
            engine.runFrame(1.0 / 60.0);
        };
        for (int f = 0; f < kFrames; ++f) step(f);  // warm: every row object made, every vector grown

        double us = 0;
        long allocations = 0;
        int maxWidgets = 0;
        for (int f = 0; f < kFrames; ++f) {
            // The counter is read outside the timed stretch, and the widget count below comes
            // after both readings, so the vectors it fills are in neither figure.
            const long a0 = bench::allocationCount();
            const auto t0 = std::chrono::steady_clock::now();
            step(f);
            us += std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - t0).count();
            allocations += bench::allocationCount() - a0;
            int widgets = 0;
            for (const auto& c : list.GetActiveContainers()) {
                std::vector<ui::Widget*> ws;
                c->model->findAllInTree<ui::Widget>(ws, true);
                widgets += static_cast<int>(ws.size());
            }
            // Containers waiting for reuse are live too: each counts as 2 widgets, its sprite and
            // its label. A maximum that grows with kRows would mean rows are not recycled.
            maxWidgets = std::max(maxWidgets, widgets + 2 * list.scrapCount());
        }
        state.counters["us_per_frame"] = us / kFrames;
        state.counters["allocs_per_frame"] = static_cast<double>(allocations) / kFrames;
        state.counters["live_row_widgets_max"] = maxWidgets;
        // 600 / 64 + 1 = 10.375: the rows that fit, plus one for a row cut by the edge. Multiply
        // by 2 to compare it with the widget maximum.
        state.counters["visible_rows"] = kViewHeight / (kRowHeight + 4) + 1;
        // The screen size outlives the engine, so it is put back for the next benchmark in the
        // process.
        eng::Screen::resetForTests();
    }
}
BENCHMARK(BM_RecyclingListOf10000RowsScrolled)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
