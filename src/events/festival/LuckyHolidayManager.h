#pragma once
// The lucky-holiday draw as far as the run's screens and the profile use it: its awards, the run's
// count of festival items, and the upload of the items collected since the last one ("/game/actDrawSubmit"
// through the signed game-server client). The pause screens and the game-over screen upload with their
// run summary; the server keeps the player's items.
//
// One upload is in flight at a time: a call while one waits asks for another once the answer is in,
// so a game over right after a pause sends the items the pause's upload did not carry, and the same
// items are never sent twice. Main thread only; the run count lives in memory only.
#include <string>
#include <vector>

#include "engine/core/Event.h"

class LuckyHolidayManager {
  public:
    struct Award {
        int id = 0;
    };
    static inline std::vector<Award> AwardList;
    // A lucky-holiday entry runs, whether all its awards are taken, and whether its data arrived.
    static inline bool HasActivity = false;
    static inline bool IsAllAwardGet = false;
    static inline bool IsNetworkConnected = false;
    // The running entry's id (0 for none) and whether a prize can be drawn now.
    static inline int ActId = 0;
    static inline bool CanGetAward = false;

    // Items collected since the run started; the part of them already uploaded.
    static int GetCollectNum() { return collectNum_; }
    static void AddCollectNum(int num) { collectNum_ += num; }
    static inline int GrandTotalUploadScore = 0;
    // The items the server holds for the player (kept in the profile).
    static int CollectNumInServer();
    static void CollectNumInServer(int v);

    // Every run starts counting from nothing.
    static void StartNewRun();
    // Uploads the items not uploaded yet with the run's summary text; nothing when there are none.
    // Accepted: the server's count and the uploaded part grow by them, the profile is saved and
    // OnSubmitSucceed is raised. Refused or unanswered: the error banner, and the items wait for the
    // next upload of the run.
    static void SubmitData(const std::string& info);
    static eng::Event<>& OnSubmitSucceed();
    static bool submitting() { return submitting_; }
    static void ResetForTests();

  private:
    static void Send(const std::string& info);
    static inline int collectNum_ = 0;
    static inline bool submitting_ = false;
    static inline bool resubmit_ = false;
    static inline std::string resubmitInfo_;
};
