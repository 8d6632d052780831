/*
 * Builds BundledModel holders and checks whether each took its model from an asset bundle or from
 * a loose template. The fixture ships a bundle called "body" and writes Loose.node.json, and
 * make() gives each holder both a bundle name and that fallback. The order in the test counts: the
 * first holder has to be built before AssetBundleManager::Instance() is called.
 */
#include "meta/models/BundledModel.h"

#include <gtest/gtest.h>

#include "online/transport/BundleFixture.h"

using namespace bundletest;

namespace {

class BundledModelTest : public BundleFixture {
  protected:
    void SetUp() override {
        BundleFixture::SetUp();
        ship("body");
        manifests({{"body", 1}}, {});
        mapping({});
        writeFile(content.file("Prefabs/Loose.node.json"), R"({"name": "Loose"})");
    }
    BundledModel& make(const std::string& bundle) {
        eng::Node& n = world.create("Holder");
        // The holder stays inactive until both names are set, so activation finds them filled in.
        n.activate(false);
        auto& m = n.add<BundledModel>();
        m.bundleName = bundle;
        m.fallbackPrefab = "Prefabs/Loose";
        n.activate(true);
        return m;
    }
};

TEST_F(BundledModelTest, TakesTheBundledPartOnceBundlesExistAndTheLooseTemplateOtherwise) {
    BundledModel& before = make("body");
    ASSERT_NE(before.Model(), nullptr);
    EXPECT_FALSE(before.IsFromBundle()) << "no bundle manager yet";
    // Copies keep their template's name, so clips played on the holder find the model's nodes.
    EXPECT_EQ(before.Model()->name(), "Loose");

    AssetBundleManager::Instance();
    BundledModel& after = make("body");
    ASSERT_NE(after.Model(), nullptr);
    EXPECT_TRUE(after.IsFromBundle());
    EXPECT_EQ(after.Model()->parent(), &after.node());
    EXPECT_EQ(after.Model()->name().find("(Clone)"), std::string::npos);
    EXPECT_NE(after.Model()->findChild("Body"), nullptr);

    BundledModel& missing = make("nosuchbundle");
    ASSERT_NE(missing.Model(), nullptr);
    EXPECT_FALSE(missing.IsFromBundle());

    // The other two holders fell back to the loose template, so this one is the sole user of
    // "body".
    world.destroy(after.node());
    frames(2);
    EXPECT_FALSE(AssetBundleManager::Instance().IsLoaded("body")) << "its last user let it go";
}

}  // namespace
