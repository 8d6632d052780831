/*
 * Pairs a searching player with a simulated opponent and answers with both sides of the duel. A
 * match stores a duel in a map, heartbeats update the player's half, and the history lists what is
 * stored. The robot's half is never stored as it changes: it is computed from the duel's start,
 * its pace and the caller's clock, so a later request sees it finished without any timer. The
 * three public methods take the mutex themselves, and the private helpers rely on it being held.
 */
#include "services/DuelRobot.h"

#include <algorithm>
#include <vector>

namespace services {

namespace {
const char* const kNicks[] = {"疾风机器人", "铁轨机器人", "滑板机器人", "金币机器人"};
const char* const kRoles[] = {"tag", "frank", "lucy", "king"};
}  // namespace

int DuelRobot::robotScore(const Duel& d, std::int64_t now) const {
    // Clamping gives 0 for a clock before the start and freezes the score after the run: at pace
    // 190 it stops at 22800.
    const std::int64_t ran = std::clamp<std::int64_t>(now - d.start, 0, kRunSeconds);
    return static_cast<int>(ran * d.pace);
}

nlohmann::ordered_json DuelRobot::sides(const Duel& d, std::int64_t now) const {
    const bool robotEnded = now - d.start >= kRunSeconds;
    return {{"pvpId", d.id},
            {"actId", ""},
            {"ctime", d.start},
            {"fromId", d.userId},
            {"fromRole", d.role},
            {"fromNick", d.nick},
            {"fromScore", d.score},
            {"fromEnd", d.ended ? 1 : 0},
            {"toId", "robot-" + d.id},
            {"toRole", d.robotRole},
            {"toNick", d.robotNick},
            {"toScore", robotScore(d, now)},
            {"toEnd", robotEnded ? 1 : 0},
            {"toHead", d.robotRole.substr(0, d.robotRole.find('_'))},
            {"toSkids", "normal"}};
}

nlohmann::ordered_json DuelRobot::match(const std::string& userId, const std::string& role,
                                        const std::string& nick, int number, std::int64_t now) {
    if (number < 2) return nullptr;
    std::lock_guard<std::mutex> lock(mu_);
    Duel d;
    const std::int64_t n = next_++;
    d.id = "local-" + std::to_string(now) + "-" + std::to_string(n);
    d.userId = userId;
    d.role = role;
    d.nick = nick;
    d.start = now;
    // The counter picks pace, name and role together: n = 1 gives 190 points a second, n = 4 wraps
    // to 150.
    d.pace = 150 + static_cast<int>(n % 4) * 40;
    d.robotNick = kNicks[n % 4];
    // The robot's cups are the player's: the role text's third item carries them.
    const std::size_t a = role.find('_'), b = a == std::string::npos ? a : role.find('_', a + 1);
    // "slick_0_12" yields "12"; with fewer than two underscores the cups fall back to "0".
    const std::string rest = b == std::string::npos ? "0" : role.substr(b + 1);
    d.robotRole = std::string(kRoles[n % 4]) + "_0_" + rest;
    // Built before the move below, which leaves the duel's strings unspecified.
    nlohmann::ordered_json data = sides(d, now);
    duels_[d.id] = std::move(d);
    return data;
}

nlohmann::ordered_json DuelRobot::heart(const std::string& pvpId, const std::string& userId, int score,
                                        bool end, std::int64_t now) {
    std::lock_guard<std::mutex> lock(mu_);
    auto it = duels_.find(pvpId);
    if (it == duels_.end() || it->second.userId != userId) return nullptr;
    Duel& d = it->second;
    // The score never drops, and the closing heartbeat's own score still counts because the end
    // flag is set afterwards.
    if (!d.ended) d.score = std::max(d.score, score);
    d.ended = d.ended || end;
    return sides(d, now);
}

nlohmann::ordered_json DuelRobot::history(const std::string& userId, std::int64_t now) {
    std::lock_guard<std::mutex> lock(mu_);
    std::vector<const Duel*> mine;
    for (const auto& [id, d] : duels_)
        if (d.userId == userId) mine.push_back(&d);
    std::sort(mine.begin(), mine.end(), [](const Duel* x, const Duel* y) { return x->start > y->start; });
    nlohmann::ordered_json list = nlohmann::ordered_json::array();
    for (const Duel* d : mine) list.push_back(sides(*d, now));
    return list;
}

}  // namespace services
