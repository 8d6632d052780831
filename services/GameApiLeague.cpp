// The league as the real-time PVP web API keeps it: one league a day (UTC+8) whose id is the day's
// number, a preliminary from midnight to 20:00, the second stage to 20:50 and a final of five
// five-minute rounds from 21:00. The preliminary's and the second stage's races are searched through
// the league's join request as the ranked race's are (searchers at the same time share a room, a lone
// one races robots); a settled room of the league adds its place's points to the player's stage board; the
// rankings are those boards; the ticker names the leaders. A final round's room holds the finalists who
// ask at the same time, or a lone finalist and two robots; its winner plays on, the others are out. The final
// prize's contact is checked and kept, and never written to any log. Every request is checked against the
// game's signature.
#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "services/GameApi.h"
#include "services/GameApiReplies.h"

namespace services {

namespace {

using namespace replies;
using Json = nlohmann::ordered_json;

constexpr std::int64_t kChinaOffset = 8 * 3600;
constexpr std::int64_t kMinute = 60;
// Points a settled league race adds for third place (second twice, first three times: the stage rows'
// "rankIntegral").
constexpr std::int64_t kRacePoints = 10;
constexpr int kRankListed = 50;
// Preliminary points that open the second stage, and the worst second-stage rank that reaches the final.
constexpr int kSecondCondition = 30;
constexpr int kFinalCondition = 3;
// The final's rounds and their length.
constexpr int kRounds = 5;
constexpr std::int64_t kRound = 5 * kMinute;

std::int64_t dayStart(std::int64_t now) {
    return (now + kChinaOffset) / 86400 * 86400 - kChinaOffset;
}

std::string pointsBoard(std::int64_t id, int stage) {
    return "league-" + std::to_string(id) + "-" + std::to_string(stage);
}

// Whether the request's checksum is the game's signature over its identifier and the values given.
bool signedOver(const Request& r, std::initializer_list<std::string> values) {
    std::string text = r.field("identifier");
    for (const std::string& v : values) text += v;
    std::string claimed = r.field("checksum");
    for (char& c : claimed) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return !r.field("identifier").empty() && claimed == signedChecksum(text);
}

Json item(const char* type, const char* id, int num) {
    return {{"type", type}, {"award", id}, {"num", num}};
}

Json tier(const std::string& range, Json awards) {
    return {{"range", range}, {"awards", std::move(awards)}};
}

}  // namespace

void GameApi::routeLeague(
    const std::function<void(const char*, std::function<HttpServer::Reply(const HttpServer::Request&)>)>&
        route) {
    leagueStage_ = std::make_unique<RaceMatch>(config_.raceServer, "league", config_.raceWaits);
    leagueFinal_ = std::make_unique<RaceMatch>(config_.raceServer, "final", config_.raceWaits);
    auto schedule = [this] {
        const std::int64_t start = dayStart(now());
        const std::int64_t id = (start + kChinaOffset) / 86400;
        Json pre = {{"beginTime", start}, {"endTime", start + 20 * 60 * kMinute},
                    {"freeTime", 3},      {"conditionType", 1},
                    {"condition", 0},     {"rankIntegral", {{"1", 30}, {"2", 20}, {"3", 10}}},
                    {"circleNum", 1}};
        pre["matchAward"] =
            Json::array({tier("10-10", Json::array({item("Currencys", "coin", 500)})),
                         tier("30-30", Json::array({item("Currencys", "key", 2)})),
                         tier("60-60", Json::array({item("Currencys", "treasureKey", 1)})),
                         tier("100-100", Json::array({item("Currencys", "treasureTickHero", 1)})),
                         tier("200-200", Json::array({item("Currencys", "treasureTickLegend", 1)}))});
        pre["cost"] = {{"1", {{"item", "coin"}, {"num", 1000}, {"type", "Currencys"}}},
                       {"3", {{"item", "key"}, {"num", 1}, {"type", "Currencys"}}}};
        Json second = {{"beginTime", start + 20 * 60 * kMinute},
                       {"endTime", start + (20 * 60 + 50) * kMinute},
                       {"conditionType", 1},
                       {"condition", kSecondCondition},
                       {"rankIntegral", {{"1", 30}, {"2", 20}, {"3", 10}}},
                       {"circleNum", 1}};
        second["matchAward"] = Json::array(
            {tier("1-1", Json::array({item("Currencys", "key", 20), item("Currencys", "coin", 20000)})),
             tier("2-3", Json::array({item("Currencys", "key", 10)})),
             tier("4-10", Json::array({item("Currencys", "coin", 5000)}))});
        Json final = {{"beginTime", start + 21 * 60 * kMinute},
                      {"endTime", start + (21 * 60 + 30) * kMinute},
                      {"conditionType", 2},
                      {"condition", kFinalCondition},
                      {"circleNum", 5}};
        final["matchAward"] =
            Json::array({tier("1-1", Json::array({item("Currencys", "treasureTickLegend", 3)})),
                         tier("2-2", Json::array({item("Currencys", "treasureTickLegend", 2)})),
                         tier("3-3", Json::array({item("Currencys", "treasureTickLegend", 1)}))});
        return std::make_pair(id, Json::array({std::move(pre), std::move(second), std::move(final)}));
    };
    auto rankOn = [this](const std::string& board, const std::string& user) {
        const auto r = store_.rankOf(board, user);
        return r ? static_cast<int>(r->rank) : 0;
    };
    auto pointsOn = [this](const std::string& board, const std::string& user) {
        const auto r = store_.rankOf(board, user);
        return r ? static_cast<int>(r->score) : 0;
    };
    route("/photon/getBroadCast", [=, this](const Request& r) {
        const std::string user = r.field("userId");
        if (!signedOver(r, {user, r.field("t")})) return refused(1, "checksum");
        const auto stage = number(r.field("circle")).value_or(1);
        const auto [id, rows] = schedule();
        Json lines = Json::array();
        const auto leaders =
            store_.ranking(pointsBoard(id, static_cast<int>(std::clamp<std::int64_t>(stage, 1, 3))), 5);
        const char* const rivals[] = {"疾风少年", "铁轨飞人", "滑板达人", "金币猎手", "夜跑者"};
        // The leaders who have a nickname head the lines; the game names a nameless player in its own
        // language, which a line of text cannot carry.
        std::vector<std::string> named;
        for (const auto& e : leaders)
            if (std::string nick = store_.nicknameOf(e.player); !nick.empty())
                named.push_back(std::move(nick));
        for (std::size_t i = 0; i < 5; ++i) {
            const std::string winner = i < named.size() ? named[i] : rivals[i];
            lines.push_back(winner + "##" + rivals[(i + 1) % 5] + "##" + rivals[(i + 2) % 5]);
        }
        return json({{"code", 0}, {"data", {{"broadCast", std::move(lines)}}}});
    });
    route("/photon/getMatchRank", [=, this](const Request& r) {
        const std::string user = r.field("userId");
        if (!signedOver(r, {user, r.field("t")})) return refused(1, "checksum");
        const auto key = number(r.field("matchKey")).value_or(0);
        const auto [id, rows] = schedule();
        const std::string board = pointsBoard(id, key == 3 ? 3 : 2);
        const int own = rankOn(board, user);
        Json data = {{"currank", own}, {"curscore", pointsOn(board, user)}};
        if (r.field("isOnly") == "1") return json({{"code", 0}, {"data", std::move(data)}});
        Json list = Json::array();
        for (const auto& e : store_.ranking(board, kRankListed))
            list.push_back({{"userid", e.player},
                            {"nick", store_.nicknameOf(e.player)},
                            {"rank", e.rank},
                            {"score", e.score},
                            {"role", "slick"},
                            {"Character", "0"},
                            {"Hoverboard", "0"},
                            {"SuperVIP", 0}});
        data["ranklist"] = std::move(list);
        data["beforerank"] = Json::array();
        return json({{"code", 0}, {"data", std::move(data)}});
    });
    // A finalist is out of the final once a round is lost (or when the second stage did not reach it).
    auto outOfFinal = [=, this](std::int64_t id, const std::string& user) {
        const int second = rankOn(pointsBoard(id, 2), user);
        return second == 0 || second > kFinalCondition || store_.countDay("league-out", user, today()) > 0;
    };
    // The final's round at a time: 1 before its start, 5 from the last round's start on.
    auto roundAt = [](std::int64_t t, std::int64_t finalBegin) {
        return static_cast<int>(std::clamp<std::int64_t>((t - finalBegin) / kRound + 1, 1, kRounds));
    };
    route("/photon/getMatchConfig", [=, this](const Request& r) {
        const std::string user = r.field("userId");
        if (!signedOver(r, {user, r.field("channel"), r.field("version")})) return refused(1, "checksum");
        auto [id, rows] = schedule();
        const int points = pointsOn(pointsBoard(id, 1), user);
        const int second = rankOn(pointsBoard(id, 2), user);
        const int final = rankOn(pointsBoard(id, 3), user);
        const std::int64_t t = now();
        const std::int64_t finalBegin = rows[2]["beginTime"].get<std::int64_t>();
        const int key = t < rows[1]["beginTime"].get<std::int64_t>() ? 11
                        : t < finalBegin                             ? 20
                                                                     : 30 + roundAt(t, finalBegin);
        Json config = {{"id", id}, {"rankConfig", std::move(rows)}};
        config["userInfo"] = {{"states", outOfFinal(id, user) ? 2 : 0},
                              {"detail", {{"1", points}, {"2", second}, {"3", final}}},
                              {"matchKey", key}};
        return json({{"code", 0}, {"data", {{"limitFunction", 0}, {"matchConfig", std::move(config)}}}});
    });
    // A stage race's room, searched as the ranked race's is; a final round's room: the finalists who
    // ask at the same time share one; a lone finalist races robots.
    route("/photon/joinMatch", [=, this](const Request& r) {
        const std::string user = r.field("userId");
        // The checksum ends with the season the phone has loaded: this month's, or none yet (the game
        // names no season "0"; an empty one is taken too).
        const std::string season = pvpSeasonId();
        bool signedJoin = false;
        for (const std::string& s : {season, std::string("0"), std::string()})
            signedJoin =
                signedJoin || signedOver(r, {user, r.field("version"), r.field("role"), r.field("number"),
                                             r.field("userIntegral"), r.field("PvpCode"), s});
        if (!signedJoin) return refused(1, "checksum");
        const auto [id, rows] = schedule();
        const std::int64_t t = now();
        const std::int64_t finalBegin = rows[2]["beginTime"].get<std::int64_t>();
        RaceMatch::Searcher s;
        s.uid = user;
        s.nick = r.field("nick").empty() ? defaultNickname(user, Languages::Of(r)) : r.field("nick");
        s.role = r.field("role");
        s.skids = r.field("skids");
        s.theme = r.field("theme");
        s.hbd = r.field("hbd");
        s.effect = r.field("effect");
        // The preliminary (open to all) and the second stage (for who scored more than its condition).
        if (t < rows[1]["endTime"].get<std::int64_t>()) {
            const bool second = t >= rows[1]["beginTime"].get<std::int64_t>();
            if (second && pointsOn(pointsBoard(id, 1), user) <= kSecondCondition)
                return refused(9002, "not qualified for the second stage");
            Json data = leagueStage_->request(s, t);
            if (data.is_null()) return refused(300, "searching");
            return json({{"code", 0}, {"data", std::move(data)}});
        }
        if (outOfFinal(id, user) || t >= rows[2]["endTime"].get<std::int64_t>())
            return refused(9001, "out of the final");
        // Rooms are formed from a minute before the final's start on.
        if (t < finalBegin - kMinute) return refused(300, "no room yet");
        Json data = leagueFinal_->request(s, t);
        if (data.is_null()) return refused(300, "no room yet");
        return json({{"code", 0}, {"data", std::move(data)}});
    });
    route("/photon/settleMatchHeart", [=, this](const Request& r) {
        const std::string user = r.field("userId");
        const std::string room = r.field("roomId");
        if (room.empty() || room.size() > 128 || !signedOver(r, {room, user})) return refused(1, "checksum");
        // The points are the player's own: only the player's game settles them.
        if (!store_.credentialHolds(user, r.field("credential")))
            return refused(kNotThePlayer, "not the player's credential");
        const auto [id, rows] = schedule();
        const std::int64_t t = now();
        const std::int64_t finalBegin = rows[2]["beginTime"].get<std::int64_t>();
        const int stage = t < rows[1]["beginTime"].get<std::int64_t>() ? 1 : t < finalBegin ? 2 : 3;
        int key = stage == 1 ? 11 : 20;
        int states = 0;
        // The racers in finishing order (a final round's whole room), or the player alone.
        Json racers = Json::array();
        std::optional<RaceMatch::Finishes> finishes;
        if (config_.raceFinishes) finishes = config_.raceFinishes(RaceMatch::kRoomPrefix + room);
        const Json placing = stage < 3 ? leagueStage_->settle(room, user, finishes, t)
                                       : leagueFinal_->settle(room, user, finishes, t);
        // The room's races run on: the game asks again, and nothing is settled yet.
        if (placing.is_object() && placing.contains("wait")) return json({{"code", 0}, {"data", placing}});
        // Each room settles once for its player: a repeated heartbeat adds nothing.
        const bool first = store_.markDay("league-settle", user, room, today());
        if (stage < 3) {
            // A room the stage's search formed: its place's points (finishers first, then the farthest).
            if (placing.is_object()) {
                racers = placing["settle"];
                int place = 1;
                for (std::size_t i = 0; i < racers.size(); ++i)
                    if (racers[i]["uid"] == user) place = static_cast<int>(i) + 1;
                if (first)
                    store_.addToScore(pointsBoard(id, stage), user, (4 - std::min(place, 3)) * kRacePoints, 0,
                                      1'000'000, t);
            }
        } else {
            // A final round: its place from the race logic's finishes (finishers first, then the
            // farthest); the winner plays the next round, the others are out of the final.
            const int round = roundAt(t, finalBegin);
            int place = 1;
            if (placing.is_object()) {
                racers = placing["settle"];
                for (std::size_t i = 0; i < racers.size(); ++i)
                    if (racers[i]["uid"] == user) place = static_cast<int>(i) + 1;
            }
            // Only a room the final formed for this player counts for the final: a late settlement of
            // an earlier stage's room adds nothing to it.
            if (first && placing.is_object()) {
                store_.addToScore(pointsBoard(id, 3), user, (4 - std::min(place, 3)) * kRacePoints, 0,
                                  1'000'000, t);
                if (place != 1) store_.markDay("league-out", user, "final", today());
            }
            const bool out = outOfFinal(id, user);
            key = out || !placing.is_object() ? 30 + round : 30 + round + 1;
            states = out || round >= kRounds ? 2 : 0;
        }
        bool listed = false;
        for (Json& e : racers)
            if (e["uid"] == user) {
                e["matchKey"] = key;
                e["states"] = states;
                listed = true;
            }
        if (!listed) racers.push_back({{"uid", user}, {"matchKey", key}, {"states", states}, {"rank", 1}});
        return json({{"code", 0},
                     {"data",
                      {{"settle", std::move(racers)},
                       {"detail",
                        {{"1", pointsOn(pointsBoard(id, 1), user)},
                         {"2", rankOn(pointsBoard(id, 2), user)},
                         {"3", rankOn(pointsBoard(id, 3), user)}}}}}});
    });
    route("/photon/recieveMatchAward", [=, this](const Request& r) {
        const std::string user = r.field("userId");
        if (!signedOver(r, {user, r.field("channel")})) return refused(1, "checksum");
        // A prize's contact is given in no other player's name.
        if (!store_.credentialHolds(user, r.field("credential")))
            return refused(kNotThePlayer, "not the player's credential");
        const std::string& tel = r.field("tel");
        const std::string& name = r.field("name");
        const std::string& address = r.field("address");
        const bool digits = tel.size() == 11 &&
                            std::all_of(tel.begin(), tel.end(), [](char c) { return c >= '0' && c <= '9'; });
        if (!digits || name.empty() || address.empty() || name.size() > 200 || address.size() > 1000)
            return refused(2, "contact incomplete");
        // The league's prize contact is kept under its own award type.
        constexpr int kLeagueAwardType = 137;
        store_.keepPrizeContact(user, kLeagueAwardType, {tel, name, address}, now());
        return ok();
    });
}

}  // namespace services
