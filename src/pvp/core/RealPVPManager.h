#pragma once
// Stand-in for the real-time match's shared random numbers until the real-time PVP subsystem lands:
// the match's shared random index and the environment index that steps through a range the same way
// on every phone of the match.
#include <string>
#include <vector>

#include "debug/StandInTrace.h"
#include "pvp/net/race/NetTypes.h"

class RealPVPManager {
  public:
    // The user ids of the match players, in the match reply's order.
    std::vector<std::string> matchUserIds;
    // Joined by ","; league races leave out ids beginning with "-".
    std::string UserIdsText(bool league) const {
        std::string out;
        for (const std::string& id : matchUserIds) {
            if (league && !id.empty() && id[0] == '-') continue;
            if (!out.empty()) out += ",";
            out += id;
        }
        return out;
    }
    // Back to the mode screen of the race kind.
    static void BackToRealPvpMain(NetDirectorTypes::tLeagueType league) {
        StandInTrace::Record("RealPVPManager.BackToRealPvpMain:" + std::to_string(static_cast<int>(league)));
    }
    struct MatchControlData {
        int* randomIndex = nullptr;
        int previous = 0;
        // (shared index + previous result) mod count, stored as the new previous result.
        int GetRandomEnvironmentInfoIndex(int count) {
            if (count <= 0) return 0;
            previous = ((*randomIndex + previous) % count + count) % count;
            return previous;
        }
    };

    static RealPVPManager& Instance() {
        static RealPVPManager m;
        return m;
    }
    int randomIndex = 0;
    MatchControlData MatchControl{&randomIndex, 0};
};
