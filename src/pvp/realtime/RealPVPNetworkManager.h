#pragma once
// The real-time PVP web client as far as the front screen needs it: the season info, asked with
// "/photon/getPvpInfo" (type 1) through the signed game-server client. A successful, readable reply
// fills RealPVPManager and runs the stored callback once; a failed one runs the failure callback
// instead, so a caller waiting on the answer is never left waiting.
#include <functional>
#include <string>
#include <vector>

#include "debug/StandInTrace.h"

class RealPVPNetworkManager {
  public:
    static constexpr const char* PVP_INFO_URL = "/photon/getPvpInfo";

    static RealPVPNetworkManager& Instance() {
        static RealPVPNetworkManager m;
        return m;
    }
    // The start-up request: nobody waits on it (the housekeeper's trace records it).
    void GetAllRealPvpInfo() {
        StandInTrace::Record("RealPVPNetworkManager.GetAllRealPvpInfo");
        GetAllRealPvpInfo({}, {});
    }
    void GetAllRealPvpInfo(std::function<void()> callBack, std::function<void()> failed = {});
    // The switched-on effect skills as the race's init packet carries them; none until effect skills land.
    static std::string GetHasTurnedOnEffectString() { return {}; }
    // The effect-skill indexes of such a text ("3,7"). A text that does not read as decimal numbers
    // joined by "," (from another phone) counts as no list: logged, empty, never a throw.
    static std::vector<int> ParseEffectList(const std::string& text);
    // Requests sent (tests and diagnostics).
    int requestsSent() const { return sent_; }

  private:
    int sent_ = 0;
};
