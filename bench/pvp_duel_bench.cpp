// The duel's ranking: building 100 rows (each with the avatar, its frame and tier, and two portraits
// answered from the portrait store's cache) the way a first page fills the entry screen. Reports
// milliseconds and heap allocations per list.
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
#include "pvp/duel/PVPManager.h"
#include "pvp/duel/PVPRankItemHelper.h"
#include "ui/wardrobe/RTManager.h"

namespace {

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
    eng::Engine engine;
    eng::World& w = engine.world();
    RTManager& portraits = w.create("RTManager").add<RTManager>();
    engine.runFrame(1.0 / 60);
    auto picture = std::make_shared<eng::Texture2D>();
    PVPManager& m = PVPManager::Instance();
    m.ListPlayerData.clear();
    for (int i = 0; i < 100; ++i) {
        PVPPlayerData d;
        d.Rank = i + 1;
        d.Nick = "player" + std::to_string(i);
        d.AmountOfCups = 120 - i;
        d.Role = i % 3 == 0 ? "http://pic.example/" + std::to_string(i) : "slick";
        d.characterType = static_cast<Characters::CharacterType>(i % 5);
        d.hoverboardType = static_cast<Rovurirediz::BoardType>(i % 4);
        portraits.listRTCharacter[d.characterType] = picture;
        portraits.listRTHoverboard[d.hoverboardType] = picture;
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
        for (const PVPPlayerData& d : m.ListPlayerData) {
            eng::Node& made = w.clone(tmpl.node(), &grid, false);
            made.get<PVPRankItemHelper>()->Init(d, true, eng::Color::white(), false);
        }
        ms += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
        allocations += bench::threadAllocationCount() - before;
        ++lists;
        state.PauseTiming();
        for (int i = grid.childCount() - 1; i >= 0; --i) w.destroyNow(*grid.child(i));
        state.ResumeTiming();
    }
    state.counters["ms_per_100_rows"] = ms / lists;
    state.counters["allocs_per_100_rows"] = static_cast<double>(allocations) / lists;
    m.ListPlayerData.clear();
}
BENCHMARK(BM_DuelRankingRows)->Unit(benchmark::kMillisecond)->Iterations(20);

}  // namespace
