// The weekly top-run tournament of the local services: each week's best runs are a board of their own
// ("toprun-week-N", filled by /game/submitscore), so a new week starts empty and last week's result
// stays readable for its rewards.
#include <algorithm>
#include <string>

#include "services/GameApi.h"
#include "services/GameApiReplies.h"

namespace services {

namespace {

using namespace replies;

// Monday 2024-01-01 00:00 UTC.
constexpr std::int64_t kFirstMonday = 1704067200;
constexpr std::int64_t kWeekSeconds = 7 * 86400;
// The ranking shows the week's best players, and the caller wherever it stands.
constexpr int kListedPlayers = 50;

}  // namespace

std::int64_t GameApi::topRunWeek(std::int64_t at) {
    return at < kFirstMonday ? 1 : (at - kFirstMonday) / kWeekSeconds + 1;
}

std::string GameApi::topRunWeekBoard(std::int64_t week) {
    return std::string(kTopRunBoard) + "-week-" + std::to_string(week);
}

int GameApi::topRunPlacing(std::int64_t score) {
    // Band 1 lies above the first threshold; the last band holds everybody from 0.
    int placing = 1;
    for (std::size_t k = 0; k + 1 < std::size(kTopRunBands); ++k, ++placing)
        if (score > kTopRunBands[k]) return placing;
    return placing;
}

HttpServer::Reply GameApi::topRunRank(const Request& r) {
    if (!signatureHolds(r, {"userid", "grade"})) return refused(1, "checksum");
    const std::string self = r.field("userid");
    if (self.empty()) return refused(2, "no player");
    const std::int64_t at = now();
    const std::int64_t week = topRunWeek(at);
    const std::string thisWeek = topRunWeekBoard(week);
    const std::string lastWeek = topRunWeekBoard(week - 1);

    auto lastPlacing = [&](const std::string& id) {
        const auto last = store_.rankOf(lastWeek, id);
        return last ? topRunPlacing(last->score) : 0;
    };
    auto entry = [&](const std::string& id, std::int64_t score, const std::string& nick, int placing) {
        return nlohmann::ordered_json{{"userid", id},
                                      {"score", score},
                                      {"nick", RankName(id, nick)},
                                      {"role", "slick"},
                                      {"topRank", placing},
                                      {"trophyRank", 5},
                                      {"SuperVIP", 0},
                                      {"Character", "0"},
                                      {"Hoverboard", "0"},
                                      {"UsingFrame", 0}};
    };
    nlohmann::ordered_json info = nlohmann::ordered_json::array();
    bool listedSelf = false;
    // The listed players' names and last weeks come with the ranking, in one read.
    for (const Store::ListedRank& e : store_.rankingBeside(thisWeek, kListedPlayers, lastWeek)) {
        listedSelf = listedSelf || e.rank.player == self;
        info.push_back(entry(e.rank.player, e.rank.score, e.nickname,
                             e.otherScore ? topRunPlacing(*e.otherScore) : 0));
    }
    if (!listedSelf)
        if (const auto own = store_.rankOf(thisWeek, self))
            info.push_back(entry(self, own->score, store_.nicknameOf(self), lastPlacing(self)));

    // Last week's result: every participant with the placing that pays the rewards.
    nlohmann::ordered_json old = nlohmann::ordered_json::array();
    for (const Store::Rank& e : store_.ranking(lastWeek, kListedPlayers)) {
        old.push_back({{"userid", e.player}, {"score", e.score}, {"topRank", topRunPlacing(e.score)}});
    }
    if (const auto own = store_.rankOf(lastWeek, self);
        own && std::none_of(old.begin(), old.end(), [&](const auto& o) { return o["userid"] == self; }))
        old.push_back({{"userid", self}, {"score", own->score}, {"topRank", topRunPlacing(own->score)}});

    const std::int64_t left = kFirstMonday + week * kWeekSeconds - at;
    nlohmann::ordered_json scores = nlohmann::ordered_json::array();
    for (std::int32_t t : kTopRunBands) scores.push_back(t);
    // The client counts weeks one lower than it is sent (week 1 stays 1).
    nlohmann::ordered_json data = {{"week", week + 1},
                                   {"limitTime", left},
                                   {"day", (left + 86399) / 86400},
                                   {"list", {{"scores", std::move(scores)}, {"info", std::move(info)}}},
                                   {"oldlist", {{"info", std::move(old)}}}};
    return json({{"code", 0}, {"data", std::move(data)}});
}

}  // namespace services
