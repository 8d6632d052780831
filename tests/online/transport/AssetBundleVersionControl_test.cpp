/*
 * Checks which version of each bundle the game believes is the latest and which shipped bundles it
 * needs to unpack. Versions start from the shipped and downloadable manifests, are saved to a
 * file, and can later be raised by server settings; the needed list follows the character mapping
 * and the running event. The control is a singleton set up on first use, so manifests, mapping and
 * preferences must be written before the first call to Instance, and a reset is needed to see a
 * new start.
 */
#include "online/transport/AssetBundleVersionControl.h"

#include <gtest/gtest.h>

#include "events/festival/TGEventsManagerController.h"
#include "meta/profile/PlayerInfoDailyRecords.h"
#include "online/transport/BundleFixture.h"
#include "testkit/LogCapture.h"
#include "testkit/ScheduledEvent.h"

using namespace bundletest;
using Characters::CharacterType;

namespace {

// The manifests hold one bundle for each way they can disagree: slick is just shipped, nimble is
// higher in the downloadable one, spike is higher in the shipped one and kestrel is just
// downloadable. The mapping also names slick_idles, which is in neither, and leaves spike out.
class AssetBundleVersionControlTest : public BundleFixture {
  protected:
    void SetUp() override {
        BundleFixture::SetUp();
        manifests({{"slick", 1}, {"nimble", 2}, {"spike", 5}}, {{"nimble", 3}, {"spike", 4}, {"kestrel", 1}});
        mapping({{CharacterType::slick, {"slick", "slick_idles"}},
                 {CharacterType::nimble, {"nimble", "slick"}},
                 {CharacterType::monkeyking, {"kestrel"}}});
    }
    void TearDown() override {
        // The event is cleared while the fixture's world and settings are still up, and it must
        // not carry over into the next test.
        testkit::ClearEvent();
        BundleFixture::TearDown();
    }
    std::string versionFile() const { return data.file("AssetBundleVersion/AssetBundleVersionInfo"); }
};

TEST_F(AssetBundleVersionControlTest, AFreshInstallTakesTheHigherOfTheManifestsAndTheNeededShippedSet) {
    OnlineSettings::SetForTests({{"asset_bundles_version", "4"}});
    AssetBundleVersionControl& v = AssetBundleVersionControl::Instance();
    ASSERT_TRUE(v.initialized());
    EXPECT_EQ(v.GetLatestVersionForBundle("slick"), 1);
    EXPECT_EQ(v.GetLatestVersionForBundle("nimble"), 3) << "raised by the downloadable manifest";
    EXPECT_EQ(v.GetLatestVersionForBundle("spike"), 5) << "never lowered";
    EXPECT_EQ(v.GetLatestVersionForBundle("kestrel"), 1);
    EXPECT_EQ(v.GetLatestVersionForBundle("zoz"), -1);
    // The shipped names come first in manifest order; kestrel, known just from the downloadable
    // manifest, is added at the end.
    EXPECT_EQ(readFile(versionFile()), "slick-1,nimble-3,spike-5,kestrel-1,");
    EXPECT_TRUE(v.IsBundleVersionShipped("nimble", 2));
    EXPECT_FALSE(v.IsBundleVersionShipped("nimble", 3));
    // The set version comes from the online settings, separately from the versions of the single
    // bundles.
    EXPECT_EQ(v.GetCurrentlyAvailableBundleVersion(), 4);
    EXPECT_FALSE(PlayerInfo::Instance().dirty()) << "the profile was saved with it";
    // Pre-cache list order (nimble before slick), shipped names only, each once.
    AssetBundleVersionMap needed;
    needed.Set("nimble", 2);
    needed.Set("slick", 1);
    // Needed bundles carry their shipped version, so nimble is 2 here although its latest is 3.
    // Left out are slick_idles and kestrel, which are not shipped, and spike, which no character
    // uses.
    EXPECT_EQ(v.GetNeededBundles(), needed);
}

TEST_F(AssetBundleVersionControlTest, ServerSettingsRaiseKnownBundlesOnlyAndAreKeptUntilTheAppChanges) {
    // A last seen version equal to the current one means the saved file is expected. There is none
    // yet, so the control logs an error and falls back to the manifests.
    eng::Prefs::setString("lastSeenBundleVersionKey",
                          Tovrik::Plugins::DeviceUtility::DeviceUtility::GetBundleVersion());
    testkit::LogCapture log;
    AssetBundleVersionControl& v = AssetBundleVersionControl::Instance();
    EXPECT_TRUE(log.has(eng::LogLevel::Error,
                        "[AssetBundleVersionControl]: Attempting to load saved version info, "
                        "however the file does not exist.Recreating version info from manifests."));
    // The starting point for the cases: a set version below 6 must be ignored.
    PlayerInfo::Instance().DailyRecords().LatestAvailableAssetBundlesVersion(6);
    int raised = 0;
    auto c = v.OnDownloadableAssetBundlesUpdated.subscribeScoped([&] { ++raised; });
    // The cases run in order on one control, so the expected values build up: once the third has
    // raised slick to 4 it stays there, and events is a running total. In that third case the
    // unknown zoz is skipped while slick is still raised. The notice goes out for a well-formed
    // list even when nothing rises, as with slick:2, but one bad piece discards the list, so
    // slick:7 beside it has no effect.
    struct Case {
        std::map<std::string, std::string> settings;
        int slick, profile, events;
    } cases[] = {
        {{{"asset_bundles_version", "2"}}, 1, 6, 0},                                // lower: kept
        {{{"asset_bundles_version", "8"}, {"updated_bundles_list", ""}}, 1, 8, 0},  // empty list
        {{{"asset_bundles_version", "8"}, {"updated_bundles_list", "slick:4;zoz:9"}}, 4, 8, 1},
        {{{"asset_bundles_version", "8"}, {"updated_bundles_list", "slick:2"}}, 4, 8, 2},  // never lowered
        {{{"asset_bundles_version", "8"}, {"updated_bundles_list", "slick:7;bad"}}, 4, 8, 2},
        {{{"asset_bundles_version", "8"}, {"updated_bundles_list", "slick:x7"}}, 4, 8, 2},
        {{{"updated_bundles_list", "slick:9"}}, 4, 8, 2},  // without the set version nothing happens
    };
    for (const Case& k : cases) {
        OnlineSettings::SetForTests(k.settings);
        v.OnlineSettingsDownloaded();
        EXPECT_EQ(v.GetLatestVersionForBundle("slick"), k.slick);
        EXPECT_EQ(PlayerInfo::Instance().DailyRecords().LatestAvailableAssetBundlesVersion(), k.profile);
        EXPECT_EQ(raised, k.events);
    }
    EXPECT_EQ(v.GetLatestVersionForBundle("zoz"), -1);
    EXPECT_TRUE(log.contains("Updated bundle data formatting is wrong. Aborting bundle data update."));

    // The same application starting again reads the raised versions back.
    AssetBundleManager::ResetForTesting();
    EXPECT_EQ(AssetBundleVersionControl::Instance().GetLatestVersionForBundle("slick"), 4);
    // An update of the application starts again from the manifests.
    AssetBundleManager::ResetForTesting();
    // A last seen version that differs from the current one makes the saved file count as out of
    // date, so the raised 4 is given up for the manifest's 1.
    eng::Prefs::setString("lastSeenBundleVersionKey", "0.9");
    EXPECT_EQ(AssetBundleVersionControl::Instance().GetLatestVersionForBundle("slick"), 1);
}

TEST_F(AssetBundleVersionControlTest, ManifestValuesAreConvertedToWholeVersions) {
    // Strings holding a number are accepted, with spaces around it and a sign, and so are
    // fractions, which are rounded.
    manifests({{"slick", "3"}, {"nimble", 2.0}, {"spike", 4.5}, {"kestrel", " -7 "}}, {});
    AssetBundleVersionMap expected;
    expected.Set("slick", 3);
    expected.Set("nimble", 2);
    expected.Set("spike", 4);  // half to even
    expected.Set("kestrel", -7);
    EXPECT_EQ(
        AssetBundleVersionControl::ReadManifest("AssetBundleManifests/android/ShippedAssetBundlesManifest"),
        expected);
    // A single unusable value refuses the entire manifest: trailing letters, a number too large
    // for 32 bits, or an array where a number belongs.
    for (const char* bad : {R"({"a": "3x"})", R"({"a": 3e10})", R"({"a": [3]})"}) {
        writeFile(content.file("AssetBundleManifests/android/ShippedAssetBundlesManifest.json"), bad);
        EXPECT_FALSE(AssetBundleVersionControl::ReadManifest(
            "AssetBundleManifests/android/ShippedAssetBundlesManifest"))
            << bad;
    }
}

TEST_F(AssetBundleVersionControlTest, MissingOrBrokenManifestsStopInitialisation) {
    // Valid JSON that is not an object reads as an empty manifest, which is different from a
    // failed read; the next step writes a value that does fail.
    writeFile(content.file("AssetBundleManifests/android/DownloadableAssetBundlesManifest.json"), "[1, 2]");
    EXPECT_EQ(AssetBundleVersionControl::ReadManifest(
                  "AssetBundleManifests/android/DownloadableAssetBundlesManifest"),
              AssetBundleVersionMap());
    writeFile(content.file("AssetBundleManifests/android/DownloadableAssetBundlesManifest.json"),
              R"({"a": "x"})");
    testkit::LogCapture log;
    // The shipped manifest is fine here, but one unreadable manifest is enough to stop the set-up.
    // Instance still returns an object, and it answers -1 even for the shipped slick.
    EXPECT_FALSE(AssetBundleVersionControl::Instance().initialized());
    EXPECT_TRUE(log.contains("Unable to read manifests. Aborting initialization."));
    EXPECT_EQ(AssetBundleVersionControl::Instance().GetLatestVersionForBundle("slick"), -1);
}

TEST_F(AssetBundleVersionControlTest, TheRunningCharacterEventAddsItsCharactersAfterAChange) {
    manifests({{"slick", 1}, {"kestrel", 1}}, {});
    // The character day features the version's own character, outside the list order, so that only
    // the event brings its bundle in.
    const std::string featured(NameOf(Characters::GetUniqueCharacterInCurrentVersion()));
    // The second argument adds an entry of the event kind, which ties the featured character to
    // kestrel apart from the normal list.
    mapping({{CharacterType::slick, {"slick"}}},
            nlohmann::json::array({{{"CharacterTypeName", "event"},
                                    {"CharacterType", featured},
                                    {"AssetBundleNames", {"kestrel"}}}}));
    AssetBundleVersionControl& v = AssetBundleVersionControl::Instance();
    // The list is first built with no event running, so the appearance of kestrel below can be put
    // down to the schedule.
    EXPECT_FALSE(v.GetNeededBundles().Contains("kestrel"));
    // The schedule's arrival raises the changed notice, which rebuilds the list.
    testkit::ScheduleEvent(TGEventType::CharacterDay);
    EXPECT_EQ(v.GetNeededBundles().Get("kestrel"), 1);
    // Replacing the event rebuilds the list from scratch, so the earlier event's bundle goes away
    // and does not pile up.
    testkit::ScheduleEvent(TGEventType::SuperMysteryBox);
    EXPECT_FALSE(v.GetNeededBundles().Contains("kestrel")) << "other events add nothing";
}

}  // namespace
