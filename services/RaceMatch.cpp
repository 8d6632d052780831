/*
 * Pairs searching players into rooms and later gives each room one fixed list of placings. Players
 * poll request, which keeps them in waiting_ until enough have gathered or waited long enough,
 * then moves them into a Match; the asker hears of it at once and the others on their next poll.
 * settle answers from the finishes it is handed and stores the result in the match. The three
 * public calls lock mu_, and the private helpers rely on that lock being held.
 */
#include "services/RaceMatch.h"

#include <algorithm>

#include "services/RaceLadder.h"

namespace services {

namespace {

using Json = nlohmann::ordered_json;

// Every local player starts the season on the first small rank of the first rank.
using ladder::kStartRank;
// The robots' ids and looks (the ids the game gives its robot racers).
const char* const kRobotIds[] = {"-10000", "-20000"};
const char* const kRobotNames[] = {"疾风少年", "铁轨飞人"};

// A robot's id is negative, as the game's robot racers' are.
bool isRobot(const RaceMatch::Searcher& p) {
    return p.uid.rfind('-', 0) == 0;
}

}  // namespace

// The reference points into matches_, so it holds only until the next match is added or erased.
// The first room gets seed 7919 % 1000 = 919, the second 838.
RaceMatch::Match& RaceMatch::form(std::vector<Searcher> players, std::int64_t now) {
    Match m;
    m.roomId = roomPrefix_ + std::to_string(nextRoom_);
    // The shared index: any stable number per match; every phone of the room builds its route from it.
    m.seed = (nextRoom_ * 7919) % 1000;
    ++nextRoom_;
    m.players = std::move(players);
    m.made = now;
    matches_.push_back(std::move(m));
    return matches_.back();
}

// The order of players matters: the front one is named master, and the robots, at indexes 1 and 2,
// get aiId 3 and 4.
Json RaceMatch::reply(const Match& m) const {
    Json list = Json::array();
    for (std::size_t i = 0; i < m.players.size(); ++i) {
        const Searcher& p = m.players[i];
        Json e = {{"uid", p.uid}, {"nick", p.nick}, {"rank", kStartRank}, {"pvpRand", m.seed}};
        if (isRobot(p)) {
            e["aiId"] = 2 + static_cast<int>(i);
        } else {
            e["role"] = p.role;
            e["skids"] = p.skids;
            e["theme"] = p.theme;
            e["hbd"] = p.hbd;
            e["effect"] = p.effect;
            e["extraInfo"] = "0,-1";
        }
        list.push_back(std::move(e));
    }
    return {{"roomId", m.roomId},
            {"master", m.players.front().uid},
            {"serverId", raceServer_},
            {"player", std::move(list)}};
}

Json RaceMatch::request(const Searcher& s, std::int64_t now) {
    const std::lock_guard lock(mu_);
    // Both limits count from the match's making, and the age must exceed them: an untold match is
    // kept at 60 seconds and dropped at 61.
    matches_.erase(std::remove_if(matches_.begin(), matches_.end(),
                                  [now](const Match& m) {
                                      return now - m.made >
                                             (everyoneTold(m) ? kRaceKeepSeconds : kMatchSeconds);
                                  }),
                   matches_.end());
    // A match made for this player and not yet told: the player's search is over.
    for (Match& m : matches_) {
        // Once told, a player no longer matches here, so a further request starts a new search
        // even while the old match is kept.
        if (m.has(s.uid) && std::find(m.told.begin(), m.told.end(), s.uid) == m.told.end()) {
            m.told.push_back(s.uid);
            return reply(m);
        }
    }
    // This also drops an asker silent for more than kGoneSeconds, who then starts a new wait
    // below.
    waiting_.erase(std::remove_if(waiting_.begin(), waiting_.end(),
                                  [now](const Waiting& w) { return now - w.seen > kGoneSeconds; }),
                   waiting_.end());
    auto self =
        std::find_if(waiting_.begin(), waiting_.end(), [&s](const Waiting& w) { return w.s.uid == s.uid; });
    if (self == waiting_.end()) {
        waiting_.push_back({s, now, now});
        // push_back may move the entries, so the iterator is taken afresh.
        self = waiting_.end() - 1;
    } else {
        // The looks and the last-seen time are renewed but since is kept, or polling would restart
        // the wait.
        self->s = s;
        self->seen = now;
    }
    // Only the asker's own wait counts. With a pair wait of 3, players who began at 0 and 2 are
    // matched at 3 if the first asks; the second, having waited 1, is told to wait.
    const std::int64_t waited = now - self->since;
    std::vector<Searcher> players;
    if (waiting_.size() >= 3 || (waiting_.size() == 2 && waited >= waits_.pair)) {
        // The asker first (the room's master), then the longest waiting.
        players.push_back(self->s);
        // New searchers are appended and known ones updated in place, so the front has waited
        // longest. Those beyond three stay in the search.
        for (const Waiting& w : waiting_)
            if (w.s.uid != s.uid && players.size() < 3) players.push_back(w.s);
    } else if (waiting_.size() == 1 && waited >= waits_.robots) {
        players.push_back(self->s);
        for (int i = 0; i < 2; ++i) {
            Searcher robot;
            robot.uid = kRobotIds[i];
            robot.nick = kRobotNames[i];
            players.push_back(robot);
        }
    } else {
        return nullptr;
    }
    // Must come before form, which moves players away. Robots match no entry.
    waiting_.erase(std::remove_if(waiting_.begin(), waiting_.end(),
                                  [&players](const Waiting& w) {
                                      return std::any_of(
                                          players.begin(), players.end(),
                                          [&w](const Searcher& p) { return p.uid == w.s.uid; });
                                  }),
                   waiting_.end());
    Match& m = form(std::move(players), now);
    m.told.push_back(s.uid);
    return reply(m);
}

std::optional<std::int64_t> RaceMatch::formedAt(const std::string& roomId) const {
    const std::lock_guard lock(mu_);
    for (const Match& m : matches_)
        if (m.roomId == roomId) return m.made;
    return std::nullopt;
}

// Robots never ask, so they count as told.
bool RaceMatch::everyoneTold(const Match& m) {
    return std::all_of(m.players.begin(), m.players.end(), [&m](const Searcher& p) {
        return isRobot(p) || std::find(m.told.begin(), m.told.end(), p.uid) != m.told.end();
    });
}

Json RaceMatch::settle(const std::string& roomId, const std::string& uid,
                       const std::optional<Finishes>& finishes, std::int64_t now) {
    const std::lock_guard lock(mu_);
    const auto m =
        std::find_if(matches_.begin(), matches_.end(), [&](const Match& x) { return x.roomId == roomId; });
    if (m == matches_.end() || !m->has(uid)) return nullptr;
    // The kept list wins over newer finishes, so the players of a room cannot be shown different
    // placings.
    if (!m->settled.is_null()) return m->settled;
    if (m->firstSettleAsk < 0) m->firstSettleAsk = now;
    // The robots' races are the master's game's to run: only the players' own ends are waited for.
    const bool allOver =
        !finishes || std::all_of(m->players.begin(), m->players.end(), [&](const Searcher& p) {
            return isRobot(p) ||
                   std::find(finishes->ended.begin(), finishes->ended.end(), p.uid) != finishes->ended.end();
        });
    // With a first ask at 100, an unfinished room answers wait up to 107 and is settled at 108.
    if (!allOver && now - m->firstSettleAsk < kSettleHoldSeconds) return {{"wait", 1}};
    m->settled = placings(*m, finishes.value_or(Finishes{}));
    return m->settled;
}

Json RaceMatch::placings(const Match& m, const Finishes& f) {
    // Finishers in finishing order, then the others by distance, farthest first; only the match's own.
    std::vector<std::string> order;
    // Ids from outside the match and repeated finishers are skipped, so each player gets one
    // place.
    for (const auto& [u, t] : f.finishers)
        if (m.has(u) && std::find(order.begin(), order.end(), u) == order.end()) order.push_back(u);
    std::vector<std::pair<std::string, float>> rest;
    for (const Searcher& p : m.players) {
        if (std::find(order.begin(), order.end(), p.uid) != order.end()) continue;
        float z = 0.0f;
        for (const auto& [u, v] : f.z)
            if (u == p.uid) z = v;
        rest.emplace_back(p.uid, z);
    }
    // Players without a reported distance count as 0, and a stable sort leaves equal distances in
    // the match's order.
    std::stable_sort(rest.begin(), rest.end(),
                     [](const auto& a, const auto& b) { return a.second > b.second; });
    for (const auto& [u, z] : rest) order.push_back(u);
    Json list = Json::array();
    for (std::size_t i = 0; i < order.size(); ++i) {
        const std::string& u = order[i];
        double time = 0.0;
        bool finished = false;
        for (const auto& [fu, t] : f.finishers)
            if (fu == u) {
                time = t;
                finished = true;
            }
        float z = 0.0f;
        for (const auto& [zu, v] : f.z)
            if (zu == u) z = v;
        // "pos" packs the place and the finish: a finisher in first place gives "11", an
        // unfinished third "30". "dis" joins distance and time, as in "1250.500000_61.250000",
        // each 0 when unknown.
        const int place = static_cast<int>(i) + 1;
        list.push_back({{"uid", u},
                        {"rank", kStartRank},
                        {"preRank", kStartRank},
                        {"userIntegral", place <= 3 ? ladder::kPlacePoints[place - 1] : 0},
                        {"extraInfo", "0,-1"},
                        {"pos", std::to_string(place * 10 + (finished ? 1 : 0))},
                        {"dis", std::to_string(z) + "_" + std::to_string(time)}});
    }
    return {{"settle", std::move(list)}};
}

}  // namespace services
