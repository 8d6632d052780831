// The collect rankings as the game server keeps them, for the first running activity of the list
// (sort id 5): the collected totals per game id and their ranking, the final reward once the operator
// marks the activity ended ("isend": 1), the gold boxes held (at most four) and opened, and the
// activity friends' gift requests and gifts of the day. Every upload is checked against the game's
// signature; a refused one changes nothing.
#include <algorithm>
#include <string>

#include "services/GameApi.h"
#include "services/GameApiReplies.h"

namespace services {

namespace {

using namespace replies;
using Json = nlohmann::ordered_json;

constexpr int kRankListed = 50;
constexpr std::int64_t kMaxBoxes = 4;
// A single upload beyond this is no run's count.
constexpr std::int64_t kMaxUpload = 10'000'000;

// The rungs are tested from the top, so rank 1 gives 30, ranks 2 and 3 give 20 and whatever is
// left gives 10. There is no cut-off here: rank 500 would also give 10, so the caller has to stop
// at the tenth place first.
std::int64_t prizeKeys(int rank) {
    return rank == 1 ? 30 : rank <= 3 ? 20 : 10;
}

}  // namespace

// Only the front entry of the list is looked at; a collect activity further down counts as not
// running. Each way out before `running` is set leaves the default answer, which the routes test
// before they trust the other members.
GameApi::CollectActivity GameApi::collectActivity() const {
    CollectActivity a;
    const Json list = activities_.Entries(now());
    // The emptiness test has to stand before front(), which is undefined on an empty array.
    if (!list.is_array() || list.empty() || !list.front().is_object()) return a;
    const Json& first = list.front();
    if (first.value("sortid", 0) != 5) return a;
    a.running = true;
    a.gameId = first.value("id", 0);
    a.type = first.value("type", 0);
    const auto isend = first.find("isend");
    // Comparing the dumped text accepts both the number 1 and the string "1". A missing key, 0,
    // true or 1.0 leaves the activity open.
    a.ended = isend != first.end() && (isend->dump() == "1" || isend->dump() == "\"1\"");
    return a;
}

// The handlers capture `this`, so this object must outlive the routes. They share the boards
// "collect:<id>" and "goldbox:<id>"; the game id in the name gives each activity its own
// standings, and the spelling must match in all handlers.
void GameApi::routeCollect(
    const std::function<void(const char*, std::function<HttpServer::Reply(const HttpServer::Request&)>)>&
        route) {
    route("/collect/rank", [this](const Request& r) {
        if (!signatureHolds(r, {"userid", "t", "version"})) return refused(1, "checksum");
        const CollectActivity a = collectActivity();
        if (!a.running) return refused(6101, "no collect activity");
        const std::string board = "collect:" + std::to_string(a.gameId);
        // The player's own place is looked up apart from the list, so someone below the fiftieth
        // place still sees it. A player without an entry gets 0 for both figures.
        const auto me = store_.rankOf(board, r.field("userid"));
        Json ranks = Json::array();
        for (const Store::Rank& e : store_.ranking(board, kRankListed))
            ranks.push_back({{"nick", store_.nicknameOf(e.player)},
                             {"rank", e.rank},
                             {"num", e.score},
                             {"userid", e.player},
                             {"role", "0"},
                             {"trophyRank", 5},
                             {"UsingFrame", 0}});
        return json(
            {{"code", 0},
             {"msg", ""},
             {"data",
              {{"list",
                {{"currank", me ? me->rank : 0}, {"curnum", me ? me->score : 0}, {"ranklist", ranks}}}}}});
    });
    // Nothing is recorded here, so asking again gives the same answer. No prize is a normal reply
    // with "isaward" 2, not a refusal.
    route("/collect/award", [this](const Request& r) {
        if (!signatureHolds(r, {"userid", "t", "version"})) return refused(1, "checksum");
        const CollectActivity a = collectActivity();
        if (!a.running) return refused(6101, "no collect activity");
        const auto me = store_.rankOf("collect:" + std::to_string(a.gameId), r.field("userid"));
        // The ten best of an ended ranking win keys; the game claims them once per game id.
        if (!a.ended || !me || me->score <= 0 || me->rank > 10)
            return json({{"code", 0}, {"data", {{"isaward", 2}, {"type", 0}}}});
        // With the ranking ended, rank 2 and a score of 300 answers 20 keys, while rank 11 has
        // already left above.
        return json(
            {{"code", 0},
             {"data", {{"isaward", 1}, {"type", 1}, {"awardtype", 1}, {"awardnum", prizeKeys(me->rank)}}}});
    });
    route("/collect/submit", [this](const Request& r) {
        // The signature is spent once this check passes, before the activity and the count are
        // looked at. An upload refused further down therefore needs a fresh signature to be tried
        // again.
        if (auto no = refusedCaller(r, r.field("userid"),
                                    {"userid", "t", "version", "num", "coins", "keys", "skids", "sbster", "hstart",
                                     "vid", "userType"},
                                    true))
            return *no;
        const CollectActivity a = collectActivity();
        const auto num = number(r.field("num"));
        const std::string& player = r.field("userid");
        if (!a.running || !num) return ok();  // the fragment and debris uploads of other activities
        // This stands before the split by type, so after the end gold boxes can be neither added
        // nor opened, and no ranking total moves.
        if (a.ended) return refused(6003, "the ranking has ended");
        // Type 4 counts boxes on a board of its own, so they never show in /collect/rank, which
        // reads "collect:".
        if (a.type == 4) {
            const std::string board = "goldbox:" + std::to_string(a.gameId);
            const auto held = store_.rankOf(board, player);
            const std::int64_t boxes = held ? held->score : 0;
            // -1 means opening one box. It must be handled before the range test below, which
            // would refuse it as less than 1.
            if (*num == -1) {
                if (boxes < 1) return refused(6004, "no gold box to open");
                store_.addToScore(board, player, -1, 0, kMaxBoxes, now());
                return json({{"code", 0}, {"data", {{"collectNum", boxes - 1}}}});
            }
            // This limits one upload, not the total: 1 to 4 pass, 0 and 5 are refused. The total
            // held is bounded by the kMaxBoxes passed to the store.
            if (*num < 1 || *num > kMaxBoxes) return refused(6005, "not a count of boxes");
            return json(
                {{"code", 0},
                 {"data", {{"collectNum", store_.addToScore(board, player, *num, 0, kMaxBoxes, now())}}}});
        }
        // Zero and negative counts stop here, so an upload cannot lower a total; 10,000,000 still
        // passes and 10,000,001 does not.
        if (*num < 1 || *num > kMaxUpload) return refused(6005, "not a count");
        const std::string board = "collect:" + std::to_string(a.gameId);
        // The score rankings upload the run's whole count: the best run counts. The others add up.
        const bool scoreRanking = a.type == 1 || a.type == 5 || a.type == 6 || a.type == 7;
        // A "ShareReward" is added even in a score ranking, since it is a bonus on the kept count
        // and not a run: 500 kept and 20 shared make 520.
        if (scoreRanking && r.field("info") != "ShareReward")
            store_.submitScore(board, player, *num, now());
        else
            store_.addToScore(board, player, *num, 0, INT32_MAX, now());
        return ok();
    });
    route("/collect/readUserCollectNum", [this](const Request& r) {
        if (!signatureHolds(r, {"userid", "t", "version"})) return refused(1, "checksum");
        const CollectActivity a = collectActivity();
        // With no activity running the answer is a plain 0, where /collect/rank refuses.
        const auto held = a.running ? store_.rankOf("goldbox:" + std::to_string(a.gameId), r.field("userid"))
                                    : std::nullopt;
        return json({{"code", 0}, {"data", {{"collectNum", held ? held->score : 0}}}});
    });

    // The activity friends: asking a friend for a gift, answering (sending or refusing), and taking
    // the gifts that arrived; all of one server day.
    route("/friend/requestList", [this](const Request& r) {
        if (!signatureHolds(r, {"userid", "t", "version"})) return refused(1, "checksum");
        const std::string& self = r.field("userid");
        // The day is read once, so both lists below agree even if the day turns during the
        // request.
        const std::string day = today();
        // An ask stays listed until /friend/backRequest leaves its "collectanswer:" mark, or until
        // the day is over.
        Json asks = Json::array();
        for (const std::string& id : store_.dayRecordsToward("collectask", self, day))
            if (store_.countDay("collectanswer:" + id, self, day) == 0)
                asks.push_back({{"uid", id}, {"nick", store_.nicknameOf(id)}});
        Json gifts = Json::array();
        for (const std::string& id : store_.dayRecordsToward("collectgift", self, day))
            if (store_.countDay("collecttaken:" + id, self, day) == 0)
                gifts.push_back({{"uid", id}, {"nick", store_.nicknameOf(id)}});
        return json(
            {{"code", 0}, {"data", {{"systemtime", now()}, {"reqList", asks}, {"awardList", gifts}}}});
    });
    route("/friend/sendRequest", [this](const Request& r) {
        if (auto no = refusedCaller(r, r.field("userid"), {"userid", "targetId", "t", "version"}, true)) return *no;
        const std::string& self = r.field("userid");
        const std::string& other = r.field("targetId");
        if (!store_.areFriends(self, other)) return refused(3204, "not a friend");
        const std::string day = today();
        // Nine asks made let the tenth through; from then on the answer is 3203, even for a friend
        // already asked today.
        if (store_.countDay("collectask", self, day) >= 10) return refused(3203, "ten asks a day");
        // markDay both tests and records the pair, so a second ask to the same friend on one day
        // yields 3202.
        return store_.markDay("collectask", self, other, day) ? ok() : refused(3202, "asked today");
    });
    route("/friend/backRequest", [this](const Request& r) {
        if (auto no = refusedCaller(r, r.field("userid"), {"userid", "targetId", "type", "t", "version"}, true))
            return *no;
        const std::string& self = r.field("userid");
        const std::string& asker = r.field("targetId");
        const std::string day = today();
        const auto asked = store_.dayRecordsToward("collectask", self, day);
        if (std::find(asked.begin(), asked.end(), asker) == asked.end()) return refused(3207, "not asked");
        // Any type other than "1" counts as declining: no gift is recorded, only the answer.
        if (r.field("type") == "1") {
            if (store_.countDay("collectgift", self, day) >= 10) return refused(3206, "ten gifts a day");
            if (!store_.markDay("collectgift", self, asker, day)) return refused(3208, "sent today");
        }
        // The asker is part of the key and the player stands on both sides, so countDay in
        // /friend/requestList finds this one answer. It comes after the gift: a gift stopped by a
        // limit leaves the ask open.
        store_.markDay("collectanswer:" + asker, self, self, day);
        return ok();
    });
    route("/friend/requestAwardSubmit", [this](const Request& r) {
        if (auto no = refusedCaller(r, r.field("userid"), {"userid", "submitList", "t", "version"}, true))
            return *no;
        const std::string& self = r.field("userid");
        const std::string day = today();
        const CollectActivity a = collectActivity();
        const auto sent = store_.dayRecordsToward("collectgift", self, day);
        std::int64_t taken = 0;
        std::size_t from = 0;
        const std::string& ids = r.field("submitList");
        // The limit counts gifts taken, not ids read, so unknown or repeated ids use up none of
        // the ten.
        while (from <= ids.size() && taken < 10) {
            // Without a further comma the end of the text is used. For "a,b" the ids are cut at 0
            // and 2, then `from` becomes 4, past the size of 3, and the loop ends.
            const std::size_t comma = std::min(ids.find(',', from), ids.size());
            const std::string id = ids.substr(from, comma - from);
            // Moving on must come before the `continue` below, or an unknown id would be read
            // forever.
            from = comma + 1;
            if (std::find(sent.begin(), sent.end(), id) == sent.end()) continue;
            // Only the first mark of a sender per day counts, so "a,a" takes one gift.
            if (store_.markDay("collecttaken:" + id, self, self, day)) ++taken;
        }
        // Each gift is one collected item of the running ranking.
        if (a.running && !a.ended && a.type != 4 && taken > 0)
            store_.addToScore("collect:" + std::to_string(a.gameId), self, taken, 0, INT32_MAX, now());
        // Gifts taken while no ranking is open, or during type 4, stay marked as taken but add to
        // no total.
        return ok();
    });
}

}  // namespace services
