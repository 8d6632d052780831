// The activity pictures fetched from a real loopback server: the fragment collection's bundle as the
// content ships it, its pictures shared and painted on the full fragment, a bundle of one picture, the
// share pictures by kind, and a download that fails or brings no bundle.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>

#include "data/device/DeviceUtility.h"
#include "data/store/Globals.h"
#include "engine/core/Bundle.h"
#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/core/World.h"
#include "engine/platform/FileRead.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Texture2D.h"
#include "events/activities/ActivityDataManager.h"
#include "events/activities/SpecificActivity.h"
#include "events/collection/CollectActivityManager.h"
#include "events/collection/CollectModel.h"
#include "events/festival/HolidayShareManager.h"
#include "events/lottery/ScratchActivityManager.h"
#include "online/transport/AssetBundleCache.h"
#include "testkit/HttpStub.h"
#include "testkit/LogCapture.h"
#include "testkit/Lookups.h"
#include "testkit/TempDir.h"
#include "velmor_source_dir.h"

using testkit::HttpStub;
using Assets = CollectActivityAssets;

namespace {

// Reads a bundle from the source tree. An unreadable file gives an empty string instead of an
// error, so a test should check for that before blaming the download.
std::string Shipped(const std::string& bundle) {
    return eng::readWholeFile(std::string(VELMOR_SOURCE_DIR) + "/content/AssetBundles/" + bundle + ".bytes")
        .value_or(std::string());
}

std::string Png(const std::string& path) {
    return eng::readWholeFile(std::string(VELMOR_SOURCE_DIR) + "/content/" + path).value_or(std::string());
}

// Every test starts with the collection marked finished and no pictures held, and counts two
// events: the pickups' spawn check and the refresh of the share button. The counters are what the
// tests wait on, since loading goes on over many frames.
struct PicturesFixture : ::testing::Test {
    testkit::ScopedDataPath data;
    testkit::LogCapture logs;
    eng::Engine engine;
    HttpStub stub;
    int spawnChecks = 0;
    int shareRefreshes = 0;
    // Declared last, so they disconnect first, while the counters their callbacks write to still
    // exist.
    eng::ScopedConnection spawn, refresh;

    void SetUp() override {
        Tovrik::Plugins::DeviceUtility::DeviceUtility::Init();  // as the game starts
        AssetBundleCache::Initialize();                        // in this test's data folder
        Globals::BaseUrlOverride = stub.url();
        ActivityDataManager::ResetForTests();
        CollectActivityManager::ResetForTests();
        HolidayShareManager::Instance().ResetForTests();
        ScratchActivityManager::Instance().SharePopupPic.reset();
        // Starts as finished, so a later false shows that a successful load reopened the
        // collection, and a later true that a failed one did not.
        SpecificActivity::Instance().IsActivityFinished = true;
        spawn = ActivityDataManager::instance().collectActivityCheckSpawnHandler.subscribeScoped(
            [this] { ++spawnChecks; });
        refresh = HolidayShareManager::Instance().RefreshHolidayShareButton.subscribeScoped(
            [this] { ++shareRefreshes; });
    }
    void TearDown() override {
        // Textures are shared under their path beyond the life of one test. Without forgetting
        // them, the next test could find a picture its own bundle never brought.
        for (const char* name : {"CollectAssetPic", "CollectPopupIcon", "CollectTipPic"})
            eng::Texture2D::forget(std::string(Assets::kPicturePathPrefix) + name);
        CollectActivityManager::ResetForTests();
        HolidayShareManager::Instance().ResetForTests();
        ScratchActivityManager::Instance().SharePopupPic.reset();
        SpecificActivity::Instance().IsActivityFinished = true;
        ActivityDataManager::ResetForTests();
        Globals::BaseUrlOverride = testkit::kNoGameServer;
    }
    // Routes the bytes under the bundle folder and returns the full address for the loader. The
    // status can be set to serve a failure.
    std::string serve(const std::string& name, std::string bytes, int status = 200) {
        const std::string path = "/content/bundles/" + name;
        stub.route(path, HttpStub::Reply{status, std::move(bytes), "application/octet-stream"});
        return stub.url() + path;
    }
    // Steps frames (the routine waits a real second between its looks) until `done` or ten seconds.
    void runUntil(const std::function<bool()>& done) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!done() && std::chrono::steady_clock::now() < deadline) {
            engine.runFrame(1.0 / 60);
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
    }
};

using ActivityPictures = PicturesFixture;

}  // namespace

TEST_F(ActivityPictures, TheShippedCollectBundleSharesItsPicturesAndPaintsTheFullFragment) {
    const std::string bytes = Shipped("collectactivitypictures");
    ASSERT_FALSE(bytes.empty());
    // Returns before the pictures are there; the spawn check is raised once they are in, which is
    // why the test waits for it.
    ActivityDataManager::instance().LoadCollectAssets(serve("collectactivitypictures.bytes", bytes));
    runUntil([&] { return spawnChecks > 0; });
    ASSERT_EQ(spawnChecks, 1) << "the pickups re-check their spawns once the pictures are in";
    EXPECT_FALSE(SpecificActivity::Instance().IsActivityFinished) << "the collection opens again";
    // Built only after the load, because `loaded` is copied into the table at this point; built
    // earlier it would hold the old flags. The paths are references to the static fields.
    const struct {
        const std::string& path;
        bool loaded;
        int width;
    } pictures[] = {{Assets::CollectAssetPic, Assets::CollectAssetPicLoaded, 128},
                    {Assets::CollectPopupIcon, Assets::CollectPopupIconLoaded, 64},
                    {Assets::CollectTipPic, Assets::CollectTipPicLoaded, 128}};
    for (const auto& p : pictures) {
        SCOPED_TRACE(p.path);
        EXPECT_TRUE(p.loaded);
        ASSERT_FALSE(p.path.empty());
        // Loading by path must return the downloaded picture, which shows that it was registered
        // under the name other code uses to ask for it.
        const auto texture = eng::Texture2D::load(p.path);
        ASSERT_NE(texture, nullptr) << "the picture is shared under its path";
        EXPECT_EQ(texture->width(), p.width);
    }
    // The full fragment's model is painted with the whole picture.
    eng::Node& model = engine.world().create("FullFragment");
    auto& renderer = model.add<eng::MeshRenderer>();
    auto& full = model.add<CollectModelFull>();
    // The renderer has to be assigned before awake(), which is the call that paints it.
    full.meshRenderer = &renderer;
    full.awake();
    EXPECT_EQ(renderer.material().texture, Assets::CollectAssetPic);
    // A second load is answered from the bundle cache: nothing more is downloaded.
    ActivityDataManager::instance().LoadCollectAssets(stub.url() + "/content/bundles/collectactivitypictures.bytes");
    runUntil([&] { return spawnChecks > 1; });
    EXPECT_EQ(spawnChecks, 2);
    // Both loads use the same address, and the server has seen one request after two spawn checks,
    // so the second load came from the cache.
    EXPECT_EQ(stub.requestCount("/content/bundles/collectactivitypictures.bytes"), 1u);
    // A good load logs nothing, so any captured line is reported as a failure together with its
    // text.
    for (const auto& l : logs.lines()) ADD_FAILURE() << "logged: " << l.text;
}

TEST_F(ActivityPictures, ABundleOfOnePictureReplacesThatOneAndStillReopensTheCollection) {
    // Stands for a picture held from before. The bundle does not contain it, so the load must
    // leave it alone.
    Assets::CollectAssetPic = "Textures/Activity/Earlier.png";
    // Packs a single picture. The entry is named with its extension, while the shared path checked
    // below ends in the bare name.
    const std::string bundle =
        eng::Bundle::Pack({{"CollectTipPic.png", Png("Textures/Activity/CollectTipPic.png")}});
    ActivityDataManager::instance().LoadCollectAssets(serve("tip.bytes", bundle));
    runUntil([&] { return spawnChecks > 0; });
    EXPECT_EQ(spawnChecks, 1);
    EXPECT_FALSE(SpecificActivity::Instance().IsActivityFinished);
    EXPECT_EQ(Assets::CollectTipPic, std::string(Assets::kPicturePathPrefix) + "CollectTipPic");
    EXPECT_TRUE(Assets::CollectTipPicLoaded);
    EXPECT_EQ(Assets::CollectAssetPic, "Textures/Activity/Earlier.png") << "the held picture stays";
    // This picture was neither held before nor in the bundle, so its path stays empty.
    EXPECT_TRUE(Assets::CollectPopupIcon.empty());
}

TEST_F(ActivityPictures, AFailedOrDamagedDownloadKeepsWhatWasHeldAndRaisesNothing) {
    const struct {
        const char* name;
        int status;
        std::string body;
        // The start of the expected log line. The two rows differ because one fails in the
        // download and the other in opening the body, which arrives with status 200 but is no
        // bundle.
        const char* logged;
    } cases[] = {{"missing", 404, "not found", "downLoad collect assets exception: "},
                 {"no bundle", 200, "these are not pictures", "downLoad collect assets asset  exception: "}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Drops the previous row's lines, so that the search below can only match what this row
        // logged.
        logs.clear();
        Assets::CollectAssetPic = "Textures/Activity/Earlier.png";
        // Each row has its own address, so neither can be answered by what the other left in the
        // cache.
        ActivityDataManager::instance().LoadCollectAssets(serve(std::string(c.name) == "missing" ? "a" : "b",
                                                                c.body, c.status));
        const auto saidWhy = [&] {
            for (const auto& l : logs.lines())
                if (l.text.rfind(c.logged, 0) == 0) return true;
            return false;
        };
        // A failed load raises no event to wait for, so the log line is the sign that it is over.
        runUntil(saidWhy);
        EXPECT_TRUE(saidWhy());
        // The count is never reset between rows, so zero here means that no failure so far has
        // raised the event.
        EXPECT_EQ(spawnChecks, 0);
        EXPECT_TRUE(SpecificActivity::Instance().IsActivityFinished);
        EXPECT_EQ(Assets::CollectAssetPic, "Textures/Activity/Earlier.png");
    }
    logs.clear();
}

TEST_F(ActivityPictures, TheSharePictureGoesToTheManagerOfItsKind) {
    const struct {
        const char* bundle;
        const char* type;
        bool holiday, scratch;
    } cases[] = {{"holidaysharepictures", "FromHolidaySharePopup", true, false},
                 {"scratchsharepictures", "FromScratchPopup", false, true},
                 {"scratchsharepictures", "FromNewRecord", false, false}};
    // The three rows cover a holiday picture, a scratch picture and a kind that belongs to neither
    // manager. The last one uses the scratch bundle again, so it is the type string that decides
    // where the picture goes, not the content.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.type);
        HolidayShareManager::Instance().ResetForTests();
        ScratchActivityManager::Instance().SharePopupPic.reset();
        // The counter runs on across the rows, so each row measures from its own starting value.
        const int before = shareRefreshes;
        const std::string url = serve(std::string(c.bundle) + ".bytes", Shipped(c.bundle));
        ActivityDataManager::instance().LoadShareAssets(url, c.type);
        runUntil([&] { return shareRefreshes > before; });
        EXPECT_EQ(shareRefreshes, before + 1) << "the holiday share button is refreshed for every kind";
        // Set for all three kinds, even when the picture went to the scratch manager or to
        // neither; the reset above had to clear it for this to count.
        EXPECT_TRUE(HolidayShareManager::Instance().hasDownloadPic);
        EXPECT_EQ(HolidayShareManager::Instance().SharePopupPic != nullptr, c.holiday);
        EXPECT_EQ(ScratchActivityManager::Instance().SharePopupPic != nullptr, c.scratch);
    }
    for (const auto& l : logs.lines()) ADD_FAILURE() << "logged: " << l.text;
}
