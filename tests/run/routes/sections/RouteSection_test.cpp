#include "run/routes/sections/RouteSection.h"

#include "framework/random/MTRandomGen.h"
#include "run/routes/RouteFixture.h"
#include "run/routes/builders/RouteBuilder.h"
#include "run/routes/chunks/RouteChunk.h"

using namespace NORVAK::Velmor::Routes;
using NORVAK::Common::Utilities::MTRandomGen;
using NORVAK::Common::Utilities::NorvakRandom;

namespace {

class RouteSectionTest : public RouteFixture {
  protected:
    RouteChunk& chunk(const char* name, bool repeatable = true) {
        RouteChunk& c = templateNode(name).add<RouteChunk>();
        c.SetRepeatableInSections(repeatable);
        return c;
    }
    RouteSection& section = world.create("Section").add<RouteSection>();
    Builders::RouteBuilder builder;
    MTRandomGen gen{9};
    NorvakRandom random{gen};
    std::vector<RouteChunk*> drain() {
        std::vector<RouteChunk*> out;
        while (!section.IsDone() && out.size() < 20) out.push_back(section.GetNextChunk(builder, random));
        return out;
    }
};

TEST_F(RouteSectionTest, HandsOutStartMiddleAndEndUnderTheDrawnCount) {
    RouteChunk& s = chunk("S");
    RouteChunk& m = chunk("M");
    RouteChunk& e = chunk("E");
    section.StartChunks().Add(std::make_unique<WeightedRouteChunk>(&s, 1));
    section.MidChunks().Add(std::make_unique<WeightedRouteChunk>(&m, 1));
    section.EndChunks().Add(std::make_unique<WeightedRouteChunk>(&e, 1));
    section.SetMiddleChunkCount(true, 2, 2);
    section.Reset(builder);
    EXPECT_EQ(drain(), (std::vector<RouteChunk*>{&s, &m, &m, &e}));
    EXPECT_EQ(section.PickedChunks().size(), 4u);
}

TEST_F(RouteSectionTest, EmptyStagesAreSkipped) {
    RouteChunk& e = chunk("E");
    section.EndChunks().Add(std::make_unique<WeightedRouteChunk>(&e, 1));
    section.Reset(builder);
    EXPECT_EQ(section.ProgressState(), RouteBuildProgress::End);
    EXPECT_EQ(drain(), (std::vector<RouteChunk*>{&e}));
}

TEST_F(RouteSectionTest, ExhaustedNonRepeatableChunksFallBackAndAreLogged) {
    RouteChunk& m = chunk("M", false);
    RouteChunk& fallback = chunk("Fallback");
    builder.SetFallbackRouteChunk(&fallback);
    section.MidChunks().Add(std::make_unique<WeightedRouteChunk>(&m, 1));
    section.SetMiddleChunkCount(true, 3, 3);
    section.Reset(builder);
    EXPECT_EQ(drain(), (std::vector<RouteChunk*>{&m, &fallback, &fallback}));
    EXPECT_TRUE(logs.contains("RouteSection Section: No compatible chunks at 0"));
}

TEST_F(RouteSectionTest, RepeatRules) {
    RouteSection::RepeatConfiguration r;
    r._distanceBetweenRepeats = 500;
    EXPECT_TRUE(r.CanSpawnAtPositionZ(12345, 0));
    r.NotifySectionSpawn(1000, 900);
    EXPECT_FALSE(r.CanSpawnAtPositionZ(2399, 0));
    EXPECT_TRUE(r.CanSpawnAtPositionZ(2400, 0));
    EXPECT_FALSE(r.CanSpawnAtPositionZ(2400, 600));  // the route's distance when it is larger
    EXPECT_EQ(r.RemainingSectionsBetweenRepeat(), 1);
    r.UpdateRepeatConfiguration();
    r.UpdateRepeatConfiguration();
    EXPECT_EQ(r.RemainingSectionsBetweenRepeat(), 0);
    r._doNotSpawnAfter.push_back(&section);
    EXPECT_FALSE(r.CanSpawnAfter(&section));
    EXPECT_EQ(section.GetSpawnedChunk(0), nullptr);
    EXPECT_THROW(section.GetProgressStateChunks(RouteBuildProgress::Done), std::runtime_error);
}

}  // namespace
