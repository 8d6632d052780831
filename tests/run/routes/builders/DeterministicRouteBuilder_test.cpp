/*
 * Drives a DeterministicRoute's builder update by update and compares the names it reports through
 * OnAddedSection with a fixed sequence. The fixture supplies one-chunk section templates, a seeded
 * random source and a profile with the tutorial completed.
 */
#include "run/routes/builders/DeterministicRouteBuilder.h"

#include "../RouteFixture.h"
#include "framework/random/MTRandomGen.h"
#include "meta/profile/PlayerInfo.h"
#include "run/routes/Route.h"
#include "run/routes/chunks/RouteChunk.h"
#include "run/routes/sections/RouteSection.h"

using namespace NORVAK::Velmor::Routes;
using namespace NORVAK::Velmor::Routes::Builders;

namespace {
class DeterministicRouteBuilderTest : public RouteFixture {
  protected:
    DeterministicRouteBuilderTest() : gen(3), random(gen) {
        // The profile is one shared instance, so it is reset here and again in the destructor to
        // keep the flag from reaching other tests.
        PlayerInfo::Reset();
        PlayerInfo::Instance().Set<PlayerInfo::Key::TutorialCompleted>(true);
    }
    ~DeterministicRouteBuilderTest() override { PlayerInfo::Reset(); }
    // Two blocks of 90 make a 180-long chunk, equal to the section's minimum and maximum length,
    // so one chunk fills a section.
    RouteSection& section(const std::string& name) {
        RouteChunk& c = templateNode(name + "Chunk").add<RouteChunk>();
        c.SetBlockCount(2);
        RouteSection& s = templateNode(name).add<RouteSection>();
        s.MidChunks().Add(std::make_unique<WeightedRouteChunk>(&c, 1));
        s.SetLengths(180, 180);
        return s;
    }
    // Must stay declared before random, which is constructed from it.
    NORVAK::Common::Utilities::MTRandomGen gen;
    NORVAK::Common::Utilities::NorvakRandom random;
};
}  // namespace

// After the start section the middle sections come in list order, cycling, whatever their weights and
// repeat rules, the end section's place included.
TEST_F(DeterministicRouteBuilderTest, LaysMiddleSectionsInListOrderCycling) {
    DeterministicRoute& route = world.create("Route").add<DeterministicRoute>();
    RouteBuilder& b = route.Builder();
    b.StartSections().push_back({RouteType::None, &section("Start")});
    b.MidSections().Add(std::make_unique<WeightedRouteSection>(&section("A"), 5));
    b.MidSections().Add(std::make_unique<WeightedRouteSection>(&section("B"), 1));
    b.MidSections().Add(
        std::make_unique<WeightedRouteSection>(&section("C"), 1));  // repeats only after one other
    b.EndSections().push_back({RouteType::None, &section("End")});
    route.BuilderSettings()._midSectionsCountLimited = true;  // the route applies its settings when placed
    // Four middle places over three sections give A, B, C, A; the end place then continues the
    // cycle with B, not End.
    route.BuilderSettings()._midSectionsCountTarget = 4;
    std::vector<std::string> names;
    auto sub = b.OnAddedSection.subscribeScoped(
        [&names](Route*, RouteSection* s, float) { names.push_back(s ? s->node().name() : "null"); });
    route.Initialize(nullptr, {0, 0, 0}, SectionSpawnMode::All, ChunkBuildMode::None, RouteType::None,
                     random);
    // Six one-chunk sections need six updates; the other four show that nothing is laid
    // afterwards.
    for (int i = 0; i < 10; ++i) b.UpdateBuilder(0);
    EXPECT_EQ(names, (std::vector<std::string>{"Start", "A", "B", "C", "A", "B"}));
    EXPECT_TRUE(b.IsDone());
    b.Destruct();
}
