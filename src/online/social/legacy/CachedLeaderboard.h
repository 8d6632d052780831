#pragma once
// The friend leaderboard kept for a day in the protected file "leaderboard" of the save folder: name,
// score, games and network of each friend. The preference "HasCachedLeaderboard" holds the time of the
// last save and is what makes the cache exist. Static only; every call reads the store afresh. Main
// thread only.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "framework/text/DateTime.h"
#include "online/social/Friend.h"

class CachedLeaderboard {
  public:
    static constexpr const char* fileName = "leaderboard";
    static constexpr const char* PLAYERPREFS_KEY = "HasCachedLeaderboard";
    // How long a saved leaderboard stays valid: one day.
    static constexpr Tovrik::TimeSpan expirationDate = Tovrik::TimeSpan::FromParts(1, 0, 0, 0);

    // Writes the friends (the key of each is its place in the list; absent ones are left out) and stamps
    // the time, also after a failed write (logged). Empty lists are refused. True when the file was written.
    static bool Save(const std::vector<std::shared_ptr<Friend>>& friends);
    // The stored friends, one place per entry (an entry with an empty key or value leaves its place
    // empty), or none when the cache is not available or its file cannot be read. An entry that does not
    // parse ends the load (logged): the places after it stay empty.
    static std::optional<std::vector<std::shared_ptr<Friend>>> Load();
    static bool IsAvailable() { return !HasExpired(); }
    // Deletes a cache older than a day or stamped at or after now.
    static bool HasExpired();
    static bool Exists();
    static void DeleteFile();
    // Keeps only the Game Center friends; deletes the cache when none is left.
    static void RemoveFacebookFriends();
    static std::string GetSavePath();
    static void GetLoadPaths(std::string& path, std::optional<std::string>& externalPath);
    // One stored entry ("name,score,games,origin") as a friend; a bare friend (logged) when it does not
    // hold four fields. Throws std::invalid_argument when a figure is not a whole number or the origin
    // is not "Facebook" or "GameCenter".
    static std::shared_ptr<Friend> ParseFriend(const std::string& id, const std::string& values);
};
