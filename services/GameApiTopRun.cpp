// The weekly top-run tournament of the local services: each week's best runs are a board of their own
// ("toprun-week-N", filled by /game/submitscore), so a new week starts empty and last week's result
// stays readable for its rewards.
#include <string>

#include "services/GameApi.h"
#include "services/GameApiReplies.h"
#include "services/JsonText.h"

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
    // The reply lists up to a hundred rows: it is written as it goes, not built as a document first.
    JsonText out;
    auto entry = [&](const std::string& id, std::int64_t score, const std::string& nick, int placing) {
        out.beginObject()
            .field("userid", id)
            .field("score", score)
            .field("nick", nick)
            .field("role", "slick")
            .field("topRank", placing)
            .field("trophyRank", 5)
            .field("SuperVIP", 0)
            .field("Character", "0")
            .field("Hoverboard", "0")
            .field("UsingFrame", 0)
            .endObject();
    };
    const std::int64_t left = kFirstMonday + week * kWeekSeconds - at;
    // The client counts weeks one lower than it is sent (week 1 stays 1).
    out.beginObject().field("code", 0).key("data").beginObject();
    out.field("week", week + 1).field("limitTime", left).field("day", (left + 86399) / 86400);
    out.key("list").beginObject().key("scores").beginArray();
    for (std::int32_t t : kTopRunBands) out.value(static_cast<std::int64_t>(t));
    out.endArray().key("info").beginArray();
    bool listedSelf = false;
    // The listed players' names and last weeks come with the ranking, in one read.
    for (const Store::ListedRank& e : store_.rankingBeside(thisWeek, kListedPlayers, lastWeek)) {
        listedSelf = listedSelf || e.rank.player == self;
        entry(e.rank.player, e.rank.score, e.nickname, e.otherScore ? topRunPlacing(*e.otherScore) : 0);
    }
    if (!listedSelf)
        if (const auto own = store_.rankOf(thisWeek, self))
            entry(self, own->score, store_.nicknameOf(self), lastPlacing(self));
    out.endArray().endObject();

    // Last week's result: every participant with the placing that pays the rewards.
    out.key("oldlist").beginObject().key("info").beginArray();
    bool oldSelf = false;
    auto old = [&](const std::string& id, std::int64_t score) {
        out.beginObject()
            .field("userid", id)
            .field("score", score)
            .field("topRank", topRunPlacing(score))
            .endObject();
    };
    for (const Store::Rank& e : store_.ranking(lastWeek, kListedPlayers)) {
        oldSelf = oldSelf || e.player == self;
        old(e.player, e.score);
    }
    if (!oldSelf)
        if (const auto own = store_.rankOf(lastWeek, self)) old(self, own->score);
    out.endArray().endObject();
    out.endObject().endObject();
    return Reply{200, out.take(), "application/json"};
}

}  // namespace services
