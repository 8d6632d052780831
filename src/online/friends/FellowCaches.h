#pragma once
// The friend system's two caches of what the server does not keep, each a protected file of the save
// folder (newest valid slot read first) with a preference flag that says it exists:
//   "socialStystemFellows"    the collect list (CachedFellowData), flag "HasCachedFellowData"
//   "socialStystemActivityFs" the activity friends (CachedActivityFData), flag "HasCachedActivityFData"
// One record per entry under its position ("0", "1", ...), fields joined by commas. A "%" or "," inside
// a text field is written as "%25" or "%2C", so a nickname with a comma reads back whole; records
// without them keep the plain layout. Poke times are written invariantly and read invariantly first,
// then in the device's culture (caches of older builds).
//
// A save that fails leaves the flag and the older file as they were; a record that does not read is
// skipped with a warning and the others load. Static only. Main thread only.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "online/friends/GCollect.h"
#include "online/friends/GSocialSystem.h"

namespace fellowcache {
// Text fields with "%" and "," escaped, and back.
std::string Escape(std::string_view text);
std::string Unescape(std::string_view text);
// The fields of one record, split at every comma.
std::vector<std::string> Split(std::string_view values);
}  // namespace fellowcache

class CachedFellowData {
  public:
    static constexpr const char* fileName = "socialStystemFellows";
    static constexpr const char* PLAYERPREFS_KEY = "HasCachedFellowData";

    // Nothing (no cache, or nothing read), or the records in stored order.
    static std::optional<std::vector<GCollect>> Load();
    // Answers whether the file was written (and the flag set).
    static bool Save(const std::vector<GCollect>& friends);
    static void DeleteFile();
    static bool Exists();
    static std::string GetSavePath();
    // The save path, and the persistent-data folder's copy unless that is the save folder.
    static void GetLoadPaths(std::string& path, std::optional<std::string>& externalPath);
    // The writing step of Save: answers whether the file was written.
    static bool SaveLeaderboardToFile(const std::vector<GCollect>& friends);
    // One record's text, and back (none when it does not read).
    static std::string RecordText(const GCollect& c);
    static std::optional<GCollect> ParseFriend(const std::string& id, const std::string& values);
};

class CachedActivityFData {
  public:
    static constexpr const char* fileName = "socialStystemActivityFs";
    static constexpr const char* PLAYERPREFS_KEY = "HasCachedActivityFData";

    static std::optional<std::vector<GActivity>> Load();
    static bool Save(const std::vector<GActivity>& friends);
    static void DeleteFile();
    static bool Exists();
    static std::string GetSavePath();
    static void GetLoadPaths(std::string& path, std::optional<std::string>& externalPath);
    static bool SaveActivityFToFile(const std::vector<GActivity>& friends);
    static std::string RecordText(const GActivity& a);
    static std::optional<GActivity> ParseFriend(const std::string& id, const std::string& values);
};
