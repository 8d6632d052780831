/*
 * Reads one rank record of the season reply into fields, two threshold tables and the race rewards
 * by place, and builds season-end reward items from a text. Plain fields are read in the
 * constructor, while the season-end text is kept as it came and split only when a reward is asked
 * for. Rewards are built through GameItemManager, and one that does not build is left out.
 */
#include "pvp/realtime/RealPvpRankConfig.h"

#include <cstdint>
#include <string>

#include "meta/catalogue/GameItemManager.h"

using PvpReply::Json;

ThresholdTable ThresholdTable::FromJson(const Json& object, bool skipZeroKey) {
    ThresholdTable t;
    if (!object.is_object()) return t;
    for (const auto& [key, value] : object.items()) {
        // A key that does not parse becomes 0 too, so skipZeroKey drops it along with a real 0.
        const int k = static_cast<int>(PvpReply::ParseInt64(key).value_or(0));
        if (skipZeroKey && k == 0) continue;
        t.Set(k, PvpReply::Int(value).value_or(0));
    }
    return t;
}

void ThresholdTable::Set(int key, int value) {
    for (auto& [k, v] : entries_)
        if (k == key) {
            v = value;
            return;
        }
    entries_.emplace_back(key, value);
}

// With entries 1:10, 3:20, 5:50 an argument of 4 gives 20 and an argument of 0 gives 0. The walk
// does not stop at the first larger key, because the entries are not sorted.
int ThresholdTable::Lookup(int argument) const {
    int out = 0;
    for (const auto& [k, v] : entries_)
        if (k <= argument) out = v;
    return out;
}

RealPvpRankConfig::RealPvpRankConfig(const Json& record) {
    auto integer = [&record](const char* key) { return PvpReply::IntOr(record, key, 0); };
    auto text = [&record](const char* key) {
        const Json* v = PvpReply::Find(record, key);
        return v ? PvpReply::Text(*v) : std::string();
    };
    _rank = integer("rank");
    _smallRank = integer("smallRank");
    _rankName = text("rankName");
    _stars = integer("stars");
    _integralMax = integer("integralMax");
    _icon = text("icon");
    _lostIntergral = integer("lostIntergral");
    _preRank = integer("preRank");
    _newRank = integer("newRank");
    if (const Json* w = PvpReply::Find(record, "winConfig"); w && w->is_object())
        winConfig_ = std::make_unique<WinConfig>(WinConfig{ThresholdTable::FromJson(*w)});
    if (const Json* r = PvpReply::Find(record, "rankIntegral"); r && r->is_object())
        rankIntegral_ = std::make_unique<RankIntegral>(RankIntegral{ThresholdTable::FromJson(*r)});
    _finish = integer("finish");
    _victory = integer("victory");
    _settleReward = text("settleReward");
    // A reward naming no place ends the reading: the rewards before it stand.
    if (const Json* list = PvpReply::Find(record, "reward"); list && list->is_array()) {
        // The rewards are read last, so the early return below leaves the fields above already
        // filled.
        for (const Json& entry : *list) {
            if (!entry.is_object()) continue;
            const Json* place = PvpReply::Find(entry, "rank");
            const std::optional<int> p = place ? PvpReply::Int(*place) : std::nullopt;
            if (!p) {
                readError_ = "a race reward of rank " + std::to_string(_rank) + " names no place";
                return;
            }
            // The first item built for a place wins. An entry that does not build leaves its place
            // open for a later one.
            if (_rawrdItem.count(*p)) continue;
            if (auto item = GameItemManager::Instance().CreateGeneralItem(entry))
                _rawrdItem.emplace(*p, std::move(item));
        }
    }
}

const AGeneralItem* RealPvpRankConfig::RewardItem(int rankIndex) const {
    const auto it = _rawrdItem.find(rankIndex);
    return it == _rawrdItem.end() ? nullptr : it->second.get();
}

// Built on the first call and kept, so the pointer stays owned by this config. A failed build is
// not remembered and is tried again on the next call.
const AGeneralItem* RealPvpRankConfig::Season_Reward() const {
    if (!season_Reward && !_settleReward.empty())
        season_Reward = CreateItem(_settleReward.substr(0, _settleReward.find('-')));
    return season_Reward.get();
}

std::vector<std::unique_ptr<AGeneralItem>> RealPvpRankConfig::AllSeaonRewardItems() const {
    std::vector<std::unique_ptr<AGeneralItem>> out;
    std::size_t from = 0;
    // A text ending in '-' leaves from equal to the size, where substr still gives an empty piece,
    // which CreateItem turns down.
    while (from <= _settleReward.size() && !_settleReward.empty()) {
        const std::size_t dash = _settleReward.find('-', from);
        const std::size_t to = dash == std::string::npos ? _settleReward.size() : dash;
        if (auto item = CreateItem(_settleReward.substr(from, to - from))) out.push_back(std::move(item));
        if (dash == std::string::npos) break;
        from = dash + 1;
    }
    return out;
}

// "7#Kind#3" splits into 7, Kind and 3, and the catalogue is asked with Kind first, then 7. An
// empty text still gives one part, so it ends at the count test.
std::unique_ptr<AGeneralItem> RealPvpRankConfig::CreateItem(const std::string& sItem) {
    std::vector<std::string> parts;
    std::size_t from = 0;
    while (true) {
        const std::size_t hash = sItem.find('#', from);
        parts.push_back(sItem.substr(from, hash == std::string::npos ? std::string::npos : hash - from));
        if (hash == std::string::npos) break;
        from = hash + 1;
    }
    if (parts.size() < 3) return nullptr;
    const int64_t amount = PvpReply::ParseInt64(parts[2]).value_or(0);
    // Tested on the 64-bit value, before the cast to int could cut it.
    if (amount <= 0 || amount > INT32_MAX) return nullptr;
    return GameItemManager::Instance().CreateGeneralItem(parts[1], parts[0], static_cast<int>(amount));
}
