#pragma once
// Stand-in for the treasure manager until the treasure feature lands: the handbook list, the occupied
// slots and the worn treasures are plain state the feature (or a test) fills. Registering the worn
// treasures' run bonuses follows the treasure rules already.
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

enum class TreasureType { All = 0 };
enum class AdditionType : int;

class TreasureMgr {
  public:
    // One worn treasure: its slot (0..2 for ordinary runs, above 2 for real-time races), its group, its
    // level and its one or two bonuses.
    struct WornTreasure {
        int slot = 0;
        int group = 0;
        int level = 0;
        std::vector<std::pair<AdditionType, float>> bonuses;
    };

    static TreasureMgr& Instance() {
        static TreasureMgr instance;
        return instance;
    }
    // Treasure ids of the handbook, in configuration order.
    static std::vector<int>& GetTreasureTujianConfig() {
        static std::vector<int> ids;
        return ids;
    }
    int GetTreasureNum(TreasureType) const { return occupiedSlots; }
    // The treasure id the profile's collected treasures hold at index collectId; 0 out of range.
    static int GetTreasureID(int collectId);
    // The player holds at least as many treasures as the grid has places.
    bool IsTreasureGridFull() const;
    // A treasure id of the key lottery, drawn from keyLotteryPool; every fifth legendary box (the
    // profile's legendary count leaving 4 on division by 5) draws again until the treasure is of group
    // S. 0 when the pool is empty (the treasure feature has not filled it).
    int RandomKeyLotteryID() const;
    // Empties the treasure source of the run bonuses and registers the worn treasures of the run's kind:
    // per group the one of the highest level. A universal-time bonus counts for the four power-up times.
    void UpdateAddition();

    // One treasure's shown texts and icon at one level.
    struct TreasureConfig {
        std::string Name;
        std::string Describe;
        std::string icon;
    };
    std::optional<TreasureConfig> GetTreasureConfig(int id, int lev) const {
        const auto it = configs.find({id, lev});
        if (it == configs.end()) return std::nullopt;
        return it->second;
    }

    int occupiedSlots = 0;
    // The key lottery's treasures: id and group (S 0, A 1, B 2), filled by the treasure feature.
    struct LotteryEntry {
        int id = 0;
        int group = 0;
    };
    std::vector<LotteryEntry> keyLotteryPool;
    std::vector<WornTreasure> worn;
    // The configuration by (treasure id, level), filled by the treasure feature.
    std::map<std::pair<int, int>, TreasureConfig> configs;
};
