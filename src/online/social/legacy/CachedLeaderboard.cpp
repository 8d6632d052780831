/*
 * Stores the friend list as one protected file of numbered text entries, paired with a time stamp
 * in the preferences. Save writes the file and then the stamp. Load first goes through IsAvailable
 * and HasExpired, so merely asking whether the cache is usable can delete it. DeleteFile clears
 * both halves, and RemoveFacebookFriends is a load, a filter and a save, which also starts a new
 * day for what it keeps.
 */
#include "online/social/legacy/CachedLeaderboard.h"

#include <charconv>
#include <exception>
#include <filesystem>
#include <stdexcept>

#include "data/device/DeviceUtility.h"
#include "data/store/BinaryReader.h"
#include "data/store/BinaryWriter.h"
#include "data/store/BuildKeys.h"
#include "data/store/FileUtil.h"
#include "engine/core/Log.h"
#include "engine/platform/Application.h"
#include "engine/platform/Prefs.h"
#include "framework/scene/Utils.h"
#include "framework/text/CDateTime.h"
#include "framework/text/ProfileClock.h"

using Tovrik::Common::BinaryReader;
using Tovrik::Common::BinaryWriter;
using Tovrik::Common::FileUtil;
using Tovrik::Plugins::DeviceUtility::DeviceUtility;

namespace {

const std::string& secret() {
    // The key of the profile file protects this one as well.
    return BuildKeys::Get(BuildKeys::kPlayerData);
}

// Reads the whole text or throws: "120" gives 120 and "-5" gives -5, while "12a" stops at the "a"
// and "2147483648" reports out of range, so both are refused.
int32_t wholeNumber(const std::string& text) {
    int32_t v = 0;
    auto [p, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    if (text.empty() || ec != std::errc() || p != text.data() + text.size())
        throw std::invalid_argument("'" + text + "' is not a whole number");
    return v;
}

OfflineProfile::ProfileOrigin originNamed(const std::string& name) {
    if (name == "Facebook") return OfflineProfile::ProfileOrigin::Facebook;
    if (name == "GameCenter") return OfflineProfile::ProfileOrigin::GameCenter;
    throw std::invalid_argument("'" + name + "' is not a profile origin");
}

}  // namespace

std::string CachedLeaderboard::GetSavePath() {
    return DeviceUtility::GetSavePath() + "/" + fileName;
}

// Gives Load a second place to look, but only when it differs from the first; otherwise
// externalPath comes back empty.
void CachedLeaderboard::GetLoadPaths(std::string& path, std::optional<std::string>& externalPath) {
    path = GetSavePath();
    const std::string external = eng::Application::persistentDataPath() + "/" + fileName;
    externalPath.reset();
    if (external != path) externalPath = external;
}

// Asks the preference alone, so a file on disk without its stamp counts as no cache.
bool CachedLeaderboard::Exists() {
    return eng::Prefs::hasKey(PLAYERPREFS_KEY);
}

bool CachedLeaderboard::Save(const std::vector<std::shared_ptr<Friend>>& friends) {
    if (friends.empty()) {
        eng::Log::warning("Couldn't save leaderboard, friend list was null or empty. Save aborted.");
        return false;
    }
    bool written = false;
    try {
        FileUtil::StringStringDictionary entries;
        for (std::size_t index = 0; index < friends.size(); ++index) {
            const auto& f = friends[index];
            // The index still advances past an absent friend. With places 0 and 2 filled the keys
            // are "0" and "2", but Load counts entries rather than reading the keys, so the two
            // come back in places 0 and 1.
            if (!f) continue;
            // The Facebook profile is tested first, so a friend holding both profiles is stored as
            // "Facebook", and so is one holding neither.
            const char* origin = f->fbProfile ? "Facebook" : f->gcProfile ? "GameCenter" : "Facebook";
            entries[std::to_string(index)] = f->name().value_or("") + "," + std::to_string(f->score) + "," +
                                             std::to_string(f->games) + "," + origin;
        }
        BinaryWriter writer;
        FileUtil::WriteStringStringDictionary(writer, entries);
        const std::string& payload = writer.buffer();
        FileUtil::Save(GetSavePath(), payload, secret(), 0, static_cast<int32_t>(payload.size()), 1, 5);
        written = true;
    } catch (const std::exception& e) {
        eng::Log::error(std::string("Error saving leaderboard: ") + e.what());
    }
    // Stamped even when the write failed: the next load then reports the file it cannot read.
    eng::Log::info("Cached " + std::to_string(friends.size()) + " friends");
    eng::Prefs::setString(PLAYERPREFS_KEY, ProfileClock::GeneralDateTime(Tovrik::CDateTime::Now()));
    eng::Prefs::save();
    return written;
}

bool CachedLeaderboard::HasExpired() {
    if (!Exists()) return true;
    // MinValue is the fallback for a stamp that gives no date; it lies far more than a day back,
    // so such a cache counts as expired.
    const Tovrik::DateTime stored =
        Utils::StringToDateTime(eng::Prefs::getString(PLAYERPREFS_KEY), Tovrik::DateTime::MinValue());
    const Tovrik::DateTime now = Tovrik::CDateTime::Now();
    // A stamp 23 hours old (82800 s against 86400 s) is valid; at exactly 24 hours it has expired.
    if (stored < now && (now - stored).TotalSeconds() < expirationDate.TotalSeconds()) return false;
    DeleteFile();
    return true;
}

void CachedLeaderboard::DeleteFile() {
    if (!Exists()) return;
    try {
        for (const auto& entry : FileUtil::GetFilesForPath(GetSavePath()))
            std::filesystem::remove(entry.fullPath);
        // Removing a path that is already gone returns false instead of throwing, so it does no
        // harm if the loop above took this file too.
        std::filesystem::remove(GetSavePath());
    } catch (const std::exception& e) {
        eng::Log::error(std::string("Error deleting leaderboard: ") + e.what());
    }
    // Outside the try, so the cache stops existing for Exists even when a file could not be
    // removed.
    eng::Prefs::deleteKey(PLAYERPREFS_KEY);
    eng::Prefs::save();
}

std::shared_ptr<Friend> CachedLeaderboard::ParseFriend(const std::string& /*id*/, const std::string& values) {
    std::vector<std::string> parts;
    std::size_t from = 0;
    while (true) {
        const std::size_t comma = values.find(',', from);
        // Empty fields are kept: ",0,0,Facebook" still splits into four parts, the first of them
        // an empty name.
        parts.push_back(values.substr(from, comma == std::string::npos ? std::string::npos : comma - from));
        if (comma == std::string::npos) break;
        from = comma + 1;
    }
    auto f = std::make_shared<Friend>();
    if (parts.size() != 4) {
        eng::Log::warning("Parsed friend's values incorrect.");
        return f;
    }
    f->name(parts[0]);
    f->score = wholeNumber(parts[1]);
    f->games = wholeNumber(parts[2]);
    // The origin goes into offlineProfile, which is where RemoveFacebookFriends looks for it.
    f->offlineProfile->origin = originNamed(parts[3]);
    return f;
}

std::optional<std::vector<std::shared_ptr<Friend>>> CachedLeaderboard::Load() {
    if (!IsAvailable()) return std::nullopt;
    std::optional<std::vector<std::shared_ptr<Friend>>> friends;
    try {
        std::string path;
        std::optional<std::string> external;
        GetLoadPaths(path, external);
        const std::string payload = FileUtil::Load(path, secret(), external, true);
        BinaryReader reader(payload);
        const FileUtil::StringStringDictionary entries = FileUtil::ReadStringStringDictionary(reader);
        // Sized before any entry is parsed. A failure up to here leaves the result without a
        // value; a later one returns the list as far as it was filled.
        friends.emplace(entries.size());
        std::size_t place = 0;
        for (const auto& [key, value] : entries) {
            if (key.empty() || value.empty())
                eng::Log::warning("Friend parsed contains null or empty string.");
            else
                (*friends)[place] = ParseFriend(key, value);
            ++place;
        }
    } catch (const std::exception& e) {
        eng::Log::error(std::string("Error loading leaderboard: ") + e.what());
    }
    return friends;
}

void CachedLeaderboard::RemoveFacebookFriends() {
    const auto friends = Load();
    std::vector<std::shared_ptr<Friend>> kept;
    if (friends)
        for (const auto& f : *friends)
            if (f && f->offlineProfile &&
                f->offlineProfile->origin == OfflineProfile::ProfileOrigin::GameCenter)
                kept.push_back(f);
    // Save refuses an empty list and would leave the old file in place, so an empty result has to
    // go through DeleteFile. That call also copes with a cache Load has just expired, as it
    // returns at once without a stamp.
    if (kept.empty())
        DeleteFile();
    else
        Save(kept);
}
