// The runner's model comes out of the shipped "runnermodel" bundle once the bundle manager exists,
// and from the loose template before that.
#include <gtest/gtest.h>

#include "data/device/DeviceUtility.h"
#include "meta/models/CharacterModel.h"
#include "meta/models/Factories.h"
#include "online/transport/AssetBundleManager.h"
#include "run/control/RunFixture.h"
#include "run/rendering/CharacterRendering.h"
#include "testkit/LogCapture.h"
#include "testkit/TempDir.h"
#include "ui/wardrobe/CharacterScreenManager.h"

namespace {

// The bundle manager and the character screen are singletons, so they are reset on both sides of
// the test. A manager left by an earlier test would send the first pass down the bundled path.
class RunnerModelFromBundle : public ::testing::Test {
  protected:
    testkit::ScopedDataPath data;
    void SetUp() override {
        Tovrik::Plugins::DeviceUtility::DeviceUtility::Init();
        AssetBundleManager::ResetForTesting();
        CharacterScreenManager::ResetForTesting();
    }
    void TearDown() override {
        AssetBundleManager::ResetForTesting();
        CharacterScreenManager::ResetForTesting();
    }
};

TEST_F(RunnerModelFromBundle, TheRunnerWearsTheBundledModelWithTheLooseTemplateAsFallback) {
    for (bool withBundles : {false, true}) {
        SCOPED_TRACE(withBundles);
        testkit::LogCapture log;
        RunWorld w;
        // Asking for the instance creates the manager, and it has to exist before the boot builds
        // the runner's model. The other pass checks at its end that nothing created one.
        if (withBundles) AssetBundleManager::Instance();
        w.bootGame();
        w.frame();
        CharacterRendering* rendering = w.game->GetCharacter()->node().get<CharacterRendering>();
        ASSERT_NE(rendering, nullptr);
        CharacterModel* model = rendering->GetCharacterModel();
        ASSERT_NE(model, nullptr);
        EXPECT_EQ(model->node().parent(), &rendering->node());
        EXPECT_NE(model->node().get<CharacterAssetsBundle>(), nullptr);
        EXPECT_NE(model->node().findChild("Root"), nullptr) << "the same rig as the loose template";
        EXPECT_NE(rendering->CharacterAnimation(), nullptr);
        if (withBundles) {
            EXPECT_EQ(Factories::Instance().CharacterAssetsBundle().LiveCopies("runnermodel"), 1u);
            EXPECT_TRUE(AssetBundleManager::Instance().IsLoaded("runnermodel"));
            // One more frame gives the manager a chance to unload; the bundle must stay while the
            // runner's copy lives.
            w.frame();
            EXPECT_TRUE(AssetBundleManager::Instance().IsLoaded("runnermodel")) << "its copy is in use";
        } else {
            EXPECT_FALSE(AssetBundleManager::IsInstantiated());
        }
        for (const auto& l : log.lines())
            if (l.level == eng::LogLevel::Error &&
                (l.text.find("undle") != std::string::npos || l.text.find("Template") != std::string::npos))
                ADD_FAILURE() << "logged: " << l.text;
        // The nodes go first, while the factory that counts the copies and the loaded bundle still
        // exist. The next pass then starts without either singleton.
        w.engine.world().destroyAll();
        Factories::Destroy();
        AssetBundleManager::ResetForTesting();
    }
}

}  // namespace
