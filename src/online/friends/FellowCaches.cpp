/*
 * Turns friend lists into comma-joined text records, stores them through FileUtil as a string
 * dictionary, and reads them back. The two cache classes differ in their record format, file name
 * and flag; the path, file and flag work sits in shared helpers. A save runs RecordText per entry,
 * then writeRecords, then stampFlag. A load runs loadRecords, which checks the flag, reads the
 * file and sorts by position, then ParseFriend per record. The preference flag decides whether a
 * cache counts as present, so the file is not opened without it.
 */
#include "online/friends/FellowCaches.h"

#include <algorithm>
#include <charconv>
#include <exception>
#include <filesystem>
#include <utility>

#include "data/device/DeviceUtility.h"
#include "data/store/BinaryReader.h"
#include "data/store/BinaryWriter.h"
#include "data/store/BuildKeys.h"
#include "data/store/FileUtil.h"
#include "engine/core/Log.h"
#include "engine/platform/Application.h"
#include "engine/platform/Culture.h"
#include "engine/platform/Prefs.h"
#include "framework/text/CDateTime.h"
#include "framework/text/ProfileClock.h"
#include "framework/text/TimeUtility.h"

using Tovrik::Common::BinaryReader;
using Tovrik::Common::BinaryWriter;
using Tovrik::Common::FileUtil;
using Tovrik::Plugins::DeviceUtility::DeviceUtility;

namespace fellowcache {

// A comma inside a field is written as the byte 0xFF, which no UTF-8 text holds (the server's texts
// come through the JSON reader, which takes UTF-8 only); every other text is written as it stands.
constexpr char kStoredComma = '\xFF';

// Works byte by byte, which is sound for UTF-8 because the comma byte never occurs inside a
// multi-byte character. The length stays the same: "Ann,B" keeps its five bytes and only the
// fourth changes.
std::string Escape(std::string_view text) {
    std::string out(text);
    std::replace(out.begin(), out.end(), ',', kStoredComma);
    return out;
}

// Must run on single fields after Split. Run on the whole record, it would bring the commas back
// first and a name such as "Ann,B" would be cut into two fields.
std::string Unescape(std::string_view text) {
    std::string out(text);
    std::replace(out.begin(), out.end(), kStoredComma, ',');
    return out;
}

// Gives one part more than there are commas and keeps empty parts: "a,,b" gives "a", "" and "b", a
// trailing comma gives an empty last part, and empty text gives one empty part. The parsers' field
// counts rely on this.
std::vector<std::string> Split(std::string_view values) {
    std::vector<std::string> parts;
    std::size_t from = 0;
    while (true) {
        const std::size_t comma = values.find(',', from);
        parts.emplace_back(
            values.substr(from, comma == std::string_view::npos ? std::string_view::npos : comma - from));
        if (comma == std::string_view::npos) break;
        from = comma + 1;
    }
    return parts;
}

}  // namespace fellowcache

namespace {

const std::string& secret() {
    // The profile file's key protects the friend caches as well.
    return BuildKeys::Get(BuildKeys::kPlayerData);
}

// Accepts the text only when all of it is one int32 number. "12" gives 12 and "-3" gives -3, while
// "", "12a", "+5" and "2147483648" (one past the maximum) give nothing.
std::optional<int32_t> wholeNumber(std::string_view text) {
    int32_t v = 0;
    auto [p, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    if (text.empty() || ec != std::errc() || p != text.data() + text.size()) return std::nullopt;
    return v;
}

std::string savePath(const char* name) {
    return DeviceUtility::GetSavePath() + "/" + name;
}

std::optional<std::string> alternatePath(const char* name) {
    const std::string external = eng::Application::persistentDataPath() + "/" + name;
    if (external == savePath(name)) return std::nullopt;
    return external;
}

// Writes the records under their positions. Answers whether the file was written.
bool writeRecords(const char* name, const std::vector<std::string>& records) {
    // Building the dictionary and saving it share one try, so a standard exception from either
    // becomes a logged false and does not reach the caller, which goes on to stamp the flag.
    try {
        FileUtil::StringStringDictionary entries;
        // The index becomes the key, so the order of the list survives the dictionary: loadRecords
        // sorts by this number again.
        for (std::size_t i = 0; i < records.size(); ++i) entries[std::to_string(i)] = records[i];
        BinaryWriter writer;
        FileUtil::WriteStringStringDictionary(writer, entries);
        const std::string& payload = writer.buffer();
        FileUtil::Save(savePath(name), payload, secret(), 0, static_cast<int32_t>(payload.size()), 1, 5);
    } catch (const std::exception& e) {
        eng::Log::error(std::string("Error saving leaderboard: ") + e.what());
        return false;
    }
    return true;
}

// A save of no records writes nothing and leaves the flag as it is.
bool nothingToSave(std::size_t records) {
    if (records != 0) return false;
    // A player without friends yet (a new one) has no board to keep: the cache stays as it is.
    eng::Log::info("Couldn't save leaderboard, friend list was null or empty. Save aborted.");
    return true;
}

// The stored value is the time of the save, but Exists, loadRecords and deleteCache look only at
// whether the key is there.
void stampFlag(const char* flag) {
    eng::Prefs::setString(flag, ProfileClock::GeneralDateTime(Tovrik::CDateTime::Now()));
    eng::Prefs::save();
}

void loadPaths(const char* name, std::string& path, std::optional<std::string>& externalPath) {
    path = savePath(name);
    externalPath = alternatePath(name);
}

// The stored records in their positions' order; none without the flag or when nothing could be read
// (logged by `failed` with the error text).
std::optional<std::vector<std::pair<std::string, std::string>>> loadRecords(
    const char* name, const char* flag, void (*failed)(const std::string& error)) {
    // No flag means no cache, even if a file is still in the folder. deleteCache depends on this,
    // since it may leave files behind.
    if (!eng::Prefs::hasKey(flag)) return std::nullopt;
    std::vector<std::pair<std::string, std::string>> records;
    try {
        std::string path;
        std::optional<std::string> external;
        loadPaths(name, path, external);
        const std::string payload = FileUtil::Load(path, secret(), external, true);
        BinaryReader reader(payload);
        for (auto& [key, value] : FileUtil::ReadStringStringDictionary(reader)) {
            // An empty key or value costs only that record. An exception, by contrast, drops the
            // records gathered so far as well and answers nothing.
            if (key.empty() || value.empty()) {
                eng::Log::warning("Friend parsed contains null or empty string.");
                continue;
            }
            records.emplace_back(key, value);
        }
    } catch (const std::exception& e) {
        failed(e.what());
        return std::nullopt;
    }
    // Positions in numeric order ("10" after "9"); keys that are no position go last, as stored.
    std::stable_sort(records.begin(), records.end(), [](const auto& a, const auto& b) {
        // As text "10" would sort before "9", so keys are compared as numbers. A numeric key goes
        // before a non-numeric one, and two non-numeric keys count as equal, which lets the stable
        // sort keep their order.
        const auto x = wholeNumber(a.first), y = wholeNumber(b.first);
        if (x && y) return *x < *y;
        return x.has_value() && !y.has_value();
    });
    return records;
}

void deleteCache(const char* name, const char* flag) {
    if (!eng::Prefs::hasKey(flag)) return;
    // The file at the save path only: older slot files may stay, unread without the flag.
    try {
        // A file that is not there is no error for remove; it just returns false. When removal
        // does throw, the flag is still cleared below, so the cache counts as gone either way.
        std::filesystem::remove(savePath(name));
    } catch (const std::exception& e) {
        eng::Log::error(std::string("Error saving leaderboard: ") + e.what());
    }
    eng::Prefs::deleteKey(flag);
    eng::Prefs::save();
}

// Invariant text first; a cache of an older build may hold the device culture's text.
std::optional<Tovrik::DateTime> readPokeTime(const std::string& text) {
    // The fallback result is built from Unix time, so the UTC offset is added to bring it to local
    // clock time. With an offset of 120 minutes, 10:00 UTC becomes 12:00.
    if (auto t = ProfileClock::ParseDateTime(text)) return t;
    if (auto ms = eng::Culture::parseDateTime(text))
        return Tovrik::Common::TimeUtility::FromUnixTime(*ms / 1000) +
               Tovrik::TimeSpan::FromMinutes(ProfileClock::UtcOffsetMinutes());
    return std::nullopt;
}

}  // namespace

// ---- fellows ----

std::string CachedFellowData::GetSavePath() {
    return savePath(fileName);
}

bool CachedFellowData::Exists() {
    return eng::Prefs::hasKey(PLAYERPREFS_KEY);
}

// Field order is the file format and must match ParseFriend: user id, games, gamesToCashIn,
// fisrtMission, CurrentMission, poke time, then one code per reward. A friend "u1" with 120, 50,
// 3, 7 and rewards Key3 and Coin gives "u1,120,50,3,7,<time>,101,104". Profile, name, TrophyRank
// and UsingFrame are not stored and come back as defaults.
std::string CachedFellowData::RecordText(const GCollect& c) {
    std::string text = fellowcache::Escape(c.userid);
    for (int v : {c.games, c.gamesToCashIn, c.fisrtMission, c.CurrentMission})
        text += "," + std::to_string(v);
    text += "," + ProfileClock::GeneralDateTime(c.lastPokeTime);
    for (const GCollect::AwardC& a : c.awardList) {
        // The file holds these codes and not the enum's own values (Coin is 1 there, 104 here), so
        // changing a code would make rewards in existing caches unreadable.
        switch (a.awardT) {
            case GCollect::AwardType::Coin:
                text += ",104";
                break;
            case GCollect::AwardType::Key3:
                text += ",101";
                break;
            case GCollect::AwardType::Key5:
                text += ",102";
                break;
            case GCollect::AwardType::Key8:
                text += ",103";
                break;
            // Writes no code, so an empty reward disappears over a save and load.
            case GCollect::AwardType::None:
                break;
        }
    }
    return text;
}

std::optional<GCollect> CachedFellowData::ParseFriend(const std::string& /*id*/, const std::string& values) {
    const std::vector<std::string> f = fellowcache::Split(values);
    // Six fields are fixed. The rewards after them are optional, so a record of exactly six is a
    // friend with nothing to collect.
    if (f.size() < 6) return std::nullopt;
    GCollect c;
    c.userid = fellowcache::Unescape(f[0]);
    // Same order as the number list in RecordText; fields 1 to 4 are written through these
    // pointers.
    int* numbers[] = {&c.games, &c.gamesToCashIn, &c.fisrtMission, &c.CurrentMission};
    for (std::size_t i = 0; i < 4; ++i) {
        // One unreadable number rejects the whole record, which also ends the load in
        // CachedFellowData::Load.
        const auto v = wholeNumber(f[i + 1]);
        if (!v) return std::nullopt;
        *numbers[i] = *v;
    }
    const auto poke = readPokeTime(f[5]);
    if (!poke) return std::nullopt;
    c.lastPokeTime = *poke;
    // Rewards keep their stored order, oldest first. The key amount is not in the file and is set
    // from the code: 101 gives 3, 102 gives 5, 103 gives 8. Any other text is passed over.
    for (std::size_t i = 6; i < f.size(); ++i) {
        if (f[i] == "101") c.awardList.push_back({GCollect::AwardType::Key3, 3});
        if (f[i] == "102") c.awardList.push_back({GCollect::AwardType::Key5, 5});
        if (f[i] == "103") c.awardList.push_back({GCollect::AwardType::Key8, 8});
        if (f[i] == "104") c.awardList.push_back({GCollect::AwardType::Coin, 0});
    }
    return c;
}

void CachedFellowData::GetLoadPaths(std::string& path, std::optional<std::string>& externalPath) {
    loadPaths(fileName, path, externalPath);
}

bool CachedFellowData::SaveLeaderboardToFile(const std::vector<GCollect>& friends) {
    std::vector<std::string> records;
    records.reserve(friends.size());
    for (const GCollect& c : friends) records.push_back(RecordText(c));
    return writeRecords(fileName, records);
}

// The flag is set after a failed write too (logged); the store still holds its older slots.
bool CachedFellowData::Save(const std::vector<GCollect>& friends) {
    // False has two meanings for the caller: an empty list, where file and flag stay untouched, or
    // a failed write, where the flag is stamped all the same.
    if (nothingToSave(friends.size())) return false;
    const bool written = SaveLeaderboardToFile(friends);
    stampFlag(PLAYERPREFS_KEY);
    return written;
}

namespace {
void fellowsNotRead(const std::string& error) {
    eng::Log::error("Error loading leaderboard: " + error);
}
// Has the signature loadRecords expects but drops the error text, so failures of this cache show
// up as one fixed warning.
void activityFsNotRead(const std::string&) {
    eng::Log::warning("leaderboard: no such file");
}
}  // namespace

// A record that does not read ends the reading: the records before it are returned.
std::optional<std::vector<GCollect>> CachedFellowData::Load() {
    auto records = loadRecords(fileName, PLAYERPREFS_KEY, fellowsNotRead);
    // Nothing and an empty list differ: nothing means no flag or a failed read, an empty list
    // means the file was read but gave no usable record.
    if (!records) return std::nullopt;
    std::vector<GCollect> out;
    for (const auto& [key, value] : *records) {
        auto c = ParseFriend(key, value);
        if (!c) {
            // With records "0", "1" and "2" where "1" does not read, the result holds only the
            // entry of "0".
            fellowsNotRead("record " + key + " does not read");
            break;
        }
        out.push_back(std::move(*c));
    }
    return out;
}

void CachedFellowData::DeleteFile() {
    deleteCache(fileName, PLAYERPREFS_KEY);
}

// ---- activity friends ----

std::string CachedActivityFData::GetSavePath() {
    return savePath(fileName);
}

bool CachedActivityFData::Exists() {
    return eng::Prefs::hasKey(PLAYERPREFS_KEY);
}

// The record ends with a comma, so Split returns six parts for five fields, the last one empty.
// ParseFriend therefore asks for at least five and ignores the rest.
std::string CachedActivityFData::RecordText(const GActivity& a) {
    return fellowcache::Escape(a.userid) + "," + fellowcache::Escape(a.profile) + "," +
           fellowcache::Escape(a.name) + "," + std::to_string(a.askState) + "," +
           std::to_string(a.handleState) + ",";
}

std::optional<GActivity> CachedActivityFData::ParseFriend(const std::string& /*id*/,
                                                          const std::string& values) {
    const std::vector<std::string> f = fellowcache::Split(values);
    if (f.size() < 5) return std::nullopt;
    GActivity a;
    a.userid = fellowcache::Unescape(f[0]);
    a.profile = fellowcache::Unescape(f[1]);
    a.name = fellowcache::Unescape(f[2]);
    // More lenient than the fellows' parser: a state that is no whole number becomes 0 and the
    // friend is kept.
    a.askState = wholeNumber(f[3]).value_or(0);
    a.handleState = wholeNumber(f[4]).value_or(0);
    return a;
}

void CachedActivityFData::GetLoadPaths(std::string& path, std::optional<std::string>& externalPath) {
    loadPaths(fileName, path, externalPath);
}

bool CachedActivityFData::SaveActivityFToFile(const std::vector<GActivity>& friends) {
    std::vector<std::string> records;
    records.reserve(friends.size());
    for (const GActivity& a : friends) records.push_back(RecordText(a));
    return writeRecords(fileName, records);
}

bool CachedActivityFData::Save(const std::vector<GActivity>& friends) {
    if (nothingToSave(friends.size())) return false;
    const bool written = SaveActivityFToFile(friends);
    stampFlag(PLAYERPREFS_KEY);
    return written;
}

std::optional<std::vector<GActivity>> CachedActivityFData::Load() {
    auto records = loadRecords(fileName, PLAYERPREFS_KEY, activityFsNotRead);
    if (!records) return std::nullopt;
    std::vector<GActivity> out;
    for (const auto& [key, value] : *records) {
        auto a = ParseFriend(key, value);
        if (!a) {
            activityFsNotRead({});
            break;
        }
        out.push_back(std::move(*a));
    }
    return out;
}

void CachedActivityFData::DeleteFile() {
    deleteCache(fileName, PLAYERPREFS_KEY);
}
