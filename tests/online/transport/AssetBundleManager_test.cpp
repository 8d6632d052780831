/*
 * Runs the bundle manager from start to end against a local HTTP server, a scratch content folder
 * and a scratch cache. A test writes the manifests and the character mapping before it first asks
 * for the manager, because the download queue is already built from them when the instance is
 * returned. Loading takes a bundle from memory, the cache or the shipped copy, while downloads run
 * separately, one at a time, and advance as frames pass. ResetForTesting stands for a new process:
 * state in memory goes and the files stay.
 */
#include "online/transport/AssetBundleManager.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <system_error>
#include <thread>

#include "engine/platform/Application.h"
#include "meta/profile/PlayerInfoDailyRecords.h"
#include "online/transport/BundleFixture.h"
#include "online/transport/WebClient.h"
#include "run/control/Game.h"
#include "testkit/HttpStub.h"

using namespace bundletest;
using Characters::CharacterType;

namespace {

// Points the manager at the stub server with a one-second time-out and a one-second rest between
// queue rebuilds, so the failure and retry tests finish quickly. A test that replaces the settings
// has to repeat the server address, as the later tests do.
class AssetBundleManagerTest : public BundleFixture {
  protected:
    testkit::HttpStub server;

    void SetUp() override {
        BundleFixture::SetUp();
        OnlineSettings::SetForTests({{"asset_bundle_server", server.url("/bundles")},
                                     {"asset_bundle_request_timeout", "1"},
                                     {"asset_bundle_download_rest_time", "1"}});
    }
    // Mirrors the address the manager builds: path("slick") is
    // /bundles/1.2.3/v1/android/slick.bytes. The set number is the profile's bundle set version,
    // not the version of the bundle itself.
    std::string path(const std::string& name, int set = 1) const {
        return "/bundles/1.2.3/v" + std::to_string(set) + "/android/" + name + ".bytes";
    }
    // Frames until the manager is idle, bounded in real time.
    void idle() {
        // The frames drive the manager and the short sleep gives the server and the transport real
        // time to answer. After ten seconds the loop gives up, so a stuck download becomes a
        // failed expectation and not a hang.
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (AssetBundleManager::Instance().IsDownloading() && std::chrono::steady_clock::now() < until) {
            frames(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        EXPECT_FALSE(AssetBundleManager::Instance().IsDownloading());
    }
};

TEST_F(AssetBundleManagerTest, VersionMapTextRoundTripsAndSkipsMalformedPieces) {
    AssetBundleVersionMap m;
    EXPECT_EQ(AssetBundleManager::SerializeAssetBundleVersionData(m), "");
    m.Set("b", 2);
    m.Set("a", 1);
    EXPECT_EQ(AssetBundleManager::SerializeAssetBundleVersionData(m), "b-2,a-1,") << "insertion order";
    EXPECT_EQ(AssetBundleManager::ParseAssetBundleVersionData("b-2,a-1,"), m);
    // Malformed pieces are passed over one by one without rejecting the text: x-y-1 has a dash too
    // many, z- has no number, q-abc has letters for a number and a lone dash has neither part.
    // Just w-3 is kept.
    const auto odd = AssetBundleManager::ParseAssetBundleVersionData("x-y-1,z-,q-abc,w-3,-,");
    ASSERT_EQ(odd.size(), 1u);
    EXPECT_EQ(odd.Get("w"), 3);
}

TEST_F(AssetBundleManagerTest, TheDownloadAddressIsExactAndLowerCasesOnlyTheFileName) {
    manifests({}, {});
    mapping({});
    AssetBundleManager& m = AssetBundleManager::Instance();
    // The profile's set version supplies the v7 folder in the addresses below.
    PlayerInfo::Instance().DailyRecords().LatestAvailableAssetBundlesVersion(7);
    EXPECT_EQ(m.GetAssetBundlesServerURL("Slick_Idles"),
              server.url("/bundles/1.2.3/v7/android/slick_idles.bytes"));
    // The server address now ends with a slash, which must not be doubled, and with the extension
    // switched off the file name ends after slick.
    OnlineSettings::SetForTests(
        {{"asset_bundle_server", "https://cdn.example/b/"}, {"asset_bundle_using_extension", "false"}});
    EXPECT_EQ(m.GetAssetBundlesServerURL("Slick"), "https://cdn.example/b/1.2.3/v7/android/slick");
    // An iPhone reads its own folder, whose default ends with the separator already.
    const eng::PlatformKind was = eng::Application::platform();
    eng::Application::setPlatform(eng::PlatformKind::IPhone);
    EXPECT_EQ(m.GetAssetBundlesServerURL("Slick"), "https://cdn.example/b/1.2.3/v7/ios/slick");
    // A configured folder without a trailing separator must still be followed by exactly one.
    OnlineSettings::SetForTests({{"asset_bundle_server", "https://cdn.example/b/"},
                                 {"asset_bundle_using_extension", "false"},
                                 {"asset_bundle_server_ios_folder", "iphone"}});
    EXPECT_EQ(m.GetAssetBundlesServerURL("Slick"), "https://cdn.example/b/1.2.3/v7/iphone/slick");
    // The platform is shared by the whole process, so it is put back for later tests. The
    // expectations above do not end the test when they fail, so this line is still reached.
    eng::Application::setPlatform(was);
}

TEST_F(AssetBundleManagerTest, ShippedBundlesUnpackIntoTheCacheAndLoadOnce) {
    ship("slick");
    manifests({{"slick", 1}}, {});
    mapping({{CharacterType::slick, {"slick"}}});
    AssetBundleManager& m = AssetBundleManager::Instance();
    EXPECT_TRUE(m.PendingDownloads().empty()) << "a shipped version is never downloaded";
    eng::Bundle* b = m.GetAssetBundle("slick");
    ASSERT_NE(b, nullptr);
    EXPECT_NE(b->LoadTemplate("slick"), nullptr);
    EXPECT_EQ(AssetBundleCache::GetVersionForCachedBundle("slick"), 1);
    EXPECT_EQ(readFile(cacheFile("slick")), partBundle("slick", true))
        << "the cache holds the unpacked bytes";
    EXPECT_EQ(readFile(cacheFile("CachedBundlesVersionInfo")), "slick-1,");
    // With the shipped file gone, getting the same pointer again shows that the second request did
    // not unpack anything.
    fs::remove(content.file("AssetBundles/slick.bytes"));
    EXPECT_EQ(m.GetAssetBundle("slick"), b) << "a loaded bundle is answered without the cache";
    // A name that is in neither manifest gives null and, as the request count shows, does not
    // start a download.
    EXPECT_EQ(m.GetAssetBundle("nimble"), nullptr);
    EXPECT_EQ(server.requests().size(), 0u);
}

TEST_F(AssetBundleManagerTest, ADamagedCachedFileIsRepairedFromTheShippedCopy) {
    ship("slick");
    manifests({{"slick", 1}}, {});
    mapping({{CharacterType::slick, {"slick"}}});
    ASSERT_NE(AssetBundleManager::Instance().GetAssetBundle("slick"), nullptr);
    // Without the reset the bundle would be answered from memory and the damaged file would not be
    // read.
    AssetBundleManager::ResetForTesting();  // a new process
    std::string bytes = readFile(cacheFile("slick"));
    // Half the file is left while the map still lists version 1, so the lookup succeeds and the
    // load is what fails. The manager then has to unpack the shipped copy over it and answer the
    // same call with a working bundle.
    bytes.resize(bytes.size() / 2);
    writeFile(cacheFile("slick"), bytes);
    eng::Bundle* b = AssetBundleManager::Instance().GetAssetBundle("slick");
    ASSERT_NE(b, nullptr);
    EXPECT_NE(b->LoadTemplate("slick"), nullptr);
    EXPECT_EQ(readFile(cacheFile("slick")), partBundle("slick", true));
    EXPECT_EQ(AssetBundleCache::GetVersionForCachedBundle("slick"), 1);
}

TEST_F(AssetBundleManagerTest, AFailedLoadDoesNotLeaveTheNameLoading) {
    // The manifest promises slick at version 1, but the shipped file cannot be unpacked.
    writeFile(content.file("AssetBundles/slick.bytes"), "not a container");
    manifests({{"slick", 1}}, {});
    mapping({{CharacterType::slick, {"slick"}}});
    AssetBundleManager& m = AssetBundleManager::Instance();
    EXPECT_EQ(m.GetAssetBundle("slick"), nullptr);
    // A name left marked as loading could block later requests for it. The second request below
    // goes to the same manager without a reset, so it depends on this state having been cleared.
    EXPECT_FALSE(m.IsLoading("slick"));
    ship("slick");
    EXPECT_NE(m.GetAssetBundle("slick"), nullptr) << "asked again, it loads";
}

TEST_F(AssetBundleManagerTest, NewerVersionsAreFetchedOneAtATimeAndCached) {
    // The first answer is held while the test looks: a loaded machine can take longer than the
    // fixture's one-second time-out over that, and the held request would fail instead of waiting.
    OnlineSettings::SetForTests({{"asset_bundle_server", server.url("/bundles")},
                                 {"asset_bundle_request_timeout", "60"},
                                 {"asset_bundle_download_rest_time", "1"}});
    ship("slick");
    // The two bundles cover both reasons to download: slick is shipped at 1 with 2 on offer, and
    // nimble is not shipped at all.
    manifests({{"slick", 1}}, {{"slick", 2}, {"nimble", 4}});
    mapping({{CharacterType::slick, {"slick"}}, {CharacterType::nimble, {"nimble"}}});
    // nimble comes first in the character list, so first in the queue.
    server.route(path("nimble"),
                 testkit::HttpStub::Reply{200, partBundle("nimble"), "application/octet-stream",
                                          std::chrono::milliseconds(0), true});
    server.route(path("slick"), testkit::HttpStub::Reply{200, partBundle("slick")});
    AssetBundleManager& m = AssetBundleManager::Instance();
    ASSERT_EQ(m.PendingDownloads().size(), 2u);
    // Loading does not wait for the download: the older shipped copy answers at once.
    ASSERT_NE(m.GetAssetBundle("slick"), nullptr);
    EXPECT_EQ(AssetBundleCache::GetVersionForCachedBundle("slick"), 1);
    m.StartDownloadIfPossible();
    ASSERT_TRUE(server.waitForRequests(1));
    // Gives the manager frames in which it could wrongly start the second request while the first
    // is held.
    frames(20);
    EXPECT_EQ(server.requestCount(path("slick")), 0u) << "the second waits for the first";
    // Asking again during a download must change nothing, since callers may do so at any time.
    m.StartDownloadIfPossible();
    EXPECT_EQ(server.requestCount(path("slick")), 0u);
    server.release();
    idle();
    EXPECT_EQ(AssetBundleCache::GetVersionForCachedBundle("slick"), 2);
    EXPECT_EQ(AssetBundleCache::GetVersionForCachedBundle("nimble"), 4);
    // The server sent the packed form; what lands in the cache is the unpacked one, the same as
    // for shipped bundles.
    EXPECT_EQ(readFile(cacheFile("nimble")), partBundle("nimble", true));
    EXPECT_EQ(m.GetDownloadedBundles(), "Complete(2)");
    EXPECT_TRUE(m.PendingDownloads().empty());
    // Bundle files and the version map have no extension here, so a file with one would be a
    // leftover from an unfinished write.
    for (const auto& e : fs::directory_iterator(data.file("AssetBundles")))
        EXPECT_EQ(e.path().extension(), "") << "no temporary file is left: " << e.path();
}

TEST_F(AssetBundleManagerTest, A503AndSilenceDropTheEntryUntilTheNextRebuild) {
    manifests({}, {{"nimble", 3}});
    mapping({{CharacterType::nimble, {"nimble"}}});
    const testkit::HttpStub::Reply replies[] = {
        {503, "busy"}, {200, "", "text/plain", std::chrono::milliseconds(0), true}};  // silence: the time-out
    std::size_t asked = 0;
    // Both kinds of failure must end alike. Each pass resets the manager and the transport's host
    // records, so that the first failure does not affect the second try.
    for (const auto& reply : replies) {
        SCOPED_TRACE(reply.status);
        AssetBundleManager::ResetForTesting();
        Tovrik::HTTP::Internal::Hosts::ClearForTesting();
        server.route(path("nimble"), reply);
        AssetBundleManager& m = AssetBundleManager::Instance();
        m.StartDownloadIfPossible();
        EXPECT_TRUE(m.IsDownloading());
        idle();
        // The transport may send a timed-out request a second time on its own (a slow machine can
        // stretch the silence past its wait twice); the manager itself asks once per try.
        EXPECT_GT(server.requestCount(path("nimble")), asked);
        // The server counts requests over both passes, so the total is carried forward and the
        // next pass has to exceed it.
        asked = server.requestCount(path("nimble"));
        EXPECT_EQ(AssetBundleCache::GetVersionForCachedBundle("nimble"), -1);
        EXPECT_TRUE(m.PendingDownloads().empty()) << "not tried again before the next rebuild";
        // The queue is empty and the one-second rest has not passed, so this call neither rebuilds
        // it nor sends a request.
        m.StartDownloadIfPossible();
        EXPECT_FALSE(m.IsDownloading()) << "within the rest time";
        // One bundle is wanted and none has arrived; a dropped entry still counts as missing, so
        // the profile is not marked complete.
        EXPECT_EQ(m.GetDownloadedBundles(), "0/1");
        EXPECT_FALSE(PlayerInfo::Instance().DailyRecords().AllAssetBundlesDownloaded());
    }
    // Lets go of the silent answer still held from the second pass.
    server.release();
}

TEST_F(AssetBundleManagerTest, ADamagedBodyIsNotCached) {
    manifests({}, {{"slick", 2}});
    mapping({{CharacterType::slick, {"slick"}}});
    std::string body = partBundle("slick");
    // The byte changed at size - 3 becomes the last byte once the body is cut to size - 2, so the
    // body is both altered and short. The status is still 200, so the refusal has to come from the
    // content.
    body[body.size() - 3] ^= 0x5a;
    server.route(path("slick"), testkit::HttpStub::Reply{200, body.substr(0, body.size() - 2)});
    AssetBundleManager::Instance().StartDownloadIfPossible();
    idle();
    EXPECT_EQ(AssetBundleCache::GetVersionForCachedBundle("slick"), -1);
    EXPECT_FALSE(fs::exists(cacheFile("slick")));
}

TEST_F(AssetBundleManagerTest, ARunStopsTheDownloadAndLeavesItsRequestAndTheMenuFetchesItAgain) {
    manifests({}, {{"slick", 2}});
    mapping({{CharacterType::slick, {"slick"}}});
    // The answer is held, so the run can begin while the request is certainly still open.
    server.route(path("slick"), testkit::HttpStub::Reply{200,
                                                         partBundle("slick"),
                                                         "text/plain",
                                                         std::chrono::milliseconds(0),
                                                         true,
                                                         {{"ETag", "\"v2\""}}});
    eng::Node& g = world.create("Game");
    // The node is made inactive before Game is added; the test then sets the game's state and
    // raises its events by hand.
    g.activate(false);
    Game* game = &g.add<Game>();
    AssetBundleManager& m = AssetBundleManager::Instance();
    m.StartDownloadIfPossible();
    ASSERT_TRUE(server.waitForRequests(1));
    // The flag is set before the notice, so a handler that reads it already sees a run in
    // progress. The return to the menu below keeps the same order.
    game->IsInGame.Value(true);
    Game::OnGameStarted().invoke();
    EXPECT_FALSE(m.IsDownloading());
    EXPECT_EQ(m.PendingDownloads().Get("slick"), 2) << "the stopped bundle stays queued";
    m.StartDownloadIfPossible();
    EXPECT_FALSE(m.IsDownloading()) << "never during a run";
    server.release();
    // The request runs on to its end by itself (the web client keeps its answer), unused by the queue.
    const auto answered = [] {
        // The error code keeps a missing cache folder from throwing. In that case is_empty gives
        // false and sets the code, so the second half of the condition makes it count as not
        // answered; the code must be read after the call.
        std::error_code ec;
        return !fs::is_empty(Tovrik::HTTP::WebClient::cachePath(), ec) && !ec;
    };
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!answered() && std::chrono::steady_clock::now() < until) {
        frames(1);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    EXPECT_TRUE(answered()) << "the stopped download's request is not cancelled";
    EXPECT_EQ(AssetBundleCache::GetVersionForCachedBundle("slick"), -1) << "the stopped answer is not used";
    game->IsInGame.Value(false);
    // The menu notice alone restarts the queue; no call to StartDownloadIfPossible is made here.
    Game::OnMenuScreenShown().invoke();
    EXPECT_TRUE(m.IsDownloading());
    idle();
    // One request was stopped by the run and one was made from the menu.
    EXPECT_EQ(server.requestCount(path("slick")), 2u);
    EXPECT_EQ(AssetBundleCache::GetVersionForCachedBundle("slick"), 2);
}

TEST_F(AssetBundleManagerTest, TheQueueKeepsTheLowerVersionAndRebuildsOnlyAfterTheRestTime) {
    ship("slick");
    manifests({{"slick", 1}}, {});
    mapping({{CharacterType::slick, {"slick"}}});
    server.route(path("slick"), testkit::HttpStub::Reply{200, partBundle("slick")});
    AssetBundleManager& m = AssetBundleManager::Instance();
    // After 5, a request for 4 replaces it and a request for 6 is ignored, so the order of the
    // requests does not matter.
    m.AddAssetBundleDownloadRequest("x", 5);
    m.AddAssetBundleDownloadRequest("x", 4);
    m.AddAssetBundleDownloadRequest("x", 6);
    EXPECT_EQ(m.PendingDownloads().Get("x"), 4);

    // Removes the made-up x from the queue, so the rest of the test starts with nothing pending.
    AssetBundleManager::ResetForTesting();
    AssetBundleManager& fresh = AssetBundleManager::Instance();
    ASSERT_TRUE(fresh.PendingDownloads().empty());
    OnlineSettings::SetForTests({{"asset_bundle_server", server.url("/bundles")},
                                 {"asset_bundle_download_rest_time", "1"},
                                 {"updated_bundles_list", "slick:3"},
                                 {"asset_bundles_version", "1"}});
    // The settings raise slick from 1 to 3 after the queue was built, and the queue does not
    // follow by itself: it stays empty until a rebuild is allowed.
    AssetBundleVersionControl::Instance().OnlineSettingsDownloaded();
    EXPECT_EQ(AssetBundleVersionControl::Instance().GetLatestVersionForBundle("slick"), 3);
    fresh.StartDownloadIfPossible();
    EXPECT_FALSE(fresh.IsDownloading()) << "within the rest time after the last rebuild";
    EXPECT_TRUE(fresh.PendingDownloads().empty());
    frames(70);  // more than a second of scene time
    fresh.StartDownloadIfPossible();
    // The rest time is over, so this call rebuilt the queue, found version 3 wanted against the
    // shipped 1 and began fetching it.
    EXPECT_TRUE(fresh.IsDownloading());
    idle();
    EXPECT_EQ(AssetBundleCache::GetVersionForCachedBundle("slick"), 3);
}

TEST_F(AssetBundleManagerTest, PreCachingUnpacksTheNeededShippedBundles) {
    ship("slick");
    ship("nimble");
    manifests({{"slick", 1}, {"nimble", 1}}, {});
    mapping({{CharacterType::slick, {"slick", "nimble"}}});
    AssetBundleManager& m = AssetBundleManager::Instance();
    std::vector<float> progress;
    // The routine yields the share done after a bundle, so two bundles give 1/2 and then 2/2.
    // Nothing is unpacked unless the caller keeps stepping it to the end.
    eng::Routine r = m.CacheNeededAssetBundles();
    while (r.step()) progress.push_back(std::get<float>(r.current()));
    EXPECT_EQ(progress, (std::vector<float>{0.5f, 1.0f}));
    EXPECT_EQ(m.GetPreCachedBundles(), "Complete(2)");
    EXPECT_EQ(AssetBundleCache::GetVersionForCachedBundle("nimble"), 1);
}

}  // namespace
