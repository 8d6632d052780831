/*
 * Manages the treasure cells, the four worn slots and the key count, all held in the profile
 * behind p_. The cell list is one vector: the first treasureGridNum() entries are the grid and the
 * rest is overflow, where treasures wait until FenJieTreasure frees a cell. Worn slots store cell
 * indexes, not treasure codes, so a slot shows whatever its cell holds at the time. Place is the
 * single way in for new treasures and enlarges the list first; the other methods check an index
 * against its present size.
 */
#include "meta/profile/PlayerInfoTreasures.h"

#include <algorithm>

#include "events/activities/CollectGoldBoxManager.h"
#include "framework/analytics/EventLog.h"
#include "meta/profile/PlayerInfo.h"
#include "meta/profile/PlayerInfoMissions.h"
#include "online/social/SocialManager.h"

using Key = ProfileKey;

namespace {
constexpr const char* kTreasureKey = "missionTreasureDataKey";
}

int PlayerInfoTreasures::treasureKey() const {
    return p_.Get<Key::TreasureKey>();
}

void PlayerInfoTreasures::treasureKey(int v) {
    auto& keys = p_.Ref<Key::TreasureKey>();
    // The difference is taken before SetCounted overwrites the field that keys refers to. Going
    // from 7 to 4 adds 3 to the used count; a rise adds nothing.
    if (v < keys) {
        auto& used = p_.Container<Key::Welfare_TreasureKeysUsedCount>();
        used.Value(used.Value() + (keys - v));
    }
    p_.SetCounted(keys, v, nullptr);
    if (!p_.onTreasureKeysChanged.empty()) p_.onTreasureKeysChanged.invoke();
    p_.SetDirty();
    if (!treasureListening.empty()) treasureListening.invoke(keys);
}

int PlayerInfoTreasures::treasureGridNum() const {
    const int n = p_.Get<Key::TreasureGridNum>();
    // A stored size under 20, such as an unset 0, reads as 20.
    return n < 20 ? 20 : n;
}

void PlayerInfoTreasures::treasureGridNum(int v) {
    p_.SetCounted(p_.Ref<Key::TreasureGridNum>(), v, nullptr);
}

void PlayerInfoTreasures::Grow() {
    auto& cells = p_._treasureCollected;
    // Ten overflow cells follow the grid, so a grid of 20 needs 30 cells. The list is only
    // lengthened here, so cells beyond that number keep their treasures.
    const auto need = static_cast<std::size_t>(treasureGridNum()) + 10;
    if (cells.size() < need) cells.resize(need, 0);
}

const std::vector<int>& PlayerInfoTreasures::treasureCollected() {
    Grow();
    return p_._treasureCollected;
}

const std::vector<int>& PlayerInfoTreasures::treasureWear() const {
    return p_._treasureWear;
}

bool PlayerInfoTreasures::CanAddTreasureData(int id) const {
    return p_.Missions().CanAddMissionSaveData(kTreasureKey, std::to_string(id));
}

void PlayerInfoTreasures::AddMissionTreasureSaveData(int id) {
    p_.Missions().AddMissionSaveData(kTreasureKey, std::to_string(id));
}

int PlayerInfoTreasures::CollectTreasure(int realid, int lev) {
    return Place(realid, lev, false);
}

int PlayerInfoTreasures::KeepTreasure(int realid, int lev) {
    return Place(realid, lev, true);
}

int PlayerInfoTreasures::Place(int realid, int lev, bool growWhenFull) {
    Grow();
    // The treasure statistic rises only when the missions still accept this id under the treasure
    // key, not for each copy placed.
    if (CanAddTreasureData(realid)) {
        AddMissionTreasureSaveData(realid);
        if (!p_._stats) p_._stats = std::make_unique<Statistics>();
        p_._stats->Set(Stat::Treasure_Count, p_._stats->Get(Stat::Treasure_Count) + 1);
        p_.SetDirty();
    }
    auto& cells = p_._treasureCollected;
    // The saved list grows with it on load, so the added cell is kept like any other.
    if (growWhenFull && std::none_of(cells.begin(), cells.end(), [](int c) { return c < 1; }))
        cells.push_back(0);
    for (std::size_t i = 0; i < cells.size(); ++i) {
        if (cells[i] >= 1) continue;
        EventLog::LogStr(EventLogType::Treasure, "TreasureUnlock", std::to_string(realid));
        // Id 12 at level 3 is stored as 120003, and dividing by 10000 gives 12 again. This holds
        // while the level stays below 10000.
        cells[i] = lev + realid * 10000;
        p_.SetDirty();
        SocialManager::instance().SaveRestoreData(true);
        return static_cast<int>(i);
    }
    // Reached only without growWhenFull, since growing leaves an empty cell for the loop to find.
    return -1;
}

void PlayerInfoTreasures::FenJieTreasure(int id) {
    auto& cells = p_._treasureCollected;
    if (id < 0 || id >= static_cast<int>(cells.size())) return;
    // Emptied before the search, so that an id lying in the overflow area does not find itself as
    // the treasure to move.
    cells[id] = 0;
    // The first waiting treasure moves into the freed cell. With a grid of 20, freeing cell 5
    // while cells 20 and 21 are filled moves 20 to 5 and leaves 21 waiting.
    for (std::size_t i = static_cast<std::size_t>(treasureGridNum()); i < cells.size(); ++i) {
        if (cells[i] < 1) continue;
        cells[id] = cells[i];
        cells[i] = 0;
        p_.SetDirty();
        p_.SaveIfDirty();
        SocialManager::instance().SaveRestoreData(true);
        break;
    }
    p_.SetDirty();
}

bool PlayerInfoTreasures::isCollectTreasure(int realid) const {
    const auto& cells = p_._treasureCollected;
    // Overflow treasures do not count as collected. The smaller bound is needed because this const
    // method cannot call Grow, and the list may still be shorter than the grid.
    const auto grid = std::min<std::size_t>(static_cast<std::size_t>(treasureGridNum()), cells.size());
    for (std::size_t i = 0; i < grid; ++i)
        if (cells[i] >= 1 && cells[i] / 10000 == realid) return true;
    return false;
}

void PlayerInfoTreasures::UpgradeTreasureLevel(int id, int addLev) {
    auto& cells = p_._treasureCollected;
    if (id < 0 || id >= static_cast<int>(cells.size()) || cells[id] < 1) return;
    // The level is the low part of the code, so adding 1 turns 120003 into 120004 and leaves the
    // id alone.
    cells[id] += addLev;
    p_.SetDirty();
}

void PlayerInfoTreasures::Weartreasure(int id, int pos) {
    const auto& cells = p_._treasureCollected;
    if (pos < 0 || pos > 3 || id < 0 || id >= static_cast<int>(cells.size())) return;
    EventLog::LogStr(EventLogType::Treasure, "TreasureUse", std::to_string(cells[id] / 10000));
    p_._treasureWear[pos] = id;
    p_.SetDirty();
}

void PlayerInfoTreasures::UnWeartreasure(int pos) {
    if (pos < 0 || pos > 3) return;
    p_._treasureWear[pos] = -1;
    p_.SetDirty();
}

int PlayerInfoTreasures::isWeartreasure(int id) const {
    // An empty slot holds -1, so without this test an id of -1 would match it.
    if (id < 0) return -1;
    for (int i = 0; i < 4; ++i)
        if (p_._treasureWear[i] == id) return i;
    return -1;
}

// Returns the whole code, level included, or 0 for a bad position, an empty slot or an index past
// the list.
int PlayerInfoTreasures::treasureIDInWear(int pos) const {
    if (pos < 0 || pos > 3) return 0;
    const int cell = p_._treasureWear[pos];
    if (cell < 0 || cell >= static_cast<int>(p_._treasureCollected.size())) return 0;
    return p_._treasureCollected[cell];
}

bool PlayerInfoTreasures::TreasureMythFree() const {
    if (p_.Get<Key::TreasureFree>() == 0) return true;
    const std::int64_t server = CollectGoldBoxManager::Instance().ServerTime;
    const std::int64_t legend = p_.Get<Key::TreasureLegendDate>();
    // Free again once 172800 seconds have passed since the stored time, the exact second included.
    // The sum is 64-bit, so a late stored time cannot overflow it.
    return server >= legend + 48 * 3600;
}
