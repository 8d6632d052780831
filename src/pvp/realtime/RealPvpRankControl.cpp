#include "pvp/realtime/RealPvpRankControl.h"

#include <utility>

#include "data/settings/OnlineSettings.h"
#include "data/store/Globals.h"
#include "meta/catalogue/GameItemManager.h"
#include "meta/catalogue/HoverboardManager.h"
#include "online/account/clock/ServerTimeManager.h"
#include "pvp/realtime/RealPvpPlayerTypes.h"

using PvpReply::Json;

namespace {

const std::array<std::string, 35>& AreaNames() {
    static const std::array<std::string, 35> names{
        "其他地区", "北京市", "上海市",     "天津市",     "重庆市",       "河北省",     "山西省",
        "河南省",   "辽宁省", "吉林省",     "黑龙江省",   "内蒙古自治区", "江苏省",     "山东省",
        "安徽省",   "浙江省", "福建省",     "湖北省",     "湖南省",       "广东省",     "广西自治区",
        "江西省",   "四川省", "海南省",     "贵州省",     "云南省",       "西藏自治区", "陕西省",
        "甘肃省",   "青海省", "宁夏自治区", "新疆自治区", "香港行政区",   "澳门行政区", "台湾省"};
    return names;
}

std::string TextOf(const Json& object, const char* key) {
    const Json* v = PvpReply::Find(object, key);
    return v ? PvpReply::Text(*v) : std::string();
}

}  // namespace

RealPvpListPlayerConfig RealPvpListPlayerConfig::FromJson(const Json& entry) {
    RealPvpListPlayerConfig c;
    if (!entry.is_object()) return c;
    c._userid = TextOf(entry, "userid");
    c._rank = PvpReply::IntOr(entry, "rank", 0);
    if (PvpReply::Find(entry, "n")) c._nickName = TextOf(entry, "n");
    if (PvpReply::Find(entry, "nick")) c._nickName = TextOf(entry, "nick");
    c._score = PvpReply::IntOr(entry, "score", 0);
    c._wHead = TextOf(entry, "wc");
    if (PvpReply::Find(entry, "extr")) {
        const std::string extr = TextOf(entry, "extr");
        c._vip = static_cast<int>(PvpReply::ParseInt64(extr.substr(0, extr.find(','))).value_or(0));
    }
    if (const Json* r = PvpReply::Find(entry, "r")) c._role = PvpPlayerTypes::Character(*r);
    if (const Json* s = PvpReply::Find(entry, "s")) c._skids = PvpPlayerTypes::Board(*s);
    return c;
}

const std::string& RealPvpRankControl::AreaName(int index) {
    const auto& names = AreaNames();
    if (index < 0 || index >= static_cast<int>(names.size())) return names[0];
    return names[static_cast<std::size_t>(index)];
}

std::optional<std::vector<AwardData>> RealPvpRankControl::GetRankAwardConfig(const Json& matchConfig,
                                                                             const char* key) {
    const Json* list = PvpReply::Find(matchConfig, key);
    if (!list) return std::nullopt;
    std::vector<AwardData> out;
    if (!list->is_array()) return out;
    for (const Json& element : *list) {
        if (!element.is_object()) continue;
        AwardData award;
        if (const Json* range = PvpReply::Find(element, "rankRange")) {
            const std::string text = PvpReply::Text(*range);
            const std::size_t dash = text.find('-');
            // A range without its two ends is no range: the entry is left out, the rest kept.
            if (dash == std::string::npos) continue;
            award.range = static_cast<int>(PvpReply::ParseInt64(text.substr(0, dash)).value_or(0));
            award.rangeUp = static_cast<int>(PvpReply::ParseInt64(text.substr(dash + 1)).value_or(0));
        }
        if (const Json* items = PvpReply::Find(element, "rankAward"); items && items->is_array())
            for (const Json& item : *items)
                if (auto built = GameItemManager::Instance().CreateGeneralItem(item))
                    award.awards.push_back(std::move(built));
        out.push_back(std::move(award));
    }
    return out;
}

void RealPvpRankControl::SetRankConfig(const Json& matchConfig) {
    const bool region = OnlineSettings::instance().RealPvpRank_Region();
    if (auto all = GetRankAwardConfig(matchConfig, "rankAwards"); all && !all->empty()) {
        rankListAward = std::move(*all);
        hasRankListAward = true;
        rankListAwardTitle.clear();
        rankListAwardTitleIndex.clear();
        if (region) {
            rankListAwardTitle.push_back("全服排名奖励");
            rankListAwardTitleIndex.push_back(0);
        }
    }
    if (!region) return;
    auto area = GetRankAwardConfig(matchConfig, "rankAreaAwards");
    if (!area || area->empty()) return;
    if (hasRankListAward) {
        rankListAwardTitleIndex.push_back(static_cast<int>(rankListAward.size()));
        for (AwardData& a : *area) rankListAward.push_back(std::move(a));
    } else {
        rankListAward = std::move(*area);
        hasRankListAward = true;
        rankListAwardTitle.clear();
        rankListAwardTitleIndex.clear();
        rankListAwardTitleIndex.push_back(0);
    }
    rankListAwardTitle.push_back("地区排名奖励");
}

void RealPvpRankControl::SetRankInfo_All(std::optional<RealPvpListPlayerConfig> self,
                                         std::vector<RealPvpListPlayerConfig> rankList) {
    if (self) allRank = self->Rank();
    getRankListDataTime = ServerTimeManager::instance().ServerTime();
    selfPlayerConfigs_All = std::move(self);
    ListPlayerConfigs_All = std::move(rankList);
}

void RealPvpRankControl::SetRankInfo_Region(std::optional<RealPvpListPlayerConfig> self,
                                            std::vector<RealPvpListPlayerConfig> rankList) {
    if (self) areaRank = self->Rank();
    getRankListDataTimeRegion = ServerTimeManager::instance().ServerTime();
    selfPlayerConfigs_Region = std::move(self);
    ListPlayerConfigs_Region = std::move(rankList);
}

bool RealPvpRankControl::NeedReload(const std::optional<std::vector<RealPvpListPlayerConfig>>& list,
                                    const std::optional<RealPvpListPlayerConfig>& self, int64_t loadedAt,
                                    int playerRankData) {
    if (!list) return true;
    if (ServerTimeManager::instance().ServerTime() - loadedAt > kListLifetimeSeconds || list->empty())
        return true;
    return !self || self->Score() != playerRankData;
}

bool RealPvpRankControl::NeedGetRankListData_All(int playerRankData) const {
    return NeedReload(ListPlayerConfigs_All, selfPlayerConfigs_All, getRankListDataTime, playerRankData);
}

bool RealPvpRankControl::NeedGetRankListData_Region(int playerRankData) const {
    return NeedReload(ListPlayerConfigs_Region, selfPlayerConfigs_Region, getRankListDataTimeRegion,
                      playerRankData);
}
