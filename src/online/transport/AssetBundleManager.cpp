/*
 * Answers requests for asset bundles from memory, then from the device cache, then from the copy
 * packed in the application, and queues a download when none of these is the latest version.
 * GetAssetBundle does its work before it returns, while downloading, unloading and pre-caching run
 * as coroutines over several frames. The pending map links the two sides: requests and
 * InitializeDownloadRequests fill it, StartDownloadIfPossible takes its front entry, and
 * DownloadAssetBundle removes that entry and starts the next. A finished download lands in the
 * cache and leaves an already loaded bundle as it is, so the new version is seen at a later load.
 */
#include "online/transport/AssetBundleManager.h"

#include <algorithm>
#include <cctype>
#include <stdexcept>

#include "data/device/DeviceUtility.h"
#include "data/settings/OnlineSettings.h"
#include "data/store/CompressionExtensions.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/Time.h"
#include "engine/platform/Application.h"
#include "framework/analytics/CDebugLog.h"
#include "framework/analytics/Flurry.h"
#include "framework/core/CoroutineUtil.h"
#include "framework/scene/Utils.h"
#include "meta/models/Factories.h"
#include "meta/profile/PlayerInfo.h"
#include "meta/profile/PlayerInfoDailyRecords.h"
#include "online/transport/AssetBundleCache.h"
#include "online/transport/AssetBundleVersionControl.h"
#include "online/transport/IRequest.h"
#include "online/transport/RequestExtensions.h"
#include "online/transport/WebClient.h"
#include "run/control/Game.h"
#include "ui/wardrobe/CharacterScreenManager.h"

using Tovrik::Common::CoroutineUtil;
using Tovrik::Plugins::DeviceUtility::DeviceUtility;
namespace HTTP = Tovrik::HTTP;

namespace {

// A null slot means no manager has been made yet. IsInstantiated reads this state without creating
// one.
std::unique_ptr<AssetBundleManager>& instanceSlot() {
    static std::unique_ptr<AssetBundleManager> i;
    return i;
}

std::string lower(std::string_view s) {
    std::string out(s);
    // The character goes through unsigned char because tolower is undefined for negative values,
    // which a plain char can hold for non-ASCII bytes.
    std::transform(out.begin(), out.end(), out.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return out;
}

// Adds a slash where the base lacks one, so folder settings may be written either way: "android"
// and "hats.bytes" give "android/hats.bytes", and "ios/" gets no second slash.
std::string joinUrl(std::string base, std::string_view part) {
    if (base.empty() || base.back() != '/') base += "/";
    return base + std::string(part);
}

}  // namespace

void AssetBundleManager::Log(const std::string& message) {
    eng::Log::info(std::string(DEBUG_TAG) + message);
}
void AssetBundleManager::LogWarning(const std::string& message) {
    eng::Log::warning(std::string(DEBUG_TAG) + message);
}
void AssetBundleManager::LogError(const std::string& message) {
    CDebugLog::instance().CDELog(std::string(DEBUG_TAG) + message);
}

// The slot is filled before the download queue is built. Building it calls into other singletons,
// and if one of them asks for Instance() it must find this manager, not start making another.
AssetBundleManager& AssetBundleManager::Instance() {
    auto& slot = instanceSlot();
    if (!slot) {
        slot.reset(new AssetBundleManager());
        slot->InitializeDownloadRequests();
    }
    return *slot;
}

bool AssetBundleManager::IsInstantiated() {
    return instanceSlot() != nullptr;
}

// The request and the routines stop first because the routines are member coroutines that work on
// this manager's fields. The manager then goes before the version control, to which it holds a
// reference.
void AssetBundleManager::ResetForTesting() {
    if (auto& m = instanceSlot()) {
        m->CancelCurrentRequest();
        if (m->_downloadRoutine != 0) CoroutineUtil::StopCoroutine(m->_downloadRoutine);
        m->_downloadRoutine = 0;
        for (eng::RoutineId id : m->_unloadRoutines) CoroutineUtil::StopCoroutine(id);
    }
    instanceSlot().reset();
    AssetBundleVersionControl::ResetForTesting();
    AssetBundleCache::ResetForTesting();
}

namespace {
// The cache is initialised before the version control is taken (and initialised) by the manager.
AssetBundleVersionControl& initializeCacheAndVersions() {
    AssetBundleCache::Initialize();
    return AssetBundleVersionControl::Instance();
}
}  // namespace

AssetBundleManager::AssetBundleManager() : _versionControl(initializeCacheAndVersions()) {
    // A few bundles let go at once at most: asking for an unload in play then makes no list.
    _pendingUnloads.reserve(8);
    _unloadRoutines.reserve(8);
    // With the default rest of 10 this is -10, which counts as a queue build whose rest is over as
    // soon as the clock passes 0. Instance() replaces it with the real time when it builds the
    // first queue.
    _lastInitializedDownloads = -_downloadAttemptRestTime;
    // The event just sets a flag. The queue is rebuilt at the next StartDownloadIfPossible, so an
    // update arriving in the middle of a download does not change the queue at that moment.
    _subscriptions.push_back(_versionControl.OnDownloadableAssetBundlesUpdated.subscribeScoped(
        [this] { _downloadableBundlesUpdated = true; }));
    _subscriptions.push_back(Game::OnGameStarted().subscribeScoped([this] { StopDownloading(); }));
    _subscriptions.push_back(
        Game::OnMenuScreenShown().subscribeScoped([this] { StartDownloadIfPossible(); }));
}

AssetBundleManager::~AssetBundleManager() {
    // Routines are the shared runner's and may be gone already at exit: only the request is told.
    _subscriptions.clear();
    if (_currentRequest && !_currentRequest->isFinished())
        _currentRequest->setState(HTTP::RequestState::Canceled);
}

// The match is exact, including case. A name is listed just while GetAssetBundle is working on it,
// so a hit comes from a call made during that load, or from an unload routine that runs meanwhile.
bool AssetBundleManager::IsLoading(std::string_view bundleName) const {
    return std::find(_assetBundlesLoading.begin(), _assetBundlesLoading.end(), bundleName) !=
           _assetBundlesLoading.end();
}

// ---- version-map text ----

AssetBundleVersionMap AssetBundleManager::ParseAssetBundleVersionData(std::string_view text) {
    // Reads pieces of the form name-version. "hats-3,shoes-12," gives hats=3 and shoes=12; the
    // comma at the end leaves an empty piece, which has no dash and is skipped. If a name appears
    // twice, Set is called for both in text order.
    AssetBundleVersionMap map;
    std::size_t start = 0;
    while (start <= text.size()) {
        std::size_t end = text.find(',', start);
        if (end == std::string_view::npos) end = text.size();
        const std::string_view piece = text.substr(start, end - start);
        const std::size_t dash = piece.find('-');
        // Exactly one dash is accepted. "a-b-3" is skipped because the split would be ambiguous,
        // and so is "hats--3", which means negative versions are not read.
        if (dash != std::string_view::npos && piece.find('-', dash + 1) == std::string_view::npos) {
            const std::string name(piece.substr(0, dash));
            const std::string value(piece.substr(dash + 1));
            // A value that is not a decimal integer is skipped like any other malformed piece.
            try {
                // stoll stops at the first character that is no digit, so "12abc" yields 12 with
                // used at 2 of 5 and is refused. An empty value or one too large for long long
                // throws, and 4294967297 parses but fails the 32-bit range test.
                std::size_t used = 0;
                const long long v = std::stoll(value, &used, 10);
                if (used == value.size() && v >= INT32_MIN && v <= INT32_MAX)
                    map.Set(name, static_cast<int>(v));
            } catch (const std::exception&) {
            }
        }
        start = end + 1;
    }
    return map;
}

// Writes a separator after each item, the last included: hats=3 and shoes=12 become
// "hats-3,shoes-12,". The parser accepts that ending. A name must hold neither '-' nor ',' to be
// read back unchanged.
std::string AssetBundleManager::SerializeAssetBundleVersionData(const AssetBundleVersionMap& map) {
    std::string out;
    for (const auto& [name, version] : map)
        out += name + VALUE_SEPARATOR + std::to_string(version) + ITEM_SEPARATOR;
    return out;
}

// ---- addresses ----

std::string AssetBundleManager::GetAssetBundlesServerURL(std::string_view bundleName) const {
    // Builds base/application version/v+bundle version/folder/file. With application version 1.2,
    // available version 7, the Android folder and bundle "Hats", the part after the base is
    // "1.2/v7/android/hats.bytes". The file name is lower-cased here, whatever case the caller
    // used.
    OnlineSettings& s = OnlineSettings::instance();
    std::string relative = eng::Application::version() + "/v" +
                           std::to_string(_versionControl.GetCurrentlyAvailableBundleVersion()) + "/";
    // The iPhone reads the iOS folder; the desktop build stands where the Windows editor stood and
    // reads the Android folder with the phones.
    const std::string folder = eng::Application::platform() == eng::PlatformKind::IPhone
                                   ? s.GetValue(ASSET_BUNDLE_SERVER_IOS_FOLDER_OS_KEY, _serverDirIos)
                                   : s.GetValue(ASSET_BUNDLE_SERVER_ANDROID_FOLDER_OS_KEY, _serverDirAndroid);
    // A missing folder is logged and the address is still built. The relative part then ends in
    // the slash after the version, and the file follows it directly.
    if (folder.empty())
        LogError(std::string("No Asset Bundle directory found for platform: ") +
                 eng::ToString(eng::Application::platform()));
    relative += folder;
    std::string file = lower(bundleName);
    if (s.GetValue(ASSET_BUNDLE_IS_USING_EXTENSION_OS_KEY, _usingBundleExtension))
        file += s.GetValue(ASSET_BUNDLE_EXTENSION_OS_KEY, _assetBundleExtension);
    return joinUrl(joinUrl(s.GetValue(ASSET_BUNDLE_SERVER_URL_OS_KEY, _assetBundleBaseServerUrl), relative),
                   file);
}

// ---- getting bundles ----

eng::Bundle* AssetBundleManager::GetAssetBundle(std::string_view bundleName) {
    // Names are compared as given, so callers must keep to one spelling; AssetBundleFactory passes
    // lower-cased names. Repeated requests return the same pointer, which stays valid until
    // UnloadRoutine erases the entry.
    const std::string name(bundleName);
    if (auto it = _loadedAssetBundles.find(name); it != _loadedAssetBundles.end()) return it->second.get();
    if (IsLoading(name)) return nullptr;
    // Marks the name so that a nested request for it gets null and does not load it twice.
    // RequestAssetBundle takes the mark away on a normal return, the handler below after an
    // exception; a mark left behind would block the name for good.
    _assetBundlesLoading.push_back(name);
    try {
        return RequestAssetBundle(name);
    } catch (const std::exception& e) {
        LogError("Exception caught while trying to retrieve an AssetBundle: " + name + "Error: " + e.what());
        // The failure is this attempt's: a later request may try again.
        std::erase(_assetBundlesLoading, name);
        return nullptr;
    }
}

// Chooses the version to load now and the one to fetch for later. With latest 5 not shipped,
// cached 3 and shipped 4, version 5 is queued, 4 is unpacked over 3, and 4 is loaded and returned.
// With latest unknown (-1) nothing is queued, but a cached or shipped copy is still used.
eng::Bundle* AssetBundleManager::RequestAssetBundle(const std::string& name) {
    AssetBundleVersionControl& versions = _versionControl;
    const int latest = versions.GetLatestVersionForBundle(name);
    int cached = AssetBundleCache::GetVersionForCachedBundle(name);
    if (latest == -1)
        LogError("No version information exists for bundle :" + name);
    else if (cached < latest && !versions.IsBundleVersionShipped(name, latest))
        AddAssetBundleDownloadRequest(name, latest);
    const int shipped = versions.GetAvailableShippedVersionForBundle(name);
    if ((cached == -1 || cached < latest) && shipped != -1) {
        CacheAssetBundle(name, shipped, nullptr);
        // Read back from the cache, not assumed to be the shipped version, because the unpacking
        // may have failed. The load below then follows what the cache reports.
        cached = AssetBundleCache::GetVersionForCachedBundle(name);
    }
    std::unique_ptr<eng::Bundle> bundle;
    if (cached != -1) {
        bundle = AssetBundleCache::LoadAssetBundle(name, cached);
        // A damaged cached file has been dropped by the cache: the shipped copy stands in for it.
        if (!bundle && shipped != -1 && CacheAssetBundle(name, shipped, nullptr))
            bundle = AssetBundleCache::LoadAssetBundle(name, shipped);
        if (!bundle) LogError("AssetBundle request finished unsuccessfully for bundle: " + name);
    }
    // Taken before the move, which leaves the local pointer null. The bundle itself does not move,
    // so the address stays right. A failed load stores no entry, and the next request goes through
    // all the steps again.
    eng::Bundle* answer = bundle.get();
    if (bundle) _loadedAssetBundles[name] = std::move(bundle);
    std::erase(_assetBundlesLoading, name);
    return answer;
}

// Stores a bundle from one of two sources: bytes already unpacked by the caller, or, when the
// pointer is null, the packed copy in the application's resources.
bool AssetBundleManager::CacheAssetBundle(const std::string& name, int version,
                                          const std::string* bundleBytes) {
    if (bundleBytes) return AssetBundleCache::CacheAssetBundle(name, version, *bundleBytes);
    // The name becomes part of a resource path below, so it is checked before that path is built.
    if (!AssetBundleCache::IsSafeBundleName(name)) return false;
    auto packed = eng::Resources::loadBytes(std::string(ASSET_BUNDLE_RESOURCES_PATH) + "/" + name);
    if (!packed) return false;
    // An exception from unpacking is not caught here. Callers that pass null must be ready for it:
    // GetAssetBundle, CacheNeededAssetBundles and PerformAvailabilityCheck each catch it.
    const std::string bytes = CompressionExtensions::Decompress(*packed, COMPRESSION_SIGNATURE);
    return AssetBundleCache::CacheAssetBundle(name, version, bytes);
}

// ---- the download queue ----

void AssetBundleManager::InitializeDownloadRequests() {
    // Builds the queue anew from the bundles that the listed characters refer to, leaving out
    // those cached at the latest version or shipped at it. Earlier entries are dropped, including
    // ones added by single requests. The time is noted even if nothing gets queued, so the rest
    // time applies after an empty result too.
    _lastInitializedDownloads = eng::Time::timeSinceSceneLoad();
    _pendingDownloads.Clear();
    AssetBundleVersionControl& versions = _versionControl;
    for (const auto& entry : CharacterScreenManager::Instance().GetCharacterList())
        for (const std::string& name : Factories::Instance().GetReferencedAssetBundleNames(entry.first)) {
            const int latest = versions.GetLatestVersionForBundle(name);
            // Several characters may refer to the same bundle. The add merges repeats, so the
            // totals below count each name once.
            if (!AssetBundleCache::IsAssetBundleCached(name, latest) &&
                !versions.IsBundleVersionShipped(name, latest))
                AddAssetBundleDownloadRequest(name, latest);
        }
    // Cleared after the rebuild, since the new queue already reflects the updated versions. Left
    // set, it would make StartDownloadIfPossible rebuild again each time the rest is over.
    _downloadableBundlesUpdated = false;
    PlayerInfo::Instance().DailyRecords().AllAssetBundlesDownloaded(_pendingDownloads.empty());
    attemptingToDownloadAmount = static_cast<int>(_pendingDownloads.size());
    succesfullyDownloaded = 0;
}

void AssetBundleManager::AddAssetBundleDownloadRequest(const std::string& name, int version) {
    // With 5 queued, a request for 7 leaves 5, and a request for 4 lowers it to 4.
    // ResolveDownloadRequest relies on this: a download at or above the queued version settles the
    // entry.
    int queued = 0;
    if (!_pendingDownloads.TryGet(name, queued))
        _pendingDownloads.Set(name, version);
    else
        _pendingDownloads.Set(name, std::min(queued, version));
}

bool AssetBundleManager::AllowedToInitializeDownloads() const {
    const float rest =
        OnlineSettings::instance().GetValue(ASSET_BUNDLE_DOWNLOAD_REST_TIME_OS_KEY, _downloadAttemptRestTime);
    // The comparison is strict: after a build at 100 with a rest of 10, the answer is still no at
    // 110 and yes just after.
    return _lastInitializedDownloads + rest < eng::Time::timeSinceSceneLoad();
}

// May be called at any time, since each reason not to start ends in a plain return. A set update
// flag forces a rebuild first, and until the rest time is over it also holds back a queue that
// still has entries.
void AssetBundleManager::StartDownloadIfPossible() {
    if (_pendingDownloads.empty() || _downloadableBundlesUpdated) {
        if (!AllowedToInitializeDownloads()) return;
        InitializeDownloadRequests();
        if (_pendingDownloads.empty()) return;
    }
    // There may be no game object, for instance outside a run, and that counts as not playing.
    Game* game = Game::Instance();
    if (_isDownloading || (game && game->IsInGame.Value())) return;
    // The front entry is read but not removed. It leaves the queue when the download succeeds or
    // fails, so a stopped download is found here again.
    const auto [name, version] = _pendingDownloads.front();
    _isDownloading = true;
    _downloadRoutine = CoroutineUtil::StartCoroutine(DownloadAssetBundle(name, version));
}

// Unlike StopDownloading, this marks the unfinished request as canceled and stops its send routine
// as well.
void AssetBundleManager::CancelCurrentRequest() {
    if (_currentRequest && !_currentRequest->isFinished())
        _currentRequest->setState(HTTP::RequestState::Canceled);
    if (_currentSend != 0) CoroutineUtil::StopCoroutine(_currentSend);
    _currentSend = 0;
    _currentRequest.reset();
}

void AssetBundleManager::StopDownloading() {
    if (!_isDownloading) return;
    // Only the download stops: its request is left to finish by itself, and its answer goes unused.
    _currentSend = 0;
    _currentRequest.reset();
    // Stopping the routine skips everything after its wait, so neither ResolveDownloadRequest nor
    // DownloadFailedFor runs and the entry keeps its place in the queue.
    if (_downloadRoutine != 0) CoroutineUtil::StopCoroutine(_downloadRoutine);
    _downloadRoutine = 0;
    _isDownloading = false;
    // If no run is in progress, downloading begins again at once. Otherwise the in-game test turns
    // this call away, and the menu screen event tries later.
    StartDownloadIfPossible();
}

// The queue can be rebuilt while a download is under way. If version 5 arrives when 6 has since
// been queued, the entry stays and 6 is fetched next; if 5 or lower is queued, the entry is done.
void AssetBundleManager::ResolveDownloadRequest(const std::string& name, int version) {
    int queued = 0;
    if (_pendingDownloads.TryGet(name, queued) && queued <= version) _pendingDownloads.Remove(name);
}

// A failed bundle leaves the queue. Otherwise the next start would take the same front entry again
// and the bundles behind it would never get a turn. It returns with a later rebuild or request.
// The entry can already be gone if the queue was rebuilt meanwhile, which is just logged.
void AssetBundleManager::DownloadFailedFor(const std::string& name, int version) {
    if (!_pendingDownloads.Remove(name))
        LogError("No pending download found for failed download: " + name + " version " +
                 std::to_string(version));
}

// Fetches one bundle, stores it in the cache and then starts the next. The name is taken by value
// because a coroutine keeps its parameters across suspensions, and a reference into the queue
// could be left dangling when the entry is removed.
eng::Routine AssetBundleManager::DownloadAssetBundle(std::string name, int version) {
    _isDownloading = true;
    OnlineSettings& s = OnlineSettings::instance();
    const std::string url = GetAssetBundlesServerURL(name);
    const float timeout = s.GetValue(ASSET_BUNDLE_REQUEST_TIMEOUT_OS_KEY, _requestDownloadTimeout);
    const float backoff = s.GetValue(ASSET_BUNDLE_REQUEST_MAX_BACKOFF_TIME_OS_KEY, _requestMaxBackoffTime);
    std::shared_ptr<HTTP::IRequest> request;
    std::string failure;
    // An address that cannot be turned into a request ends in the same failure branch as a failed
    // download, with the exception's text as the error.
    try {
        request = HTTP::WebClient::CreateGet(url);
    } catch (const std::exception& e) {
        failure = e.what();
    }
    if (request) {
        HTTP::RequestExtensions::WithTimeout(request, timeout);
        HTTP::RequestExtensions::WithMaxBackOffTime(request, backoff);
        // Kept in the members so that stopping or canceling can reach the request while this
        // routine is suspended. The local pointer keeps the request alive for the checks after the
        // members are cleared.
        _currentRequest = request;
        _currentSend = HTTP::RequestExtensions::SendAsync(request, {}, true, false);
        while (_currentSend != 0 && CoroutineUtil::SharedRunner().isRunning(_currentSend)) co_yield nullptr;
        _currentSend = 0;
        _currentRequest.reset();
    }
    bool succeeded = false;
    // A successful state alone is not enough: the response and its bytes must both be there before
    // they are dereferenced.
    if (request && request->isFinished() && request->isSuccessful() && request->response() &&
        request->response()->bytes()) {
        try {
            const std::string bytes =
                CompressionExtensions::Decompress(*request->response()->bytes(), COMPRESSION_SIGNATURE);
            // The entry is settled and counted once the cache has accepted the bytes. Damaged data
            // that throws while being unpacked and a refused write both leave succeeded false.
            if (CacheAssetBundle(name, version, &bytes)) {
                succeeded = true;
                ++succesfullyDownloaded;
                ResolveDownloadRequest(name, version);
            } else {
                LogError("Attempt to cache downloaded bundle from the server failed.");
            }
        } catch (const std::exception& e) {
            LogError(std::string("Attempt to cache downloaded bundle from the server failed. error:") +
                     e.what());
        }
    } else {
        const std::string error = request ? request->statusMessage() : failure;
        // Requests that ended on their own are reported to analytics. One that could not be
        // created is only logged. The names and the values are two ';' lists that must keep the
        // same order.
        if (request && request->isFinished())
            Flurry::LogEventWithSeveralParameters(
                "Asset Bundle Failed to Download",
                "Asset Bundle Name;Asset Bundle Version;Asset Bundle Download Error;Country",
                name + ";" + std::to_string(version) + ";" + error + ";" +
                    Utils::GetContryCodeFromLocale(DeviceUtility::GetLocale()));
        LogError("Attempt to download from the server failed. Error message: " + error + name +
                 std::to_string(version));
    }
    if (!succeeded) DownloadFailedFor(name, version);
    // Both fields are cleared before the next start. With _isDownloading still true the call would
    // return at once, and clearing _downloadRoutine afterwards would wipe the id of the routine
    // just started.
    _isDownloading = false;
    _downloadRoutine = 0;
    StartDownloadIfPossible();
}

// ---- unloading ----

void AssetBundleManager::UnloadAssetBundle(std::string_view bundleName, bool unloadAllLoadedObjects) {
    // A name has one pending entry at most. Asking again before the frame ends replaces the flag,
    // so the last caller decides whether loaded objects go too.
    auto it = std::find_if(_pendingUnloads.begin(), _pendingUnloads.end(),
                           [&](const auto& p) { return p.first == bundleName; });
    if (it != _pendingUnloads.end())
        it->second = unloadAllLoadedObjects;
    else
        _pendingUnloads.emplace_back(std::string(bundleName), unloadAllLoadedObjects);
    // Ids of finished routines are dropped here, so the list does not grow with each unload.
    std::erase_if(_unloadRoutines,
                  [](eng::RoutineId id) { return !CoroutineUtil::SharedRunner().isRunning(id); });
    // Each call starts a routine, and the first to reach the end of the frame works through the
    // whole list. The others then find it empty, or holding just names that are still loading.
    _unloadRoutines.push_back(CoroutineUtil::StartCoroutine(UnloadRoutine()));
}

eng::Routine AssetBundleManager::UnloadRoutine() {
    co_yield eng::EndOfFrame{};
    // Those still loading stay pending, in order, moved up in the same list (no second list made).
    std::size_t kept = 0;
    // Keeps loading names by moving them forward. With hats loading, shoes loaded and capes
    // loading, hats stays in slot 0, shoes is unloaded, capes moves to slot 1, and the list is cut
    // to 2.
    for (std::size_t i = 0; i < _pendingUnloads.size(); ++i) {
        auto& [name, all] = _pendingUnloads[i];
        if (IsLoading(name)) {
            // The test avoids moving an entry onto itself, which could leave its string in an
            // unspecified state.
            if (kept != i) _pendingUnloads[kept] = std::move(_pendingUnloads[i]);
            ++kept;
            continue;
        }
        // A name that is not loaded simply drops off the list. Unload must come before the erase,
        // because the erase destroys the bundle object.
        if (auto it = _loadedAssetBundles.find(name); it != _loadedAssetBundles.end()) {
            it->second->Unload(all);
            _loadedAssetBundles.erase(it);
        }
    }
    _pendingUnloads.resize(kept);
}

// ---- pre-caching and checks ----

eng::Routine AssetBundleManager::CacheNeededAssetBundles() {
    LogError("Caching needed asset bundles.");
    AssetBundleVersionControl& versions = _versionControl;
    // A copy held by the coroutine, so the walk is not disturbed if the version data changes
    // between two yields.
    const AssetBundleVersionMap needed = versions.GetNeededBundles();
    const float total = static_cast<float>(needed.size());
    succesfullyPrecached = 0;
    attemptingToPrecacheAmount = 0;
    int processed = 0;
    for (const auto& [name, version] : needed) {
        const int shipped = versions.GetAvailableShippedVersionForBundle(name);
        const int latest = versions.GetLatestVersionForBundle(name);
        // A needed bundle that was not shipped cannot be unpacked, so it is queued for download
        // and stays out of the pre-cache totals.
        if (shipped == -1) {
            if (!AssetBundleCache::IsAssetBundleCached(name, latest))
                AddAssetBundleDownloadRequest(name, latest);
        } else if (!AssetBundleCache::IsAssetBundleCached(name, version)) {
            ++attemptingToPrecacheAmount;
            bool ok = false;
            try {
                // A failure is logged and the loop goes on. The bundle counts as attempted but not
                // as a success, which GetPreCachedBundles then shows as, say, "2/3".
                ok = CacheAssetBundle(name, shipped, nullptr);
            } catch (const std::exception& e) {
                LogError("Could not unpack the shipped bundle " + name + ": " + e.what());
            }
            if (ok) ++succesfullyPrecached;
        }
        ++processed;
        // With four needed bundles this yields 0.25, 0.5, 0.75 and 1. With none the loop body does
        // not run, so total is never used as a zero divisor.
        co_yield static_cast<float>(processed) / total;
    }
}

void AssetBundleManager::PerformAvailabilityCheck() {
    AssetBundleVersionControl& versions = _versionControl;
    bool allCached = true;
    for (const auto& [name, version] : versions.GetNeededBundles()) {
        // Any cached version is enough here, even an outdated one: the check asks whether the game
        // can run, not whether it is up to date.
        if (AssetBundleCache::GetVersionForCachedBundle(name) != -1) continue;
        bool ok = false;
        try {
            ok = CacheAssetBundle(name, versions.GetAvailableShippedVersionForBundle(name), nullptr);
        } catch (const std::exception&) {
        }
        // One missing bundle settles the result, so the rest are not tried. An exception while
        // unpacking leaves ok false and counts as missing.
        if (!ok) {
            allCached = false;
            break;
        }
    }
    if (!allCached) {
        LogError(
            "We do not have all the necessary bundles cached. Please free some disk space and restart the "
            "App.");
        Flurry::LogEvent("Asset Bundles Availability Check Failed");
    }
}

// Gives "Complete(3)" for 3 of 3, "2/3" for 2 of 3, and "Complete(0)" when nothing had to be
// unpacked.
std::string AssetBundleManager::GetPreCachedBundles() const {
    if (attemptingToPrecacheAmount == succesfullyPrecached)
        return "Complete(" + std::to_string(attemptingToPrecacheAmount) + ")";
    return std::to_string(succesfullyPrecached) + "/" + std::to_string(attemptingToPrecacheAmount);
}

// Same form for downloads. Both counters restart whenever InitializeDownloadRequests rebuilds the
// queue, so the text covers the current queue, not all downloads so far.
std::string AssetBundleManager::GetDownloadedBundles() const {
    if (attemptingToDownloadAmount == succesfullyDownloaded)
        return "Complete(" + std::to_string(attemptingToDownloadAmount) + ")";
    return std::to_string(succesfullyDownloaded) + "/" + std::to_string(attemptingToDownloadAmount);
}
