// The weekly tournament: the next-player panel followed once per run frame while the score stands and
// while it climbs towards the rival (heap allocations per frame, goal none while the score stands),
// and a 1,000-player week document loaded into the model (milliseconds per document, goal under a 16 ms
// frame in the release build; it runs once per ranking reply, outside the run).
#include <benchmark/benchmark.h>

#include <string>

#include "support/AllocCounter.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/World.h"
#include "engine/ui/Label.h"
#include "engine/ui/Picture.h"
#include "engine/ui/Sprite.h"
#include "meta/profile/PlayerInfo.h"
#include "meta/profile/PlayerInfoPrompts.h"
#include "online/leaderboards/FriendGhost.h"
#include "online/leaderboards/TopRunCountdown.h"
#include "online/leaderboards/Tournament.h"

namespace {

// Scores fall by 577 a player from 600000, so the list arrives sorted with no ties: Week(1000)
// ends at 23577 and Week(200) at 485177. Past 1,040 players the scores would turn negative.
std::string Week(int players) {
    std::string info;
    for (int i = 0; i < players; ++i) {
        if (!info.empty()) info += ',';
        info += R"({"userid":"p)" + std::to_string(i) + R"(","score":)" + std::to_string(600000 - i * 577) +
                R"(,"nick":"player)" + std::to_string(i) + R"(","role":"slick","topRank":)" +
                std::to_string(i % 6) +
                R"(,"trophyRank":3,"SuperVIP":0,"Character":"1","Hoverboard":"2","UsingFrame":1})";
    }
    // The player "me", whose id both benchmarks set, appears only in the old list and never among
    // this week's players.
    return R"({"week":43,"limitTime":0,"day":3,"list":{"scores":[500000,250000,100000,10000,0],"info":[)" +
           info + R"(]},"oldlist":{"info":[{"userid":"me","score":9,"topRank":5}]}})";
}

void BM_TournamentThousandPlayers(benchmark::State& state) {
    eng::Log::setQuietInfo(true);
    PlayerInfo::Instance().corvalaUserId("me");
    // Parsed once outside the loop, so the timing covers filling the model from the document and
    // not reading the JSON text.
    const auto doc = MyJsonData::Parse(Week(1000));
    Tournament& t = Tournament::Instance();
    for (auto _ : state) {
        if (!t.LoadData(*doc)) state.SkipWithError("the week was not read");
        benchmark::DoNotOptimize(t.ListPlayers().data());
    }
    state.SetItemsProcessed(state.iterations() * 1000);
    // The tournament is a shared instance that BM_RivalPanelPerFrame loads too, so the 1,000
    // players are dropped here.
    t = Tournament{};
}
BENCHMARK(BM_TournamentThousandPlayers)->Unit(benchmark::kMillisecond);

void BM_RivalPanelPerFrame(benchmark::State& state) {
    const bool climbing = state.range(0) != 0;
    eng::Engine engine;
    PlayerInfo::Instance().corvalaUserId("me");
    PlayerInfo::Instance().Prompts().IsTutorialCompleted(true);
    Tournament& t = Tournament::Instance();
    t.LoadData(*MyJsonData::Parse(Week(200)));
    eng::World& w = engine.world();
    eng::Node& panel = w.create("Panel");
    auto& helper = panel.add<FriendGhostHelper>();
    auto child = [&](const char* name) -> eng::Node& { return w.create(name, &panel); };
    helper.background = &child("Background").add<ui::Sprite>();
    helper.frame = &child("Frame").add<ui::Sprite>();
    helper.head = &child("Head").add<ui::Sprite>();
    helper.points = &child("Points").add<ui::Label>();
    helper.nickName = &child("Nick").add<ui::Label>();
    helper.rankTitle = &child("Title").add<ui::Label>();
    // Helper and handler point at each other; both links and all the widget pointers are set
    // before NewGame and the first Step.
    auto& handler = panel.add<FriendGhostHandler>();
    handler.helper = &helper;
    helper.handler = &handler;
    handler.NewGame();
    // Forty steps of 1/60 s pass about 0.67 s of panel time, keeping the entrance out of the
    // measured frames.
    for (int i = 0; i < 40; ++i) helper.Step(1.0f / 60);  // on screen
    int score = 10;
    // The starting score is followed once uncounted, so with climbing off every measured frame
    // repeats a score already seen.
    handler.Follow(score);
    long allocations = 0;
    for (auto _ : state) {
        // Climbs 13, 16, 19 and so on up to 9001, then returns to 10. That stays far below the
        // lowest listed score, 485177, so no rival is ever overtaken.
        if (climbing) score = score >= 9000 ? 10 : score + 3;
        bench::traceAllocationsIfAsked(true);
        // Only Follow and Step lie between the two readings, and only this thread's allocations
        // count.
        const long before = bench::threadAllocationCount();
        handler.Follow(score);
        helper.Step(1.0f / 60);
        allocations += bench::threadAllocationCount() - before;
        bench::traceAllocationsIfAsked(false);
    }
    state.counters["allocs/frame"] =
        static_cast<double>(allocations) / static_cast<double>(state.iterations());
    // The zero goal is enforced only while the score stands; a single allocation in any frame
    // fails the run. The climbing case just reports its average.
    if (!climbing && allocations != 0) state.SkipWithError("a frame whose score stands allocated");
    TopRunCountdown::StopCountdown();
    t = Tournament{};
}
BENCHMARK(BM_RivalPanelPerFrame)->Arg(0)->Arg(1)->ArgNames({"climbing"});

}  // namespace
