#pragma once
// The local services' trophy-duel opponent: no other player searches on a local server, so a match
// request that has waited once is paired with a robot. The robot runs at a steady pace of its own,
// reports its score through the heartbeats and ends its run after kRunSeconds; the duels stay in the
// season's history, so a run that ended before the robot's is settled there later.
//
// Thread-safe: the web API's handlers run on several threads.
#include <cstdint>
#include <map>
#include <mutex>
#include <string>

#include <nlohmann/json.hpp>

namespace services {

class DuelRobot {
  public:
    static constexpr std::int64_t kRunSeconds = 120;

    // The match reply's "data" for the request number of a player, or null while the player is told to
    // wait (the first request of a search).
    nlohmann::ordered_json match(const std::string& userId, const std::string& role, const std::string& nick,
                                 int number, std::int64_t now);
    // The heartbeat reply's "data" for a duel the player is in, or null for a duel the robot does not know.
    nlohmann::ordered_json heart(const std::string& pvpId, const std::string& userId, int score, bool end,
                                 std::int64_t now);
    // The player's duels of the history, newest first.
    nlohmann::ordered_json history(const std::string& userId, std::int64_t now);

  private:
    struct Duel {
        std::string id, userId, role, nick, robotNick, robotRole;
        std::int64_t start = 0;
        int pace = 200;  // points a second
        int score = 0;
        bool ended = false;
    };
    nlohmann::ordered_json sides(const Duel& d, std::int64_t now) const;
    int robotScore(const Duel& d, std::int64_t now) const;

    std::mutex mu_;
    std::map<std::string, Duel> duels_;
    std::int64_t next_ = 1;
};

}  // namespace services
