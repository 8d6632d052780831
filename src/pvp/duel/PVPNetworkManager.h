#pragma once
// The trophy duel's game-server client as far as the run needs it: the heartbeat that reports the
// local score and brings back the opponent's. Signed form POSTs through the generic network client;
// the reply goes to the duel manager on the main thread.
#include <string>

class PVPNetworkManager {
  public:
    static PVPNetworkManager& Instance() {
        static PVPNetworkManager m;
        return m;
    }
    // POST "/pvp/heart" with "pvpId", "actId" (the season), "score" and "end" (1 for the final report),
    // checksummed over the user id and these values. Returns at once; the reply reaches
    // PVPManager::OnHeartbeatReply, a failed request too (as -1).
    void Heartbeat(const std::string& pvpId, int score, bool isEnd);
    int SentCount() const { return sent_; }

  private:
    int sent_ = 0;
};
