/*
 * Fills the rank lists, their rewards and the player's own places from parsed replies, and decides
 * when a list is due for loading again. Rows are made by RealPvpListPlayerConfig::FromJson and
 * handed over through the SetRankInfo methods, which also stamp the load time that NeedReload
 * later compares with the server clock. The nationwide and regional lists keep separate state but
 * share that one test. SetRankConfig joins the rewards of both into one list, with the start of
 * each titled section kept beside it.
 */
#include "pvp/realtime/RealPvpRankControl.h"

#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>

#include "data/settings/OnlineSettings.h"
#include "data/store/Globals.h"
#include "meta/catalogue/GameItemManager.h"
#include "meta/catalogue/HoverboardManager.h"
#include "online/account/clock/ServerTimeManager.h"
#include "pvp/realtime/RealPvpPlayerTypes.h"
#include "ui/framework/Strings.h"

using PvpReply::Json;

namespace {

// The regions the server numbers, 0 the catch-all "other regions".
constexpr int kAreaCount = 35;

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
    // Both names are optional, and "nick" is read second so that it wins when an entry has both.
    if (PvpReply::Find(entry, "n")) c._nickName = TextOf(entry, "n");
    if (PvpReply::Find(entry, "nick")) c._nickName = TextOf(entry, "nick");
    c._score = PvpReply::IntOr(entry, "score", 0);
    c._wHead = TextOf(entry, "wc");
    if (PvpReply::Find(entry, "extr")) {
        const std::string extr = TextOf(entry, "extr");
        // Only the part before the first comma counts: "1,5" gives 1. Without a comma find answers
        // npos and the whole text is parsed.
        c._vip = static_cast<int>(PvpReply::ParseInt64(extr.substr(0, extr.find(','))).value_or(0));
    }
    if (const Json* r = PvpReply::Find(entry, "r")) c._role = PvpPlayerTypes::Character(*r);
    // A missing "s" keeps the default of 21, while a present but undeclared board becomes 0 in
    // PvpPlayerTypes::Board.
    if (const Json* s = PvpReply::Find(entry, "s")) c._skids = PvpPlayerTypes::Board(*s);
    return c;
}

std::string RealPvpRankControl::AreaName(int index) {
    // Indexes 0 to 34 have their own text; -1 or 35 reads the text of 0.
    if (index < 0 || index >= kAreaCount) index = 0;
    return Strings::Get("REAL_PVP_AREA_" + std::to_string(index));
}

std::optional<std::vector<AwardData>> RealPvpRankControl::GetRankAwardConfig(const Json& matchConfig,
                                                                             const char* key,
                                                                             std::string* error) {
    const Json* list = PvpReply::Find(matchConfig, key);
    if (!list) return std::nullopt;
    std::vector<AwardData> out;
    // A key that is present but no array gives an empty list, which callers can tell from the
    // nullopt of a missing key.
    if (!list->is_array()) return out;
    for (const Json& element : *list) {
        if (!element.is_object()) continue;
        AwardData award;
        if (const Json* range = PvpReply::Find(element, "rankRange")) {
            const std::string text = PvpReply::Text(*range);
            const std::size_t dash = text.find('-');
            // A range without its two ends ends the reading: the rewards before it stand.
            if (dash == std::string::npos) {
                if (error != nullptr) *error = std::string("a \"") + key + "\" range without '-': " + text;
                return out;
            }
            // "4-10" gives range 4 and rangeUp 10. An end that does not parse becomes 0, and an
            // element without "rankRange" keeps 0 for both.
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

// May throw std::runtime_error after storing part of the rewards, so a caller must expect the
// lists to have changed even on failure.
void RealPvpRankControl::SetRankConfig(const Json& matchConfig) {
    const bool region = OnlineSettings::instance().RealPvpRank_Region();
    std::string error;
    // An empty or missing nationwide list leaves the earlier rewards and titles as they were.
    if (auto all = GetRankAwardConfig(matchConfig, "rankAwards", &error); all && !all->empty()) {
        rankListAward = std::move(*all);
        hasRankListAward = true;
        rankListAwardTitle.clear();
        rankListAwardTitleIndex.clear();
        if (region) {
            rankListAwardTitle.push_back(Strings::Get(std::string_view("REAL_PVP_RANK_AWARDS_ALL")));
            rankListAwardTitleIndex.push_back(0);
        }
    }
    // What was read stands; the rest of the season reply is not applied.
    if (!error.empty()) throw std::runtime_error(error);
    if (!region) return;
    auto area = GetRankAwardConfig(matchConfig, "rankAreaAwards", &error);
    if (!area || area->empty()) {
        if (!error.empty()) throw std::runtime_error(error);
        return;
    }
    if (hasRankListAward) {
        // The regional section starts where the list ends now, so this must run before the loop
        // appends. With 5 nationwide rewards the start indexes become 0 and 5.
        rankListAwardTitleIndex.push_back(static_cast<int>(rankListAward.size()));
        for (AwardData& a : *area) rankListAward.push_back(std::move(a));
    } else {
        // Without nationwide rewards the regional ones form the whole list, and their section
        // starts at 0.
        rankListAward = std::move(*area);
        hasRankListAward = true;
        rankListAwardTitle.clear();
        rankListAwardTitleIndex.clear();
        rankListAwardTitleIndex.push_back(0);
    }
    rankListAwardTitle.push_back(Strings::Get(std::string_view("REAL_PVP_RANK_AWARDS_REGION")));
    // The title is added before the throw, so titles and start indexes stay matched even when the
    // regional reading stopped early.
    if (!error.empty()) throw std::runtime_error(error);
}

// The place is copied out before self is moved from. Without an own row allRank keeps its earlier
// value, but the stored own row is cleared.
void RealPvpRankControl::SetRankInfo_All(std::optional<RealPvpListPlayerConfig> self,
                                         std::vector<RealPvpListPlayerConfig> rankList) {
    if (self) allRank = self->Rank();
    SetRankListDateTime();
    selfPlayerConfigs_All = std::move(self);
    ListPlayerConfigs_All = std::move(rankList);
}

// Works as SetRankInfo_All does, on the regional place, load time, own row and list.
void RealPvpRankControl::SetRankInfo_Region(std::optional<RealPvpListPlayerConfig> self,
                                            std::vector<RealPvpListPlayerConfig> rankList) {
    if (self) areaRank = self->Rank();
    SetRankListDateTimeRegion();
    selfPlayerConfigs_Region = std::move(self);
    ListPlayerConfigs_Region = std::move(rankList);
}

bool RealPvpRankControl::NeedReload(const std::optional<std::vector<RealPvpListPlayerConfig>>& list,
                                    const std::optional<RealPvpListPlayerConfig>& self, int64_t loadedAt,
                                    int playerRankData) {
    if (!list) return true;
    // Exactly 300 seconds is still fresh; 301 is not. An empty list is asked for again whatever
    // its age.
    if (ServerTimeManager::instance().ServerTime() - loadedAt > kListLifetimeSeconds || list->empty())
        return true;
    // The own row's score dates from the load, so a rank value changed since then makes the list
    // stale at once.
    return !self || self->Score() != playerRankData;
}

bool RealPvpRankControl::NeedGetRankListData_All(int playerRankData) const {
    return NeedReload(ListPlayerConfigs_All, selfPlayerConfigs_All, getRankListDataTime, playerRankData);
}

bool RealPvpRankControl::NeedGetRankListData_Region(int playerRankData) const {
    return NeedReload(ListPlayerConfigs_Region, selfPlayerConfigs_Region, getRankListDataTimeRegion,
                      playerRankData);
}

RealPvpRankControl& RealPvpRankControl::Instance() {
    static RealPvpRankControl instance;
    return instance;
}

// Moves the load time alone. Called without a new list, it makes the held one count as fresh for
// another lifetime.
void RealPvpRankControl::SetRankListDateTime() {
    getRankListDataTime = ServerTimeManager::instance().ServerTime();
}

void RealPvpRankControl::SetRankListDateTimeRegion() {
    getRankListDataTimeRegion = ServerTimeManager::instance().ServerTime();
}
