/*
 * Drives a RouteSection as a route builder would: fill its start, middle and end lists, call
 * Reset, then ask for chunks until IsDone. Some cases compare the chunks handed out with the list
 * expected, others check the rules on where, and after which section, a section may appear.
 * Section templates are stored in RoutePrefabs under their paths, which is how a JSON field can
 * name another section. The section, builder and seeded random source are new for each test, but
 * the shared index in RealPVPManager is not and has to be put back.
 */
#include "run/routes/sections/RouteSection.h"

#include "engine/core/Template.h"
#include "framework/random/MTRandomGen.h"
#include "pvp/core/RealPVPManager.h"
#include "run/routes/RouteFixture.h"
#include "run/routes/RoutePrefabs.h"
#include "run/routes/builders/RouteBuilder.h"
#include "run/routes/chunks/RouteChunk.h"

using namespace NORVAK::Velmor::Routes;
using NORVAK::Common::Utilities::MTRandomGen;
using NORVAK::Common::Utilities::NorvakRandom;

namespace {

class RouteSectionTest : public RouteFixture {
  protected:
    // Tests tell chunks apart by address. The repeatable default lets a single entry fill several
    // middle slots; with false the entry is handed out once in a laying.
    RouteChunk& chunk(const char* name, bool repeatable = true) {
        RouteChunk& c = templateNode(name).add<RouteChunk>();
        c.SetRepeatableInSections(repeatable);
        return c;
    }
    // The node name matters: the log checks below look for "RouteSection Section" and "/Section",
    // so renaming the node breaks them.
    RouteSection& section = world.create("Section").add<RouteSection>();
    Builders::RouteBuilder builder;
    // Must stay above random, which is built from it; members are initialised in the order they
    // are declared.
    MTRandomGen gen{9};
    NorvakRandom random{gen};
    // Collects chunks until the section reports it is done. The cap of 20 ends the loop for a
    // section that never finishes, so the test fails on the comparison instead of hanging.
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
    // Equal bounds leave the draw one outcome, so the order is exact: one start, two middles and
    // one end make four picks.
    section.SetMiddleChunkCount(true, 2, 2);
    section.Reset(builder);
    EXPECT_EQ(drain(), (std::vector<RouteChunk*>{&s, &m, &m, &e}));
    EXPECT_EQ(section.PickedChunks().size(), 4u);
}

TEST_F(RouteSectionTest, EmptyStagesAreSkipped) {
    RouteChunk& e = chunk("E");
    section.EndChunks().Add(std::make_unique<WeightedRouteChunk>(&e, 1));
    section.Reset(builder);
    // Reset itself steps past the empty start and middle stages; no chunk has been asked for yet.
    EXPECT_EQ(section.ProgressState(), RouteBuildProgress::End);
    EXPECT_EQ(drain(), (std::vector<RouteChunk*>{&e}));
}

TEST_F(RouteSectionTest, ExhaustedNonRepeatableChunksFallBackAndAreLogged) {
    RouteChunk& m = chunk("M", false);
    RouteChunk& fallback = chunk("Fallback");
    builder.SetFallbackRouteChunk(&fallback);
    section.MidChunks().Add(std::make_unique<WeightedRouteChunk>(&m, 1));
    // M can fill one of the three middle slots. The fallback takes the other two and uses them up,
    // so the section still ends after three chunks.
    section.SetMiddleChunkCount(true, 3, 3);
    section.Reset(builder);
    EXPECT_EQ(drain(), (std::vector<RouteChunk*>{&m, &fallback, &fallback}));
    EXPECT_TRUE(logs.contains("RouteSection Section: No compatible chunks at 0"));
}

TEST_F(RouteSectionTest, RepeatRules) {
    RouteSection::RepeatConfiguration r;
    r._distanceBetweenRepeats = 500;
    EXPECT_TRUE(r.CanSpawnAtPositionZ(12345, 0));
    // The two arguments and the repeat distance add up to the first allowed position: 1000 + 900 +
    // 500 = 2400, so 2399 is refused. With a route distance of 600 the limit becomes 2500, and
    // 2400 is refused too.
    r.NotifySectionSpawn(1000, 900);
    EXPECT_FALSE(r.CanSpawnAtPositionZ(2399, 0));
    EXPECT_TRUE(r.CanSpawnAtPositionZ(2400, 0));
    EXPECT_FALSE(r.CanSpawnAtPositionZ(2400, 600));  // the route's distance when it is larger
    EXPECT_EQ(r.RemainingSectionsBetweenRepeat(), 1);
    r.UpdateRepeatConfiguration();
    // The counter stood at 1, so this second update shows that it stops at zero and does not go
    // negative.
    r.UpdateRepeatConfiguration();
    EXPECT_EQ(r.RemainingSectionsBetweenRepeat(), 0);
    r._doNotSpawnAfter.push_back(&section);
    EXPECT_FALSE(r.CanSpawnAfter(&section));
    // Nothing has been spawned, so index 0 is out of range and gives null, while a stage without a
    // chunk list, such as Done, throws.
    EXPECT_EQ(section.GetSpawnedChunk(0), nullptr);
    EXPECT_THROW(section.GetProgressStateChunks(RouteBuildProgress::Done), std::runtime_error);
}

// A section template names the sections it must not follow by their template paths.
TEST_F(RouteSectionTest, ATemplatesDoNotFollowListNamesSectionsByPath) {
    // Builds a one-component template and stores it under its path. A lambda that returns a value
    // cannot use ASSERT macros, so a failed parse is recorded here, null is returned, and the
    // ASSERT_TRUE after the three calls stops the test.
    auto make = [](const char* path, nlohmann::json fields) {
        auto tpl = eng::Template::fromJson(
            {{"name", path}, {"components", {{{"type", "RouteSection"}, {"fields", std::move(fields)}}}}},
            path);
        EXPECT_NE(tpl, nullptr) << path;
        return tpl ? RoutePrefabs::Store(path, *tpl)->get<RouteSection>() : nullptr;
    };
    RouteSection* tunnel = make("Sections/Tunnel", nlohmann::json::object());
    RouteSection* bridge = make("Sections/Bridge", nlohmann::json::object());
    RouteSection* roofs =
        make("Sections/Roofs", {{"_doNotSpawnAfter", {"Sections/Tunnel", "Sections/Missing"}}});
    ASSERT_TRUE(tunnel && bridge && roofs);
    EXPECT_FALSE(roofs->GetRepeatConfiguration().CanSpawnAfter(tunnel));
    EXPECT_TRUE(roofs->GetRepeatConfiguration().CanSpawnAfter(bridge));
    // Null stands for no preceding section. The unresolved Sections/Missing entry must not match
    // it, or a section with one bad path could not come first.
    EXPECT_TRUE(roofs->GetRepeatConfiguration().CanSpawnAfter(nullptr));
}

// On a race route the fallback pick is the middle entry at the shared index, as every racer's phone
// picks it, whether the builder asks or the section was last reset by it; it leaves the stage alone.
TEST_F(RouteSectionTest, RaceRoutesTakeTheMiddleChunkAtTheSharedIndex) {
    std::vector<RouteChunk*> mids{&chunk("M0"), &chunk("M1"), &chunk("M2")};
    // The order of adding fixes each entry's index, which the shared index is matched against.
    for (RouteChunk* m : mids) section.MidChunks().Add(std::make_unique<WeightedRouteChunk>(m, 1));
    builder.SetRouteType(RouteType::PVP);
    for (bool asking : {true, false}) {
        // Empties the picked list, so each round counts its own six picks, and ties the section to
        // the builder that the null-argument round relies on.
        section.Reset(builder);
        const RouteBuildProgress stage = section.ProgressState();
        for (int index = 0; index < 6; ++index) {
            SCOPED_TRACE(std::to_string(index) + (asking ? " asked by the builder" : " reset by the builder"));
            RealPVPManager::Instance().randomIndex = index;
            // The index wraps round the list: 4 % 3 = 1 gives M1. The random source passed in has
            // no say in the result.
            EXPECT_EQ(section.GetRandomMidChunk(random, asking ? &builder : nullptr),
                      mids[static_cast<std::size_t>(index % 3)]);
        }
        EXPECT_EQ(section.ProgressState(), stage);
        EXPECT_EQ(section.PickedChunks().size(), 6u);
    }
    // The manager is a shared instance, so a leftover index would reach later tests.
    RealPVPManager::Instance().randomIndex = 0;
}

// Entries of the do-not-follow list that name no section are each reported with the section's path.
TEST_F(RouteSectionTest, ValidateReportsDoNotFollowEntriesThatNameNoSection) {
    auto tpl = eng::Template::fromJson({{"name", "Sections/Canal"},
                                        {"components", {{{"type", "RouteSection"}, {"fields", nlohmann::json::object()}}}}},
                                       "Sections/Canal");
    ASSERT_NE(tpl, nullptr);
    RoutePrefabs::Store("Sections/Canal", *tpl);
    RouteSection::RepeatConfiguration r;
    // Only Sections/Canal was stored above, so two of the three entries are left to report.
    r._doNotSpawnAfterPaths = {"Sections/Canal", "Sections/Missing", ""};
    r.Validate(section);
    int reported = 0;
    // Counts matching lines, since a plain contains check could not tell one report from two.
    for (const auto& line : logs.lines())
        if (line.text.find("Null section in repeat configuration of /Section") != std::string::npos) ++reported;
    EXPECT_EQ(reported, 2);
}

}  // namespace

// A copy takes room for what one laying picks and spawns; laid past that room (its middle count
// raised after the copy), its lists hold every chunk in order as before, and a new laying starts
// them empty again.
TEST_F(RouteSectionTest, CopyListsPicksAndSpawnsInOrderPastTheirFirstRoom) {
    RouteChunk& s = chunk("S");
    RouteChunk& m1 = chunk("M1");
    RouteChunk& m2 = chunk("M2");
    RouteChunk& e = chunk("E");
    section.StartChunks().Add(std::make_unique<WeightedRouteChunk>(&s, 1));
    section.MidChunks().Add(std::make_unique<WeightedRouteChunk>(&m1, 1));
    section.MidChunks().Add(std::make_unique<WeightedRouteChunk>(&m2, 1));
    section.EndChunks().Add(std::make_unique<WeightedRouteChunk>(&e, 1));
    // Set before cloning, because the copy's room is sized from it: 1 + 1 + 1 = 3.
    section.SetMiddleChunkCount(true, 1, 1);
    eng::Node& copyNode = world.clone(section.node());
    RouteSection& copy = *copyNode.get<RouteSection>();
    EXPECT_GE(copy.PickedChunks().capacity(), 3u) << "room for a start, a middle and an end chunk";

    constexpr int kMiddle = 13;
    copy.SetMiddleChunkCount(true, kMiddle, kMiddle);
    for (int laying = 0; laying < 2; ++laying) {
        SCOPED_TRACE(laying);
        copy.Reset(builder);
        // On the second laying the copy still holds 14 spawned chunks from the first, 15 less the
        // one removed, so this shows that Reset clears them.
        EXPECT_TRUE(copy.PickedChunks().empty());
        EXPECT_EQ(copy.SpawnedChunkCount(), 0);
        std::vector<RouteChunk*> handed;
        while (!copy.IsDone() && handed.size() < 40) {
            RouteChunk* c = copy.GetNextChunk(builder, random);
            handed.push_back(c);
            // Asking for a chunk records only the pick; the caller reports the spawn separately,
            // and both lists must end up equal to what was handed out.
            copy.AddSpawnedChunk(*c);
        }
        ASSERT_EQ(handed.size(), static_cast<std::size_t>(kMiddle + 2));
        EXPECT_EQ(handed.front(), &s);
        EXPECT_EQ(handed.back(), &e);
        // Which middle chunk comes up is random, so only membership is checked for the slots
        // between the two ends.
        for (std::size_t i = 1; i + 1 < handed.size(); ++i)
            EXPECT_TRUE(handed[i] == &m1 || handed[i] == &m2) << i;
        EXPECT_EQ(copy.PickedChunks(), handed);
        EXPECT_EQ(copy.SpawnedChunks(), handed);
        // Passed chunks leave from the front, as the builder despawns them; the rest keep their order.
        copy.RemoveSpawnedChunk(s);
        EXPECT_EQ(copy.GetSpawnedChunk(0), handed[1]);
        EXPECT_EQ(copy.SpawnedChunkCount(), kMiddle + 1);
    }
}
