#pragma once
// The on-device folder of unpacked asset bundles ("AssetBundles" under the user-data folder) and the
// map of which version of each bundle it holds ("CachedBundlesVersionInfo" in the same folder).
//
// Files are written to a temporary name and renamed over the old one, so a crash mid-write leaves the
// old file or none, never half a bundle. Bundle names are checked before they become file names: a
// name that could leave the folder or hit the map file is refused. The map is corrected when it
// disagrees with the folder (a missing file removes its entry), and a cached file that no longer
// loads is removed, so the next request unpacks or downloads it again.
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Bundle.h"
#include "online/transport/AssetBundleVersionMap.h"

class AssetBundleCache {
  public:
    enum class CachingAction { Add = 0, Remove = 1, ClearCache = 2 };

    static constexpr const char* CACHED_VERSION_INFO_FILE_NAME = "CachedBundlesVersionInfo";
    static constexpr const char* DEBUG_TAG = "[AssetBundleCache]: ";

    // Makes the folder when missing and reads the map (empty without its file). Runs again after
    // ResetForTesting or a change of the user-data folder.
    // The device's user data folder, or the game's data folder when the device names none.
    static std::string UserDataFolder();
    static void Initialize();
    static bool CacheAssetBundle(std::string_view bundleName, int version, std::string_view bytes);
    static bool RemoveFromCache(std::string_view bundleName, int version);
    static bool IsAssetBundleCached(std::string_view bundleName, int version);
    static int GetVersionForCachedBundle(std::string_view bundleName);
    // Null when not cached at that version or when the file does not load (then it is removed).
    static std::unique_ptr<eng::Bundle> LoadAssetBundle(std::string_view bundleName, int version);
    static void ClearCache();

    // A name that may become a file of the cache folder: 1 to 128 characters of letters, digits,
    // '_', '-' and '.', not starting with '.', and not the map file's name.
    static bool IsSafeBundleName(std::string_view bundleName);

    static const std::string& CachePath();
    static const AssetBundleVersionMap& CachedVersions() { return _cachedBundlesVersionInfo; }
    static void ResetForTesting();

  private:
    static void RecordCachingInfo(std::string_view bundleName, int version, CachingAction action);
    static void SaveCachingInfo();
    static std::string FilePath(std::string_view bundleName);

    static inline std::string ASSET_BUNDLE_CACHE_PATH;
    static inline AssetBundleVersionMap _cachedBundlesVersionInfo;
    static inline bool _initialized = false;
};
