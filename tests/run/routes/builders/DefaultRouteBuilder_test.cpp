#include "run/routes/builders/DefaultRouteBuilder.h"

#include <set>

#include "../RouteFixture.h"
#include "framework/random/MTRandomGen.h"
#include "meta/profile/PlayerInfo.h"
#include "run/routes/Route.h"
#include "run/routes/chunks/RouteChunk.h"
#include "run/routes/level/GamePositionRoot.h"
#include "run/routes/sections/RouteSection.h"

using namespace NORVAK::Velmor::Routes;
using namespace NORVAK::Velmor::Routes::Builders;
using NORVAK::Velmor::Level::EnvironmentKind;

namespace {
class DefaultRouteBuilderTest : public RouteFixture {
  protected:
    DefaultRouteBuilderTest() : gen(7), random(gen) {
        PlayerInfo::Reset();
        PlayerInfo::Instance().Set<PlayerInfo::Key::TutorialCompleted>(true);
    }
    ~DefaultRouteBuilderTest() override { PlayerInfo::Reset(); }
    RouteChunk& chunk(const std::string& name, int blocks) {
        RouteChunk& c = templateNode(name).add<RouteChunk>();
        c.SetBlockCount(blocks);
        return c;
    }
    RouteSection& section(const std::string& name, RouteChunk& mid) {
        RouteSection& s = templateNode(name).add<RouteSection>();
        s.MidChunks().Add(std::make_unique<WeightedRouteChunk>(&mid, 1));
        return s;
    }
    NORVAK::Common::Utilities::MTRandomGen gen;
    NORVAK::Common::Utilities::NorvakRandom random;
};
}  // namespace

// The kind adopted when the plan moves on lasts for the repeat distance of the configuration it
// replaces, not its own.
TEST_F(DefaultRouteBuilderTest, AdoptedKindLastsForTheReplacedConfigurationsDistance) {
    DefaultRouteBuilder b;
    b.EnvironmentRepeatSettings() = {{EnvironmentKind::FillersLow(), 2160}, {EnvironmentKind::Tube(), 1080}};
    b.Initialize(nullptr, nullptr, SectionSpawnMode::All, ChunkBuildMode::Normal, RouteType::None, random);
    RouteChunk& c = chunk("C", 2);
    const EnvironmentKind first = b.DesiredEnvironmentKind();
    const int firstDistance = b.DesiredEnvironmentChangeDistance();
    EXPECT_EQ(b.EvalNextChunkDesiredEnvironment(c), first);
    b.DistanceBuilt = firstDistance;
    const EnvironmentKind next = b.EvalNextChunkDesiredEnvironment(c);
    ASSERT_NE(next, first);
    EXPECT_EQ(b.DesiredEnvironmentChangeDistance(), firstDistance + firstDistance);
}

// Without repeat settings a chunk gets a kind of its own, drawn over the first three unconstrained
// kinds: never the tube.
TEST_F(DefaultRouteBuilderTest, UnplannedChunksGetTheFirstThreeUnconstrainedKindsNeverTheTube) {
    DefaultRouteBuilder b;
    b.Initialize(nullptr, nullptr, SectionSpawnMode::All, ChunkBuildMode::Normal, RouteType::None, random);
    RouteChunk& c = chunk("C", 2);
    std::set<int> seen;
    for (int i = 0; i < 400; ++i) {
        const EnvironmentKind k = b.EvalNextChunkDesiredEnvironment(c);
        const auto& all = EnvironmentKind::AllUnconstrained();
        seen.insert(static_cast<int>(std::find(all.begin(), all.end(), k) - all.begin()));
    }
    EXPECT_EQ(seen, (std::set<int>{0, 1, 2}));
}

// A route placed away from z 0 lays its sections at the leading edge, counting its origin once.
TEST_F(DefaultRouteBuilderTest, SectionsOfARouteAwayFromTheOriginSitAtTheLeadingEdge) {
    RouteChunk& c = chunk("C", 2);
    RouteSection& start = section("Start", c);
    RouteSection& mid = section("Mid", c);
    eng::Node& n = world.create("Route");
    DefaultRoute& route = n.add<DefaultRoute>();
    route.Builder().StartSections().push_back({RouteType::None, &start});
    route.Builder().MidSections().Add(std::make_unique<WeightedRouteSection>(&mid, 1));
    route.Initialize(nullptr, {0, 0, 540}, SectionSpawnMode::All, ChunkBuildMode::None, RouteType::None,
                     random);
    for (int i = 0; i < 3; ++i) route.Builder().UpdateBuilder(0);
    ASSERT_GE(route.Builder().Sections().size(), 2u);
    EXPECT_EQ(route.Builder().Sections().front()->node().xform().position().z, 540.0f);
    for (RouteSection* s : route.Builder().Sections()) {
        ASSERT_NE(s->GetSpawnedChunk(0), nullptr);
        EXPECT_EQ(s->node().xform().position().z, s->GetSpawnedChunk(0)->node().xform().position().z);
    }
    route.Builder().Destruct();
}

// At most one chunk per update, and none once the laid route reaches 2000 ahead of the runner.
TEST_F(DefaultRouteBuilderTest, LaysAtMostOneChunkPerUpdateUpTo2000Ahead) {
    RouteChunk& c = chunk("C", 2);
    RouteSection& start = section("Start", c);
    RouteSection& mid = section("Mid", c);
    eng::Node& n = world.create("Route");
    DefaultRoute& route = n.add<DefaultRoute>();
    Builders::RouteBuilder& b = route.Builder();
    b.StartSections().push_back({RouteType::None, &start});
    mid.GetRepeatConfiguration()._sectionsBetweenRepeats = 0;  // may follow itself
    b.MidSections().Add(std::make_unique<WeightedRouteSection>(&mid, 1));
    route.Initialize(nullptr, {0, 0, 0}, SectionSpawnMode::All, ChunkBuildMode::Normal, RouteType::None,
                     random);
    for (int i = 1; i <= 20; ++i) {
        b.UpdateBuilder(0);
        EXPECT_EQ(b.SpawnedChunkCount(), std::min(i, 12)) << "update " << i;  // 12 x 180 = 2160 >= 2000
    }
    // Built up to 900 ahead only; passed chunks go once they end 170 behind the runner.
    for (RouteChunk* ch : b.Chunks())
        EXPECT_EQ(ch->IsBuilt(), ch->GamePositionStartZ() < 900) << ch->GamePositionStartZ();
    b.UpdateBuilder(540);
    EXPECT_EQ(b.Chunks().front()->GamePositionStartZ(), 360);  // [0,180) and [180,360) are gone
    b.Destruct();
}

// While the tutorial is not completed the tutorial section, loaded by path, is both the start and the
// end section; a jetpack flight's end lays its section exactly where the jetpack asks.
TEST_F(DefaultRouteBuilderTest, TutorialFramesTheRouteAndTheJetpackEndLandsWhereAsked) {
    PlayerInfo::Instance().Set<PlayerInfo::Key::TutorialCompleted>(false);
    RouteChunk& c = chunk("C", 2);
    DefaultRouteBuilder b;
    b.StartSections().push_back({RouteType::None, &section("Start", c)});
    b.EndSections().push_back({RouteType::None, &section("End", c)});
    b.MidSections().Add(std::make_unique<WeightedRouteSection>(&section("Mid", c), 1));
    b.SetMidSectionsCount(true, 1);
    b.SetTutorialSectionPath("SectionPlain");
    RouteSection& landing = section("Landing", c);
    b.SetJetpackEndSection(&landing);
    std::vector<std::pair<std::string, int>> laid;
    auto sub = b.OnAddedSection.subscribeScoped([&laid](Route*, RouteSection* s, float z) {
        laid.emplace_back(s ? s->node().name() : "null", static_cast<int>(z));
    });
    b.Initialize(nullptr, nullptr, SectionSpawnMode::All, ChunkBuildMode::None, RouteType::None, random);
    ASSERT_NE(b.TutorialSection(), nullptr);
    for (int i = 0; i < 3; ++i) b.UpdateBuilder(0);
    EXPECT_EQ(laid, (std::vector<std::pair<std::string, int>>{
                        {"SectionPlain", 0}, {"Mid", 180}, {"SectionPlain", 360}}));

    PlayerInfo::Instance().Set<PlayerInfo::Key::TutorialCompleted>(true);
    DefaultRouteBuilder j;
    j.StartSections().push_back({RouteType::None, &section("Start", c)});
    RouteSection& mid = section("Mid", c);
    mid.GetRepeatConfiguration()._sectionsBetweenRepeats = 0;
    j.MidSections().Add(std::make_unique<WeightedRouteSection>(&mid, 1));
    j.SetFallbackSection(&section("Fallback", c));
    j.SetJetpackEndSection(&landing);
    std::vector<int> landedAt;
    auto sub2 = j.OnAddedSection.subscribeScoped([&landedAt, &landing](Route*, RouteSection* s, float z) {
        if (s == &landing) landedAt.push_back(static_cast<int>(z));
    });
    j.Initialize(nullptr, nullptr, SectionSpawnMode::All, ChunkBuildMode::None, RouteType::None, random);
    j.EnqueueJetpackEndSection(720);
    ASSERT_EQ(j.BuildDirectives().size(), 1u);
    EXPECT_TRUE(j.BuildDirectives()[0].IsApplicablePositionStrict);
    for (int i = 0; i < 8; ++i) j.UpdateBuilder(0);
    EXPECT_EQ(landedAt, std::vector<int>{720});
    b.Destruct();
    j.Destruct();
}

// The jetpack asks for its landing at the last section's minimum end, which a section longer than its
// minimum has already passed (seed 396479449 of the headless game: landing asked at 4500 with the route
// laid to 4680). The overshot strict directive is discarded with the builder's words, at info (a normal
// run reaches it), and no landing section is laid.
TEST_F(DefaultRouteBuilderTest, ALandingBehindTheLaidTrackIsDiscarded) {
    DefaultRouteBuilder b;
    b.StartSections().push_back({RouteType::None, &section("Start", chunk("C", 2))});
    RouteSection& longer = section("Longer", chunk("L", 2));
    longer.SetLengths(180, 540);
    longer.SetMiddleChunkCount(true, 3, 3);
    longer.GetRepeatConfiguration()._sectionsBetweenRepeats = 0;
    b.MidSections().Add(std::make_unique<WeightedRouteSection>(&longer, 1));
    b.SetFallbackSection(&section("Fallback", chunk("F", 2)));
    RouteSection& landing = section("Landing", chunk("G", 2));
    b.SetJetpackEndSection(&landing);
    std::vector<int> landedAt;
    auto sub = b.OnAddedSection.subscribeScoped([&landedAt, &landing](Route*, RouteSection* s, float z) {
        if (s == &landing) landedAt.push_back(static_cast<int>(z));
    });
    b.Initialize(nullptr, nullptr, SectionSpawnMode::All, ChunkBuildMode::None, RouteType::None, random);
    for (int i = 0; i < 3; ++i) b.UpdateBuilder(0);  // the start chunk, then two of the longer section
    const int asked = b.GetLastSectionMinEndGamePosition();
    const int edge = b.SpawnedLeadingEdgeGamePositionZ();
    ASSERT_LT(asked, edge) << "the landing is asked for behind the laid track";
    logs.clear();
    b.EnqueueJetpackEndSection(asked);
    ASSERT_EQ(b.BuildDirectives().size(), 1u);
    for (int i = 0; i < 3; ++i) b.UpdateBuilder(0);
    EXPECT_TRUE(landedAt.empty());
    EXPECT_TRUE(b.BuildDirectives().empty());
    const std::string line = " Failed to process build directive at " + std::to_string(edge) + " [" +
                             "BuildDirective at: " + std::to_string(asked) + " isStrict: True";
    bool atInfo = false;
    for (const auto& l : logs.lines())
        if (l.text.find(line) != std::string::npos) atInfo = l.level == eng::LogLevel::Info;
    EXPECT_TRUE(atInfo) << "the line, at info";
    b.Destruct();
}
