/*
 * Checks how a weighted container hands out route chunk templates: how often a weight comes up,
 * what a pick evaluator turns down, and how entries without a template or with only a path behave.
 * Templates are built through the fixture, wrapped in weighted entries and moved into a new
 * container, which is then asked for picks with a seeded random source. Picks change what the
 * container gives next, so the tests do not share one.
 */
#include "run/routes/containers/WeightRandomizedPrefabContainter.h"

#include <map>
#include <utility>
#include <vector>

#include "framework/random/MTRandomGen.h"
#include "run/routes/RouteFixture.h"
#include "run/routes/chunks/RouteChunk.h"
#include "run/routes/containers/WeightRandomizedRouteChunkContainter.h"

using namespace NORVAK::Velmor::Routes;
using NORVAK::Common::Utilities::MTRandomGen;
using NORVAK::Common::Utilities::NorvakRandom;

namespace {

class ContainerTest : public RouteFixture {
  protected:
    // The block count decides the length the container later reports, at 90 per block: 2 blocks
    // give 180 and 6 give 540.
    RouteChunk& chunk(const char* name, int blocks) {
        RouteChunk& c = templateNode(name).add<RouteChunk>();
        c.SetBlockCount(blocks);
        return c;
    }
    // Must stay declared before random: members are initialised in declaration order, and random
    // is built from gen.
    MTRandomGen gen{5};
    NorvakRandom random{gen};
};

TEST_F(ContainerTest, SemiRandomCyclesHonourWeights) {
    RouteChunk& a = chunk("A", 2);
    RouteChunk& b = chunk("B", 2);
    WeightRandomizedRouteChunkContainter c;
    c.Add(std::make_unique<WeightedRouteChunk>(&a, 2));
    c.Add(std::make_unique<WeightedRouteChunk>(&b, 1));
    std::map<RouteChunk*, int> counts;
    // Three picks make one full cycle for the weights 2 + 1, so the counts are exact whatever
    // order the random source gives.
    for (int i = 0; i < 3; ++i) ++counts[c.PickSemiRandomlyOrderedPrefab(random)];
    EXPECT_EQ(counts[&a], 2);
    EXPECT_EQ(counts[&b], 1);
}

TEST_F(ContainerTest, RoomTakenAheadLeavesThePicksAsTheyWere) {
    RouteChunk& a = chunk("A", 2);
    RouteChunk& b = chunk("B", 2);
    RouteChunk& d = chunk("D", 2);
    struct Case {
        const char* what;
        std::vector<std::pair<RouteChunk*, int>> entries;  // a null template stops the order there
        RouteChunk* refused;
    };
    const Case cases[] = {{"weights", {{&a, 3}, {&b, 1}, {&d, 2}}, nullptr},
                          {"a refused template", {{&a, 2}, {&b, 2}, {&d, 1}}, &b},
                          {"weight zero and below", {{&a, 0}, {&b, -2}, {&d, 3}, {&a, 1}}, nullptr},
                          {"a missing template midway", {{&a, 2}, {nullptr, 4}, {&b, 3}}, nullptr}};
    for (const Case& k : cases) {
        std::vector<RouteChunk*> picked[2];
        // The same entries run twice, without reserved room into picked[0] and with it into
        // picked[1]. With weights 3, 1 and 2 a cycle is 6 picks, so 25 picks cover four cycles and
        // start a fifth.
        for (int reserved = 0; reserved < 2; ++reserved) {
            WeightRandomizedRouteChunkContainter c;
            for (const auto& [t, w] : k.entries) c.Add(std::make_unique<WeightedRouteChunk>(t, w));
            RouteChunk* refused = k.refused;
            // When refused is null this accepts any real template, so only the second case turns
            // one down.
            c.SetPickEvaluator([refused](RouteChunk* p) { return p != refused; });
            if (reserved) c.ReserveOrderedRoom();
            // Seeded anew for each pass; the fixture's shared generator would carry its state over
            // and make the two sequences differ.
            MTRandomGen caseGen{17};
            NorvakRandom caseRandom{caseGen};
            for (int i = 0; i < 25; ++i)
                picked[reserved].push_back(c.PickSemiRandomlyOrderedPrefab(caseRandom));
        }
        EXPECT_EQ(picked[1], picked[0]) << k.what;
    }
}

TEST_F(ContainerTest, RefusedTemplatesFallBackToAnAcceptableUsedOne) {
    RouteChunk& a = chunk("A", 2);
    RouteChunk& b = chunk("B", 2);
    WeightRandomizedRouteChunkContainter c;
    c.Add(std::make_unique<WeightedRouteChunk>(&a, 1));
    c.Add(std::make_unique<WeightedRouteChunk>(&b, 1));
    c.SetPickEvaluator([&](RouteChunk* p) { return p == &b; });
    // A cycle holds B once, so five picks in a row succeed only if B is handed out again after use
    // while A is refused.
    for (int i = 0; i < 5; ++i) EXPECT_EQ(c.PickSemiRandomlyOrderedPrefab(random), &b);
    // With nothing acceptable, both ways of picking give null instead of a refused template.
    c.SetPickEvaluator([](RouteChunk*) { return false; });
    EXPECT_EQ(c.PickSemiRandomlyOrderedPrefab(random), nullptr);
    EXPECT_EQ(c.PickRandomPrefab(random), nullptr);
}

TEST_F(ContainerTest, EntriesWithoutTemplatesCountButNeverComeUp) {
    WeightRandomizedRouteChunkContainter c;
    c.Add(std::make_unique<WeightedRouteChunk>(nullptr, 3));
    // An entry counts as content even with nothing to hand out, so callers must expect null from a
    // container that is not empty.
    EXPECT_FALSE(c.IsEmpty());
    EXPECT_EQ(c.PickSemiRandomlyOrderedPrefab(random), nullptr);
    EXPECT_EQ(c.PickRandomPrefab(random), nullptr);
    c.RemoveEmptyEntries();
    EXPECT_TRUE(c.IsEmpty());
}

TEST_F(ContainerTest, LengthsAndIndexedPicks) {
    RouteChunk& a = chunk("A", 2);
    RouteChunk& b = chunk("B", 4);
    RouteChunk& d = chunk("D", 6);
    WeightRandomizedRouteChunkContainter c;
    for (RouteChunk* x : {&a, &b, &d}) c.Add(std::make_unique<WeightedRouteChunk>(x, 1));
    EXPECT_EQ(c.GetMinLength(), 180);
    EXPECT_EQ(c.GetMaxLength(), 540);
    // Index 7 lies past the three entries and wraps: 7 mod 3 = 1, which is B in the order added.
    EXPECT_EQ(c.GetIndexRouteChunk(7), &b);
    EXPECT_EQ(c.GetTotalWeight(), 3);
}

TEST_F(ContainerTest, ChunkEntryLoadsItsTemplateFromItsPath) {
    WeightedRouteChunk entry;
    entry.prefabPath = "ChunkPlain";
    RouteChunk* loaded = entry.GetPrefab();
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(loaded->BlockCount(), 2);
    // A second read must give the same object, because chunks are compared by pointer.
    EXPECT_EQ(entry.GetPrefab(), loaded);
}

// An entry that names its template by path contains that template before anything has read it.
TEST_F(ContainerTest, AnEntryNamingItsTemplateByPathContainsIt) {
    // A separate entry supplies the pointer to compare with, so the entry under test stays unread
    // until Contains looks at it.
    WeightedRouteChunk probe;
    probe.prefabPath = "ChunkPlain";
    RouteChunk* plain = probe.GetPrefab();
    ASSERT_NE(plain, nullptr);
    WeightRandomizedRouteChunkContainter c;
    auto entry = std::make_unique<WeightedRouteChunk>();
    entry->prefabPath = "ChunkPlain";
    c.Add(std::move(entry));
    EXPECT_TRUE(c.Contains(plain));
    EXPECT_FALSE(c.Contains(&chunk("Other", 2)));
}

}  // namespace
