#pragma once
// The preference store: small typed values by key, kept in "prefs.json" in the persistent data folder.
// Static state guarded by a lock; values live in memory and reach the file only on save().
//
// Each key holds exactly one typed value (int, float or text); reading it as another type answers the
// caller's default, and setting it with another type replaces it. There is no boolean: callers store
// "True"/"False" texts themselves.
#include <cstdint>
#include <functional>
#include <string>

namespace eng {

class Prefs {
  public:
    // A larger file is not read: it is moved aside ("prefs.json.oversized") and the store starts empty.
    static constexpr std::uintmax_t kMaxFileBytes = 4u * 1024u * 1024u;

    static int getInt(const std::string& key, int defaultValue = 0);
    static void setInt(const std::string& key, int value);
    static float getFloat(const std::string& key, float defaultValue = 0.0f);
    static void setFloat(const std::string& key, float value);
    static std::string getString(const std::string& key, const std::string& defaultValue = "");
    static void setString(const std::string& key, const std::string& value);

    static bool hasKey(const std::string& key);
    static void deleteKey(const std::string& key);
    static void deleteAll();

    // Writes every value (compact JSON) through a temporary file and a rename, so a crash mid-write leaves
    // the previous file whole. False, an error logged, when the file cannot be written or would pass
    // kMaxFileBytes (the next start would refuse it; the previous file stays); values stay in memory.
    static bool save();
    // Test seam for fault injection: called with the file's path as each save() begins; a hook that
    // throws fails that save as a real write error would (logged, false, the previous file kept).
    // Returns the previous hook.
    using SaveHook = std::function<void(const std::string& path)>;
    static SaveHook setSaveHook(SaveHook hook);

    // Drops the in-memory values and reads the file again (a restart, for tests; or after the data
    // folder changed). A missing, unreadable or corrupt file starts empty and logs a warning; a file
    // with some malformed entries keeps the good ones and logs a warning for the rest.
    static void reload();
    // Drops the in-memory values without reading; the file is read on next use.
    static void discard();

    // The file the store reads and writes: "<persistentDataPath>/prefs.json".
    static std::string filePath();
};

}  // namespace eng
