// The challenge ranking: reading a 100-entry top list and building its 100 rows (rank, name, score,
// picture, medal, frame and two portraits answered from the portrait store's cache), headless, the way
// the ranking screen fills its grid. Reports milliseconds and heap allocations per list.
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <string>

#include "support/AllocCounter.h"

#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/core/World.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/Label.h"
#include "engine/ui/Picture.h"
#include "engine/ui/Sprite.h"
#include "meta/profile/PlayerInfo.h"
#include "online/leaderboards/ChallengeManager.h"
#include "online/leaderboards/ChallengeRankHelper.h"
#include "ui/wardrobe/RTManager.h"

namespace {

// Clones one template row per player of a parsed ranking reply and fills each clone through
// InitFriend. The benchmark first fills the portrait store, parses the reply and builds the
// template; each iteration then loads the reply into the leaderboard, makes the rows under a grid
// and clears the grid with timing paused. The reply text and the portrait store must agree: the
// list names characters 0 to 4 and boards 0 to 3, and exactly those keys are given a picture.
ChallengeRankHelper& rowTemplate(eng::World& w) {
    eng::Node& row = w.create("RankRow");
    ChallengeRankHelper& h = row.add<ChallengeRankHelper>();
    auto child = [&row, &w](const char* name) -> eng::Node& { return w.create(name, &row); };
    h.friendRank = &child("Rank").add<ui::Label>();
    h.friendName = &child("Name").add<ui::Label>();
    h.friendScore = &child("Score").add<ui::Label>();
    h.Background = &row.add<ui::Sprite>();
    h.spriteProfile = &child("Avatar").add<ui::Sprite>();
    h.textureProfile = &child("Picture").add<ui::Picture>();
    h.topRankModel = &child("Medal").add<ui::Sprite>();
    h.vipSprite = &child("Vip").add<ui::Sprite>();
    h.rewardTex = &child("Frame").add<ui::Sprite>();
    h.characterTexture = &child("Character").add<ui::Picture>();
    h.hoverboardTexture = &child("Board").add<ui::Picture>();
    return h;
}

// Every third player's portrait is asked of a loopback port nothing listens on: no name is looked up.
std::string topList() {
    // Entry 7, for example, gets id p7, rank 7, role slick, score 893000, topRank 2, Character
    // "2", Hoverboard "3" and UsingFrame 1. Scores fall by 1000 per rank, so the list is already
    // in rank order. Character and Hoverboard are written as JSON strings, topRank and UsingFrame
    // as numbers.
    std::string list;
    for (int i = 1; i <= 100; ++i) {
        if (!list.empty()) list += ',';
        list += R"({"userid":"p)" + std::to_string(i) + R"(","rank":)" + std::to_string(i) +
                R"(,"nick":"player)" + std::to_string(i) + R"(","role":")" +
                (i % 3 == 0 ? "http://127.0.0.1:9/pic/" + std::to_string(i) : "slick") + R"(","score":)" +
                std::to_string(900000 - i * 1000) + R"(,"topRank":)" + std::to_string(i % 5) +
                R"(,"Character":")" + std::to_string(i % 5) + R"(","Hoverboard":")" + std::to_string(i % 4) +
                R"(","UsingFrame":)" + std::to_string(i % 3) + "}";
    }
    return R"({"ranktype":1,"currole":"slick","currank":150,"curscore":1,"ranklist":[)" + list + "]}";
}

void BM_ChallengeRankingRows(benchmark::State& state) {
    eng::Engine engine;
    ChallengeRankHelper::registerType();  // rows are clones of the template
    eng::World& w = engine.world();
    RTManager& portraits = w.create("RTManager").add<RTManager>();
    engine.runFrame(1.0 / 60);
    // One texture stands for all nine portraits. The bounds 5 and 4 below match the i % 5 and i %
    // 4 in topList; raising a modulus there without its bound here would ask for portraits that
    // were not put in the store.
    auto picture = std::make_shared<eng::Texture2D>();
    for (int i = 0; i < 5; ++i)
        portraits.listRTCharacter[static_cast<Characters::CharacterType>(i)] = picture;
    for (int i = 0; i < 4; ++i) portraits.listRTHoverboard[static_cast<Rovurirediz::BoardType>(i)] = picture;
    // The list holds only p1 to p100, so no row belongs to the player.
    PlayerInfo::Instance().corvalaUserId("me");
    // Parsed before the loop: the figures include reading the parsed values into the leaderboard,
    // but not parsing the text.
    const auto reply = MyJsonData::Parse(topList());
    ChallengeManager& m = ChallengeManager::Instance();
    ChallengeRankHelper& tmpl = rowTemplate(w);
    eng::Node& grid = w.create("Grid");
    double ms = 0;
    long allocations = 0;
    int lists = 0;
    for (auto _ : state) {
        // Both the allocation count and the clock are read as differences around the same block,
        // and both are closed before the grid is cleared, so destroying the rows adds to neither.
        const long before = bench::threadAllocationCount();
        const auto t0 = std::chrono::steady_clock::now();
        m.challengeLeaderboard().LoadRealRankData(*reply, true);
        for (const auto& p : m.ChallengeLeaderboard().ChallengePlayers()) {
            eng::Node& made = w.clone(tmpl.node(), &grid, false);
            made.get<ChallengeRankHelper>()->InitFriend(p);
        }
        ms += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
        allocations += bench::threadAllocationCount() - before;
        ++lists;
        state.PauseTiming();
        // Goes from the last child to the first, so removing one does not shift the indices still
        // to be visited. The next iteration then starts from an empty grid and again makes all its
        // rows.
        for (int i = grid.childCount() - 1; i >= 0; --i) w.destroyNow(*grid.child(i));
        state.ResumeTiming();
    }
    // The loop's own sum is divided by its own count, here 20 from the fixed iteration count,
    // which gives the mean for one list.
    state.counters["ms_per_100_rows"] = ms / lists;
    state.counters["allocs_per_100_rows"] = static_cast<double>(allocations) / lists;
    m.ResetForTests();
}
BENCHMARK(BM_ChallengeRankingRows)->Unit(benchmark::kMillisecond)->Iterations(20);

}  // namespace
