#pragma once
// A small treasure catalogue served to the real table reader, and helpers that put treasures into the
// profile's grid and worn slots. While a TreasureSample lives, "Config/treasure*" come from it (other
// tables from the content folder); the manager is reloaded on entry and on exit.
//
// The catalogue (real id: group, levels, bonus at level L):
//   1 S 0-11  MagnetTime L (level 0 as 1)        2 A 0-10  ReviveTimes 1
//   3 B 0-5   UniversalTime 2.5                  4 A 0-10  AutoMagnet 40 - 10 L (15 from 3)
//   5 S 0-10  only Rarity2 JetpackTime 3; level 7 has the fixed text "固定描述"
//   6 S 0-10  ScoreMultiple 1                    7 B 0-3   MagnetArea 120 and ReviveTimes 2
//   34 A 0-10 ScoreMultiple 7 (the race treasure)
// Weights (hero, myth): 1 (0, 5), 2 (3, 0), 3 (5, 0), 4 (2, 0), 5 (0, 4), 6 (0, 1), 7 and 34 (0, 0).
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "data/store/DataConfigReader.h"
#include "events/lottery/TreasureMgr.h"
#include "meta/profile/PlayerInfo.h"
#include "meta/profile/PlayerInfoTreasures.h"

namespace testkit {

inline std::string SampleTreasureTable() {
    std::string t = "Treasures\nidlev,Name,Rarity1,Value1,Rarity2,Value2,Describe,Group,icon\n";
    auto row = [&t](int id, int lev, const char* group, std::string r1, std::string v1, std::string r2,
                    std::string v2, std::string text = {}) {
        t += std::to_string(id * 10000 + lev) + ",宝物" + std::to_string(id) + "," + r1 + "," + v1 + "," +
             r2 + "," + v2 + "," + text + "," + group + ",treasure_icon_" + (id < 10 ? "0" : "") +
             std::to_string(id) + "\n";
    };
    for (int l = 0; l <= 11; ++l) row(1, l, "S", "MagnetTime", std::to_string(l == 0 ? 1 : l), "None", "0");
    for (int l = 0; l <= 10; ++l) row(2, l, "A", "ReviveTimes", "1", "None", "0");
    for (int l = 0; l <= 5; ++l) row(3, l, "B", "UniversalTime", "2.5", "None", "0");
    for (int l = 0; l <= 10; ++l)
        row(4, l, "A", "AutoMagnet", std::to_string(l < 3 ? 40 - 10 * l : 15), "None", "0");
    for (int l = 0; l <= 10; ++l) row(5, l, "S", "None", "0", "JetpackTime", "3", l == 7 ? "固定描述" : "");
    for (int l = 0; l <= 10; ++l) row(6, l, "S", "ScoreMultiple", "1", "None", "0");
    for (int l = 0; l <= 3; ++l) row(7, l, "B", "MagnetArea", "120", "ReviveTimes", "2");
    for (int l = 0; l <= 10; ++l) row(34, l, "A", "ScoreMultiple", "7", "None", "0");
    return t;
}

inline std::string SampleChestTable() {
    return "Weights\nid,coin_prob,key_prob\n1,0,5\n2,3,0\n3,5,0\n4,2,0\n5,0,4\n6,0,1\n7,0,0\n34,0,0\n";
}

inline std::string SamplePriceTable() {
    std::string t = "Prices\nid,group,level,prob_coin,price_coin,price_key\n";
    const char* groups[] = {"S", "A", "B"};
    for (int g = 0; g < 3; ++g)
        for (int l = 1; l <= 9; ++l)
            t += std::to_string((g + 1) * 100 + l) + "," + groups[g] + "," + std::to_string(l) + ",35," +
                 std::to_string(100 * l) + "," + std::to_string(l) + "\n";
    return t;
}

class TreasureSample {
  public:
    explicit TreasureSample(std::string treasure = SampleTreasureTable(),
                            std::string chest = SampleChestTable(), std::string price = SamplePriceTable()) {
        previous_ = DataConfigReader::SetTextLoader(
            [treasure = std::move(treasure), chest = std::move(chest),
             price = std::move(price)](const std::string& path) -> std::optional<std::string> {
                if (path == "Config/treasure") return treasure;
                if (path == "Config/treasure_chest_prob") return chest;
                if (path == "Config/treasure_upgrade_price") return price;
                return std::nullopt;
            });
        TreasureMgr::Instance().Reload();
        ClearTreasures();
    }
    ~TreasureSample() {
        ClearTreasures();
        DataConfigReader::SetTextLoader(previous_);
        TreasureMgr::Instance().Reload();
    }
    TreasureSample(const TreasureSample&) = delete;
    TreasureSample& operator=(const TreasureSample&) = delete;

    // An empty grid of 20 cells and 10 overflow cells, no worn treasure, no treasure currencies.
    static void ClearTreasures() {
        PlayerInfo& p = PlayerInfo::Instance();
        p.Treasures().treasureGridNum(20);
        p._treasureCollected.assign(30, 0);
        p._treasureWear.assign(4, -1);
    }
    // Puts keys into the cells from index 0 on.
    static void Fill(const std::vector<int>& keys) {
        auto& cells = PlayerInfo::Instance()._treasureCollected;
        if (cells.size() < keys.size()) cells.resize(keys.size(), 0);
        for (std::size_t i = 0; i < keys.size(); ++i) cells[i] = keys[i];
    }
    // Each worn slot s holds the cell of index given (-1 empty).
    static void Wear(const std::vector<int>& cells) {
        auto& wear = PlayerInfo::Instance()._treasureWear;
        for (std::size_t s = 0; s < 4; ++s) wear[s] = s < cells.size() ? cells[s] : -1;
    }

  private:
    DataConfigReader::TextLoader previous_;
};

}  // namespace testkit
