/*
 * Turns the treasure tables into checked, indexed rows and runs the treasure features on top of
 * them. Reload reads and filters the rows, then builds the integer index that the lookups,
 * sorting, bonuses, upgrades and draws go through. Grid cells and worn slots are read from the
 * player profile at each call, and changes are written back there. A draw goes from the chest's
 * cumulative weight lists through Pick to a reward queued with RewardManager. Those lists are
 * built at the first pick from the local table and whatever server weights have been stored by
 * then, and are kept until Reload.
 */
#include "events/lottery/TreasureMgr.h"

#include <array>
#include <chrono>
#include <limits>
#include <map>
#include <string>
#include <string_view>
#include <utility>

#include <nlohmann/json.hpp>

#include "data/device/DeviceUtility.h"
#include "engine/core/Log.h"
#include "engine/platform/Culture.h"
#include "framework/analytics/EventLog.h"
#include "meta/profile/PlayerInfo.h"
#include "meta/profile/PlayerInfoMissions.h"
#include "meta/profile/PlayerInfoRewards.h"
#include "meta/profile/PlayerInfoTreasures.h"
#include "online/platform/Corvala.h"
#include "online/social/client/GenericNetworkManager.h"
#include "run/character/AdditionManager.h"
#include "run/control/Game.h"
#include "shop/iap/InAppManager.h"
#include "ui/celebration/RewardManager.h"
#include "ui/framework/Strings.h"

template <>
struct Tovrik::Common::EnumNames<TreasureGroup> {
    using E = TreasureGroup;
    // The array length is part of the type. An extra entry without a larger count does not
    // compile, while a count larger than the list leaves trailing entries with an empty name.
    static constexpr std::array<std::pair<E, std::string_view>, 4> entries{
        {{E::S, "S"}, {E::A, "A"}, {E::B, "B"}, {E::MAX, "MAX"}}};
};

template <>
struct Tovrik::Common::EnumNames<AdditionType> {
    using E = AdditionType;
    static constexpr std::array<std::pair<E, std::string_view>, 25> entries{{
        {E::None, "None"},
        {E::MagnetArea, "MagnetArea"},
        {E::ReviveTimes, "ReviveTimes"},
        {E::ScoreMultiple, "ScoreMultiple"},
        {E::AddMaxSpeed, "AddMaxSpeed"},
        {E::SubMaxSpeed, "SubMaxSpeed"},
        {E::JetpackTime, "JetpackTime"},
        {E::SupersneakersTime, "SupersneakersTime"},
        {E::DoubleMultiplierTime, "DoubleMultiplierTime"},
        {E::MagnetTime, "MagnetTime"},
        {E::HoverboardTime, "HoverboardTime"},
        {E::ProtectPercent, "ProtectPercent"},
        {E::DieJetpack, "DieJetpack"},
        {E::AutoJetpack, "AutoJetpack"},
        {E::AutoSupersneakers, "AutoSupersneakers"},
        {E::AutoDoubleMultiplier, "AutoDoubleMultiplier"},
        {E::AutoMagnet, "AutoMagnet"},
        {E::AutoShield, "AutoShield"},
        {E::AutoHoverboard, "AutoHoverboard"},
        {E::AutoPowerup, "AutoPowerup"},
        {E::AutoUnmatched, "AutoUnmatched"},
        {E::AutoProtectCD, "AutoProtectCD"},
        {E::AutoUnmatchedEx, "AutoUnmatchedEx"},
        {E::AutoScoreMultiple, "AutoScoreMultiple"},
        {E::UniversalTime, "UniversalTime"},
    }};
};

// Binds each column title to the member it fills. The titles are matched as text, so a renamed
// column in the table has to be renamed here too.
void CsvRecord<TreasureConfig>::Describe(CsvFieldTable<TreasureConfig>& t) {
    t.field("idlev", &TreasureConfig::idlev)
        .field("Name", &TreasureConfig::Name)
        .field("Rarity1", &TreasureConfig::Rarity1)
        .field("Value1", &TreasureConfig::Value1)
        .field("Rarity2", &TreasureConfig::Rarity2)
        .field("Value2", &TreasureConfig::Value2)
        .field("Describe", &TreasureConfig::Describe)
        .field("Group", &TreasureConfig::Group)
        .field("icon", &TreasureConfig::icon);
}

void CsvRecord<TreasureChestProb>::Describe(CsvFieldTable<TreasureChestProb>& t) {
    t.field("id", &TreasureChestProb::id)
        .field("coin_prob", &TreasureChestProb::coin_prob)
        .field("key_prob", &TreasureChestProb::key_prob);
}

void CsvRecord<TreasureUpgradePrice>::Describe(CsvFieldTable<TreasureUpgradePrice>& t) {
    t.field("id", &TreasureUpgradePrice::id)
        .field("group", &TreasureUpgradePrice::group)
        .field("level", &TreasureUpgradePrice::level)
        .field("prob_coin", &TreasureUpgradePrice::prob_coin)
        .field("price_coin", &TreasureUpgradePrice::price_coin)
        .field("price_key", &TreasureUpgradePrice::price_key);
}

std::string TreasureMgr::TreasureTypeName(int group) {
    static constexpr std::array<std::pair<std::string_view, std::string_view>, 3> names{
        {{"[FFC301FF]", "UI_LAYOUT_TREASURE_PROB_LEGEND"},
         {"[6D04DBFF]", "UI_LAYOUT_TREASURE_PROB_EPIC"},
         {"[53B0EBFF]", "UI_LAYOUT_TREASURE_PROB_RARE"}}};
    // The array follows the order of TreasureGroup, so S is 0 and B is 2. MAX is 3, fails this
    // test and gives an empty text.
    if (group < 0 || group >= static_cast<int>(names.size())) return {};
    const auto& [colour, id] = names[static_cast<std::size_t>(group)];
    return std::string(colour) + Strings::Get(id) + "[-]";
}

namespace {
PlayerInfoTreasures& Profile() {
    return PlayerInfo::Instance().Treasures();
}

// Both ends belong to the range.
bool InRange(int v, int lo, int hi) {
    return v >= lo && v <= hi;
}

// A record the code relies on: level 0..11, a real group. Others are dropped so that no screen or
// bonus ever sees a group or level outside its ranges.
bool SaneConfig(const TreasureConfig& c) {
    // Later code indexes arrays with these values without testing them again: the sort has 3 x 12
    // buckets and the break-down table is indexed by group. For example, 60012 gives level 12 and
    // is dropped, and so is a row whose group is MAX.
    return c.idlev > 0 && InRange(c.GetLev(), 0, 11) && InRange(static_cast<int>(c.Group), 0, 2);
}

std::string Today() {
    return eng::Culture::todayShortDate();
}

// A money flow of a spend: after the balance, the amount, the purpose and the currency.
void SpendFlow(int after, int amount, std::string_view reason, std::string_view money) {
    // The callers work out the balance after the spend themselves, because they log before the
    // currency is taken.
    EventLog::MoneyFlow(EventLog::reduce, after, amount, EventLog::CurrencyReason().codeOf(reason),
                        EventLog::CurrencyType().codeOf(money),
                        PlayerInfo::Instance().Missions().missionCompletedSum(), "");
}

// A number of the server's reply: a JSON number, or a decimal text.
std::optional<int> ReadInt(const nlohmann::ordered_json& j) {
    // Integers are tested first because is_number is true for them as well. The second test is
    // then left with floating-point values, which lose their fraction: 12.7 becomes 12.
    if (j.is_number_integer()) return j.get<int>();
    if (j.is_number()) return static_cast<int>(j.get<double>());
    if (j.is_string()) {
        const std::string& s = j.get_ref<const std::string&>();
        int v = 0;
        auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
        // The whole text must be one number that fits an int. "12a", " 12", an empty text and a
        // value past the int range all give nullopt.
        if (ec == std::errc() && end == s.data() + s.size() && !s.empty()) return v;
    }
    return std::nullopt;
}
}  // namespace

TreasureMgr& TreasureMgr::Instance() {
    // Built at the first call, so the tables are read then and not at program start.
    static TreasureMgr instance;
    return instance;
}

// The seed is the low 32 bits of a clock count, so the sequence of draws is not meant to be
// repeatable.
TreasureMgr::TreasureMgr()
    : rng_(static_cast<uint32_t>(std::chrono::steady_clock::now().time_since_epoch().count())) {
    Reload();
}

// The order matters: the tables are read, then unfit rows are erased, then the index is built. Do
// not hold a configuration pointer or the handbook list across this call, since the rows and the
// list behind them are replaced.
void TreasureMgr::Reload() {
    isProbAddd = false;
    isDoubleProb = false;
    TreasureChestServerProbDic.clear();
    coin_probabilitySet.clear();
    coin_treasureIDSet.clear();
    key_probabilitySet.clear();
    key_treasureIDSet.clear();
    coinProbSum = keyProbSum = 0;
    listsBuilt = false;
    TreasureConfigTujianDic.clear();
    tujianBuilt_ = false;
    DataConfigReader::ReadCSV(TreasureConfigDic);
    DataConfigReader::ReadCSV(TreasureChestProbConfigDic);
    DataConfigReader::ReadCSV(TreasureUpgradePriceDic);
    for (auto it = TreasureConfigDic.begin(); it != TreasureConfigDic.end();) {
        // The table's text key must also be the plain decimal form of idlev, so that a lookup by
        // text and a lookup by number name the same row.
        if (SaneConfig(it->second) && it->first == it->second.GetID()) {
            ++it;
        } else {
            eng::Log::warning("treasure: dropped the row " + it->first +
                              " (key, level or group out of range)");
            // erase returns the following element, so this branch must not advance the iterator as
            // well.
            it = TreasureConfigDic.erase(it);
        }
    }
    byKey_.clear();
    // The index points into TreasureConfigDic instead of copying rows. It has to be filled after
    // the last erase, and any later change to that table needs a new index.
    for (const auto& [key, config] : TreasureConfigDic) byKey_.emplace(config.idlev, &config);
}

// ---- catalogue ------------------------------------------------------------------------------------------

const TreasureConfig* TreasureMgr::GetTreasureConfigByKey(int key) const {
    const auto it = byKey_.find(key);
    // Rows with idlev 0 or below are dropped at loading, so the 0 of an empty cell finds nothing
    // and can be passed in without a test.
    return it == byKey_.end() ? nullptr : it->second;
}

const TreasureConfig* TreasureMgr::GetTreasureConfig(std::string_view idLev) const {
    int key = 0;
    auto [end, ec] = std::from_chars(idLev.data(), idLev.data() + idLev.size(), key);
    // The text has to be used up to its end: "60001" finds a row, "60001x" gives null.
    if (ec != std::errc() || end != idLev.data() + idLev.size()) return nullptr;
    return GetTreasureConfigByKey(key);
}

const TreasureConfig* TreasureMgr::GetTreasureConfig(int id, int lev) const {
    // An id from a record or a server that no key can hold is no treasure.
    const long long key = static_cast<long long>(id) * TREASURELEVSTEP + lev;
    // The product is formed in 64 bits so that it can be tested before narrowing. Id 300000 at
    // level 0 gives 3000000000, above the int limit of 2147483647, and returns null instead of
    // wrapping round to some other key.
    if (key < std::numeric_limits<int>::min() || key > std::numeric_limits<int>::max()) return nullptr;
    return GetTreasureConfigByKey(static_cast<int>(key));
}

std::string TreasureConfig::DisplayName() const {
    // The text id is made from the real id without the level, so the levels of one treasure share
    // a single translation.
    const std::string id = "TREASURE_NAME_" + std::to_string(GetRealID());
    return Strings::Exists(id) ? Strings::Get(std::string_view(id)) : Name;
}

std::string TreasureConfig::DisplayDescribe() const {
    // The row's own field decides whether there is a fixed description. GetAdditionInfo tests the
    // same field, so a translation alone cannot replace the composed bonus text.
    if (Describe.empty()) return Describe;
    const std::string id = "TREASURE_DESCRIBE_" + std::to_string(GetRealID());
    return Strings::Exists(id) ? Strings::Get(std::string_view(id)) : Describe;
}

std::string TreasureMgr::GetAdditionInfo(int key) const {
    const TreasureConfig* c = GetTreasureConfigByKey(key);
    if (!c) return {};
    // A fixed description takes the place of both bonus texts; they are composed only when the row
    // has none.
    if (!c->Describe.empty()) return c->DisplayDescribe();
    std::string text;
    if (c->Rarity1 != AdditionType::None) text = AdditionManager::GetAdditionInfo(c->Rarity1, c->Value1);
    if (c->Rarity2 != AdditionType::None) {
        // The line break is added only when a first bonus text exists, so a row with just the
        // second bonus does not start with an empty line.
        if (!text.empty()) text += "\n";
        text += AdditionManager::GetAdditionInfo(c->Rarity2, c->Value2);
    }
    return text;
}

std::string TreasureMgr::GetAdditionInfo(std::string_view idLev) const {
    const TreasureConfig* c = GetTreasureConfig(idLev);
    return c ? GetAdditionInfo(c->idlev) : std::string();
}

bool TreasureMgr::IsMaxLevel(int key) const {
    // Levels of one treasure are neighbouring keys, so adding 1 moves one level up. A gap in the
    // table therefore ends the normal levels: if 60005 is missing, 60004 counts as the highest.
    const TreasureConfig* next = GetTreasureConfigByKey(key + 1);
    return next == nullptr || next->IsBless();
}

bool TreasureMgr::CanBless(int key) const {
    const TreasureConfig* next = GetTreasureConfigByKey(key + 1);
    // Unlike IsMaxLevel, a missing next row gives false here. Key 60010 can be blessed if 60011
    // exists. The blessed 60011 itself cannot, because level 12 never passes the loading filter.
    return next != nullptr && next->IsBless();
}

bool TreasureMgr::isRealPVPTreasure(int realId) {
    for (int id : REALPVP_TREASURE)
        if (id == realId) return true;
    return false;
}

const std::vector<int>& TreasureMgr::GetTreasureTujianConfig() {
    // The flag, not an empty list, marks the work as done, so a table without level-0 rows is not
    // scanned again at each call. Reload clears the flag together with the list.
    if (!tujianBuilt_) {
        tujianBuilt_ = true;
        for (const auto& [key, c] : TreasureConfigDic)
            if (c.GetLev() == 0) TreasureConfigTujianDic.push_back(c.GetRealID());
    }
    return TreasureConfigTujianDic;
}

const TreasureUpgradePrice* TreasureMgr::GetUpgradeConfig(TreasureGroup group, int level) const {
    // The level in a row is the one before the step. If two rows match, the first in table order
    // is used.
    for (const auto& [key, row] : TreasureUpgradePriceDic)
        if (row.group == group && row.level == level) return &row;
    return nullptr;
}

// ---- inventory ------------------------------------------------------------------------------------------

int TreasureMgr::GetTreasureID(int collectId) {
    const std::vector<int>& collected = Profile().treasureCollected();
    // An index outside the array gives 0, the same value as an empty cell. A worn slot holding -1
    // can thus be passed straight in. The limit is the array's size, not the grid's, so overflow
    // cells can be read too.
    return collectId >= 0 && collectId < static_cast<int>(collected.size()) ? collected[collectId] : 0;
}

namespace {
bool OfType(int key, TreasureType ttype) {
    if (ttype == TreasureType::All) return true;
    // Dividing by the level step leaves the real id: 340005 / 10000 is 34, a race treasure. An
    // empty cell would give real id 0 and pass as Normal, which is why the grid loops test the
    // cell before calling this.
    const bool race = TreasureMgr::isRealPVPTreasure(key / TreasureMgr::TREASURELEVSTEP);
    return ttype == TreasureType::RealPVP ? race : !race;
}
}  // namespace

int TreasureMgr::GetTreasureNum(TreasureType ttype) const {
    const std::vector<int>& cells = Profile().treasureCollected();
    // The array can hold more cells than the grid, and those are overflow. With a grid of 50 and
    // 53 cells, cells 50 to 52 are left out. The minimum also keeps the loop inside an array
    // shorter than the grid.
    const int grid = std::min<int>(Profile().treasureGridNum(), static_cast<int>(cells.size()));
    int n = 0;
    for (int i = 0; i < grid; ++i)
        if (cells[i] >= 1 && OfType(cells[i], ttype)) ++n;
    return n;
}

bool TreasureMgr::IsTreasureGridFull() const {
    // Free cells may lie anywhere in the grid; the count of used cells is compared, not the last
    // position. Treasures in overflow cells do not make the grid full.
    return GetTreasureNum(TreasureType::All) >= Profile().treasureGridNum();
}

int TreasureMgr::GetWearTreasureNum(TreasureType ttype) const {
    int n = 0;
    // For All, a slot counts as soon as it holds an index; the cell is looked up only when a kind
    // has to be told apart.
    for (int index : Profile().treasureWear())
        if (index >= 0 && (ttype == TreasureType::All || OfType(GetTreasureID(index), ttype))) ++n;
    return n;
}

void TreasureMgr::GetSortTreasureID(TreasureType ttype, std::vector<int>& out) const {
    out.clear();
    const std::vector<int>& cells = Profile().treasureCollected();
    const int grid = std::min<int>(Profile().treasureGridNum(), static_cast<int>(cells.size()));
    // A counting sort by (group, 11 - level): stable, so equal cells keep their index order. Each
    // cell's bucket is looked up once and kept (-1: not listed).
    std::vector<signed char>& bucketOf = sortScratch_;
    // The scratch vector is a member so that repeated sorts reuse its memory. This const method
    // writes to it, so two sorts must not run at the same time.
    bucketOf.assign(static_cast<std::size_t>(std::max(grid, 0)), -1);
    // One bucket for each pair of 3 groups and 12 levels (0 to 11).
    std::array<int, 36> counts{};
    for (int i = 0; i < grid; ++i) {
        if (cells[i] <= 0 || !OfType(cells[i], ttype)) continue;
        const TreasureConfig* c = GetTreasureConfigByKey(cells[i]);
        if (!c) continue;
        // A smaller bucket number comes earlier in the result. A level 11 treasure of group S
        // gives 0, level 3 of group A gives 12 + 8 = 20, and level 0 of group B gives 24 + 11 =
        // 35, the last bucket. The loading filter guarantees that the number stays in this range.
        const int b = static_cast<int>(c->Group) * 12 + (11 - c->GetLev());
        bucketOf[static_cast<std::size_t>(i)] = static_cast<signed char>(b);
        ++counts[static_cast<std::size_t>(b)];
    }
    // Running totals turn the counts into the first output position of each bucket: counts 2, 0, 3
    // give starts 0, 2, 2.
    std::array<int, 36> start{};
    int total = 0;
    for (std::size_t b = 0; b < 36; ++b) {
        start[b] = total;
        total += counts[b];
    }
    out.resize(static_cast<std::size_t>(total));
    for (int i = 0; i < grid; ++i) {
        const int b = bucketOf[static_cast<std::size_t>(i)];
        // The start moves on with each index placed, and the cells are visited in rising order, so
        // cells of one bucket come out in index order.
        if (b >= 0) out[static_cast<std::size_t>(start[static_cast<std::size_t>(b)]++)] = i;
    }
}

std::vector<int> TreasureMgr::GetSortTreasureID(TreasureType ttype) const {
    std::vector<int> out;
    GetSortTreasureID(ttype, out);
    return out;
}

int TreasureMgr::GetCollectedTreasureTypeNum() {
    int n = 0;
    // Walks the handbook ids and not the cells, so several copies of one treasure count once.
    for (int id : GetTreasureTujianConfig())
        if (Profile().isCollectTreasure(id)) ++n;
    return n;
}

bool TreasureMgr::HadTreasure(int realId) const {
    for (int key : Profile().treasureCollected())
        if (key >= 1 && key / TREASURELEVSTEP == realId) return true;
    return false;
}

int TreasureMgr::FenJieReward(int key) const {
    const TreasureConfig* c = GetTreasureConfigByKey(key);
    if (!c) return 0;
    // The fourth entry is for a blessed S treasure alone. A blessed A treasure still pays its
    // group's 25 tokens, while a blessed S pays 500 instead of 50.
    const int index = c->Group == TreasureGroup::S && c->IsBless() ? 3 : static_cast<int>(c->Group);
    return TREASURE_FENJIE_COUNT[static_cast<std::size_t>(index)];
}

// ---- run bonuses ----------------------------------------------------------------------------------------

void TreasureMgr::UpdateAddition() {
    // Has to come first: bonuses of treasures taken off since the last call would otherwise stay
    // registered.
    AdditionManager::ResetValue(AdditionFrom::Treasure);
    const Game* game = Game::Instance();
    // Without a running game the bonuses are those of an ordinary run.
    const bool race = game != nullptr && game->type_ == GameType::RealPVP;
    const std::vector<int>& wear = Profile().treasureWear();
    // Few slots: a small array instead of a map keeps the run's start free of heap blocks.
    std::array<const TreasureConfig*, 4> kept{};
    std::size_t keptCount = 0;
    for (std::size_t slot = 0; slot < wear.size() && slot < 4; ++slot) {
        // Slots 0 to 2 serve ordinary runs and slot 3 the race, matching getPosTreasureType. In a
        // race the first three are skipped, otherwise the fourth.
        if ((slot > 2) != race) continue;
        // Goes from slot to grid index to key to row. An empty slot passes through as -1, then 0,
        // then null, and is skipped on the next line.
        const TreasureConfig* c = GetTreasureConfigByKey(GetTreasureID(wear[slot]));
        if (!c) continue;
        bool merged = false;
        for (std::size_t k = 0; k < keptCount; ++k) {
            if (kept[k]->GetRealID() != c->GetRealID()) continue;
            // A strict comparison, so at equal levels the earlier slot's row stays. Two copies of
            // one treasure at levels 3 and 5 give the bonuses of level 5 once, not a sum.
            if (c->GetLev() > kept[k]->GetLev()) kept[k] = c;
            merged = true;
        }
        // The slot loop ends at 4, so at most four rows can be added and the index stays inside
        // the array.
        if (!merged) kept[keptCount++] = c;
    }
    for (std::size_t k = 0; k < keptCount; ++k) {
        if (kept[k]->Rarity1 != AdditionType::None) UpdateValue(kept[k]->Rarity1, kept[k]->Value1);
        if (kept[k]->Rarity2 != AdditionType::None) UpdateValue(kept[k]->Rarity2, kept[k]->Value2);
    }
}

void TreasureMgr::UpdateValue(AdditionType type, float value) {
    // UniversalTime is shorthand for the same value on four power-up times; HoverboardTime is not
    // one of them. The early return keeps UniversalTime itself from being registered.
    if (type == AdditionType::UniversalTime) {
        for (AdditionType each : {AdditionType::JetpackTime, AdditionType::SupersneakersTime,
                                  AdditionType::DoubleMultiplierTime, AdditionType::MagnetTime})
            AdditionManager::UpdateValue(AdditionFrom::Treasure, each, value);
        return;
    }
    AdditionManager::UpdateValue(AdditionFrom::Treasure, type, value);
}

Tovrik::DateTime TreasureMgr::ConvertSecondsToDateTime(std::int64_t seconds) {
    // The eight hours are added to the value itself, so 0 seconds reads 1970-01-01 08:00. The kind
    // is Unspecified because the result is neither UTC nor the device's local time.
    return Tovrik::DateTime(Tovrik::DateTime::UnixEpochTicks, Tovrik::DateTimeKind::Unspecified)
        .AddSeconds(8 * 3600)
        .AddSeconds(seconds);
}

// ---- draws ----------------------------------------------------------------------------------------------

void TreasureMgr::GetTreasureProbInfo() {
    GenericNetworkManager::NetworkRequest request;
    request.url = "/game/getTreasureProb";
    const std::string channel = Corvala::ChannelId();
    const std::string version = Tovrik::Plugins::DeviceUtility::DeviceUtility::GetBundleVersion();
    request.wwwform = {{"t", channel}, {"version", version}};
    request.checksumArray = {Corvala::_userid(), channel, version};
    request.printResult = true;
    GenericNetworkManager::Instance().GenericAPICall(
        std::move(request), [](const GenericNetworkManager::NetworkResult& result) {
            // Stays null when the reply has no JSON object or no "data" member, and the handler
            // treats null as a failed request. The pointer refers into the result, so it is good
            // only during this callback.
            const nlohmann::ordered_json* data = nullptr;
            if (result.jsonData && result.jsonData->is_object()) {
                auto it = result.jsonData->find("data");
                if (it != result.jsonData->end()) data = &*it;
            }
            // The callback captures nothing and goes through Instance(), so it does not rely on
            // the caller's objects still existing when the reply arrives.
            Instance().On_TreqasureProbBack(result.resultCode, result.contentCode, data);
        });
}

void TreasureMgr::On_TreqasureProbBack(int resultCode, int contentCode, const nlohmann::ordered_json* data) {
    // A failed request changes nothing: weights, flags and times stay as they were, and draws can
    // go on with the local table.
    if (resultCode != 0 || contentCode != 0 || data == nullptr || !data->is_object()) {
        eng::Log::info("读取服务器信息出错");
        return;
    }
    ParseJsonData(*data);
}

void TreasureMgr::ParseJsonData(const nlohmann::ordered_json& data) {
    const auto start = data.find("startTime");
    const auto end = data.find("endTime");
    if (start != data.end() && end != data.end()) {
        const auto s = ReadInt(*start);
        const auto e = ReadInt(*end);
        // Both ends of the period are replaced together or not at all, so an unreadable value
        // cannot mix an old start with a new end.
        if (s && e) {
            probAddStartTime = ConvertSecondsToDateTime(*s);
            probAddEndTime = ConvertSecondsToDateTime(*e);
        }
    }
    const auto dbl = data.find("double_prob");
    // A reply without this member keeps the previous flag, while a value that is present but
    // unreadable turns it off.
    if (dbl != data.end()) isDoubleProb = ReadInt(*dbl).value_or(0) == 1;
    // Cleared before the awards are read, so the flag ends up true only if this reply stored at
    // least one row.
    isProbAddd = false;
    const auto award = data.find("award");
    if (award == data.end() || !award->is_array()) return;
    for (const auto& entry : *award) {
        if (!entry.is_object()) continue;
        const auto id = entry.contains("id") ? ReadInt(entry["id"]) : std::nullopt;
        const auto coin = entry.contains("coin_prob") ? ReadInt(entry["coin_prob"]) : std::nullopt;
        const auto key = entry.contains("key_prob") ? ReadInt(entry["key_prob"]) : std::nullopt;
        // An entry that is not an object is skipped, but an object with a missing or unreadable
        // number ends the reading. Rows stored before it stay, and so does the flag they set.
        if (!id || !coin || !key) {
            eng::Log::error(
                "-------------------读取TreasureChestServerProbDic 数据错误 error : bad award entry");
            return;
        }
        // A negative weight from the server counts as none: it must not shrink another treasure's share.
        TreasureChestServerProbDic[std::to_string(*id)] = {*id, std::max(0, *coin), std::max(0, *key)};
        isProbAddd = true;
    }
}

void TreasureMgr::GenerateLooteryDate() {
    // The lists are built once; Reload clears the flag so that the next pick builds them again.
    if (listsBuilt) return;
    listsBuilt = true;
    // The leading 0 gives the first treasure a lower bound. Each cumulative list is therefore one
    // longer than its id list, and treasure i owns the numbers above entry i up to and including
    // entry i + 1.
    coin_probabilitySet = {0};
    key_probabilitySet = {0};
    coin_treasureIDSet.clear();
    key_treasureIDSet.clear();
    coinProbSum = keyProbSum = 0;
    // The local table decides which treasures can be drawn. A server row whose id has no local row
    // is never looked at.
    for (const auto& [key, local] : TreasureChestProbConfigDic) {
        const auto server = TreasureChestServerProbDic.find(key);
        // A server row replaces both local weights at once. If it gives 0 for one chest, the
        // treasure is left out of that chest even where the local weight is positive.
        const TreasureChestProb& r = server != TreasureChestServerProbDic.end() ? server->second : local;
        // Weights are capped, and a list stops growing near the int range, so totals cannot overflow.
        if (coinProbSum > 1000000000 || keyProbSum > 1000000000) break;
        // A treasure without weight is left out of both lists of that chest, which keeps the two
        // in step and gives it no interval to win.
        if (r.coin_prob > 0) {
            coinProbSum += std::min(r.coin_prob, 1000000);
            coin_probabilitySet.push_back(coinProbSum);
            coin_treasureIDSet.push_back(r.id);
        }
        if (r.key_prob >= 1) {
            keyProbSum += std::min(r.key_prob, 1000000);
            key_probabilitySet.push_back(keyProbSum);
            key_treasureIDSet.push_back(r.id);
        }
    }
}

int TreasureMgr::Pick(const std::vector<int>& cumulative, const std::vector<int>& ids, int total) {
    ++randomseed;
    // An empty chest ends here with -1, before a number is drawn from an empty range.
    if (total <= 0 || ids.empty()) return -1;
    // Every value from 1 to the total is reachable, so each treasure wins exactly its weight.
    const int r = rng_.range(1, total + 1);
    // With weights 30 and 50 the list is 0, 30, 80. A draw of 30 gives the first treasure and 31
    // the second, so they win on 30 and 50 of the 80 numbers.
    for (std::size_t i = 0; i + 1 < cumulative.size() && i < ids.size(); ++i)
        if (cumulative[i] < r && r <= cumulative[i + 1]) return ids[i];
    eng::Log::error(" RandomCoinLotteryID : randomNum :" + std::to_string(r));
    return -1;
}

int TreasureMgr::RandomCoinLotteryRealID() {
    GenerateLooteryDate();
    return Pick(coin_probabilitySet, coin_treasureIDSet, coinProbSum);
}

int TreasureMgr::RandomKeyLotteryRealID() {
    GenerateLooteryDate();
    return Pick(key_probabilitySet, key_treasureIDSet, keyProbSum);
}

int TreasureMgr::PickGuaranteed(Chest chest) {
    GenerateLooteryDate();
    const bool hero = chest == Chest::Hero;
    // The hero chest uses the coin lists and the myth chest the key lists, although both chests
    // are paid in treasure keys.
    const auto& cumulative = hero ? coin_probabilitySet : key_probabilitySet;
    const auto& ids = hero ? coin_treasureIDSet : key_treasureIDSet;
    const TreasureGroup wanted = hero ? TreasureGroup::A : TreasureGroup::S;
    // The guaranteed group's own weights: one pick among them, never a loop of picks that may not end.
    std::vector<int> subCumulative{0};
    std::vector<int> subIds;
    for (std::size_t i = 0; i < ids.size() && i + 1 < cumulative.size(); ++i) {
        // The group is read from the level-0 row, so a treasure without one cannot be given by the
        // guarantee.
        const TreasureConfig* c = GetTreasureConfig(ids[i], 0);
        if (!c || c->Group != wanted) continue;
        // The difference of two neighbouring totals gives back the treasure's own weight. From 0,
        // 30, 80, 90 with the last two in the wanted group, the new list is 0, 50, 60, so their
        // odds to each other stay 5 to 1.
        subCumulative.push_back(subCumulative.back() + cumulative[i + 1] - cumulative[i]);
        subIds.push_back(ids[i]);
    }
    // If no treasure qualified, the last total is 0 and Pick returns -1.
    return Pick(subCumulative, subIds, subCumulative.back());
}

int TreasureMgr::RandomCoinLotteryID() {
    // The counter holds the draws made before this one, since Draw raises it only after the pick.
    // Values 4, 9 and 14 therefore mark the 5th, 10th and 15th draw.
    if (Profile().treasureHeroTime() % 5 == 4) return PickGuaranteed(Chest::Hero);
    return RandomCoinLotteryRealID();
}

int TreasureMgr::RandomKeyLotteryID() {
    if (Profile().treasureLegendTime() % 5 == 4) return PickGuaranteed(Chest::Myth);
    return RandomKeyLotteryRealID();
}

TreasureMgr::DrawResult TreasureMgr::Draw(Chest chest, bool freeNow, std::int64_t serverTime) {
    DrawResult result;
    // Tested before the payment is chosen, so a player without room is not offered a purchase.
    if (IsTreasureGridFull()) {
        result.refusal = Strings::Get(std::string_view("TREASURE_BOX_FULL"), {"\n"});
        return result;
    }
    auto& t = Profile();
    const bool hero = chest == Chest::Hero;
    const int tickets = hero ? t.treasureTickHero() : t.treasureTickLegend();
    const int price = hero ? TREASURE_COIN_LOTTERY : TREAUSRE_KEY_LOTTERY;
    // The caller decides whether a free draw is due; here its time is only recorded. The balance
    // test comes last because it can offer a purchase, which must not happen while a free draw or
    // a ticket is at hand.
    if (freeNow)
        result.payment = DrawPayment::Free;
    else if (tickets >= 1)
        result.payment = DrawPayment::Ticket;
    else if (Currencys::HasEnough(Currencys::CurrencyType::treasureKey, price, true))
        result.payment = DrawPayment::Keys;
    else
        return result;  // the shortfall's purchase has been offered

    // The first free myth draw gives treasure 6 without a pick, provided its level-1 row exists.
    // treasureFree is set to 1 further down, so this happens once. The draw still raises the myth
    // counter and so counts towards the guarantee.
    const bool firstMyth = !hero && result.payment == DrawPayment::Free && t.treasureFree() == 0 &&
                           GetTreasureConfig(6, 1) != nullptr;
    const int id = firstMyth ? 6 : hero ? RandomCoinLotteryID() : RandomKeyLotteryID();
    // Covers both a chest with nothing to give (-1) and an id from the weights that has no level-1
    // row. Nothing has been taken at this point, so the refusal costs the player nothing.
    if (id <= 0 || GetTreasureConfig(id, 1) == nullptr) {
        result.refusal = Strings::Get(std::string_view("TREASURE_DRAW_UNAVAILABLE"));
        return result;
    }

    // Payment and counters first, in memory; the reward keeper's save then writes them together with
    // the pending reward, so a draw is paid and granted exactly once even across a crash.
    const char* detail = nullptr;
    switch (result.payment) {
        case DrawPayment::Free:
            if (hero) {
                t.treasureHeroDate(static_cast<int>(serverTime));
            } else {
                t.treasureFree(1);
                t.treasureLegendDate(static_cast<int>(serverTime));
            }
            detail = hero ? "HeroBoxFree" : "LegendBoxFree";
            break;
        case DrawPayment::Ticket:
            if (hero)
                t.treasureTickHero(tickets - 1);
            else
                t.treasureTickLegend(tickets - 1);
            detail = hero ? "HeroJuan" : "LegendJuan";
            break;
        case DrawPayment::Keys:
            t.treasureKey(t.treasureKey() - price);
            detail = hero ? "HeroBox" : "LegendBox";
            break;
    }
    // Free and ticket draws raise the counter too, so they bring the guaranteed draw closer just
    // as paid ones do.
    if (hero)
        t.treasureHeroTime(t.treasureHeroTime() + 1);
    else
        t.treasureLegendTime(t.treasureLegendTime() + 1);

    CelebrationReward reward(
        hero ? CelebrationRewardOrigin::TreasureMysteryBoxCoin : CelebrationRewardOrigin::TreasureMysteryBox,
        CelebrationRewardType::treasure, id, 0, 0);
    reward.awardTitle = Strings::Get(
        std::string_view(hero ? "UI_LAYOUT_TREASURE_HERO_CHEST" : "UI_LAYOUT_TREASURE_MYTH_CHEST"));
    RewardManager::AddRewardToUnlock(reward, true);
    PlayerInfo::Instance().SaveIfDirty();

    // Logged after the save. Each of the three payments has set detail, so it is not null here.
    EventLog::LogStr(EventLogType::Treasure, detail, Today());
    if (result.payment == DrawPayment::Keys) {
        // A bought draw: the treasure as goods bought with treasure keys, and the keys' spend.
        const std::string_view reason = hero ? EventLog::HeroBox : EventLog::LegendBox;
        const int reasonCode = EventLog::CurrencyReason().codeOf(reason);
        const int money = EventLog::CurrencyType().codeOf(EventLog::GOLDkEY);
        const int level = PlayerInfo::Instance().Missions().missionCompletedSum();
        EventLog::ItemMoneyFlow(EventLog::propsData().codeOf(EventLog::TREASUREID),
                                EventLog::propsId().codeOf("treasure_" + std::to_string(id)), 1, price,
                                reasonCode, level, money);
        // The keys were taken above, so the balance read here is already the one after the spend.
        EventLog::MoneyFlow(EventLog::reduce, t.treasureKey(), price, reasonCode, money, level, "");
    }
    result.drawn = true;
    result.realId = id;
    return result;
}

// ---- upgrade and bless ----------------------------------------------------------------------------------

bool TreasureMgr::Upgrade(int collectId, Currencys::CurrencyType useType) {
    const int key = GetTreasureID(collectId);
    // The test for a positive key matters: an empty cell is 0, and adding 1 would look up key 1 as
    // if it were a treasure.
    const TreasureConfig* next = key > 0 ? GetTreasureConfigByKey(key + 1) : nullptr;
    // The step to level 11 is refused here because it has its own price and goes through
    // BlessStep.
    if (!next || next->IsBless()) return false;
    // The next level less one is the current level, which is how the price rows are numbered.
    // Going from 60003 to 60004 uses the row for level 3.
    const TreasureUpgradePrice* row = GetUpgradeConfig(next->Group, next->GetLev() - 1);
    if (!row) return false;
    auto& p = PlayerInfo::Instance();
    const std::string realId = std::to_string(next->GetRealID());
    bool success = false;
    if (useType == Currencys::CurrencyType::key) {
        if (!Currencys::HasEnough(useType, row->price_key, false)) return false;
        EventLog::LogStr(EventLogType::Treasure, "TreasureUpgradeKey", realId);
        success = true;
    } else if (useType == Currencys::CurrencyType::coin) {
        if (!Currencys::HasEnough(useType, row->price_coin, false)) return false;
        // The number runs from 0 to 99, so a chance of 30 succeeds on 0 to 29. A chance of 0 never
        // succeeds and 100 always does.
        success = rng_.range(0, 100) < row->prob_coin;
        EventLog::LogStr(EventLogType::Treasure, success ? "TreasureUpgradeCoin" : "TreasureUpgradeCoinFail",
                         realId);
    } else {
        return false;
    }
    if (success) {
        // key + 1 is the level just reached, so the event is logged when no normal level follows
        // it.
        if (IsMaxLevel(key + 1)) EventLog::LogStr(EventLogType::Treasure, "TreasureLev9", realId);
        p.Treasures().UpgradeTreasureLevel(collectId, 1);
    }
    // Counts attempts: a failed coin upgrade raises the statistic as well.
    p.Rewards().IncrementStat(Stat::Treasure_Upgrade);
    const bool keys = useType == Currencys::CurrencyType::key;
    const int price = keys ? row->price_key : row->price_coin;
    // Has to stay before CostCurrency. The balance is still the full one here, and subtracting the
    // price gives the amount left.
    SpendFlow(Currencys::Balance(useType) - price, price, EventLog::TreasureUpgrade,
              keys ? EventLog::KEY : EventLog::GOLD);
    // CostCurrency saves the profile: the level, the statistic and the payment land in one save.
    Currencys::CostCurrency(useType, price, false);
    return success;
}

TreasureMgr::BlessResult TreasureMgr::BlessStep(int collectId) {
    const int key = GetTreasureID(collectId);
    if (key <= 0 || !CanBless(key)) return BlessResult::NotBlessable;
    // Tokens are tested first and without an offer. The key test below may offer a purchase, so it
    // is reached only when the tokens suffice and the keys are what is lacking.
    if (!Currencys::HasEnough(Currencys::CurrencyType::treasureToken, TREASURE_BLESS_COST_TOKEN, false))
        return BlessResult::ShortOfTokens;
    if (!Currencys::HasEnough(Currencys::CurrencyType::key, TREASURE_BLESS_COST_KEY, true))
        return BlessResult::ShortOfKeys;
    auto& p = PlayerInfo::Instance();
    EventLog::LogStr(EventLogType::Treasure, "TreasureBless", std::to_string(key / TREASURELEVSTEP));
    p.Treasures().UpgradeTreasureLevel(collectId, 1);
    // The level and the tokens change before CostCurrency runs, so that its save holds them along
    // with the key payment.
    p.Treasures().treasureTokenNum(p.Treasures().treasureTokenNum() - TREASURE_BLESS_COST_TOKEN);
    SpendFlow(p.amountOfKeys() - TREASURE_BLESS_COST_KEY, TREASURE_BLESS_COST_KEY, EventLog::TreasureBless,
              EventLog::KEY);
    Currencys::CostCurrency(Currencys::CurrencyType::key, TREASURE_BLESS_COST_KEY, false);
    p.SaveIfDirty();
    return BlessResult::Done;
}

int TreasureMgr::FenJie(int collectId, int expectedKey) {
    const int key = GetTreasureID(collectId);
    // expectedKey is what the caller believed the cell held. If the cell has changed since, for
    // example through an upgrade, nothing is destroyed. Overflow cells beyond the grid cannot be
    // broken down.
    if (key <= 0 || key != expectedKey || collectId >= Profile().treasureGridNum()) return 0;
    const int tokens = FenJieReward(key);
    auto& p = PlayerInfo::Instance();
    auto& t = p.Treasures();
    const int slot = t.isWeartreasure(collectId);
    // The treasure comes off its slot before its cell is emptied, so no slot is left pointing at
    // an empty cell.
    if (slot >= 0) t.UnWeartreasure(slot);
    // The tokens go in first: the break-down saves the profile, so that save holds both changes.
    t.treasureTokenNum(t.treasureTokenNum() + tokens);
    t.FenJieTreasure(collectId);
    p.SetDirty();
    p.SaveIfDirty();
    return tokens;
}

TreasureMgr::GridResult TreasureMgr::BuyGrid(bool offerPurchase) {
    auto& t = Profile();
    // The size after the growth is tested, so the grid never passes 320: from 305 cells the step
    // to 320 is allowed, from 306 it is refused.
    if (t.treasureGridNum() + TREASURENUMSTEP > TREASURENUMMAX) return GridResult::AtLimit;
    if (!Currencys::HasEnough(Currencys::CurrencyType::key, TREASURE_GRID_PRICE_KEYS, offerPurchase))
        return GridResult::ShortOfKeys;
    // The cells are added before the keys are taken, so the save made by CostCurrency covers both.
    t.treasureGridNum(t.treasureGridNum() + TREASURENUMSTEP);
    PlayerInfo::Instance().SetDirty();
    Currencys::CostCurrency(Currencys::CurrencyType::key, TREASURE_GRID_PRICE_KEYS, false);
    return GridResult::Done;
}
