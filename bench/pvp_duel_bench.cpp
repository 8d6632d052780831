// The duel's ranking: building 100 rows (each with the avatar, its frame and tier, and two portraits
// answered from the portrait store's cache) the way a first page fills the entry screen. Reports
// milliseconds and heap allocations per list. And the opponent panel in a run frame: its refresh and
// slide, in microseconds, with the heap allocations of frames where nothing changed (goal: none).
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "support/AllocCounter.h"

#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/core/World.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/Label.h"
#include "engine/ui/Picture.h"
#include "engine/ui/Sprite.h"
#include "meta/profile/PlayerInfo.h"
#include "pvp/duel/CompetitorGhostHandler.h"
#include "pvp/duel/CompetitorGhostHelper.h"
#include "pvp/duel/PVPManager.h"
#include "pvp/duel/PVPRankItemHelper.h"
#include "ui/wardrobe/RTManager.h"

namespace {

// Builds the one row that the benchmark clones 100 times. The background sits on the row node
// itself and the other ten parts on children, each wired to its helper field by pointer. The world
// owns it all, so the returned reference is good only as long as that world.
PVPRankItemHelper& rowTemplate(eng::World& w) {
    eng::Node& row = w.create("RankRow");
    PVPRankItemHelper& h = row.add<PVPRankItemHelper>();
    auto child = [&row, &w](const char* name) -> eng::Node& { return w.create(name, &row); };
    h.RankLabel = &child("Rank").add<ui::Label>();
    h.BgSprite = &row.add<ui::Sprite>();
    h.ProfileSprite = &child("Avatar").add<ui::Sprite>();
    h.ProfileTexture = &child("Picture").add<ui::Picture>();
    h.NickNameLabel = &child("Nick").add<ui::Label>();
    h.CupNumLabel = &child("Cups").add<ui::Label>();
    h.RankTex2 = &child("Tier").add<ui::Sprite>();
    h.RankLabel2 = &child("TierName").add<ui::Label>();
    h.rewardTex = &child("Frame").add<ui::Sprite>();
    h.characterUITexture = &child("Character").add<ui::Picture>();
    h.hoverboardUITexture = &child("Board").add<ui::Picture>();
    return h;
}

void BM_DuelRankingRows(benchmark::State& state) {
    // Registered here: without it a row's copy leaves its helper out, whatever ran before.
    PVPRankItemHelper::registerType();
    eng::Engine engine;
    eng::World& w = engine.world();
    RTManager& portraits = w.create("RTManager").add<RTManager>();
    // Lets the portrait store start before its tables are filled and the rows ask it for pictures.
    engine.runFrame(1.0 / 60);
    // One blank texture stands for every portrait. The loop below enters it for characters 0 to 4
    // and boards 0 to 3, the only types the rows use, so each portrait request finds an entry.
    auto picture = std::make_shared<eng::Texture2D>();
    PVPManager& m = PVPManager::Instance();
    // The manager is a singleton, so its list may still hold players from earlier use; left in,
    // they would add rows beyond the 100 that the counters are named for.
    m.ListPlayerData.clear();
    for (int i = 0; i < 100; ++i) {
        PVPPlayerData d;
        d.Rank = i + 1;
        d.Nick = "player" + std::to_string(i);
        // Cups fall as the rank number rises, from 120 at rank 1 to 21 at rank 100, so the data is
        // in the order of a real ranking.
        d.AmountOfCups = 120 - i;
        // Portraits asked of a loopback port nothing listens on: the rows ask, no name is looked up.
        d.Role = i % 3 == 0 ? "http://127.0.0.1:9/pic/" + std::to_string(i) : "slick";
        d.characterType = static_cast<Characters::CharacterType>(i % 5);
        d.hoverboardType = static_cast<Rovurirediz::BoardType>(i % 4);
        portraits.listRTCharacter[d.characterType] = picture;
        portraits.listRTHoverboard[d.hoverboardType] = picture;
        // Moved only after the portrait tables have read its types; d must not be used after this.
        m.ListPlayerData.push_back(std::move(d));
    }
    PVPRankItemHelper& tmpl = rowTemplate(w);
    eng::Node& grid = w.create("Grid");
    double ms = 0;
    long allocations = 0;
    int lists = 0;
    for (auto _ : state) {
        const long before = bench::threadAllocationCount();
        const auto t0 = std::chrono::steady_clock::now();
        // The timed part is the whole making of a row: the copy of the template with all its
        // children, then Init with the player's data.
        for (const PVPPlayerData& d : m.ListPlayerData) {
            eng::Node& made = w.clone(tmpl.node(), &grid, false);
            made.get<PVPRankItemHelper>()->Init(d, true, eng::Color::white(), false);
        }
        // Both readings are taken before the pause below, so clearing the grid counts neither as
        // time nor as allocations.
        ms += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
        allocations += bench::threadAllocationCount() - before;
        ++lists;
        // Emptying the grid isn't part of filling the screen, but it has to happen: otherwise the
        // second pass would add to a grid of 100 rows, the third to one of 200.
        state.PauseTiming();
        // From the last child down, so that removing one leaves the indices still to be visited
        // unchanged.
        for (int i = grid.childCount() - 1; i >= 0; --i) w.destroyNow(*grid.child(i));
        state.ResumeTiming();
    }
    state.counters["ms_per_100_rows"] = ms / lists;
    state.counters["allocs_per_100_rows"] = static_cast<double>(allocations) / lists;
    m.ListPlayerData.clear();
}
// A fixed 20 passes, 2000 rows in all, so the work is the same on a fast and a slow machine.
BENCHMARK(BM_DuelRankingRows)->Unit(benchmark::kMillisecond)->Iterations(20);

void BM_DuelOpponentPanelFrame(benchmark::State& state) {
    eng::Engine engine;
    eng::World& w = engine.world();
    eng::Node& root = w.create("Ghost");
    eng::Node& panel = w.create("Panel", &root);
    CompetitorGhostHelper& helper = panel.add<CompetitorGhostHelper>();
    helper.background = &w.create("Background", &panel).add<ui::Sprite>();
    helper.frame = &w.create("Frame", &panel).add<ui::Sprite>();
    helper.head = &w.create("Head", &panel).add<ui::Sprite>();
    helper.points = &w.create("Score", &panel).add<ui::Label>();
    helper.nickName = &w.create("Nick", &panel).add<ui::Label>();
    helper.rankTitle = &w.create("Cups", &panel).add<ui::Label>();
    CompetitorGhostHandler& handler = root.add<CompetitorGhostHandler>();
    // The handler sits on the root and the helper on the panel below it; this pointer is their
    // link and has to be set before the first Refresh.
    handler.comHelper = &helper;
    // A reference into the singleton, not a copy: the two values written below become the current
    // opponent's, and they are in place before the helper starts its new game.
    MatchPlayerData::MatchPlayer& other = PVPManager::Instance().MatchPlayer.Other;
    other.Role = "tag";
    other.AmountOfCups = 40;
    helper.GameOver();
    helper.NewGame();
    helper.AnimateIn();
    // Warm: the texts and the slide have settled.
    for (int i = 0; i < 60; ++i) {
        handler.Refresh();
        helper.Step(1.0f / 60);
    }
    long allocations = 0;
    double us = 0;
    long frames = 0;
    for (auto _ : state) {
        const long before = bench::threadAllocationCount();
        const auto t0 = std::chrono::steady_clock::now();
        // One frame is too short to time alone, since reading the clock would weigh on the result.
        // A batch of 1000 spreads that cost. The library's own time is therefore for 1000 frames,
        // while us_per_frame is divided by all 20 * 1000 = 20000.
        for (int i = 0; i < 1000; ++i) {
            handler.Refresh();
            helper.Step(1.0f / 60);
        }
        us += std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - t0).count();
        allocations += bench::threadAllocationCount() - before;
        frames += 1000;
    }
    state.counters["us_per_frame"] = us / static_cast<double>(frames);
    state.counters["allocs_per_frame"] = static_cast<double>(allocations) / static_cast<double>(frames);
    // Drops the opponent written into the singleton above, so a later benchmark doesn't start with
    // it.
    PVPManager::ResetForTests();
}
BENCHMARK(BM_DuelOpponentPanelFrame)->Unit(benchmark::kMicrosecond)->Iterations(20);

}  // namespace
