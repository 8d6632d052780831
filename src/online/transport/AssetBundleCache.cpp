/*
 * Keeps downloaded asset bundles as files in one folder, with a table of the version held for each
 * name. The folder, the table and the initialized flag are static state, set up by whichever call
 * needs them first. A bundle is cached only when the table has its name and version and the file
 * exists; IsAssetBundleCached checks this, and removing and loading both go through it. Every
 * change to the table goes through RecordCachingInfo, which writes it back to disk at once.
 */
#include "online/transport/AssetBundleCache.h"

#include "engine/platform/Application.h"

#include <filesystem>
#include <fstream>
#include <sstream>
#include <system_error>

#include "data/device/DeviceUtility.h"
#include "engine/core/Log.h"
#include "engine/platform/Application.h"
#include "framework/analytics/Flurry.h"
#include "online/transport/AssetBundleManager.h"

namespace fs = std::filesystem;
using Tovrik::Plugins::DeviceUtility::DeviceUtility;

namespace {

void LogError(const std::string& message) {
    eng::Log::error(std::string(AssetBundleCache::DEBUG_TAG) + message);
}

// Gives nullopt only when the file cannot be opened; an empty file gives an empty string.
std::optional<std::string> ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// Writes beside the target and renames over it; false (the target untouched) on any failure.
bool WriteFileAtomically(const std::string& path, std::string_view bytes, std::string& error) {
    const std::string tmp = path + ".tmp";
    {
        // The stream lives in this inner block, so the file is closed before it is renamed.
        std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
        if (!out) {
            error = "cannot open " + tmp;
            return false;
        }
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        // Pushes the buffered bytes out now, so that a failure such as a full disk shows in the
        // check below and not unseen when the stream closes.
        out.flush();
        if (!out) {
            error = "cannot write " + tmp;
            out.close();
            std::error_code ec;
            fs::remove(tmp, ec);
            return false;
        }
    }
    std::error_code ec;
    // The temporary file is in the target's own folder, so the rename stays within one file
    // system. Readers find either the old content or the whole new one.
    fs::rename(tmp, path, ec);
    if (ec) {
        // The message is taken first, since the remove below overwrites ec.
        error = ec.message();
        fs::remove(tmp, ec);
        return false;
    }
    return true;
}

}  // namespace

// Names become file names in the cache folder, so only letters, digits, '_', '-' and '.' pass, at
// most 128 of them. "hero_a.v2" passes; "a/b" fails on the slash and ".." on its leading dot.
bool AssetBundleCache::IsSafeBundleName(std::string_view name) {
    if (name.empty() || name.size() > 128 || name.front() == '.') return false;
    // The version table lies in the same folder, and a bundle of that name would overwrite it.
    if (name == CACHED_VERSION_INFO_FILE_NAME) return false;
    // Writing bundle "a" goes through "a.tmp", so a bundle of that name would clash with it. The
    // bare ".tmp" is already refused by its leading dot.
    if (name.size() > 4 && name.substr(name.size() - 4) == ".tmp") return false;
    for (char c : name) {
        const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                        c == '_' || c == '-' || c == '.';
        if (!ok) return false;
    }
    return true;
}

const std::string& AssetBundleCache::CachePath() {
    if (!_initialized) Initialize();
    return ASSET_BUNDLE_CACHE_PATH;
}

// Joins the parts without checking the name; the methods here that touch the file run
// IsSafeBundleName first, directly or through IsAssetBundleCached.
std::string AssetBundleCache::FilePath(std::string_view bundleName) {
    return CachePath() + "/" + std::string(bundleName);
}

std::string AssetBundleCache::UserDataFolder() {
    try {
        return DeviceUtility::GetUserDataPath();
    } catch (const std::exception& e) {
        // A device that cannot name its data folder keeps the bundles with the game's own data.
        LogError(std::string("No user data folder (") + e.what() +
                 "); the bundles are kept in the data folder");
        return eng::Application::persistentDataPath();
    }
}

void AssetBundleCache::Initialize() {
    ASSET_BUNDLE_CACHE_PATH = UserDataFolder() + "/AssetBundles";
    // Set even if the folder cannot be made: the failure is logged here once and setup is not
    // repeated on each call.
    _initialized = true;
    std::error_code ec;
    fs::create_directories(ASSET_BUNDLE_CACHE_PATH, ec);
    if (ec) LogError("Could not create the cache folder " + ASSET_BUNDLE_CACHE_PATH + ": " + ec.message());
    _cachedBundlesVersionInfo.Clear();
    // No table file, as on a first run, leaves the table empty.
    if (auto text = ReadFile(ASSET_BUNDLE_CACHE_PATH + "/" + CACHED_VERSION_INFO_FILE_NAME))
        _cachedBundlesVersionInfo = AssetBundleManager::ParseAssetBundleVersionData(*text);
}

// Forgets only what is in memory. The files stay, and the next call reads the table from disk
// again.
void AssetBundleCache::ResetForTesting() {
    _initialized = false;
    ASSET_BUNDLE_CACHE_PATH.clear();
    _cachedBundlesVersionInfo.Clear();
}

// Returns true only when the file is written and recorded. A name that is not allowed, a newer
// version in the table or a failed write gives false.
bool AssetBundleCache::CacheAssetBundle(std::string_view bundleName, int version, std::string_view bytes) {
    if (!_initialized) Initialize();
    if (!IsSafeBundleName(bundleName)) {
        LogError("Refusing to cache a bundle under the name '" + std::string(bundleName) + "'.");
        return false;
    }
    int cached = -1;
    if (_cachedBundlesVersionInfo.TryGet(bundleName, cached)) {
        // With version 5 recorded, 4 is turned away while 5 and 6 replace it. The removal is given
        // the recorded version, as RemoveFromCache refuses any other. It also takes the entry out
        // of the table, so the Add below does not report an overwrite.
        if (cached > version) return false;
        RemoveFromCache(bundleName, cached);
    }
    const std::string path = FilePath(bundleName);
    std::string error;
    if (!WriteFileAtomically(path, bytes, error)) {
        LogError("Could not write file to disk at: " + path + " Error writing file to disk: " + error);
        Flurry::LogEventWithSeveralParameters("Asset Bundle Failed to be Cached",
                                              "Asset Bundle Name;Asset Bundle Version",
                                              std::string(bundleName) + ";" + std::to_string(version));
        return false;
    }
    // Recorded after the write, so the table does not name a file that was never completed.
    RecordCachingInfo(bundleName, version, CachingAction::Add);
    return true;
}

// Needs the exact version recorded; another version counts as not cached and removes nothing.
bool AssetBundleCache::RemoveFromCache(std::string_view bundleName, int version) {
    if (!IsAssetBundleCached(bundleName, version)) {
        LogError("Attempting to remove bundle " + std::string(bundleName) + " but it's not cached.");
        return false;
    }
    std::error_code ec;
    // The result of the delete is not looked at: the entry leaves the table either way, and a file
    // without an entry does not count as cached.
    fs::remove(FilePath(bundleName), ec);
    RecordCachingInfo(bundleName, version, CachingAction::Remove);
    return true;
}

// More than a query: an entry whose file is gone is dropped and the table saved. With version 3
// recorded and its file present, asking for 3 gives true; asking for 4 gives false and keeps the
// entry.
bool AssetBundleCache::IsAssetBundleCached(std::string_view bundleName, int version) {
    if (!_initialized) Initialize();
    int cached = -1;
    if (!_cachedBundlesVersionInfo.TryGet(bundleName, cached)) return false;
    std::error_code ec;
    if (IsSafeBundleName(bundleName) && fs::is_regular_file(FilePath(bundleName), ec))
        return cached == version;
    LogError("Asset Bundle file was not found in the cache. Correcting cache info.");
    RecordCachingInfo(bundleName, cached, CachingAction::Remove);
    return false;
}

// Answers from the table alone, without looking at the disk; -1 means that the name is not
// recorded.
int AssetBundleCache::GetVersionForCachedBundle(std::string_view bundleName) {
    if (!_initialized) Initialize();
    return _cachedBundlesVersionInfo.Get(bundleName, -1);
}

// The caller owns the bundle. Null means either that this version is not cached or that its file
// could not be loaded.
std::unique_ptr<eng::Bundle> AssetBundleCache::LoadAssetBundle(std::string_view bundleName, int version) {
    if (!IsAssetBundleCached(bundleName, version)) {
        LogError("Attemping to load bundle " + std::string(bundleName) + " but it's not cached. Aborting.");
        return nullptr;
    }
    auto bundle = eng::Bundle::LoadFromFile(FilePath(bundleName));
    if (!bundle) {
        Flurry::LogEventWithSeveralParameters("Asset Bundle Failed to be loaded from Cache",
                                              "Asset Bundle Name;Asset Bundle Version",
                                              std::string(bundleName) + ";" + std::to_string(version));
        // A damaged file would fail every later load as well: drop it so that it is cached again.
        RemoveFromCache(bundleName, version);
    }
    return bundle;
}

void AssetBundleCache::ClearCache() {
    if (!_initialized) Initialize();
    std::error_code ec;
    // The error-code forms keep the walk from throwing; an error in reading the folder ends it.
    // Deletes use their own code, so one file that cannot be removed does not stop the rest.
    // Subfolders are left alone.
    for (fs::directory_iterator it(ASSET_BUNDLE_CACHE_PATH, ec), end; !ec && it != end; it.increment(ec)) {
        std::error_code rm;
        if (it->is_regular_file(rm)) fs::remove(it->path(), rm);
    }
    // The walk deleted the version table's file too; this writes an empty one. The name and
    // version are not used for this action.
    RecordCachingInfo("", -1, CachingAction::ClearCache);
}

// The table is saved after every action, also when Remove found no entry.
void AssetBundleCache::RecordCachingInfo(std::string_view bundleName, int version, CachingAction action) {
    switch (action) {
        case CachingAction::ClearCache:
            _cachedBundlesVersionInfo.Clear();
            break;
        case CachingAction::Remove:
            if (!_cachedBundlesVersionInfo.Remove(bundleName))
                LogError(
                    "Attempting to record caching info for removing a bundle that is not cached. Aborting.");
            break;
        case CachingAction::Add:
            if (_cachedBundlesVersionInfo.Contains(bundleName))
                LogError(
                    "Recording caching info for a bundle that is already cached. Overwriting info. This "
                    "might cause "
                    "verison mismatch.");
            _cachedBundlesVersionInfo.Set(bundleName, version);
            break;
    }
    SaveCachingInfo();
}

// Rewrites the whole table and uses the path directly, so Initialize must have run. A failed write
// is only logged; the table in memory keeps the change, and the next save tries again.
void AssetBundleCache::SaveCachingInfo() {
    std::string error;
    const std::string path = ASSET_BUNDLE_CACHE_PATH + "/" + CACHED_VERSION_INFO_FILE_NAME;
    if (!WriteFileAtomically(
            path, AssetBundleManager::SerializeAssetBundleVersionData(_cachedBundlesVersionInfo), error))
        LogError("Could not write file to disk at: " + path + " Error writing file to disk: " + error);
}
