#include "run/routes/Route.h"

#include "RouteFixture.h"
#include "engine/platform/Application.h"
#include "framework/debug/GizmoUtility.h"
#include "framework/random/MTRandomGen.h"
#include "run/routes/builders/DefaultRouteBuilder.h"
#include "run/routes/RoutePrefabs.h"
#include "run/routes/chunks/RouteChunk.h"
#include "run/routes/sections/RouteSection.h"

using namespace NORVAK::Velmor::Routes;

namespace {
// A route template whose start and middle lists name the same section: its chunk entries are
// ChunkPlain, then ChunkWithContent and ChunkPlain again, then a path that names nothing.
class RoutePreloadTest : public RouteFixture {
  protected:
    RoutePreloadTest() {
        eng::Application::setPlaying(true);
        route.BuilderSettings()._startSectionPrefabs.push_back({RouteType::None, "SectionPreload"});
        route.BuilderSettings()._midSectionPrefabs.push_back({"SectionPreload", 1});
        section = RoutePrefabs::Load("SectionPreload")->get<RouteSection>();
    }
    bool loaded(WeightRandomizedRouteChunkContainter& c, int i) { return c[i]->Prefab != nullptr; }
    DefaultRoute& route = templateNode("RouteTemplate").add<DefaultRoute>();
    RouteSection* section = nullptr;
};
}  // namespace

// The chunk templates come one request at a time, a request checked once per frame; an entry loaded
// through another entry costs no request, and a path that names nothing leaves its entry unset.
TEST_F(RoutePreloadTest, LoadsChunkTemplatesFrameByFrame) {
    ASSERT_NE(section, nullptr);
    route.LoadAsyn();
    route.LoadAsyn();  // once per route object
    EXPECT_TRUE(route.HadLoadAsyn());
    frames(1);
    EXPECT_NE(route.Request(), nullptr);
    EXPECT_FALSE(loaded(section->StartChunks(), 0)) << "loaded at once, not over frames";
    int framesTaken = 1;
    while (route.Request() || framesTaken < 3) {
        frames(1);
        ASSERT_LT(++framesTaken, 100) << "the preloading never ends";
    }
    EXPECT_GT(framesTaken, 3);
    EXPECT_TRUE(loaded(section->StartChunks(), 0));
    EXPECT_TRUE(loaded(section->MidChunks(), 0));
    EXPECT_TRUE(loaded(section->MidChunks(), 1));
    EXPECT_EQ(section->MidChunks()[1]->Prefab, section->StartChunks()[0]->Prefab) << "one template per path";
    EXPECT_FALSE(loaded(section->EndChunks(), 0));
}

// The walk looks the route up after every wait: a route destroyed mid-request ends it.
TEST_F(RoutePreloadTest, DestroyingTheRouteEndsThePreloading) {
    route.LoadAsyn();
    frames(2);
    ASSERT_NE(route.Request(), nullptr);
    world.destroy(route.node());
    frames(40);
    EXPECT_FALSE(loaded(section->MidChunks(), 0)) << "went on after its route was gone";
}

// A point is taken into the route's own space, turned and scaled with it, not only moved.
TEST_F(RouteFixture, RelativePositionIsInTheRoutesLocalSpace) {
    eng::Node& parent = world.create("Turned");
    parent.xform().setEulerAngles({0, 180, 0});
    parent.xform().setLocalScale({2, 2, 2});
    eng::Node& n = world.create("Route", &parent);
    DefaultRoute& route = n.add<DefaultRoute>();
    n.xform().setPosition({0, 0, 100});
    const eng::Vec3 local = route.GetRelativePosition({10, 0, 90});
    EXPECT_NEAR(local.x, -5, 1e-4);
    EXPECT_NEAR(local.z, 5, 1e-4);
}

// The twelve edges of a box: each corner meets three, and with a transform the corners are moved
// into world space first.
TEST_F(RouteFixture, DrawBoundsDrawsTheTwelveEdgesOfTheBox) {
    using Tovrik::Common::GizmoUtility;
    eng::Node& origin = world.create("Origin");
    origin.xform().setPosition({0, 0, 1000});
    for (const eng::Node* transform :
         {static_cast<const eng::Node*>(nullptr), static_cast<const eng::Node*>(&origin)}) {
        GizmoUtility::Clear();
        RouteCollection::DrawBounds(eng::Bounds::fromMinMax({-30, 0, 0}, {30, 90, 180}), transform);
        const auto& lines = GizmoUtility::Lines();
        ASSERT_EQ(lines.size(), 12u);
        const float shift = transform ? 1000.0f : 0.0f;
        float length = 0;
        for (const auto& l : lines) {
            length += (l.to - l.from).magnitude();
            EXPECT_GE(std::min(l.from.z, l.to.z), shift - 1e-3f);
            EXPECT_EQ(l.color, eng::Color::red());
        }
        EXPECT_NEAR(length, 4 * (60 + 90 + 180), 1e-2);
    }
    GizmoUtility::Clear();
}

// Placing a route checks its builder's settings as they are taken up: a middle weight sum of 0 is
// reported with the route's name, repeat distances go to a multiple of 180, and shipped-like settings
// say nothing.
TEST_F(RouteFixture, PlacingARouteChecksItsBuilderSettings) {
    struct Case {
        int midWeight;
        int repeatDistance;
        bool reported;
        int repeatAfter;
    } cases[] = {{0, 2000, true, 1980}, {3, 2160, false, 2160}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.midWeight);
        DefaultRoute& route = templateNode("Checked").add<DefaultRoute>();
        route.BuilderSettings()._startSectionPrefabs.push_back({RouteType::None, "SectionPlain"});
        route.BuilderSettings()._midSectionPrefabs.push_back({"SectionPlain", c.midWeight});
        route.BuilderSettings()._environmentRepeatSettings.push_back(
            {NORVAK::Velmor::Level::EnvironmentKind::FillersLow(), c.repeatDistance});
        NORVAK::Common::Utilities::MTRandomGen gen(3);
        NORVAK::Common::Utilities::NorvakRandom random(gen);
        logs.clear();
        route.Initialize(nullptr, {}, Route::SectionSpawnMode::All, Route::ChunkBuildMode::None, RouteType::None,
                         random);
        EXPECT_EQ(logs.has(eng::LogLevel::Error,
                           "Checked: Weight sum of all mid section is 0! At least one should have a weight!"),
                  c.reported);
        auto& builder = static_cast<Builders::DefaultRouteBuilder&>(route.Builder());
        ASSERT_EQ(builder.EnvironmentRepeatSettings().size(), 1u);
        EXPECT_EQ(builder.EnvironmentRepeatSettings()[0].RepeatDistance, c.repeatAfter);
        route.Builder().Destruct();
    }
}
