// Loads every template under content/Prefabs, instantiates it, and resolves every section, chunk,
// route and placeholder template it names; also checks the authored section lengths against their
// chunks, the nine children of every power-up spawn point, and the folders and templates the code
// opens by a fixed name.
#include <gtest/gtest.h>
#include "velmor_source_dir.h"

#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <sstream>
#include <string_view>
#include <vector>

#include "engine/anim/Clip.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Resources.h"
#include "engine/render/Material.h"
#include "engine/render/Model.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/Atlas.h"
#include "framework/EngineFixture.h"
#include "framework/events/Layers.h"
#include "framework/pools/PoolManager.h"
#include "meta/models/CharacterModelTexturesManager.h"
#include "meta/models/HoverboardModelPreviewFactory.h"
#include "run/control/RunScene.h"
#include "run/environment/animation/KeyframeEvents.h"
#include "run/routes/Route.h"
#include "run/routes/RouteManager.h"
#include "run/routes/RoutePrefabs.h"
#include "run/routes/RouteTypes.h"
#include "run/routes/builders/DefaultRouteBuilder.h"
#include "run/routes/chunks/RouteChunk.h"
#include "run/routes/placeholders/PlaceholderPrefabProvider.h"
#include "run/routes/sections/RouteSection.h"
#include "ui/framework/ScreenFrameworkTypes.h"
#include "ui/framework/Strings.h"
#include "ui/ingame/PlayLoopTypes.h"

using namespace NORVAK::Velmor::Routes;
namespace fs = std::filesystem;

namespace {
const std::string kRoot = std::string(VELMOR_SOURCE_DIR) + "/content";

std::vector<std::string> TemplatePaths(const std::string& ext = ".node.json") {
    std::vector<std::string> out;
    for (const auto& e : fs::recursive_directory_iterator(kRoot + "/Prefabs")) {
        const std::string p = e.path().string();
        if (p.size() > ext.size() && p.compare(p.size() - ext.size(), ext.size(), ext) == 0)
            out.push_back(p.substr(kRoot.size() + 1, p.size() - kRoot.size() - 1 - ext.size()));
    }
    return out;
}

int StageLength(WeightRandomizedRouteChunkContainter& c, bool longest) {
    return c.IsEmpty() ? 0 : (longest ? c.GetMaxLength() : c.GetMinLength());
}
}  // namespace

class ContentCheck : public EngineFixture {
  protected:
    ContentCheck() {
        NORVAK::Components::Utilities::PoolManager::ResetForTests();
        RoutePrefabs::Clear();
        RouteTypes::Register();
        Layers::RegisterEngineLayers();  // layouts name layers, as the game defines them at start
        // Templates may carry any run component (the runner model, pickups), as a scene does.
        RunScene::RegisterTypes();
        uiframework::registerTypes();  // the screen and popup layouts
        playloop::registerTypes();     // the tutorial track's volumes
        eng::Resources::setContentRoot(kRoot);
        Strings::SetLanguage("english");  // labels take their text ids' texts as a layout is cloned
    }
    ~ContentCheck() override {
        Strings::Unload();
        RoutePrefabs::Clear();
        NORVAK::Components::Utilities::PoolManager::ResetForTests();
        eng::Resources::setContentRoot("");
    }
};

TEST_F(ContentCheck, EveryTemplateLoadsAndEveryNameResolves) {
    const auto paths = TemplatePaths();
    ASSERT_FALSE(paths.empty());
    int sections = 0, chunks = 0, spawnPoints = 0;
    for (const std::string& path : paths) {
        SCOPED_TRACE(path);
        eng::Node* n = RoutePrefabs::Load(path);
        if (!n) {
            std::string why;
            for (const auto& line : logs.lines()) why += "\n  " + line.text;
            FAIL() << "does not load:" << why;
        }
        if (auto* s = n->get<RouteSection>()) {
            ++sections;
            for (auto* stage : {&s->StartChunks(), &s->MidChunks(), &s->EndChunks()})
                for (WeightedRouteChunk* e : stage->Entries())
                    EXPECT_NE(e->GetPrefab(), nullptr) << "chunk " << e->prefabPath << " does not resolve";
            int lmin = StageLength(s->StartChunks(), false) + StageLength(s->EndChunks(), false);
            int lmax = StageLength(s->StartChunks(), true) + StageLength(s->EndChunks(), true);
            // The middle counts, read back from the template's own fields.
            auto& mid = s->MidChunks();
            const nlohmann::json j = nlohmann::json::parse(
                std::ifstream(kRoot + "/" + path + ".node.json"))["components"][0]["fields"];
            lmin += j.value("_middleChunkCountMin", 1) * StageLength(mid, false);
            lmax += j.value("_middleChunkCountMax", 1) * StageLength(mid, true);
            EXPECT_EQ(s->LengthMin(), lmin) << "authored _lengthMin does not match the chunks";
            EXPECT_EQ(s->LengthMax(), lmax) << "authored _lengthMax does not match the chunks";
        }
        if (auto* g = n->get<RouteSectionGroup>()) {
            EXPECT_EQ(g->RouteSections().size(), g->_routeSectionPaths.size())
                << "a section does not resolve";
        }
        if (n->get<RouteChunk>()) {
            ++chunks;
            EXPECT_GE(n->get<RouteChunk>()->BlockCount(), RouteChunk::BlockCountMin);
        }
        std::vector<eng::Node*> stack{n};
        while (!stack.empty()) {
            eng::Node* x = stack.back();
            stack.pop_back();
            for (int i = 0; i < x->childCount(); ++i) stack.push_back(x->child(i));
            if (x->name() == "PowerupSpawnPoint") {
                ++spawnPoints;
                std::vector<std::string> names;
                for (int i = 0; i < x->childCount(); ++i) names.push_back(x->child(i)->name());
                EXPECT_EQ(names,
                          (std::vector<std::string>{"characterLetter", "dailyLetter", "doubleScoreMultiplier",
                                                    "jetpackPickup", "jumpBooster", "magnetBooster",
                                                    "saveMeToken", "mysteryBox", "mysteryPowerup"}));
            }
            if (auto* p = x->get<NORVAK::Velmor::Placeholders::PlaceholderPrefabProvider>()) {
                EXPECT_NE(p->GetPrefab(0), nullptr) << x->name() << " names no template";
            }
            if (auto* p = x->get<NORVAK::Velmor::Placeholders::MultiplePlaceholderPrefabProvider>()) {
                for (int i = 0; i < p->PrefabCount(); ++i) {
                    EXPECT_NE(p->GetPrefab(i), nullptr)
                        << x->name() << " entry " << i << " names no template";
                }
            }
        }
        if (auto* r = n->get<Route>()) {
            // Resolving the builder settings logs every section path that names nothing.
            Builders::DefaultRouteBuilder probe;
            probe.ApplySettings(r->BuilderSettings());
            EXPECT_NE(probe.FallbackSection(), nullptr);
            EXPECT_FALSE(probe.StartSections().empty());
            EXPECT_FALSE(probe.EndSections().empty());
            int weight = probe.MidSections().GetTotalWeight();
            for (RouteSectionGroup* g : probe.MidSectionGroups())
                for (const WeightedRouteSection& ws : g->RouteSections()) weight += ws.Weight;
            EXPECT_GT(weight, 0);
        }
        if (auto* m = n->get<RouteManager>()) {
            EXPECT_NE(RoutePrefabs::Load(m->_defaultRoutePath), nullptr);
            EXPECT_NE(eng::Resources::loadData(m->_routeManagerConfigurationPath), nullptr);
            for (const auto& c : m->_alternateRouteConfigs) EXPECT_NE(RoutePrefabs::Load(c.Route), nullptr);
        }
    }
    for (const std::string& path : TemplatePaths(".asset.json")) {
        EXPECT_NE(eng::Resources::loadData(path), nullptr) << path << " does not load";
    }
    EXPECT_GE(sections, 7);
    EXPECT_GE(chunks, 20);
    EXPECT_GT(spawnPoints, 0);
    for (const auto& l : logs.lines()) ADD_FAILURE() << "logged: " << l.text;
}

// The chunk, section and route templates, the run scene's board selections (one a board of the
// catalogue), the prop race's table and effect templates and the two languages' text tables are the
// generators' output, committed.
TEST(ContentGenerator, CommittedContentMatchesTheTables) {
    for (const char* tool :
         {"gen_chunks.py", "gen_run_boards.py", "gen_prop_race.py", "locale/make_tables.py"}) {
        const std::string cmd =
            "python3 \"" + std::string(VELMOR_SOURCE_DIR) + "/tools/" + tool + "\" --check";
        EXPECT_EQ(std::system(cmd.c_str()), 0) << "run tools/" << tool << " and commit its output";
    }
}

// The models, the camera's clips, textures, sounds, the interface atlas, the notebook's page and the
// menus' layouts are the content tools' output, committed.
// One row a tool, so the slow pictures of the atlases are drawn side by side.
class CommittedContent : public ::testing::TestWithParam<const char*> {};

TEST_P(CommittedContent, MatchesWhatItsToolMakes) {
    const std::string tool = GetParam();
    const std::string cmd =
        "python3 \"" + std::string(VELMOR_SOURCE_DIR) + "/tools/" + tool + ".py\" --check";
    EXPECT_EQ(std::system(cmd.c_str()), 0) << "run tools/" << tool << ".py and commit its output";
}

INSTANTIATE_TEST_SUITE_P(ContentGenerator, CommittedContent,
                         ::testing::Values("gen_models", "gen_camera_clips", "gen_sounds", "gen_ui_atlas",
                                           "gen_profile_atlas", "gen_pvp_atlas", "gen_race_atlas",
                                           "gen_friend_pictures", "gen_ad_pictures",
                                           "gen_act_center_pictures", "gen_share_pictures",
                                           "gen_notebook_page", "gen_screen_layouts"),
                         [](const ::testing::TestParamInfo<const char*>& info) {
                             return std::string(info.param);
                         });

namespace {
// Every text of the JSON files under content/ (scenes, templates, clip tables, themes) that `match` takes.
std::set<std::string> ContentTexts(const std::function<bool(const std::string&)>& match) {
    std::set<std::string> out;
    std::function<void(const nlohmann::json&)> walk = [&](const nlohmann::json& j) {
        if (j.is_string() && match(j.get<std::string>())) out.insert(j.get<std::string>());
        if (j.is_array() || j.is_object())
            for (const auto& v : j) walk(v);
    };
    for (const auto& e : fs::recursive_directory_iterator(kRoot)) {
        if (e.path().extension() != ".json") continue;
        std::ifstream in(e.path());
        walk(nlohmann::json::parse(in, nullptr, false));
    }
    return out;
}
}  // namespace

TEST_F(ContentCheck, EveryModelMeshAnimationTextureAndSoundTheContentNamesResolves) {
    const auto meshes = ContentTexts(
        [](const std::string& s) { return s.starts_with("Models/") && s.find('#') != std::string::npos; });
    EXPECT_GE(meshes.size(), 30u);
    for (const std::string& ref : meshes) {
        // Clip tables name animations ("Models/Runner#run"), renderers meshes ("Models/Runner#Head").
        const std::size_t hash = ref.find('#');
        auto model = eng::Model::load(ref.substr(0, hash));
        ASSERT_NE(model, nullptr) << ref;
        const std::string part = ref.substr(hash + 1);
        EXPECT_TRUE(model->mesh(part) || model->animation(part)) << ref << " names nothing in its model";
        if (const auto* m = model->mesh(part)) {
            EXPECT_GT(m->mesh->vertexCount(), 0) << ref;
            for (const auto& mat : m->materials) {
                ASSERT_NE(mat, nullptr) << ref;
                EXPECT_FALSE(mat->texture.empty()) << ref << " has an untextured material";
                EXPECT_TRUE(eng::Resources::exists(mat->texture, ".png")) << mat->texture;
            }
        }
    }
    // The runner's and the guard's clips carry their bones' curves.
    for (const char* clip : {"Animations/Enemies/Guard_Run", "Animations/Enemies/Guard_Jump"}) {
        auto c = eng::Resources::loadClip(clip);
        ASSERT_NE(c, nullptr) << clip;
        EXPECT_FALSE(c->curves().empty()) << clip;
    }
    const auto sounds = ContentTexts([](const std::string& s) { return s.starts_with("Sounds/"); });
    EXPECT_GE(sounds.size(), 8u);
    for (const std::string& path : sounds) {
        auto s = eng::Resources::loadSound(path);
        ASSERT_NE(s, nullptr) << path;
        EXPECT_FALSE(s->file().empty()) << path << " has no .wav to be heard";
        EXPECT_GT(s->length(), 0.0f) << path;
    }
    for (const auto& l : logs.lines()) ADD_FAILURE() << "logged: " << l.text;
}

// The folders and templates the code opens by a fixed name hold what it looks for there: the lvbu
// preview's idle effect, the avatar materials with a high-resolution texture each, and the board idle
// clips every board model of the menus names (the idle folder first, then the common one).
TEST_F(ContentCheck, EveryFolderAndTemplateTheModelsOpenByNameHoldsWhatTheyLookFor) {
    EXPECT_NE(eng::Resources::loadTemplate(KeyframeEffectMaker::LvbuIdleEffect), nullptr);
    using Textures = CharacterModelTexturesManager;
    const auto materials = eng::Resources::list(Textures::MaterialsFolder, ".mat.json");
    EXPECT_FALSE(materials.empty()) << Textures::MaterialsFolder;
    for (const std::string& path : materials) {
        const auto m = eng::Material::load(path);
        ASSERT_NE(m, nullptr) << path;
        const std::string texture = m->texture.substr(m->texture.find_last_of('/') + 1);
        EXPECT_TRUE(eng::Resources::exists(Textures::HighResFolder + texture, ".png")) << path;
    }
    using Boards = HoverboardModelPreviewFactory;
    const auto idle = eng::Resources::list(Boards::IdleFolder, ".clip.json");
    EXPECT_FALSE(idle.empty()) << Boards::IdleFolder;
    for (const std::string& path : idle) EXPECT_NE(eng::Resources::loadClip(path), nullptr) << path;
    std::set<std::string> named;
    std::function<void(const nlohmann::json&)> walk = [&](const nlohmann::json& j) {
        if (j.is_object())
            for (const char* key : {"clipHangtimeAssetbundle", "clipRunAssetbundle"})
                if (const auto it = j.find(key); it != j.end() && it->is_string() && !it->empty())
                    named.insert(it->get<std::string>());
        if (j.is_array() || j.is_object())
            for (const auto& v : j) walk(v);
    };
    std::ifstream menu(kRoot + "/Scenes/MenuUI.scene.json");
    walk(nlohmann::json::parse(menu, nullptr, false));
    EXPECT_FALSE(named.empty()) << "the menus' board models name their idle clips";
    for (const std::string& clip : named)
        EXPECT_TRUE(eng::Resources::exists(Boards::IdleFolder + clip, ".clip.json") ||
                    eng::Resources::exists(Boards::CommonFolder + clip, ".clip.json"))
            << clip;
    for (const auto& l : logs.lines()) ADD_FAILURE() << "logged: " << l.text;
}

namespace {
bool IsNameChar(char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || c == '_';
}

// The name of the literal opening at `quote` when it is a whole sprite-like name ("icon_x"), else "".
std::string_view QuotedName(std::string_view s, std::size_t quote) {
    std::size_t end = quote + 1;
    while (end < s.size() && IsNameChar(s[end])) ++end;
    if (end >= s.size() || s[end] != '"' || end == quote + 1) return {};
    return s.substr(quote + 1, end - quote - 1);
}

// The code's sprite names: texts with a sprite's prefix, and texts set straight as a sprite name. A plain
// scan: the regular-expression form took seconds over the sources under the sanitizers.
std::vector<std::string> CodeSpriteNames(std::string_view s) {
    static constexpr std::string_view kPrefixes[] = {
        "icon_", "Icon_", "button_", "background_", "mission_progress_", "attention_", "trophy_"};
    std::vector<std::string> out;
    for (std::size_t q = s.find('"'); q != std::string_view::npos; q = s.find('"', q + 1)) {
        const std::string_view name = QuotedName(s, q);
        for (std::string_view prefix : kPrefixes)
            if (name.size() > prefix.size() && name.starts_with(prefix)) out.emplace_back(name);
    }
    constexpr std::string_view kAssigned = "spriteName";
    for (std::size_t at = s.find(kAssigned); at != std::string_view::npos; at = s.find(kAssigned, at + 1)) {
        std::size_t i = at + kAssigned.size();
        while (i < s.size() && std::isspace(static_cast<unsigned char>(s[i]))) ++i;
        if (i >= s.size() || s[i] != '=') continue;
        ++i;
        while (i < s.size() && std::isspace(static_cast<unsigned char>(s[i]))) ++i;
        if (i < s.size() && s[i] == '"')
            if (const std::string_view name = QuotedName(s, i); !name.empty()) out.emplace_back(name);
    }
    return out;
}
}  // namespace

// Every sprite a layout or the code names is in its atlas, and the atlas has its picture: a name that
// does not resolve draws a plain square.
TEST_F(ContentCheck, EverySpriteNameOfTheLayoutsAndTheCodeResolvesInAnAtlasWithItsPicture) {
    const std::string common = "UI/Atlases/Common";
    std::set<std::pair<std::string, std::string>> wanted;  // atlas, sprite name
    std::function<void(const nlohmann::json&, const std::string&)> walk = [&](const nlohmann::json& j,
                                                                              const std::string& file) {
        if (j.is_object()) {
            if (auto it = j.find("spriteName");
                it != j.end() && it->is_string() && !it->get<std::string>().empty()) {
                const auto atlas = j.find("atlas");
                wanted.insert({atlas != j.end() && atlas->is_string() ? atlas->get<std::string>() : common,
                               it->get<std::string>()});
            }
        }
        if (j.is_array() || j.is_object())
            for (const auto& v : j) walk(v, file);
    };
    int layouts = 0;
    for (const auto& e : fs::recursive_directory_iterator(kRoot)) {
        const std::string p = e.path().string();
        if (e.path().extension() != ".json" || p.ends_with(".atlas.json")) continue;
        std::ifstream in(e.path());
        walk(nlohmann::json::parse(in, nullptr, false), p);
        ++layouts;
    }
    const std::size_t fromLayouts = wanted.size();
    // The code's names: texts with a sprite's prefix, and texts set straight as a sprite name.
    // A name the profile or the duel atlas holds is the code's name for that atlas's sprite.
    const std::string profile = "UI/Atlases/Profile";
    const auto profileAtlas = ui::Atlas::load(profile);
    ASSERT_NE(profileAtlas, nullptr);
    const std::string duel = "UI/Atlases/Pvp";
    const auto duelAtlas = ui::Atlas::load(duel);
    ASSERT_NE(duelAtlas, nullptr);
    auto atlasOf = [&](const std::string& name) {
        return profileAtlas->sprite(name) ? profile : duelAtlas->sprite(name) ? duel : common;
    };
    for (const auto& e : fs::recursive_directory_iterator(std::string(VELMOR_SOURCE_DIR) + "/src")) {
        if (e.path().extension() != ".cpp" && e.path().extension() != ".h") continue;
        std::ifstream in(e.path());
        std::stringstream text;
        text << in.rdbuf();
        const std::string s = text.str();
        for (const std::string& name : CodeSpriteNames(s)) wanted.insert({atlasOf(name), name});
    }
    EXPECT_GT(layouts, 100);
    EXPECT_GT(fromLayouts, 5u);
    EXPECT_GT(wanted.size(), fromLayouts);
    for (const auto& [atlasPath, name] : wanted) {
        auto atlas = ui::Atlas::load(atlasPath);
        ASSERT_NE(atlas, nullptr) << atlasPath;
        EXPECT_NE(atlas->sprite(name), nullptr) << "sprite " << name << " is not in " << atlasPath;
        auto picture = atlas->textureAsset();
        ASSERT_NE(picture, nullptr) << atlasPath << " has no picture";
        EXPECT_EQ(picture->width(), atlas->textureWidth()) << atlasPath;
        EXPECT_EQ(picture->height(), atlas->textureHeight()) << atlasPath;
    }
    for (const auto& l : logs.lines()) ADD_FAILURE() << "logged: " << l.text;
}
