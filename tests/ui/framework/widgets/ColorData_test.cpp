/*
 * Checks that the colour palette loads from its JSON asset, is kept once loaded, and is asked for
 * again after a failure. The fixture points the content root at either the real content or a
 * temporary directory. Both the root and the cached palette are static, so they are reset
 * together.
 */
#include "ui/framework/widgets/ColorData.h"

#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include "engine/core/Resources.h"
#include "testkit/LogCapture.h"
#include "testkit/TempDir.h"
#include "velmor_source_dir.h"

namespace {

class ColorDataTest : public ::testing::Test {
  protected:
    // The body runs before `dir` is destroyed, so the content root no longer points at the
    // temporary directory when that is deleted.
    ~ColorDataTest() override {
        UI::ColorData::ResetForTests();
        eng::Resources::setContentRoot("");
    }
    // Dropping the cached palette makes the next instance() read from the new root.
    void use(const std::string& root) {
        eng::Resources::setContentRoot(root);
        UI::ColorData::ResetForTests();
    }
    void write(const std::string& json) {
        std::filesystem::create_directories(dir.file("Info"));
        // The stream is a temporary that closes at the end of this statement, so the text is on
        // disk before anything loads it.
        std::ofstream(dir.file("Info/ColorData.json")) << json;
    }
    testkit::TempDir dir;
};

TEST_F(ColorDataTest, TheShippedPaletteHoldsEveryNameAsFloatingColours) {
    use(VELMOR_SOURCE_DIR "/content");
    testkit::LogCapture log;
    const UI::ColorData* palette = UI::ColorData::instance();
    ASSERT_NE(palette, nullptr) << (log.lines().empty() ? "" : log.lines().back().text);
    EXPECT_EQ(UI::ColorData::instance(), palette) << "loaded once and kept";
    // bytes divided by 255: "lime" is [139, 206, 62, 255], "stripeColor" [255, 255, 255, 60]
    EXPECT_FLOAT_EQ(palette->lime.g, 206.0f / 255.0f);
    EXPECT_FLOAT_EQ(palette->stripeColor.a, 60.0f / 255.0f);
    EXPECT_EQ(UI::ColorData::Get(&UI::ColorData::myTourFooterColorMain)->b, palette->myTourFooterColorMain.b);
}

TEST_F(ColorDataTest, AMissingOrSpoiledAssetGivesNoPaletteAndIsTriedAgain) {
    struct Case {
        const char* what;
        const char* json;  // nullptr: no asset
        const char* logged;
    };
    // In the last row 256 lies just above the byte range, which spoils "cloud", and "sky" is
    // absent; the message lists both kinds together.
    const Case cases[] = {
        {"missing", nullptr, "no palette asset Info/ColorData"},
        {"not an object", "[1, 2]", "is no JSON object"},
        {"an entry out of range", R"({"cloud": [256, 0, 0, 255]})", "lacks or spoils cloud, sky"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::filesystem::remove_all(dir.file("Info"));
        // Writing happens before use(), so the load sees this case's file. The last case leaves
        // its directory and file behind, which is why the copy after the loop must overwrite.
        if (c.json) write(c.json);
        use(dir.path());
        testkit::LogCapture log;
        EXPECT_EQ(UI::ColorData::instance(), nullptr);
        EXPECT_TRUE(log.contains(c.logged)) << (log.lines().empty() ? "" : log.lines().back().text);
        EXPECT_FALSE(UI::ColorData::Get(&UI::ColorData::lime));
        eng::Color kept{0.25f, 0.5f, 0.75f, 1.0f};
        UI::ColorData::Apply(kept, &UI::ColorData::lime);
        EXPECT_FLOAT_EQ(kept.g, 0.5f) << "without a palette the colour stays as it was";
    }
    // Once the asset is there the next request reads it.
    std::filesystem::copy_file(VELMOR_SOURCE_DIR "/content/Info/ColorData.json",
                               dir.file("Info/ColorData.json"),
                               std::filesystem::copy_options::overwrite_existing);
    // ResetForTests is left out on purpose: a palette found here shows that the failed load was
    // not cached.
    eng::Resources::setContentRoot(dir.path());  // clears the resources' caches, not the palette's retry
    EXPECT_NE(UI::ColorData::instance(), nullptr);
}

}  // namespace
