#pragma once
// The local services' match maker of the ranked prop race ("/photon/randUser") and its settlement
// ("/photon/settleHeart"). Players who search at the same time are put into one room: three at once
// make a three-player room, two who have waited kPairSeconds a two-player room, and one who has waited
// kRobotSeconds alone races two robots. A match carries one shared random index ("pvpRand") and the
// race server's address ("serverId"); each player hears it once, on its next request. The settlement
// reads the room's finishes from the race logic: finishers in finishing order, the others by distance.
//
// Thread-safe: the web API's handlers run on several threads.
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
    // A match not taken up within this long is forgotten.
    static constexpr std::int64_t kMatchSeconds = 60;
    static constexpr const char* kRoomPrefix = "velmor_pvp_";

    struct Searcher {
        std::string uid, nick, role, skids, theme, hbd, effect;
        int integral = 0;
    };
    // A room's finishes: user id and race time of each finisher in order, and every reported distance.
    struct Finishes {
        std::vector<std::pair<std::string, double>> finishers;
        std::vector<std::pair<std::string, float>> z;
    };

    using Waits = RaceMatchWaits;

    // raceServer: the "serverId" of every match; roomPrefix starts every room id, so two match makers
    // (the ranked race's, the league final's) never name the same room; the shared index of each match
    // is drawn from a counter.
    explicit RaceMatch(std::string raceServer, std::string roomPrefix = "local", Waits waits = {})
        : raceServer_(std::move(raceServer)), roomPrefix_(std::move(roomPrefix)), waits_(waits) {}

    // The match reply's "data" for a searcher, or null while it is told to wait.
    nlohmann::ordered_json request(const Searcher& s, std::int64_t now);
    // The settlement reply's "data" of a room for a player of it, or null for a room the match maker
    // did not make or a player not in it.
    // When the race of that room was formed; none for a room it does not hold.
    std::optional<std::int64_t> formedAt(const std::string& roomId) const;
    nlohmann::ordered_json settle(const std::string& roomId, const std::string& uid,
                                  const std::optional<Finishes>& finishes) const;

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
    };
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
