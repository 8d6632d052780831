#pragma once
// The own friend system's manager as far as the menus read it until its subsystem lands: the local
// player's own entry, the friend leaderboard and the list-changed event. The housekeeper's calls are
// recorded.
#include <algorithm>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "debug/StandInTrace.h"
#include "engine/core/Event.h"

struct GFellow {
    std::string Id;
    int Score = 0;
    int Mission = 0;
};

class SocialSystemManager {
  public:
    struct Data {
        // The local player's entry: mission level and best score as the friend system knows them.
        GFellow Me;
        std::vector<GFellow> leaderboard;
    };

    static SocialSystemManager& Instance() {
        static SocialSystemManager m;
        return m;
    }
    void GetActivityF() { StandInTrace::Record("SocialSystemManager.GetActivityF"); }
    // The friend leaderboard, best score first (ties keep their order).
    const std::vector<GFellow>& SetToLeaderboard() {
        std::stable_sort(SocialSystem.leaderboard.begin(), SocialSystem.leaderboard.end(),
                         [](const GFellow& a, const GFellow& b) { return a.Score > b.Score; });
        return SocialSystem.leaderboard;
    }
    // Whether the last friend-list request reached the server.
    bool IsNetworkConnected = false;
    // The friend list's "data" from the server (none when the reply had none); refresh rebuilds the
    // collect list. Recorded, then the list-changed event, until the friend system reads the data.
    void LoadFellowRankData(const nlohmann::ordered_json* data, bool refresh) {
        StandInTrace::Record(std::string("SocialSystemManager.LoadFellowRankData:") +
                             (data ? "data" : "none") + (refresh ? ":refresh" : ""));
        mListChange.invoke();
    }
    // The number of fellows in the own friend list, and the event raised when the list changed.
    int fellowAmount = 0;
    eng::Event<> mListChange;
    Data SocialSystem;
    // Players near the device, as the platform's nearby search found them ("data" of its answer:
    // "contents", one object per player with "playerId" and "distance"); entries without an id are
    // left out, and an answer without a list clears it.
    struct NearPlayer {
        std::string playerId;
        double distance = 0;
    };
    std::vector<NearPlayer> nearPlayers;
    void LoadNearIdAndDistance(const nlohmann::json* data) {
        nearPlayers.clear();
        if (!data || !data->is_object()) return;
        const auto list = data->find("contents");
        if (list == data->end() || !list->is_array()) return;
        for (const auto& entry : *list) {
            if (!entry.is_object() || !entry.contains("playerId") || !entry["playerId"].is_string()) continue;
            const auto d = entry.find("distance");
            nearPlayers.push_back({entry["playerId"].get<std::string>(),
                                   d != entry.end() && d->is_number() ? d->get<double>() : 0.0});
        }
    }

    // The friend whose removal the confirmation popup asks about: set by the friend rows before they
    // open it, cleared when the removal request ends.
    struct RemoveInfo {
        std::string removeId;
        std::string removeName;
    };
    RemoveInfo removeInfo;
};
