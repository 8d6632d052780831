// Theme content files name every group of the theme: ground pieces, environment models, the kinds
// without ground, distant scenery, transition pieces and roofed culling; templates by resource path.
#include "run/environment/Theme.h"

#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include "engine/core/Resources.h"
#include "framework/EngineFixture.h"
#include "framework/pools/PoolManager.h"
#include "run/environment/EnvironmentTypes.h"
#include "run/environment/ThemeManager.h"
#include "run/routes/RoutePrefabs.h"
#include "run/routes/placeholders/Placeholder.h"
#include "testkit/TempDir.h"

using NORVAK::Velmor::Themes::Theme;
using NORVAK::Velmor::Themes::ThemeManager;

using namespace NORVAK::Velmor::Level;
using NORVAK::Velmor::Level::Environments::DistantEnvironmentController;

namespace {

// Each test gets its own content folder on disk, so a theme goes through the real path from JSON
// text to loaded object. The templates hold nothing but a name, which is enough to tell from a
// loaded node which file it came from.
class ThemeContentTest : public EngineFixture {
  protected:
    // RoutePrefabs and PoolManager are reached through static calls and so outlive a single test;
    // both are emptied here so that templates of an earlier test cannot answer a lookup. The
    // content root points at the temporary folder before any theme is loaded, because resource
    // paths such as Prefabs/T/Ground are resolved against it.
    ThemeContentTest() {
        EnvironmentTypes::Register();
        NORVAK::Velmor::Routes::RoutePrefabs::Clear();
        NORVAK::Components::Utilities::PoolManager::ResetForTests();
        eng::Resources::setContentRoot(dir.path());
        for (const char* name : {"Ground", "Track", "TubeLeft", "TubeJoint", "Tower", "TubeStart"})
            Write(std::string("Prefabs/T/") + name + ".node.json",
                  std::string(R"({ "name": ")") + name + R"(" })");
    }
    // The order matters: nodes go first, then the prefab table and the pools, and only then are
    // unused resources dropped, when these holders have let go of them. The temporary folder still
    // exists during all of this, since members are destroyed after the destructor body.
    ~ThemeContentTest() override {
        world.destroyAll();
        NORVAK::Velmor::Routes::RoutePrefabs::Clear();
        NORVAK::Components::Utilities::PoolManager::ResetForTests();
        eng::Resources::unloadUnused();
        eng::Resources::setContentRoot("");
    }
    // Creates the parent folders first, because an ofstream does not make them and would fail
    // silently. The stream is a temporary, so the file is flushed and closed by the end of the
    // statement and can be loaded on the next line.
    void Write(const std::string& rel, const std::string& text) {
        std::filesystem::create_directories(std::filesystem::path(dir.file(rel)).parent_path());
        std::ofstream(dir.file(rel)) << text;
    }
    testkit::TempDir dir;
};

// One theme that fills every group the first test looks at. Prefabs/T/Missing is not among the six
// templates the fixture writes, and it is named twice on purpose: once as a model piece and once
// as a weighted transition prefab, as the two places treat the gap differently.
constexpr const char* kTheme = R"({ "type": "Theme", "fields": {
  "_groundAssets": { "Ground": "Prefabs/T/Ground", "Track": "Prefabs/T/Track" },
  "_baseIgnoredEnvironmentKinds": [ { "_type": "Station" } ],
  "_routeEnvironmentModelAssets": [ { "RouteCategory": "Default", "EnvironmentAssets": [
    { "Name": "tube", "Environment": { "_type": "Tube" }, "SequenceVariations": [
      { "Start": { "Left": "Prefabs/T/TubeLeft", "Joint": "Prefabs/T/TubeJoint" } },
      { "Mid": { "Right": "Prefabs/T/Missing" } } ] } ] } ],
  "_distantObjectGlobalConfig": { "_globalMinDistanceFirstSpawn": 300, "_globalMinDistanceBetween": 50 },
  "_distantObjectConfigs": [ { "_name": "towers", "_prefabs": ["Prefabs/T/Tower"], "_environmentSide": "Left",
    "_environmentKind": [ { "_type": "Fillers", "_density": 1 } ], "_projectionSourceOffsetXMin": 300,
    "_projectionSourceOffsetXMax": 900, "_minDistanceFirstSpawn": 100, "_minDistanceBetween": 400,
    "_spawnProbability": 0.5 } ],
  "_environmentTransitionConfigs": [ { "_environmentKind": { "_type": "Tube" },
    "_transitionStart": { "ExcludeEnvironments": [ { "_type": "Station" } ], "SpawnProbability": 0.75,
      "_weightedPrefabs": [ { "Name": "in", "Weight": 3, "Prefab": "Prefabs/T/TubeStart" },
                            { "Name": "gone", "Weight": 1, "Prefab": "Prefabs/T/Missing" } ] } } ],
  "_roofedCullingEnabled": true,
  "_roofedCullingEnvironmentsHigh": ["Tube"], "_roofedCullingEnvironmentsLow": ["Station"],
  "_roofedCullingEnvironmentsCustom": [ { "EnvironmentType": "Epic", "CullingBounds": [10, 2, 80, 30] } ]
} })";

TEST_F(ThemeContentTest, ThemeFileNamesEveryGroupAndItsTemplatesByPath) {
    Write("Themes/Full.asset.json", kTheme);
    // The load path leaves out the .asset.json ending that the file on disk has, just as template
    // paths leave out .node.json.
    auto theme = Theme::LoadCopy("Themes/Full");
    ASSERT_NE(theme, nullptr);
    EXPECT_TRUE(logs.contains("Prefabs/T/Missing")) << "the missing template is named";

    ASSERT_NE(theme->_groundAssets.Ground.get(), nullptr);
    EXPECT_EQ(theme->_groundAssets.Ground->name(), "Ground");
    EXPECT_EQ(theme->_groundAssets.Track->name(), "Track");
    // The file does not name this member. A group may be given in part, and what it leaves out
    // stays empty without failing the load.
    EXPECT_EQ(theme->_groundAssets.TracksGates.get(), nullptr);

    EXPECT_TRUE(
        theme->ShouldIgnoreBase(EnvironmentKind(EnvironmentType::Station, EnvironmentDensity::Default)));
    const EnvironmentKind tube(EnvironmentType::Tube, EnvironmentDensity::Default);
    // The file gives the kind as Tube alone, with no density, and it is found under the Default
    // density, so a density left out reads as Default.
    const EnvironmentModelAssets* models = theme->FindModels(RouteCategory::Default, tube);
    ASSERT_NE(models, nullptr);
    ASSERT_EQ(models->SequenceVariations.size(), 2u);
    EXPECT_EQ(models->SequenceVariations[0].Start.Left->name(), "TubeLeft");
    EXPECT_EQ(models->SequenceVariations[0].Start.Joint->name(), "TubeJoint");
    EXPECT_EQ(models->SequenceVariations[1].Mid.Right.get(), nullptr);  // a missing template stays empty

    EXPECT_FLOAT_EQ(theme->_distantObjectGlobalConfig.GlobalMinDistanceFirstSpawn(), 300);
    EXPECT_FLOAT_EQ(theme->_distantObjectGlobalConfig.GlobalMinDistanceBetween(), 50);
    ASSERT_EQ(theme->_distantObjectConfigs.size(), 1u);
    const auto& distant = theme->_distantObjectConfigs[0];
    EXPECT_EQ(distant.Name(), "towers");
    EXPECT_EQ(distant.EnvironmentSide(), DistantEnvironmentController::EnvironmentSide::Left);
    ASSERT_EQ(distant._prefabs.size(), 1u);
    // With a single prefab in the list the random pick has one possible result, so no seed is
    // needed.
    EXPECT_EQ(distant.GetRandomPrefab()->name(), "Tower");
    ASSERT_EQ(distant._environmentKind.size(), 1u);
    // A density written as a number becomes the enum value with that number, here 1.
    EXPECT_EQ(distant._environmentKind[0], EnvironmentKind(EnvironmentType::Fillers, EnvironmentDensity(1)));
    EXPECT_FLOAT_EQ(distant._projectionSourceOffsetXMax, 900);
    EXPECT_FLOAT_EQ(distant.SpawnProbability(), 0.5f);

    ASSERT_EQ(theme->_environmentTransitionConfigs.size(), 1u);
    auto& transition = theme->_environmentTransitionConfigs[0];
    EXPECT_EQ(transition.EnvironmentKind(), tube);
    EXPECT_FLOAT_EQ(transition._transitionStart.SpawnProbability, 0.75f);
    ASSERT_EQ(transition._transitionStart.ExcludeEnvironments.size(), 1u);
    // Loading keeps both weighted entries, also the one whose template was not found. The count
    // falls from 2 to 1 only through Initialize(), so code that draws from these prefabs has to
    // call it first.
    ASSERT_EQ(transition._transitionStart.Count(), 2);
    EXPECT_EQ(transition._transitionStart[0]->Weight, 3);
    transition.Initialize();  // drops the entry whose template is missing
    ASSERT_EQ(transition._transitionStart.Count(), 1);
    EXPECT_EQ(transition._transitionStart[0]->GetPrefab()->name(), "TubeStart");
    EXPECT_TRUE(transition._transitionEnd.IsEmpty());

    EXPECT_TRUE(theme->_roofedCullingEnabled);
    EXPECT_EQ(theme->_roofedCullingEnvironmentsHigh, std::vector<EnvironmentType>{EnvironmentType::Tube});
    EXPECT_EQ(theme->_roofedCullingEnvironmentsLow, std::vector<EnvironmentType>{EnvironmentType::Station});
    ASSERT_EQ(theme->_roofedCullingEnvironmentsCustom.size(), 1u);
    EXPECT_EQ(theme->_roofedCullingEnvironmentsCustom[0].EnvironmentType, EnvironmentType::Epic);
    // The four numbers fill x, y, z and w in order, so z is the third of [10, 2, 80, 30].
    EXPECT_FLOAT_EQ(theme->_roofedCullingEnvironmentsCustom[0].CullingBounds.z, 80);
}

// A wrong name is treated more strictly than a missing template: the first two cases use a member
// the group does not have, the third an environment type that does not exist, and each makes
// LoadCopy return null instead of a theme with a hole in it.
TEST_F(ThemeContentTest, MisnamedGroupMembersFailTheLoad) {
    const char* cases[] = {
        R"({ "type": "Theme", "fields": { "_groundAssets": { "Grund": "Prefabs/T/Ground" } } })",
        R"({ "type": "Theme", "fields": { "_environmentTransitionConfigs": [ { "_transitionEnd": { "Odds": 1 } } ] } })",
        R"({ "type": "Theme", "fields": { "_roofedCullingEnvironmentsHigh": ["Roof"] } })",
    };
    int i = 0;
    for (const char* text : cases) {
        const std::string name = "Themes/Bad" + std::to_string(i++);
        Write(name + ".asset.json", text);
        EXPECT_EQ(Theme::LoadCopy(name), nullptr) << text;
    }
    // At least one error for each of the three cases; a load may log more than one.
    EXPECT_GE(logs.count(eng::LogLevel::Error), 3);
}

// A loaded theme builds its template table at once, and each themed template can then be spawned by
// a placeholder.
TEST_F(ThemeContentTest, ALoadedThemeMapsItsTemplatesAndMarksThemForPlaceholders) {
    // The second pair has no ThemePrefab. Such a half-filled pair must not fail the load, which
    // the assert on the theme below checks.
    Write("Themes/Mapped.asset.json", R"({ "type": "Theme", "fields": { "_prefabMappingsGeneric": [
      { "Name": "Props", "PrefabMappings": [ { "GenericPrefab": "Prefabs/T/Tower", "ThemePrefab": "Prefabs/T/TubeStart" },
                                             { "GenericPrefab": "Prefabs/T/Track" } ] } ] } })");
    auto theme = Theme::LoadCopy("Themes/Mapped");
    ASSERT_NE(theme, nullptr);
    using NORVAK::Velmor::Routes::RoutePrefabs;
    eng::Node* themed = RoutePrefabs::Find("Prefabs/T/TubeStart");
    ASSERT_NE(themed, nullptr);
    // The template file holds only a name, so this component can only have been added while the
    // theme was loaded. The generic template of the same pair stays without it.
    EXPECT_NE(themed->get<NORVAK::Velmor::Placeholders::PlaceholderPrefab>(), nullptr);
    EXPECT_EQ(RoutePrefabs::Find("Prefabs/T/Tower")->get<NORVAK::Velmor::Placeholders::PlaceholderPrefab>(),
              nullptr);
    eng::Node* out = nullptr;
    // The lookup goes by node, not by path, and has to give back the very node RoutePrefabs holds
    // for the themed path; an equal copy would lack the shared identity compared below.
    EXPECT_TRUE(theme->TryGetThemePrefabFromGeneric(RoutePrefabs::Find("Prefabs/T/Tower"), out));
    EXPECT_EQ(out, themed);
}

}  // namespace
