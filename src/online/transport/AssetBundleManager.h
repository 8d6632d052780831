#pragma once
// Hands out the engine's asset bundles by name. A bundle is loaded from the device cache of unpacked
// bundles (AssetBundleCache), into which the version shipped in the application is unpacked when the
// cache lacks it or holds an older one; newer versions are queued and downloaded from the content
// server one at a time, only while no run is played; bundles are unloaded at the end of the frame in
// which their users let them go.
//
// Downloads go to a temporary file renamed into place (the cache writes that way); a cancelled
// download aborts its request and frees its routine; a name whose loading failed may be asked again.
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Bundle.h"
#include "engine/core/Event.h"
#include "engine/core/Routine.h"
#include "engine/core/Script.h"
#include "online/transport/AssetBundleVersionMap.h"

class AssetBundleVersionControl;
namespace Tovrik::HTTP {
class IRequest;
}

class AssetBundleManager {
  public:
    static constexpr const char* COMPRESSION_SIGNATURE = "iczvyp_jjmfjjk";
    static constexpr const char* ASSET_BUNDLE_RESOURCES_PATH = "AssetBundles";
    static constexpr const char* DEBUG_TAG = "[AssetBundleManager]: ";
    static constexpr const char* VALUE_SEPARATOR = "-";
    static constexpr const char* ITEM_SEPARATOR = ",";
    static constexpr const char* ASSET_BUNDLE_SERVER_URL_OS_KEY = "asset_bundle_server";
    static constexpr const char* ASSET_BUNDLE_SERVER_IOS_FOLDER_OS_KEY = "asset_bundle_server_ios_folder";
    static constexpr const char* ASSET_BUNDLE_SERVER_ANDROID_FOLDER_OS_KEY =
        "asset_bundle_server_android_folder";
    static constexpr const char* ASSET_BUNDLE_SERVER_WP_FOLDER_OS_KEY = "asset_bundle_server_wp_folder";
    static constexpr const char* ASSET_BUNDLE_REQUEST_TIMEOUT_OS_KEY = "asset_bundle_request_timeout";
    static constexpr const char* ASSET_BUNDLE_REQUEST_MAX_BACKOFF_TIME_OS_KEY =
        "asset_bundle_request_max_backoff_time";
    static constexpr const char* ASSET_BUNDLE_DOWNLOAD_REST_TIME_OS_KEY = "asset_bundle_download_rest_time";
    static constexpr const char* ASSET_BUNDLE_IS_USING_EXTENSION_OS_KEY = "asset_bundle_using_extension";
    static constexpr const char* ASSET_BUNDLE_EXTENSION_OS_KEY = "asset_bundle_extension";

    static inline std::string _assetBundleBaseServerUrl =
        "https://content.velmor.net/casual-games/velmorglidders/bundles/";
    static inline std::string _serverDirIos = "ios/";
    static inline std::string _serverDirAndroid = "android";
    static inline std::string _serverDirWindowsPhone = "wp";
    static inline float _requestDownloadTimeout = 30;
    static inline float _requestMaxBackoffTime = 300;
    static inline float _downloadAttemptRestTime = 10;
    static inline bool _usingBundleExtension = true;
    static inline std::string _assetBundleExtension = ".bytes";

    static AssetBundleManager& Instance();
    static bool IsInstantiated();
    // Stops its routines and forgets the manager, the version control and the cache state.
    static void ResetForTesting();
    ~AssetBundleManager();
    AssetBundleManager(const AssetBundleManager&) = delete;
    AssetBundleManager& operator=(const AssetBundleManager&) = delete;

    // The loaded bundle, or none (not available, or being loaded). The manager owns it until it is
    // unloaded.
    eng::Bundle* GetAssetBundle(std::string_view bundleName);
    void UnloadAssetBundle(std::string_view bundleName, bool unloadAllLoadedObjects);
    void StartDownloadIfPossible();
    // At the start of every run; the stopped bundle stays queued.
    void StopDownloading();
    // Queues a bundle; one already queued keeps the lower of the two versions.
    void AddAssetBundleDownloadRequest(const std::string& bundleName, int version);
    // Yields the share of needed bundles processed after each one.
    eng::Routine CacheNeededAssetBundles();
    void PerformAvailabilityCheck();
    std::string GetPreCachedBundles() const;
    std::string GetDownloadedBundles() const;

    static AssetBundleVersionMap ParseAssetBundleVersionData(std::string_view text);
    static std::string SerializeAssetBundleVersionData(const AssetBundleVersionMap& map);
    std::string GetAssetBundlesServerURL(std::string_view bundleName) const;

    // State for screens and tests.
    const AssetBundleVersionMap& PendingDownloads() const { return _pendingDownloads; }
    bool IsDownloading() const { return _isDownloading; }
    bool IsLoaded(std::string_view bundleName) const {
        return _loadedAssetBundles.count(std::string(bundleName)) != 0;
    }
    bool IsLoading(std::string_view bundleName) const;
    bool HasPendingUnloads() const { return !_pendingUnloads.empty(); }

    int attemptingToPrecacheAmount = 0;
    int succesfullyPrecached = 0;
    int attemptingToDownloadAmount = 0;
    int succesfullyDownloaded = 0;

  private:
    AssetBundleManager();
    eng::Bundle* RequestAssetBundle(const std::string& bundleName);
    bool CacheAssetBundle(const std::string& bundleName, int version, const std::string* bundleBytes);
    void InitializeDownloadRequests();
    bool AllowedToInitializeDownloads() const;
    eng::Routine DownloadAssetBundle(std::string bundleName, int version);
    void DownloadFailedFor(const std::string& bundleName, int version);
    void ResolveDownloadRequest(const std::string& bundleName, int version);
    eng::Routine UnloadRoutine();
    void CancelCurrentRequest();

    static void Log(const std::string& message);
    static void LogWarning(const std::string& message);
    static void LogError(const std::string& message);

    // The version control singleton, taken at construction. Tests reset it after the manager; at exit it
    // may go first, so the destructor does not use it.
    AssetBundleVersionControl& _versionControl;
    std::vector<std::string> _assetBundlesLoading;
    std::map<std::string, std::unique_ptr<eng::Bundle>, std::less<>> _loadedAssetBundles;
    std::vector<std::pair<std::string, bool>> _pendingUnloads;
    AssetBundleVersionMap _pendingDownloads;
    bool _isDownloading = false;
    float _lastInitializedDownloads = 0;
    bool _downloadableBundlesUpdated = false;
    eng::RoutineId _downloadRoutine = 0;
    std::shared_ptr<Tovrik::HTTP::IRequest> _currentRequest;
    eng::RoutineId _currentSend = 0;
    std::vector<eng::RoutineId> _unloadRoutines;
    std::vector<eng::ScopedConnection> _subscriptions;
};
