// The collect rankings' screens: the Great Wall ranking of 50 players read and laid into its seven rows
// (budget 5 ms, the rows are refilled when a ranking arrives while the popup shows), and the gold box popup's
// countdown over ten seconds of frames: its label is written once a second, never in between, and the
// frames allocate nothing.
#include <benchmark/benchmark.h>

#include <chrono>
#include <string>

#include "support/AllocCounter.h"

#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/core/World.h"
#include "engine/ui/Grid.h"
#include "engine/ui/Label.h"
#include "engine/ui/Picture.h"
#include "engine/ui/Sprite.h"
#include "events/activities/CollectGoldBoxManager.h"
#include "events/activities/CollectGreatWallManager.h"
#include "events/activities/CollectRankingScreens.h"
#include "meta/profile/PlayerInfo.h"
#include "meta/profile/PlayerInfoCollect.h"
#include "online/leaderboards/ChallengeRankHelper.h"
#include "testkit/TempDir.h"

namespace {

// Builds the row the view is given as its rankRow. The helper holds plain pointers to components
// on the row and its child nodes, so they must not be used once those nodes are destroyed.
ChallengeRankHelper& rowTemplate(eng::World& w) {
    eng::Node& row = w.create("RankRow");
    ChallengeRankHelper& h = row.add<ChallengeRankHelper>();
    auto child = [&row, &w](const char* name) -> eng::Node& { return w.create(name, &row); };
    h.friendRank = &child("Rank").add<ui::Label>();
    h.friendName = &child("Name").add<ui::Label>();
    h.friendScore = &child("Score").add<ui::Label>();
    // The background sits on the row node itself, while the other widgets each get a child node.
    h.Background = &row.add<ui::Sprite>();
    h.spriteProfile = &child("Avatar").add<ui::Sprite>();
    h.textureProfile = &child("Picture").add<ui::Picture>();
    h.topRankModel = &child("Medal").add<ui::Sprite>();
    h.vipSprite = &child("Vip").add<ui::Sprite>();
    h.rewardTex = &child("Frame").add<ui::Sprite>();
    // Switched off once it is wired up, so that the template does not act as a visible row of its
    // own.
    row.activate(false);
    return h;
}

// Writes the reply for the given number of players. Scores fall as the rank number rises, from
// 899000 for player 1 to 850000 for player 50, so rank order and score order agree. Zero players
// gives an empty ranklist.
std::string Ranking(int players) {
    std::string list;
    for (int i = 1; i <= players; ++i) {
        if (!list.empty()) list += ',';
        list += R"({"nick":"player)" + std::to_string(i) + R"(","rank":)" + std::to_string(i) + R"(,"num":)" +
                std::to_string(900000 - i * 1000) + R"(,"userid":"p)" + std::to_string(i) +
                R"(","role":"slick","trophyRank":5,"UsingFrame":0})";
    }
    return R"({"list":{"currank":7,"curnum":1000,"ranklist":[)" + list + "]}}";
}

void BM_CollectRanking50RowsRebuilt(benchmark::State& state) {
    testkit::ScopedDataPath data;
    eng::Engine engine;
    ChallengeRankHelper::registerType();
    eng::World& w = engine.world();
    engine.runFrame(1.0 / 60);
    // Parsed once ahead of the loop, so the figures leave out JSON parsing.
    const auto reply = nlohmann::ordered_json::parse(Ranking(50));
    CollectRankingView view;
    view.rankRow = &rowTemplate(w);
    view.grid = &w.create("Grid").add<ui::Grid>();
    CollectGreatWallManager& wall = CollectGreatWallManager::Instance();
    double ms = 0;
    int lists = 0;
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        // Loading comes first because the view is handed the world but no ranking; the two calls
        // are timed together.
        wall.LoadRankData(reply);
        view.AddListOfRealRank(w);
        ms += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
        ++lists;
        // Fails the benchmark if 50 players do not end up as the fixed number of rows, so a fast
        // time cannot come from an incomplete list.
        if (view.rowCount() != static_cast<int>(CollectRankingView::kRankRows))
            state.SkipWithError("not 7 rows");
        state.PauseTiming();
        // The old rows are removed with the timer paused, so the next pass starts from an empty
        // grid. Going from the last child to the first keeps the remaining indexes valid as
        // children disappear.
        for (int i = view.grid->node().childCount() - 1; i >= 0; --i)
            w.destroyNow(*view.grid->node().child(i));
        state.ResumeTiming();
    }
    state.counters["ms_per_50_rows"] = ms / lists;
    CollectGreatWallManager::ResetForTests();
}
BENCHMARK(BM_CollectRanking50RowsRebuilt)->Unit(benchmark::kMillisecond)->Iterations(20);

void BM_GoldBoxCountdownFrames(benchmark::State& state) {
    testkit::ScopedDataPath data;
    eng::Engine engine;
    eng::World& w = engine.world();
    eng::Node& root = w.create("CollectGoldBoxActivityPopup");
    CollectGoldBoxActivityPopup& popup = root.add<CollectGoldBoxActivityPopup>();
    popup.countdownLabel = &w.create("Countdown", &root).add<ui::Label>();
    // Room for 16 characters is set aside here, so that countdown texts up to that length do not
    // grow the buffer during the counted frames.
    popup.countdownLabel->text.reserve(16);
    CollectGoldBoxManager& boxes = CollectGoldBoxManager::Instance();
    // These frames let first-time work happen before counting begins.
    for (int i = 0; i < 5; ++i) engine.runFrame(1.0 / 60);
    long allocations = 0;
    int writes = 0, frames = 0;
    for (auto _ : state) {
        // The count, the expiry and the countdown are set again on each pass, so that the passes
        // start alike.
        boxes.GoldBoxNumFromServer = 2;
        boxes.ExpireTime = 1000.0f;
        PlayerInfo::Instance().Collect().CountdownOfOpenGoldBox(1);
        // Copied before the allocation count is read, so this copy is not counted. The assign
        // further down reuses the buffer as long as the new text fits.
        std::string last = popup.countdownLabel->text;
        const long before = bench::threadAllocationCount();
        bench::traceAllocationsIfAsked(true);
        // 600 frames of 1/60 s make ten seconds of play.
        for (int f = 0; f < 600; ++f) {
            engine.runFrame(1.0 / 60);
            ++frames;
            // A write is noticed by the text having changed, so writing the same text again would
            // not be counted here, although its allocations would.
            if (popup.countdownLabel->text != last) {
                ++writes;
                last.assign(popup.countdownLabel->text);
            }
        }
        bench::traceAllocationsIfAsked(false);
        allocations += bench::threadAllocationCount() - before;
    }
    state.counters["label_writes_per_10s"] = static_cast<double>(writes) / state.iterations();
    // The divisor is the total over the passes: five passes of 600 frames make 3,000.
    state.counters["allocs_per_frame"] = static_cast<double>(allocations) / frames;
    CollectGoldBoxManager::ResetForTests();
}
BENCHMARK(BM_GoldBoxCountdownFrames)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
