#include "run/routes/Route.h"

#include "RouteFixture.h"
#include "engine/platform/Application.h"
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
