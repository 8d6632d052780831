#pragma once
// The friend system's two caches of what the server does not keep, each a protected file of the save
// folder (newest valid slot read first) with a preference flag that says it exists:
//   "socialStystemFellows"    the collect list (CachedFellowData), flag "HasCachedFellowData"
//   "socialStystemActivityFs" the activity friends (CachedActivityFData), flag "HasCachedActivityFData"
// One record per entry under its position ("0", "1", ...), fields joined by commas. A "," inside a
// text field is written as the byte 0xFF (never part of UTF-8), so a nickname with a comma reads back
// whole; every record without one keeps the plain layout. Poke times are written invariantly and read
// invariantly first, then in the device's culture (caches of older builds).
//
// A save that fails is logged and still stamps the flag (the store keeps its older slots); a record
// that does not read ends the load, and the records before it are returned. Static only. Main thread only.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "online/friends/GCollect.h"
#include "online/friends/GSocialSystem.h"

namespace fellowcache {
// Text fields with their commas stored as 0xFF, and back.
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
