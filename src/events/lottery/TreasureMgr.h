#pragma once
// The treasure manager: the catalogue of treasures (three tables under "Config/", read once), the
// inventory queries over the profile's grid and worn slots, the run bonuses of the worn treasures,
// the two chests' weighted draws and the upgrade and bless steps.
//
// A treasure at one level is named by its key: real id x 10000 + level. Level 0 is the handbook entry,
// level 11 the blessing. The profile holds the grid (keys, 0 for empty) and the four worn slots (grid
// indices, -1 for empty); the manager keeps no inventory of its own.
//
// Draws and coin upgrades take their numbers from the manager's own generator, so nothing the
// treasure feature does moves the shared generator the run and the replays depend on.
//
// Ownership: a process-wide singleton (Instance). Main thread only.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "data/store/DataConfigReader.h"
#include "engine/math/Rng.h"
#include "framework/text/DateTime.h"
#include "shop/store/Currencys.h"

enum class AdditionType : int;

// Which treasures a query counts: any, those of ordinary runs, or the real-time race treasures.
enum class TreasureType { All = 0, Normal = 1, RealPVP = 2 };
// S legendary, A epic, B rare.
enum class TreasureGroup { S = 0, A = 1, B = 2, MAX = 3 };

struct TreasureConfig {
    int idlev = 0;
    std::string Name;
    AdditionType Rarity1{};
    float Value1 = 0.0f;
    AdditionType Rarity2{};
    float Value2 = 0.0f;
    std::string Describe;
    TreasureGroup Group = TreasureGroup::B;
    std::string icon;

    std::string GetID() const { return std::to_string(idlev); }
    int GetRealID() const { return idlev / 10000; }
    // The name and the description in the chosen language: the text table's "TREASURE_NAME_<real id>"
    // and "TREASURE_DESCRIBE_<real id>" when it has them, else the row's own (a description the row
    // leaves empty stays empty).
    std::string DisplayName() const;
    std::string DisplayDescribe() const;
    int GetLev() const { return idlev % 10000; }
    bool IsBless() const { return GetLev() == 11; }
};

// The weights of one treasure in the hero chest (coin_prob) and the myth chest (key_prob).
struct TreasureChestProb {
    int id = 0;
    int coin_prob = 0;
    int key_prob = 0;
};

// One upgrade step: group and the level before the step, the coin chance in per cent and the prices.
struct TreasureUpgradePrice {
    int id = 0;
    TreasureGroup group = TreasureGroup::B;
    int level = 0;
    int prob_coin = 0;
    int price_coin = 0;
    int price_key = 0;
};

template <>
struct CsvRecord<TreasureConfig> {
    static constexpr std::string_view kTypeName = "treasure";
    static void Describe(CsvFieldTable<TreasureConfig>& t);
};
template <>
struct CsvRecord<TreasureChestProb> {
    static constexpr std::string_view kTypeName = "treasure_chest_prob";
    static void Describe(CsvFieldTable<TreasureChestProb>& t);
};
template <>
struct CsvRecord<TreasureUpgradePrice> {
    static constexpr std::string_view kTypeName = "treasure_upgrade_price";
    static void Describe(CsvFieldTable<TreasureUpgradePrice>& t);
};

class TreasureMgr {
  public:
    static constexpr int TREASURELEVSTEP = 10000;
    static constexpr int TREASURENUMMAX = 320;
    static constexpr int TREASURENUMSTEP = 15;
    static constexpr int TREASURE_BLESS_COST_TOKEN = 1000;
    static constexpr int TREASURE_BLESS_COST_KEY = 100;
    static constexpr int TREASURE_BLESS_LEVEL = 11;
    static constexpr int TREASURE_COIN_LOTTERY = 2;
    static constexpr int TREAUSRE_KEY_LOTTERY = 10;
    static constexpr int MissionSumLimit = 2;
    static constexpr int TREASURE_GRID_PRICE_KEYS = 30;
    static constexpr std::array<int, 1> REALPVP_TREASURE{34};
    // Tokens of a break-down by group; index 3 is a blessed legendary treasure.
    static constexpr std::array<int, 4> TREASURE_FENJIE_COUNT{50, 25, 5, 500};
    // The display name of a treasure group (legendary, epic, rare) in its colour, in the chosen
    // language; empty for another group.
    static std::string TreasureTypeName(int group);

    static TreasureMgr& Instance();

    // Reads the three tables again and forgets the draw state (the weight lists, the server's weights
    // and the handbook list), as at the manager's creation.
    void Reload();

    // ---- catalogue ----------------------------------------------------------------------------------
    const TreasureConfig* GetTreasureConfig(std::string_view idLev) const;
    const TreasureConfig* GetTreasureConfig(int id, int lev) const;
    const TreasureConfig* GetTreasureConfigByKey(int key) const;
    // The one or two bonus texts of a key, or its fixed description; empty without a configuration.
    std::string GetAdditionInfo(int key) const;
    std::string GetAdditionInfo(std::string_view idLev) const;
    // No normal level follows (the next key is missing or the blessing).
    bool IsMaxLevel(int key) const;
    // The next key is the blessing.
    bool CanBless(int key) const;
    static bool isRealPVPTreasure(int realId);
    static TreasureType getPosTreasureType(int pos) {
        return pos == 3 ? TreasureType::RealPVP : TreasureType::Normal;
    }
    // The handbook: real ids of the level-0 entries in table order; built at the first call.
    const std::vector<int>& GetTreasureTujianConfig();
    const CsvTable<TreasureConfig>& Configs() const { return TreasureConfigDic; }
    const CsvTable<TreasureChestProb>& ChestProbs() const { return TreasureChestProbConfigDic; }
    const TreasureUpgradePrice* GetUpgradeConfig(TreasureGroup group, int level) const;

    // ---- inventory ----------------------------------------------------------------------------------
    // The key in that cell of the whole array; 0 outside it.
    static int GetTreasureID(int collectId);
    // Grid cells (overflow excluded) holding a treasure of the kind.
    int GetTreasureNum(TreasureType ttype) const;
    bool IsTreasureGridFull() const;
    int GetWearTreasureNum(TreasureType ttype) const;
    // Grid indices by group (S first), then level (highest first), then index.
    std::vector<int> GetSortTreasureID(TreasureType ttype) const;
    void GetSortTreasureID(TreasureType ttype, std::vector<int>& out) const;
    int GetCollectedTreasureTypeNum();
    bool HadTreasure(int realId) const;
    // Tokens a break-down of that key pays; 0 without a configuration.
    int FenJieReward(int key) const;

    // ---- run bonuses --------------------------------------------------------------------------------
    // Empties the treasure source of the run bonuses and registers the worn treasures of the coming
    // run's kind: one configuration per real id, the highest level (the earlier slot on a tie).
    void UpdateAddition();
    static void UpdateValue(AdditionType type, float value);

    // Server seconds as the wall clock at UTC+8.
    static Tovrik::DateTime ConvertSecondsToDateTime(std::int64_t seconds);

    // ---- draws --------------------------------------------------------------------------------------
    enum class Chest { Hero, Myth };
    enum class DrawPayment { Free, Ticket, Keys };
    struct DrawResult {
        bool drawn = false;
        int realId = -1;
        DrawPayment payment = DrawPayment::Keys;
        // Shown to the player when the draw was refused with a reason (empty: a purchase was offered
        // or nothing needs saying).
        std::string refusal;
    };

    // Asks the game server for its weights ("/game/getTreasureProb").
    void GetTreasureProbInfo();
    // The reply: resultCode/contentCode as the client reports them, data the reply's "data" (may be null).
    void On_TreqasureProbBack(int resultCode, int contentCode, const nlohmann::ordered_json* data);
    void ParseJsonData(const nlohmann::ordered_json& data);
    void GenerateLooteryDate();
    // Plain weighted picks; -1 when the chest has no positive weight.
    int RandomCoinLotteryRealID();
    int RandomKeyLotteryRealID();
    // With the every-fifth guarantee: on a guaranteed draw the pick is made among the treasures of
    // the guaranteed group only; -1 when there is none with a positive weight.
    int RandomCoinLotteryID();
    int RandomKeyLotteryID();
    // One draw of a chest, paid by the first of: the free draw (freeNow), a ticket, the keys. Every
    // check comes before anything is taken; the drawn treasure becomes a celebration reward, queued
    // and saved in the same profile save as the payment and the counters.
    DrawResult Draw(Chest chest, bool freeNow, std::int64_t serverTime);

    // ---- upgrade and bless --------------------------------------------------------------------------
    // One upgrade step of the cell: keys always succeed, coins with the table's chance. False without
    // a next normal level, a price row or the balance; the coins of a failed attempt are spent.
    bool Upgrade(int collectId, Currencys::CurrencyType useType);
    enum class BlessResult { Done, NotBlessable, ShortOfTokens, ShortOfKeys };
    BlessResult BlessStep(int collectId);
    bool Bless(int collectId) { return BlessStep(collectId) == BlessResult::Done; }
    // Breaks the cell's treasure down when it still holds `expectedKey`: empties it, takes it off its
    // slot and adds the tokens, in one profile save. The tokens paid, or 0 when nothing was done.
    int FenJie(int collectId, int expectedKey);
    // Grows the grid by 15 cells for 30 keys. False at the cap or when the keys are short.
    enum class GridResult { Done, AtLimit, ShortOfKeys };
    GridResult BuyGrid(bool offerPurchase);

    eng::Rng& rng() { return rng_; }

    // Draw state.
    CsvTable<TreasureChestProb> TreasureChestServerProbDic;
    bool isProbAddd = false;
    bool isDoubleProb = false;
    Tovrik::DateTime probAddStartTime{};
    Tovrik::DateTime probAddEndTime{};
    std::vector<int> coin_probabilitySet, coin_treasureIDSet, key_probabilitySet, key_treasureIDSet;
    int coinProbSum = 0;
    int keyProbSum = 0;
    bool listsBuilt = false;
    static inline int randomseed = 0;

  private:
    TreasureMgr();
    int Pick(const std::vector<int>& cumulative, const std::vector<int>& ids, int total);
    int PickGuaranteed(Chest chest);

    CsvTable<TreasureConfig> TreasureConfigDic;
    CsvTable<TreasureChestProb> TreasureChestProbConfigDic;
    CsvTable<TreasureUpgradePrice> TreasureUpgradePriceDic;
    std::vector<int> TreasureConfigTujianDic;
    std::unordered_map<int, const TreasureConfig*> byKey_;
    mutable std::vector<signed char> sortScratch_;
    bool tujianBuilt_ = false;
    eng::Rng rng_;
};
