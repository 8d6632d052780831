#pragma once
// The gold-box manager as far as the profile, the housekeeper and the front screen use it, with the
// shared server-time request: "/game/systime" answered into ServerTime, then OnRequestTimeFinished
// raised with a success flag and the requester's name. Whoever is subscribed when an answer comes
// hears it, whoever asked.
#include <cstdint>
#include <string>

#include "debug/StandInTrace.h"
#include "engine/core/Event.h"

class CollectGoldBoxManager {
  public:
    static constexpr const char* SYSTIME_URL = "/game/systime";

    static CollectGoldBoxManager& Instance() {
        static CollectGoldBoxManager m;
        return m;
    }
    // Whole seconds; 0 before the first reply.
    std::int64_t ServerTime = 0;
    // Set at resume: the page asks the server again when next shown.
    bool IsNeedRefresh = false;
    // Gold boxes collected locally, and the count the server reports.
    int collectNum = 0;
    int GoldBoxNumFromServer = 0;
    int GetCollectNum() const { return collectNum; }
    // The part of the run's count already uploaded.
    int GrandTotalUploadScore = 0;
    static void StartNewRun() { StandInTrace::Record("CollectGoldBoxManager.StartNewRun"); }

    // Posts one server-time request; the answer raises OnRequestTimeFinished(success, from).
    void RequestServerTime(const std::string& from);
    eng::Event<bool, const std::string&> OnRequestTimeFinished;
};
