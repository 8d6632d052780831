#pragma once
// The friend system's two local caches, the fellows (collect list of friend rewards) and the activity
// friends, as far as a restore needs them: whether each exists and its removal. A restored or moved
// profile drops both, so the collect list is rebuilt from the server's friend list instead of paying
// rewards again from another device's bookkeeping.
#include <string>

namespace friends_cache {

struct CacheNames {
    const char* fileName;
    const char* prefsKey;
};

// Deletes the cache's files in the save folder and its preference flag, when the flag is present.
void DeleteFile(const CacheNames& names);
bool Exists(const CacheNames& names);
std::string GetSavePath(const CacheNames& names);

}  // namespace friends_cache

class CachedFellowData {
  public:
    static constexpr friends_cache::CacheNames kNames{"socialStystemFellows", "HasCachedFellowData"};
    static void DeleteFile() { friends_cache::DeleteFile(kNames); }
    static bool Exists() { return friends_cache::Exists(kNames); }
    static std::string GetSavePath() { return friends_cache::GetSavePath(kNames); }
};

class CachedActivityFData {
  public:
    static constexpr friends_cache::CacheNames kNames{"socialStystemActivityFs", "HasCachedActivityFData"};
    static void DeleteFile() { friends_cache::DeleteFile(kNames); }
    static bool Exists() { return friends_cache::Exists(kNames); }
    static std::string GetSavePath() { return friends_cache::GetSavePath(kNames); }
};
