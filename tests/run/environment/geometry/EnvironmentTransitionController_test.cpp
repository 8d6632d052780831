/*
 * Feeds a sequence of environment segments to the transition controller and checks which start and
 * end pieces it places. The controller compares each segment's kind with the last one it recorded;
 * a change can place the end piece of the old kind and the start piece of the new kind, subject to
 * exclusions and a random draw. Segments arrive through the same static event that route chunks
 * use, and the end of a game clears both the pieces and the recorded kind.
 */
#include "run/environment/geometry/EnvironmentTransitionController.h"

#include <gtest/gtest.h>

#include "framework/EngineFixture.h"
#include "framework/pools/PoolManager.h"
#include "framework/random/NorvakRandom.h"
#include "run/control/Game.h"
#include "run/environment/ThemeManager.h"
#include "run/environment/geometry/SceneryTestSupport.h"
#include "run/routes/chunks/RouteChunk.h"

using NORVAK::Velmor::Themes::Theme;
using NORVAK::Velmor::Themes::ThemeManager;

using namespace NORVAK::Velmor::Level;
using namespace NORVAK::Velmor::Level::Environments;
using NORVAK::Velmor::Routes::RouteChunk;

namespace {

class TransitionTest : public EngineFixture {
  protected:
    TransitionTest() {
        NORVAK::Components::Utilities::PoolManager::ResetForTests();
        eng::Node& g = world.create("Game");
        g.activate(false);
        game = &g.add<Game>();
        game->RandomGenerator().SetGenerator(gen);
        auto theme = std::make_shared<Theme>();
        TransitionConfig station;
        station._environmentKind = Station;
        station._transitionStart.Add(&Template("stationStart"), 1);
        // A station entered straight from a tube gets no start piece; its end piece has no such
        // exclusion.
        station._transitionStart.ExcludeEnvironments = {Tube};
        station._transitionEnd.Add(&Template("stationEnd"), 1);
        theme->_environmentTransitionConfigs = {station};
        // Kept so that a test can edit the configuration after initialization and see the next
        // segment follow the edit.
        themeRef = theme.get();
        world.create("themes").add<ThemeManager>().SetTheme(theme);
        eng::Node& r = world.create("route");
        r.activate(false);
        route = &r.add<NORVAK::Velmor::Routes::DefaultRoute>();
        // The controller is fetched only after this call, which sets up the transitions from the
        // theme.
        theme->InitializeEnvironmentTransitions();
        controller = EnvironmentTransitionController::Instance();
    }
    ~TransitionTest() override { NORVAK::Components::Utilities::PoolManager::ResetForTests(); }
    eng::Node& Template(const std::string& name) {
        eng::Node& n = world.create(name);
        n.activate(false);
        return n;
    }
    // Without an explicit route the segment belongs to the fixture's default route, whose changes
    // do count.
    void Segment(EnvironmentKind k, int z, NORVAK::Velmor::Routes::Route* r = nullptr) {
        RouteChunk::OnEnvironmentSegmentSpawned().invoke(k, z, r ? r : route);
    }
    std::vector<std::string> Names() const {
        std::vector<std::string> out;
        // Entries may be null, so they are skipped before a name is read.
        for (const auto& n : controller->SpawnedTransitions())
            if (n) out.push_back(n->name());
        return out;
    }
    const EnvironmentKind Station{EnvironmentType::Station, {}}, Tube{EnvironmentType::Tube, {}},
        Fillers{EnvironmentType::Fillers, {}};
    scenerytest::ScriptedGen gen;
    Game* game = nullptr;
    Theme* themeRef = nullptr;
    NORVAK::Velmor::Routes::Route* route = nullptr;
    EnvironmentTransitionController* controller = nullptr;
};

}  // namespace

TEST_F(TransitionTest, ChangesPlaceEndAndStartPiecesAndRepeatsPlaceNothing) {
    ASSERT_NE(controller, nullptr);
    // The first segment is a change from None to a kind without a configuration, so no piece
    // belongs to it.
    Segment(Fillers, 0);
    EXPECT_TRUE(Names().empty());
    Segment(Station, 900);
    ASSERT_EQ(Names().size(), 1u);
    EXPECT_EQ(controller->SpawnedTransitions()[0]->xform().position().z, 900);
    Segment(Station, 990);
    EXPECT_EQ(Names().size(), 1u) << "same kind again";
    // Leaving the station adds its end piece beside the start piece from 900.
    Segment(Fillers, 1080);
    EXPECT_EQ(Names().size(), 2u);
}

TEST_F(TransitionTest, ExcludedKindDrawsNothingAndADrawAboveTheProbabilitySkips) {
    // Makes the tube the previous kind, so that the station after it meets the exclusion.
    Segment(Tube, 0);
    const int before = gen.draws;
    Segment(Station, 900);
    EXPECT_TRUE(Names().empty());
    EXPECT_EQ(gen.draws, before) << "an excluded change draws no random number";

    themeRef->_environmentTransitionConfigs[0]._transitionEnd.SpawnProbability = 0.5f;
    // A draw of 0.75 is above the probability of 0.5, so the end piece is left out. The change is
    // recorded all the same: the next station follows fillers, not a tube, and gets its start
    // piece.
    gen.values = {0.75f};
    Segment(Fillers, 1080);
    EXPECT_TRUE(Names().empty());
    gen.values = {0.5f};
    Segment(Station, 1170);  // the start piece, probability 1
    Segment(Fillers, 1260);  // a draw equal to the probability still places
    EXPECT_EQ(Names().size(), 2u);
}

TEST_F(TransitionTest, NoneRoutesChangeNothingAndTheRunEndReturnsEverything) {
    eng::Node& r = world.create("none");
    r.activate(false);
    auto& none = r.add<scenerytest::NoneRoute>();
    // The segment on this route is not recorded, so the last kind stays None and the same segment
    // on the default route still counts as a change.
    Segment(Station, 900, &none);
    EXPECT_EQ(controller->LastEnvironmentKind(), EnvironmentKind::None());
    Segment(Station, 900);
    EXPECT_EQ(Names().size(), 1u);
    Game::OnGameEnded().invoke();
    EXPECT_EQ(controller->SpawnedCount(), 0u);
    // The last kind before the end was also Station. Had it been kept, this segment would be a
    // repeat and place nothing.
    Segment(Station, 0);
    EXPECT_EQ(Names().size(), 1u) << "the next run starts from None";
}
