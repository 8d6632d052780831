/*
 * Exercises the on-disk bundle cache: files named after their bundles, plus a version map kept in
 * a text file beside them. The tests store raw bytes through the static interface and then look at
 * the files directly, so they check that the map and the folder stay in step. Removing a file or
 * storing bad bytes shows how a lookup or a load corrects the map.
 */
#include "online/transport/AssetBundleCache.h"

#include <gtest/gtest.h>

#include "online/transport/BundleFixture.h"
#include "testkit/LogCapture.h"

using namespace bundletest;

namespace {

using AssetBundleCacheTest = BundleFixture;

TEST_F(AssetBundleCacheTest, AddsRefusesOlderVersionsAndReplacesTheSameOne) {
    AssetBundleCache::Initialize();
    EXPECT_TRUE(AssetBundleCache::CacheAssetBundle("slick", 3, "three"));
    EXPECT_FALSE(AssetBundleCache::CacheAssetBundle("slick", 2, "two")) << "a newer file is kept";
    EXPECT_EQ(readFile(cacheFile("slick")), "three");
    EXPECT_TRUE(AssetBundleCache::CacheAssetBundle("slick", 3, "again"));
    EXPECT_EQ(readFile(cacheFile("slick")), "again");
    EXPECT_TRUE(AssetBundleCache::CacheAssetBundle("nimble", 1, "n"));
    // Storing slick again updated its one entry, so the map has a single piece per name, written
    // as name, dash, version and comma.
    EXPECT_EQ(readFile(cacheFile("CachedBundlesVersionInfo")), "slick-3,nimble-1,");
    EXPECT_TRUE(AssetBundleCache::IsAssetBundleCached("slick", 3));
    // The question is about one exact version: with 3 in the cache, asking for 2 is answered no.
    EXPECT_FALSE(AssetBundleCache::IsAssetBundleCached("slick", 2));
    // Dropping the state in memory forces the next question to be answered from the map file.
    AssetBundleCache::ResetForTesting();
    EXPECT_EQ(AssetBundleCache::GetVersionForCachedBundle("nimble"), 1) << "the map survives a restart";
    EXPECT_TRUE(AssetBundleCache::RemoveFromCache("nimble", 1));
    EXPECT_FALSE(fs::exists(cacheFile("nimble")));
    AssetBundleCache::ClearCache();
    EXPECT_EQ(AssetBundleCache::GetVersionForCachedBundle("slick"), -1);
    EXPECT_FALSE(fs::exists(cacheFile("slick")));
    EXPECT_EQ(readFile(cacheFile("CachedBundlesVersionInfo")), "");
}

TEST_F(AssetBundleCacheTest, AMissingFileCorrectsTheMap) {
    testkit::LogCapture log;
    ASSERT_TRUE(AssetBundleCache::CacheAssetBundle("slick", 1, "x"));
    fs::remove(cacheFile("slick"));
    // The map still lists slick at version 1 here, so a correct answer depends on looking for the
    // file too.
    EXPECT_FALSE(AssetBundleCache::IsAssetBundleCached("slick", 1));
    EXPECT_TRUE(
        log.has(eng::LogLevel::Error,
                "[AssetBundleCache]: Asset Bundle file was not found in the cache. Correcting cache info."));
    EXPECT_EQ(AssetBundleCache::GetVersionForCachedBundle("slick"), -1);
    EXPECT_EQ(readFile(cacheFile("CachedBundlesVersionInfo")), "");
}

TEST_F(AssetBundleCacheTest, ADamagedFileIsDroppedWhenItFailsToLoad) {
    ASSERT_TRUE(AssetBundleCache::CacheAssetBundle("slick", 1, partBundle("slick", true)));
    EXPECT_NE(AssetBundleCache::LoadAssetBundle("slick", 1), nullptr);
    // Storing does not inspect the bytes, so this replaces the good file at the same version and
    // the damage shows up at the load.
    ASSERT_TRUE(AssetBundleCache::CacheAssetBundle("slick", 1, "VELMORBUNDLE\x01"));
    EXPECT_EQ(AssetBundleCache::LoadAssetBundle("slick", 1), nullptr);
    EXPECT_EQ(AssetBundleCache::GetVersionForCachedBundle("slick"), -1);
    EXPECT_FALSE(fs::exists(cacheFile("slick")));
}

TEST_F(AssetBundleCacheTest, BundleNamesNeverLeaveTheCacheFolder) {
    testkit::LogCapture log;
    // Among these are path separators, leading dots, an empty name and the name of the map's own
    // file, which a bundle would otherwise overwrite.
    for (const char* bad : {"../escape", "a/b", "", ".hidden", "CachedBundlesVersionInfo", "x.tmp", "..",
                            "c:d", "with space"}) {
        EXPECT_FALSE(AssetBundleCache::CacheAssetBundle(bad, 1, "x")) << bad;
        EXPECT_FALSE(AssetBundleCache::IsAssetBundleCached(bad, 1)) << bad;
    }
    // This is where ../escape would have landed, one level above the cache folder.
    EXPECT_FALSE(fs::exists(data.file("escape")));
    EXPECT_EQ(readFile(cacheFile("CachedBundlesVersionInfo")), "");
    // Capitals, digits, underscores, dashes and a dot inside the name remain allowed.
    EXPECT_TRUE(AssetBundleCache::CacheAssetBundle("Slick_0.v2-b", 1, "ok"));
}

}  // namespace
