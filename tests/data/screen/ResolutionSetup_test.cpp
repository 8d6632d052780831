/*
 * Checks how the resolution setup points atlases at high-resolution ones by setting a replacement
 * on each, and takes this back when its node is switched off. The atlases being switched are built
 * from a small JSON text, while their replacements are loaded from the fixtures folder. Names
 * belong to atlases by their position in the list, which the error cases depend on. The content
 * root and the atlas cache outlive a test, so teardown resets both.
 */
#include "velmor_source_dir.h"
#include "data/screen/ResolutionSetup.h"

#include <gtest/gtest.h>

#include "data/device/DeviceInfo.h"
#include "engine/core/Engine.h"
#include "engine/core/Resources.h"
#include "engine/core/World.h"
#include "engine/platform/Screen.h"
#include "testkit/LogCapture.h"

namespace {

std::shared_ptr<ui::Atlas> atlas(const char* name) {
    return ui::Atlas::fromJson(
        nlohmann::json::parse(R"({"sprites": [{"name": "icon", "rect": [0, 0, 32, 32]}]})"), name);
}

struct ResolutionFixture : ::testing::Test {
    eng::Engine engine;
    void SetUp() override { eng::Resources::setContentRoot(VELMOR_SOURCE_DIR "/tests/data/fixtures"); }
    void TearDown() override {
        eng::Resources::setContentRoot("");
        ui::Atlas::clearCache();
        DeviceInfo::ResetForTests();
        eng::Screen::resetForTests();
    }
    // Adds the component inactive so its fields are set before it wakes.
    ResolutionSetup& setup(std::vector<std::shared_ptr<ui::Atlas>> used, std::vector<std::string> low,
                           std::vector<std::string> high) {
        eng::Node& n = engine.world().create("Setup");
        n.activate(false);
        ResolutionSetup& r = n.add<ResolutionSetup>();
        r.usedAtlasses = std::move(used), r.lowResAtlasses = std::move(low),
        r.highResAtlasses = std::move(high);
        n.activate(true);
        return r;
    }
};

using ResolutionSetupTest = ResolutionFixture;

TEST_F(ResolutionSetupTest, SwitchesToTheHighResAtlasesAndRestoresOnDisable) {
    auto common = atlas("Common"), icons = atlas("Icons"), before = atlas("Before");
    // One of the two atlases already has a replacement, which shows that disabling brings back the
    // earlier state, before for common and null for icons, and does not simply clear both.
    common->setReplacement(before);
    ResolutionSetup& r = setup({common, icons}, {"SD_Common", "SD_Icons"}, {"HD_Common", "HD_Icons"});
    EXPECT_EQ(common->replacement(), ui::Atlas::load("Atlases/HD_Common"));
    EXPECT_EQ(icons->replacement(), ui::Atlas::load("Atlases/HD_Icons"));
    EXPECT_EQ(icons->sprite("icon")->width, 64);  // sprites now come from the high-resolution atlas
    r.node().activate(false);
    EXPECT_EQ(common->replacement(), before);
    EXPECT_EQ(icons->replacement(), nullptr);
}

TEST_F(ResolutionSetupTest, MismatchedNameListsSwitchNothing) {
    testkit::LogCapture log;
    auto a = atlas("A"), b = atlas("B"), c = atlas("C");
    // Two low names stand against three high ones, so nothing may be switched even though
    // HD_Common exists and a could have taken it.
    ResolutionSetup& r = setup({a, b, c}, {"SD_Common", "SD_Icons"}, {"HD_Common", "HD_Icons", "HD_Common"});
    EXPECT_TRUE(log.has(eng::LogLevel::Error, "Low res and high res atlasses do not fit!"));
    EXPECT_EQ(a->replacement(), nullptr);
    EXPECT_EQ(r.editorAtlases().size(), 3u);  // recorded all the same
}

TEST_F(ResolutionSetupTest, MissingAtlasOrTooFewNamesLeaveTheRestAlone) {
    testkit::LogCapture log;
    auto a = atlas("A"), b = atlas("B"), c = atlas("C");
    // Index 0 loads, index 1 names a file that is not there and index 2 has no name, so a alone is
    // switched, and the later failures do not undo it.
    setup({a, b, c}, {"x", "y"}, {"HD_Common", "NoSuchAtlas"});
    EXPECT_NE(a->replacement(), nullptr);
    EXPECT_EQ(b->replacement(), nullptr);
    EXPECT_EQ(c->replacement(), nullptr);
    EXPECT_GE(log.count(eng::LogLevel::Error), 2);  // the missing file and the short name list
}

}  // namespace
