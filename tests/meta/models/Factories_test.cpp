/*
 * Tests the factories that hand out copies of bundled assets by name. A request loads the bundle,
 * makes a copy and answers through a callback, and the bundle stays loaded while a copy is in use.
 * Letting go takes effect over the following frames, which is why the tests run two before they
 * look. The last test covers the table that maps character types to bundle names.
 */
#include "meta/models/Factories.h"

#include <gtest/gtest.h>

#include "engine/render/Texture2D.h"
#include "online/transport/BundleFixture.h"
#include "testkit/LogCapture.h"

using namespace bundletest;
using Characters::CharacterType;

namespace {

// Writes the bundles first and then the manifests and mapping that name them.
// Factories::Instance() is first called in the tests, after all of this is in place.
class FactoriesTest : public BundleFixture {
  protected:
    void SetUp() override {
        BundleFixture::SetUp();
        ship("slick");
        writeFile(content.file("AssetBundles/slick_0.bytes"),
                  pack("slick_0",
                       {{"slick_0.node.json", partTemplate("slick_0", "CharacterCustomizationBundle")}}));
        writeFile(content.file("AssetBundles/slick_low.bytes"),
                  pack("slick_low", {{"slick_low.png", png()}}));
        // Carries a different part from the one the character factory asks for, so a request there
        // loads the bundle and still finds nothing to hand out.
        writeFile(content.file("AssetBundles/plain.bytes"),
                  pack("plain", {{"plain.node.json", partTemplate("plain", "CharacterIdlesBundle")}}));
        manifests({{"slick", 1}, {"slick_0", 1}, {"slick_low", 1}, {"plain", 1}}, {});
        mapping({{CharacterType::slick, {"slick", "slick_0"}}});
    }
    static std::string png() {
        // The 4 by 2 size lets a test recognise the decoded texture by its width.
        eng::Texture2D t(4, 2);
        return t.encodeToPNG();
    }
    // One frame: the factories' clean-up runs in the late update, the unloads at the end of the frame.
    void frame() { frames(1); }
};

TEST_F(FactoriesTest, CopiesAreDistinctAndTheBundleUnloadsAfterTheLastUserLetsGo) {
    auto& f = Factories::Instance().CharacterAssetsBundle();
    ::CharacterAssetsBundle* a = nullptr;
    ::CharacterAssetsBundle* b = nullptr;
    f.RequestItemInstance("slick", [&](::CharacterAssetsBundle* p) { a = p; });
    // The same bundle in another spelling: names are matched without regard to case, here and in
    // the count below. The answers are checked with no frame in between, so both callbacks run
    // during the request.
    f.RequestItemInstance("SLICK", [&](::CharacterAssetsBundle* p) { b = p; });
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    EXPECT_NE(a, b);
    EXPECT_EQ(a->node().name(), "slick(Clone)");
    EXPECT_EQ(f.RequestCount("Slick"), 0);
    AssetBundleManager& m = AssetBundleManager::Instance();
    // A copy is let go by destroying its node; the factory is not told.
    world.destroy(a->node());
    frame();
    frame();
    EXPECT_TRUE(m.IsLoaded("slick")) << "one copy is still used";
    world.destroy(b->node());
    frame();
    frame();
    EXPECT_FALSE(m.IsLoaded("slick"));
    ::CharacterAssetsBundle* c = nullptr;
    f.RequestItemInstance("slick", [&](::CharacterAssetsBundle* p) { c = p; });
    EXPECT_NE(c, nullptr) << "a later request loads it again";
}

TEST_F(FactoriesTest, AnUnansweredRequestKeepsItsCountAndAMissingPartAnswersNone) {
    auto& f = Factories::Instance().CharacterAssetsBundle();
    bool called = false;
    ::CharacterAssetsBundle* got = nullptr;
    f.RequestItemInstance("nimble", [&](::CharacterAssetsBundle* p) { called = true, got = p; });
    EXPECT_TRUE(called);
    EXPECT_EQ(got, nullptr);
    // An unknown name is answered with null but stays counted as open. The request for \"plain\"
    // below ends at 0, because there the bundle itself did load.
    EXPECT_EQ(f.RequestCount("nimble"), 1);
    // The bundle holds a template without the asked part: none, and no copy stays behind.
    testkit::LogCapture log;
    f.RequestItemInstance("plain", [&](::CharacterAssetsBundle* p) { got = p; });
    EXPECT_EQ(got, nullptr);
    EXPECT_EQ(f.RequestCount("plain"), 0);
    EXPECT_EQ(f.LiveCopies("plain"), 0u);
    EXPECT_TRUE(log.contains("has no part of the asked kind"));
}

TEST_F(FactoriesTest, OutfitPartsAndTexturesComeFromTheirFactories) {
    Factories& fs = Factories::Instance();
    ::CharacterCustomizationBundle* outfit = nullptr;
    fs.CharacterCustomizationBundle().RequestItemInstance(
        CharacterCustomizationAssetsFactory::OutfitBundleName("slick", 0),
        [&](::CharacterCustomizationBundle* p) { outfit = p; });
    EXPECT_NE(outfit, nullptr);
    std::shared_ptr<eng::Texture2D> tex;
    fs.TextureFactory().RequestItemInstance("slick_low", [&](std::shared_ptr<eng::Texture2D> t) { tex = t; });
    ASSERT_NE(tex, nullptr);
    EXPECT_EQ(tex->width(), 4);
    frame();
    frame();
    EXPECT_TRUE(AssetBundleManager::Instance().IsLoaded("slick_low"));
    // tex was the last holder. The bundle can unload only if the factory keeps no owning pointer
    // of its own.
    tex.reset();
    frame();
    frame();
    EXPECT_FALSE(AssetBundleManager::Instance().IsLoaded("slick_low"))
        << "a plain copy is gone with its last holder";
}

TEST_F(FactoriesTest, ADuplicateMappingRowStopsTheTableAndTheRowsAfterItAreFoundInTheRows) {
    // Builds one raw mapping row; the name serves as its label in the log.
    const auto row = [](const char* name, const char* type, const char* bundle) {
        return nlohmann::json{
            {"CharacterTypeName", name}, {"CharacterType", type}, {"AssetBundleNames", {bundle}}};
    };
    mapping({{CharacterType::slick, {"slick"}}},
            nlohmann::json::array({row("again", "slick", "other"), row("twice", "slick", "more"),
                                   row("later", "xiaohu", "xiaohu")}));
    // Set up before the first Instance() call, because that call fills the table and logs the
    // duplicate. Filling stops at row \"again\", so \"twice\" adds no second error and \"later\"
    // never enters the table.
    testkit::LogCapture log;
    Factories& f = Factories::Instance();
    EXPECT_EQ(log.count(eng::LogLevel::Error), 1) << "the filling stops at the first duplicate";
    EXPECT_TRUE(log.contains("Duplicate asset bundle mapping for slick (row again)"));
    EXPECT_EQ(f.GetReferencedAssetBundleNames(CharacterType::slick), std::vector<std::string>{"slick"});
    EXPECT_EQ(f.GetReferencedAssetBundleNames(CharacterType::xiaohu), std::vector<std::string>{"xiaohu"})
        << "a row after the duplicate is found through the rows";
    // Finding xiaohu by searching the rows logs no further error. A type with no row at all gets
    // an empty list and a message.
    EXPECT_EQ(log.count(eng::LogLevel::Error), 1);
    EXPECT_EQ(f.GetReferencedAssetBundleNames(CharacterType::allHolidayCharacters),
              std::vector<std::string>{});
    EXPECT_TRUE(log.contains("Missing asset bundle mapping for allHolidayCharacters"));
}

}  // namespace
