#include "run/routes/builders/ConstrainingRouteBuilder.h"

#include "../RouteFixture.h"
#include "framework/random/MTRandomGen.h"
#include "meta/profile/PlayerInfo.h"
#include "run/routes/Route.h"
#include "run/routes/chunks/RouteChunk.h"
#include "run/routes/sections/RouteSection.h"

using namespace NORVAK::Velmor::Routes;
using namespace NORVAK::Velmor::Routes::Builders;
using NORVAK::Velmor::Level::EnvironmentKind;

namespace {

// A route above the main route that allows the main route only tubes beside it.
class TubeConstrainingBuilder : public ConstrainingRouteBuilder {
  public:
    const std::vector<RouteType>& ConstrainedRouteTypes() const override {
        static const std::vector<RouteType> types{RouteType::Default};
        return types;
    }
    RouteConstraint GetConstraint(RouteType) const override {
        return RouteConstraint({EnvironmentKind::Tube()});
    }
};
class UpperRoute : public AlternateRoute {
  public:
    RouteBuilder& Builder() override { return _builder; }
    RouteType Type() const override { return RouteType::PVP; }
    TubeConstrainingBuilder _builder;
};
// The main route's rules without the default builder's planning.
class PlainRoute : public Route {
  public:
    RouteBuilder& Builder() override { return _builder; }
    RouteType Type() const override { return RouteType::Default; }
    RouteBuilder _builder;
};

class ConstrainingRouteBuilderTest : public RouteFixture {
  protected:
    ConstrainingRouteBuilderTest() : gen(5), random(gen) {
        PlayerInfo::Reset();
        PlayerInfo::Instance().Set<PlayerInfo::Key::TutorialCompleted>(true);
    }
    ~ConstrainingRouteBuilderTest() override {
        upper._builder.Destruct();
        lower._builder.Destruct();
        PlayerInfo::Reset();
    }
    RouteSection& section(const std::string& name) {
        RouteChunk& c = templateNode(name + "Chunk").add<RouteChunk>();
        c.SetBlockCount(2);
        RouteSection& s = templateNode(name).add<RouteSection>();
        s.MidChunks().Add(std::make_unique<WeightedRouteChunk>(&c, 1));
        s.SetLengths(180, 180);
        s.GetRepeatConfiguration()._sectionsBetweenRepeats = 0;
        return s;
    }
    template <class R>
    void configure(R& route, RouteHeight height) {
        route._builder.StartSections().push_back({RouteType::None, &section("Start")});
        route._builder.MidSections().Add(std::make_unique<WeightedRouteSection>(&section("Mid"), 1));
        route._builder.SetRouteHeight(height);
        route.BuilderSettings()._routeHeight = height;  // the route applies its settings when placed
    }
    void place(Route& route, float z) {
        route.Initialize(nullptr, {0, 0, z}, SectionSpawnMode::All, ChunkBuildMode::None, RouteType::None,
                         random);
    }

    NORVAK::Common::Utilities::MTRandomGen gen;
    NORVAK::Common::Utilities::NorvakRandom random;
    UpperRoute& upper = world.create("Upper").add<UpperRoute>();
    PlainRoute& lower = world.create("Lower").add<PlainRoute>();
};

}  // namespace

// Before its first section a constraining route constrains 180 units from its own z.
TEST_F(ConstrainingRouteBuilderTest, ConstrainsItsMinimumLengthBeforeItsFirstSection) {
    upper.node().xform().setPosition({0, 0, 540});
    upper._builder.SetRoute(&upper);
    EXPECT_EQ(upper._builder.ConstraintStartZ(), 540);
    EXPECT_EQ(upper._builder.ConstraintEndZ(), 720);
    EXPECT_TRUE(upper._builder.IsConstrainingStartAt(540));
    EXPECT_TRUE(upper._builder.IsConstrainingEndAt(720));
    EXPECT_FALSE(upper._builder.IsConstrainingStartAt(720));
    EXPECT_FALSE(upper._builder.IsConstrainingEndAt(540));
}

// A constraining builder spawns one chunk per update without the distance limit, and announces once,
// in the update that reaches 1080, that it can be seen from its entry.
TEST_F(ConstrainingRouteBuilderTest, LaysWithoutDistanceLimitAndAnnouncesVisibilityOnce) {
    configure(upper, RouteHeight::Pos1);
    place(upper, 0);
    std::vector<int> announcedAt;
    auto sub = upper._builder.OnReachedLengthVisibleFromEntry.subscribeScoped(
        [&](RouteBuilder& b) { announcedAt.push_back(b.Length()); });
    for (int i = 1; i <= 20; ++i) {
        upper._builder.UpdateBuilder(0);
        EXPECT_EQ(upper._builder.SpawnedChunkCount(), i);
    }
    EXPECT_EQ(upper._builder.Length(), 3600);  // far past the 2000 ahead an ordinary route stops at
    EXPECT_EQ(announcedAt, std::vector<int>{1080});
}

// The constrained route waits until the constraining route has laid what can be seen from its entry,
// then lays only chunks that fit the constraint, and waits again at the constraining route's end
// until that route is done.
TEST_F(ConstrainingRouteBuilderTest, ConstrainedRouteWaitsForTheConstrainingRoute) {
    configure(upper, RouteHeight::Pos1);
    configure(lower, RouteHeight::Pos0);
    place(upper, 0);
    place(lower, 0);
    // Connected from the constraining side, which collects the builders it constrains.
    upper._builder.ConnectBuilder(lower._builder);
    ASSERT_EQ(lower._builder.ConstrainingBuilders().size(), 1u);
    ASSERT_EQ(lower._builder.BuildersAbove().size(), 1u);
    ASSERT_EQ(upper._builder.BuildersBelow().size(), 1u);
    ASSERT_EQ(upper._builder.ConstrainedBuilders().size(), 1u);

    for (int i = 0; i < 5; ++i) {
        upper._builder.UpdateBuilder(0);  // 900 laid: not yet visible from its entry
        lower._builder.UpdateBuilder(0);
    }
    EXPECT_EQ(lower._builder.SpawnedChunkCount(), 0);

    upper._builder.UpdateBuilder(0);  // 1080
    upper._builder.UpdateBuilder(0);  // 1260, and the upper route pauses there
    for (int i = 0; i < 10; ++i) lower._builder.UpdateBuilder(0);
    EXPECT_EQ(lower._builder.SpawnedLeadingEdgeGamePositionZ(), 1260) << "stops at the constraint's end";

    upper._builder.StopBuilding();
    lower._builder.UpdateBuilder(0);
    EXPECT_EQ(lower._builder.SpawnedLeadingEdgeGamePositionZ(), 1440);
}

// Inside the constrained range the constrained route takes only chunks that allow a constrained kind.
TEST_F(ConstrainingRouteBuilderTest, ConstrainedChunksMustAllowAnAllowedKind) {
    configure(upper, RouteHeight::Pos1);
    place(upper, 0);
    for (int i = 0; i < 8; ++i) upper._builder.UpdateBuilder(0);
    lower._builder.SetRouteType(RouteType::Default);
    lower._builder.ConnectBuilder(upper._builder);
    RouteChunk& tube = templateNode("Tube").add<RouteChunk>();
    tube.SetBlockCount(2);
    tube.SetLimitedAllowedEnvironmentKinds({EnvironmentKind::Tube()});
    RouteChunk& fillers = templateNode("Fillers").add<RouteChunk>();
    fillers.SetBlockCount(2);
    fillers.SetLimitedAllowedEnvironmentKinds({EnvironmentKind::FillersLow()});
    EXPECT_TRUE(lower._builder.CanSpawnChunk(&tube));
    EXPECT_FALSE(lower._builder.CanSpawnChunk(&fillers));
}
