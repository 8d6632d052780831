#include "pvp/duel/PVPManager.h"

#include <nlohmann/json.hpp>

#include <cstdlib>
#include <vector>

#include "engine/core/Log.h"
#include "online/platform/Corvala.h"

namespace {
using nlohmann::json;

// Neutral readers: a missing key or a value of another kind gives the default.
int readInt(const json& o, const char* key) {
    auto it = o.find(key);
    if (it == o.end()) return 0;
    if (it->is_number()) return it->get<int>();
    if (it->is_string()) return std::atoi(it->get<std::string>().c_str());
    return 0;
}
std::string readText(const json& o, const char* key) {
    auto it = o.find(key);
    if (it == o.end()) return {};
    if (it->is_string()) return it->get<std::string>();
    if (it->is_number_integer()) return std::to_string(it->get<long long>());
    return {};
}

std::vector<std::string> split(const std::string& s, char sep) {
    std::vector<std::string> parts;
    std::string::size_type start = 0;
    for (;;) {
        const auto at = s.find(sep, start);
        parts.push_back(s.substr(start, at == std::string::npos ? std::string::npos : at - start));
        if (at == std::string::npos) return parts;
        start = at + 1;
    }
}

// The multiplier of a role text "role_theme_cups|rank|preCup|preRank|effects|multiply|treasures";
// 0 when the text carries none.
int roleMultiply(const std::string& role) {
    const std::vector<std::string> parts = split(role, '_');
    if (parts.size() != 3) return 0;
    const std::vector<std::string> items = split(parts[2], '|');
    if (items.size() < 6 || items[5].empty()) return 0;
    return std::atoi(items[5].c_str());
}

MatchPlayerData::MatchPlayer readSide(const json& data, const std::string& prefix,
                                      MatchPlayerData::MatchPlayer side) {
    side.Id = readText(data, (prefix + "Id").c_str());
    side.Score = readInt(data, (prefix + "Score").c_str());
    side.Multiply = roleMultiply(readText(data, (prefix + "Role").c_str()));
    if (data.contains(prefix + "Nick")) side.Nick = readText(data, (prefix + "Nick").c_str());
    side.Grade = readInt(data, (prefix + "Grade").c_str());
    if (data.contains(prefix + "End")) side.IsEnd = readInt(data, (prefix + "End").c_str()) == 1;
    return side;
}
}  // namespace

void PVPManager::OnHeartbeatReply(bool transportOk, const std::string& text) {
    int code = -1;
    if (transportOk) {
        const json reply = json::parse(text, nullptr, false);
        if (reply.is_object() && reply.contains("code")) {
            code = readInt(reply, "code");
            if (code == 0) {
                if (reply.contains("systime")) MatchPlayer.SystemTime = readInt(reply, "systime");
                auto data = reply.find("data");
                if (data != reply.end() && data->is_object()) {
                    MatchPlayer.PvpId = readText(*data, "pvpId");
                    MatchPlayer.ActId = readText(*data, "actId");
                    const bool fromIsMe = readText(*data, "fromId") == Corvala::_userid();
                    MatchPlayerData::MatchPlayer from =
                        readSide(*data, "from", fromIsMe ? MatchPlayer.Me : MatchPlayer.Other);
                    MatchPlayerData::MatchPlayer to =
                        readSide(*data, "to", fromIsMe ? MatchPlayer.Other : MatchPlayer.Me);
                    MatchPlayer.Me = fromIsMe ? from : to;
                    MatchPlayer.Other = fromIsMe ? to : from;
                }
            }
        } else {
            eng::Log::warning("Duel heartbeat: unreadable reply");
        }
    }
    eventHeartbeatCallback.invoke(code);
}
