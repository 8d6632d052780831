#pragma once
// The version bookkeeping of all asset bundles: the version of each bundle shipped in the
// application, the version the build declared downloadable, the newest version known to be available
// (raised later by the online settings, kept in "AssetBundleVersion/AssetBundleVersionInfo" under the
// user-data folder), and the shipped bundles the game needs unpacked at start.
//
// Manifests are text resources under "AssetBundleManifests/android/" whatever the platform.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Event.h"
#include "online/transport/AssetBundleVersionMap.h"

class AssetBundleVersionControl {
  public:
    static constexpr const char* VERSION_INFO_SAVE_PATH = "AssetBundleVersion";
    static constexpr const char* VERSION_INFO_FILE_NAME = "AssetBundleVersionInfo";
    static constexpr const char* ASSET_BUNDLE_MANIFESTS_RESOURCES_PATH = "AssetBundleManifests/";
    static constexpr const char* DOWNLOADABLE_BUNDLE_DATA_FILENAME = "DownloadableAssetBundlesManifest";
    static constexpr const char* SHIPPED_BUNDLE_DATA_FILENAME = "ShippedAssetBundlesManifest";
    static constexpr const char* DEBUG_TAG = "[AssetBundleVersionControl]: ";
    static constexpr const char* ONLINE_SETTINGS_BUNDLES_VERSION_KEY = "asset_bundles_version";
    static constexpr const char* ONLINE_SETTINGS_UPDATED_ASSET_BUNDLES = "updated_bundles_list";
    static constexpr char UPDATED_BUNDLE_SEPARATOR = ';';
    static constexpr char UPDATED_BUNDLE_VALUE_SEPARATOR = ':';
    static constexpr const char* MANIFESTS_IOS_FOLDER = "ios";
    static constexpr const char* MANIFESTS_ANDROID_FOLDER = "android";
    static constexpr const char* MANIFESTS_WP_FOLDER = "wp";
    static constexpr const char* MANIFESTS_EDITOR_FOLDER = "editor";
    static constexpr const char* MANIFESTS_DEAULT_FOLDER = "editor";
    static constexpr int DEFAULT_BUNDLES_VERSION = 1;

    // Made and initialised on first use.
    static AssetBundleVersionControl& Instance();
    static void ResetForTesting();
    ~AssetBundleVersionControl();
    AssetBundleVersionControl(const AssetBundleVersionControl&) = delete;
    AssetBundleVersionControl& operator=(const AssetBundleVersionControl&) = delete;

    void Initialize();
    bool initialized() const { return _initialized; }

    int GetLatestVersionForBundle(std::string_view bundleName) const;
    int GetAvailableShippedVersionForBundle(std::string_view bundleName) const;
    bool IsBundleVersionShipped(std::string_view bundleName, int version) const;
    const AssetBundleVersionMap& GetNeededBundles();
    int GetCurrentlyAvailableBundleVersion() const;
    const AssetBundleVersionMap& GetLatestAvailableVersionForAllAssetBundles() const {
        return _availableBundlesData;
    }
    const AssetBundleVersionMap& GetShippedBundles() const { return _shippedBundlesData; }

    eng::Event<> OnDownloadableAssetBundlesUpdated;

    // After every online-settings download (public for tests).
    void OnlineSettingsDownloaded();
    static std::optional<AssetBundleVersionMap> ReadManifest(const std::string& path);

  private:
    AssetBundleVersionControl() = default;
    void RebuildAvailableFromManifests();
    void BuildNeededSet();
    void SaveVersionInfo() const;

    bool _initialized = false;
    bool _eventsChanged = false;
    std::string _versionInfoFilePath;
    AssetBundleVersionMap _availableBundlesData;
    AssetBundleVersionMap _shippedBundlesData;
    AssetBundleVersionMap _downloadableBundlesData;
    AssetBundleVersionMap _neededBundles;
    std::vector<eng::ScopedConnection> _subscriptions;
    eng::Connection _settingsConnection = 0;
};
