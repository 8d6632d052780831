/*
 * Holds the unsettled duels in list_ and converts them to and from text, one line per record,
 * through ToString and Parse. Best places and levels live in the profile and pass through
 * KeepBest, which writes only an improvement. Season marks are handed to the missions page, each
 * kind under its own key.
 */
#include "meta/profile/PlayerInfoPvp.h"

#include <charconv>

#include "framework/analytics/CDebugLog.h"
#include "meta/profile/PlayerInfo.h"
#include "meta/profile/PlayerInfoMissions.h"

using Key = ProfileKey;

std::string PlayerInfo::PvpNotCompleteRecord::ToString() const {
    const std::string sep(1, PlayerInfo::PvpSep);
    return id + sep + std::to_string(oldTrophy) + sep + std::to_string(oldRank) + sep +
           std::to_string(curTrophy) + sep + std::to_string(curRank);
}

// Reads back what ToString writes, so the order of the fields must stay the same in both. Parts
// after the fifth are ignored; too few parts or a bad number give nullopt and a log entry, never a
// half-filled record.
std::optional<PlayerInfo::PvpNotCompleteRecord> PlayerInfo::PvpNotCompleteRecord::Parse(
    const std::string& text) {
    std::vector<std::string_view> parts;
    std::string_view s = text;
    while (true) {
        const auto at = s.find(PlayerInfo::PvpSep);
        // On the last part, at is npos and substr takes all that remains, so a text without a
        // separator still gives one part.
        parts.push_back(s.substr(0, at));
        if (at == std::string_view::npos) break;
        s.remove_prefix(at + 1);
    }
    if (parts.size() < 5) {
        CDebugLog::instance().CDLog("unsettled duel line has too few parts: " + text);
        return std::nullopt;
    }
    PvpNotCompleteRecord r;
    r.id = std::string(parts[0]);
    int* fields[] = {&r.oldTrophy, &r.oldRank, &r.curTrophy, &r.curRank};
    for (int i = 0; i < 4; ++i) {
        const auto part = parts[i + 1];
        auto [end, ec] = std::from_chars(part.data(), part.data() + part.size(), *fields[i]);
        // The end check refuses trailing characters such as "12x", and ec refuses text that is no
        // number or does not fit an int.
        if (part.empty() || ec != std::errc{} || end != part.data() + part.size()) {
            CDebugLog::instance().CDLog("unsettled duel line does not parse: " + text);
            return std::nullopt;
        }
    }
    return r;
}

void PlayerInfoPvp::AddToPvpNotPayList(const std::string& id, int oldTrophy, int oldRank, int curTrophy,
                                       int curRank) {
    if (id.empty()) return;
    PvpNotCompleteRecord r;
    r.id = id;
    r.oldTrophy = oldTrophy;
    r.oldRank = oldRank;
    r.curTrophy = curTrophy;
    r.curRank = curRank;
    list_.push_back(std::move(r));
    p_.SetDirty();
}

// Only the id is compared, so the other fields of r may be stale. One record goes per call, and
// the loop must stop there because erase invalidates the iterator.
void PlayerInfoPvp::RemovePvpNotPayList(const PvpNotCompleteRecord& r) {
    for (auto it = list_.begin(); it != list_.end(); ++it)
        if (it->id == r.id) {
            list_.erase(it);
            break;
        }
    p_.SetDirty();
}

// The copy is sorted by id, and of two records with the same id the later one wins. It stays valid
// while list_ changes.
std::map<std::string, PlayerInfoPvp::PvpNotCompleteRecord> PlayerInfoPvp::CopyPvpNotPayList() const {
    std::map<std::string, PvpNotCompleteRecord> copy;
    for (const auto& r : list_) copy[r.id] = r;
    return copy;
}

std::string PlayerInfoPvp::PvpNotPayListStr() const {
    std::string out;
    for (const auto& r : list_) out += r.ToString() + "\n";
    return out;
}

void PlayerInfoPvp::PvpNotPayListStr(const std::string& text) {
    if (text.empty()) return;
    list_.clear();
    std::size_t start = 0;
    while (start < text.size()) {
        auto nl = text.find('\n', start);
        // A last line without a newline ends at the text's end; start then passes the size and the
        // loop stops.
        if (nl == std::string::npos) nl = text.size();
        auto line = text.substr(start, nl - start);
        if (!line.empty() && line.back() == '\r') line.pop_back();
        start = nl + 1;
        if (line.empty()) continue;
        if (auto r = PvpNotCompleteRecord::Parse(line)) list_.push_back(std::move(*r));
    }
}

void PlayerInfoPvp::KeepBest(int& field, int v, bool larger) {
    // 0 means "none yet" and never replaces a best place already reached
    const bool better = larger ? v > field : v != 0 && v < field;
    // The second test lets a first place in: with field 0 and v 20, 20 is not below 0, yet it is
    // stored. After that 5 replaces 20, and 30 does not.
    if (better || (field == 0 && v >= 1)) {
        field = v;
        p_.SetDirty();
    }
}

void PlayerInfoPvp::MaxHighRank(int v) {
    KeepBest(p_.Ref<Key::MaxHighRank>(), v, false);
}
void PlayerInfoPvp::MaxTopRunTrophy(int v) {
    KeepBest(p_.Ref<Key::MaxTopRunTrophy>(), v, false);
}
void PlayerInfoPvp::MaxPvpGrade(int v) {
    KeepBest(p_.Ref<Key::MaxPvpGrade>(), v, false);
}
void PlayerInfoPvp::MaxPvpRank(int v) {
    KeepBest(p_.Ref<Key::MaxPvpRank>(), v, false);
}
void PlayerInfoPvp::MaxRealPvpLevel(int v) {
    KeepBest(p_.Ref<Key::MaxRealPvpLevel>(), v, true);
}

// The add and can-add methods of a pair must use the same key string, or a mark that was added
// would not be found.
void PlayerInfoPvp::AddMissionSaveData_RealPVP(const std::string& s) {
    p_.Missions().AddMissionSaveData("missionRealPvpKey", s);
}
bool PlayerInfoPvp::CanAddMissionSaveData_RealPVP(const std::string& s) const {
    return p_.Missions().CanAddMissionSaveData("missionRealPvpKey", s);
}
void PlayerInfoPvp::AddSeasonAwardMark_RealPVP(const std::string& s) {
    p_.Missions().AddMissionSaveData("realPvpSeasonAwardKey", s);
}
bool PlayerInfoPvp::CanAddSeasonAwardMark_RealPVP(const std::string& s) const {
    return p_.Missions().CanAddMissionSaveData("realPvpSeasonAwardKey", s);
}
void PlayerInfoPvp::AddMissionSaveData_ScorePVP(const std::string& s) {
    p_.Missions().AddMissionSaveData("missionScorePvpKey", s);
}
bool PlayerInfoPvp::CanAddMissionSaveData_ScorePVP(const std::string& s) const {
    return p_.Missions().CanAddMissionSaveData("missionScorePvpKey", s);
}
