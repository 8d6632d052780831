#pragma once
// The gold box activity (sort id 5, activity id 4): the player holds at most four boxes, those the
// server has plus those picked up in the current run. The run's boxes are uploaded at pause and game
// over; the popup opens one box at a time, free after a 30-minute countdown in server time or at once
// for keys.
//
// The manager is also the game's server clock: "/game/systime" answered into ServerTime. Every
// request carries its requester's tag and hears its own reply: OnRequestTimeFinished(ok, tag) and
// OnRequestNumFinished(ok) are raised once per request, and a count reply older than the latest
// count request is dropped, so a slow first reply cannot overwrite a newer count.
#include <cstdint>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/Event.h"

class CollectGoldBoxManager {
  public:
    static constexpr const char* GOLDBOX_NUM = "/collect/readUserCollectNum";
    static constexpr const char* SERVER_TIME = "/game/systime";
    static constexpr const char* SYSTIME_URL = SERVER_TIME;
    static constexpr int kMaxBoxes = 4;
    static constexpr int kCountdownSeconds = 1800;
    static int costNumber() { return 2; }

    static CollectGoldBoxManager& Instance() {
        static CollectGoldBoxManager m;
        return m;
    }
    // Whole seconds of the last successful server-time reply; 0 before it.
    std::int64_t ServerTime = 0;
    // Set when the application returns to the foreground: the popup reloads.
    bool IsNeedRefresh = false;
    // Boxes held on the server as last read, at most 4; −1 while unknown or being read.
    int GoldBoxNumFromServer = -1;
    // Seconds left of the running countdown: 0 run out, negative not yet computed.
    float ExpireTime = -1.0f;
    // Boxes of the current run already uploaded.
    int GrandTotalUploadScore = 0;
    int collectNum = 0;

    // The first activity is the gold box.
    static bool HasActivity();
    static void StartNewRun();
    int GetCollectNum() const { return collectNum; }
    // Counts a pickup while the boxes held stay within four; an unknown server count counts as none.
    void AddCollectNum(int num);
    // Tells the pickup manager whether gold boxes may spawn now.
    void CheckSpawn() const;
    void RequestGoldBoxNumFromServer();
    // from: "normal", "countdown" (the reply then stores the deadline) or empty for other features.
    void RequestServerTime(const std::string& from);
    eng::Event<bool> OnRequestNumFinished;
    eng::Event<bool, const std::string&> OnRequestTimeFinished;

    // The reply handlers, for the request numbered `request` (public for the fuzzer).
    void HandleNumReply(int request, bool succeeded, const nlohmann::ordered_json* reply);
    void HandleTimeReply(const std::string& from, bool succeeded, const nlohmann::ordered_json* reply);
    // The number of the latest count request (its reply is the only one that counts).
    int LatestNumRequest() const { return numRequest_; }
    static void ResetForTests();

  private:
    int numRequest_ = 0;
};
