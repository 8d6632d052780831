/*
 * Finds and removes one local cache by the names it is given: the preference flag alone decides
 * whether the cache exists, and the save folder supplies its files.
 */
#include "social/friends/CachedFellowData.h"

#include <filesystem>
#include <system_error>

#include "data/device/DeviceUtility.h"
#include "data/store/FileUtil.h"
#include "engine/core/Log.h"
#include "engine/platform/Prefs.h"

namespace friends_cache {

using Tovrik::Common::FileUtil;
using Tovrik::Plugins::DeviceUtility::DeviceUtility;

std::string GetSavePath(const CacheNames& names) {
    return DeviceUtility::GetSavePath() + "/" + names.fileName;
}

bool Exists(const CacheNames& names) {
    return eng::Prefs::hasKey(names.prefsKey);
}

void DeleteFile(const CacheNames& names) {
    if (!Exists(names)) return;
    std::error_code error;
    for (const auto& file : FileUtil::GetFilesForPath(GetSavePath(names)))
        if (file.exists && !std::filesystem::remove(file.fullPath, error) && error)
            eng::Log::error("Error saving leaderboard: " + error.message());
    // The flag goes after the files, because without it Exists is false and a later call returns
    // before touching them.
    eng::Prefs::deleteKey(names.prefsKey);
    eng::Prefs::save();
}

}  // namespace friends_cache
