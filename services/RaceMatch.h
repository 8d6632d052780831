#pragma once
// The local services' match maker of the ranked prop race ("/photon/randUser") and its settlement
// ("/photon/settleHeart"). Players who search at the same time are put into one room: three at once
// make a three-player room, two who have waited kPairSeconds a two-player room, and one who has waited
// kRobotSeconds alone races two robots. A match carries one shared random index ("pvpRand") and the
// race server's address ("serverId"); each player hears it once, on its next request. The settlement
// reads the room's finishes from the race logic: finishers in finishing order, the others by distance.
// It is one list for the whole room: the first answer is kept and every later ask of the room reads
// it, and it is given only once every player's race is over (finished, ended by the race's close or
// left), or kSettleHoldSeconds after the room's first ask; till then an ask is told to ask again.
//
// Thread-safe: the web API's handlers run on several threads.
#include <algorithm>
#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace services {

// How long searchers wait before two make a room, and before one alone races robots (seconds).
struct RaceMatchWaits {
    std::int64_t pair = 3;
    std::int64_t robots = 3;
};

class RaceMatch {
  public:
    static constexpr std::int64_t kPairSeconds = RaceMatchWaits{}.pair;
    static constexpr std::int64_t kRobotSeconds = RaceMatchWaits{}.robots;
    // A searcher not heard of for this long has left the search.
    static constexpr std::int64_t kGoneSeconds = 8;
    // A match not taken up within this long is forgotten; one every player was told of is kept as
    // long as a race and its settlement could take.
    static constexpr std::int64_t kMatchSeconds = 60;
    static constexpr std::int64_t kRaceKeepSeconds = 1800;
    // How long the room's settlement waits for a racer whose race has not ended, from its first ask:
    // well inside the ten asks two seconds apart a game makes.
    static constexpr std::int64_t kSettleHoldSeconds = 8;
    static constexpr const char* kRoomPrefix = "velmor_pvp_";

    struct Searcher {
        std::string uid, nick, role, skids, theme, hbd, effect;
        int integral = 0;
    };
    // A room's finishes: user id and race time of each finisher in order, every reported distance, and
    // the players whose race is over (finished, ended or left).
    struct Finishes {
        std::vector<std::pair<std::string, double>> finishers;
        std::vector<std::pair<std::string, float>> z;
        std::vector<std::string> ended;
    };

    using Waits = RaceMatchWaits;

    // raceServer: the "serverId" of every match; roomPrefix starts every room id, so two match makers
    // (the ranked race's, the league final's) never name the same room; the shared index of each match
    // is drawn from a counter.
    explicit RaceMatch(std::string raceServer, std::string roomPrefix = "local", Waits waits = {})
        : raceServer_(std::move(raceServer)), roomPrefix_(std::move(roomPrefix)), waits_(waits) {}

    // The match reply's "data" for a searcher, or null while it is told to wait.
    nlohmann::ordered_json request(const Searcher& s, std::int64_t now);
    // When the race of that room was formed; none for a room it does not hold.
    std::optional<std::int64_t> formedAt(const std::string& roomId) const;
    // The settlement reply's "data" of a room for a player of it ({"settle": [...]}, or {"wait": 1}
    // while the room's races run on), or null for a room the match maker did not make or a player not
    // in it. No finishes (the race logic holds no such room): nothing to wait for, every player
    // unfinished.
    nlohmann::ordered_json settle(const std::string& roomId, const std::string& uid,
                                  const std::optional<Finishes>& finishes, std::int64_t now);

  private:
    struct Waiting {
        Searcher s;
        std::int64_t since = 0, seen = 0;
    };
    struct Match {
        std::string roomId;
        std::vector<Searcher> players;
        int seed = 0;
        std::int64_t made = 0;
        std::vector<std::string> told;
        std::int64_t firstSettleAsk = -1;
        nlohmann::ordered_json settled;  // the room's list once given
        bool has(const std::string& uid) const {
            return std::any_of(players.begin(), players.end(),
                               [&uid](const Searcher& p) { return p.uid == uid; });
        }
    };
    static bool everyoneTold(const Match& m);
    static nlohmann::ordered_json placings(const Match& m, const Finishes& f);
    Match& form(std::vector<Searcher> players, std::int64_t now);
    nlohmann::ordered_json reply(const Match& m) const;

    std::string raceServer_;
    std::string roomPrefix_;
    Waits waits_;
    mutable std::mutex mu_;
    std::vector<Waiting> waiting_;
    std::vector<Match> matches_;
    int nextRoom_ = 1;
};

}  // namespace services
