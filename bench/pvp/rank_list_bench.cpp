// The real-time race rank list: filling its nine rows from a list of 100 entries with the own place in
// the middle, as a tab change does (microseconds and heap blocks per fill), and dragging the filled
// list through its clipping panel frame by frame (heap blocks per drag frame once warm; goal none).
#include <benchmark/benchmark.h>

#include "support/AllocCounter.h"

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/core/World.h"
#include "engine/math/Vec3.h"
#include "engine/ui/Label.h"
#include "engine/ui/Panel.h"
#include "engine/ui/Scroller.h"
#include "engine/ui/Sprite.h"
#include "meta/profile/PlayerInfo.h"
#include "pvp/home/RealPvpRankListPopup.h"
#include "pvp/realtime/RealPvpRankItem.h"

namespace {

// The scene both benchmarks share: a clipped scroll panel with nine rows, the list that fills them
// and 100 entries to fill them from. Each benchmark call builds its own, so no scroll offset or
// row text carries over.
struct RankListBench {
    RankListBench() {
        eng::World& w = engine.world();
        eng::Node& panelNode = w.create("Scroll");
        panel = &panelNode.add<ui::Panel>();
        panel->clipping = ui::Clipping::SoftClip;
        panel->clipRegion = {0, -150, 640, 380};
        scroller = &panelNode.add<ui::Scroller>();
        eng::Node& rowsNode = w.create("Rows", &panelNode);
        // The list's node stands outside the panel; it reaches the panel, the scroller and the
        // rows only through the pointers set here and below.
        list = &w.create("List").add<RealPvpRankList>();
        list->_panel = panel;
        list->_scroll = scroller;
        for (int i = 0; i < 9; ++i) {
            eng::Node& row = w.create("Row", &rowsNode);
            RealPvpRankItem& item = row.add<RealPvpRankItem>();
            // The background goes on the row's own node, the other seven parts on child nodes made
            // by the helper below.
            item.spriteBackground = &row.add<ui::Sprite>();
            auto part = [&](const char* name) -> eng::Node& { return w.create(name, &row); };
            item.labelIndex = &part("Index").add<ui::Label>();
            item.spriteDwk = &part("Frame").add<ui::Sprite>();
            item.spriteHead = &part("Head").add<ui::Sprite>();
            item.spriteRank = &part("Badge").add<ui::Sprite>();
            item.labelNickname = &part("Nick").add<ui::Label>();
            item.labelRankName = &part("RankName").add<ui::Label>();
            item.labelScore = &part("Stars").add<ui::Label>();
            list->_rankItems.push_back(&item);
        }
        for (int i = 1; i <= 100; ++i) {
            RealPvpListPlayerConfig e;
            e._userid = "player-" + std::to_string(i);
            e._rank = i;
            e._nickName = "racer " + std::to_string(i);
            // Scores vary in a cycle of 30 entries and don't follow the rank: entry 1 gets
            // 210010000, entry 5 gets 610000000, entry 6 gets 110010000. All stay below 700000000,
            // so they fit a 32-bit int.
            e._score = (1 + i % 6) * 100000000 + 10000000 + (i % 5) * 10000;
            entries.push_back(e);
        }
        // The same id and rank as the 50th entry, so the own place lies inside the list.
        self._userid = "player-50";
        self._rank = 50;
        // One frame before any use, so the new components have started when a benchmark calls
        // them.
        engine.runFrame(1.0 / 60);
    }
    // Declared first, so it is built before the other members and destroyed after them. The raw
    // pointers below refer to components in its world and hold only while it lives.
    eng::Engine engine;
    ui::Panel* panel = nullptr;
    ui::Scroller* scroller = nullptr;
    RealPvpRankList* list = nullptr;
    std::vector<RealPvpListPlayerConfig> entries;
    RealPvpListPlayerConfig self;
};

void BM_RankListFill(benchmark::State& state) {
    RankListBench b;
    long allocations = 0;
    int fills = 0;
    for (auto _ : state) {
        const long before = bench::threadAllocationCount();
        // No frame runs between fills, so work that InitData leaves to the next frame is not in
        // this figure.
        b.list->InitData(b.self, b.entries);
        allocations += bench::threadAllocationCount() - before;
        ++fills;
    }
    state.counters["allocs_per_fill"] = static_cast<double>(allocations) / fills;
}
BENCHMARK(BM_RankListFill)->Unit(benchmark::kMicrosecond);

void BM_RankListDrag(benchmark::State& state) {
    RankListBench b;
    b.list->InitData(b.self, b.entries);
    float dir = 1.0f;
    int frame = 0;
    // Warm: the first frames size the engine's own lists.
    for (int i = 0; i < 30; ++i) {
        b.scroller->moveRelative({0, 6.0f, 0});
        b.engine.runFrame(1.0 / 60);
    }
    long allocations = 0;
    long frames = 0;
    for (auto _ : state) {
        // Turns the drag round every 40 frames so the list sways instead of running off one way.
        // The warm-up asks for 30 * 6 = 180 units; the first 39 frames add 234, up to 414, and
        // from then on the requested offset swings between 414 and 174.
        if (++frame % 40 == 0) dir = -dir;
        bench::traceAllocationsIfAsked(true);
        // The count is read after tracing is switched on and again before it is switched off, so
        // blocks taken by the switching itself are not charged to the frame.
        const long before = bench::threadAllocationCount();
        b.scroller->moveRelative({0, 6.0f * dir, 0});
        b.engine.runFrame(1.0 / 60);
        allocations += bench::threadAllocationCount() - before;
        bench::traceAllocationsIfAsked(false);
        ++frames;
    }
    state.counters["allocs_per_frame"] = static_cast<double>(allocations) / static_cast<double>(frames);
}
BENCHMARK(BM_RankListDrag)->Unit(benchmark::kMicrosecond);

}  // namespace
