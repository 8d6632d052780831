#pragma once
// The lucky-holiday draw: a server-listed activity (sort id 11). While its window is open, festival items
// spawn in normal runs; the items picked up are uploaded ("/game/actDrawSubmit") when a run is paused and
// when it ends, and the page's share and video bonuses add two and upload at once. The server keeps the
// player's items; the page and the older popup spend them on draws ("/game/updateDrawData"), each of which
// wins one of nine fixed awards, never the same one twice. The award is chosen on the phone and the server
// is told which: the server has to check that the goods id is one the player may still win.
//
// One upload is in flight at a time: a call while one waits asks for another once the answer is in, so
// a game over right after a pause sends only what the pause's upload did not carry, and the same items
// are never sent twice. Items that no upload took by the next run's start are carried into it. Main
// thread only; the run count lives in memory only.
#include <array>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "events/festival/ScoreChallangeManager.h"

struct SpecificActivitySystem;

class LuckyHolidayManager {
  public:
    static constexpr int NumPerDraw = 10;
    // Award index i travels as goods id GoodsBase + i.
    static constexpr int GoodsBase = 2001;
    static inline const std::vector<ScoreChallangeAWard> AwardList = [] {
        std::vector<ScoreChallangeAWard> list(9);
        list[0].hoverBoard = 5;
        list[1].coin = 1000;
        list[2].headStart = 3;
        list[3].key = 2;
        list[4].superMysteryBox = 2;
        list[5].hoverBoard = 10;
        list[6].coin = 3000;
        list[7].scoreBooster = 3;
        list[8].key = 10;
        return list;
    }();
    static constexpr std::array<int, 3> CostList{2, 5, 10};

    static LuckyHolidayManager& Instance();

    // The first lucky-holiday entry of the list whose window holds the phone's local now: from its start
    // to a full day after its end.
    const SpecificActivitySystem* Activity() const;
    bool HasActivity() const { return Activity() != nullptr; }
    // The running entry's id while the list held the entry and awards remain; none otherwise.
    std::optional<int> ActId() const;
    // The last parsed activity list held the entry (cleared when a download ends).
    bool IsNetworkConnected = false;
    bool IsAllAwardGet() const;
    int CollectNumInServer() const;
    void CollectNumInServer(int v);
    int DrawNum() const;
    void DrawNum(int v);
    static int GetDrawCost(int drawCount);
    bool CanGetAward() const;
    // Whether lucky-holiday items may spawn in a run of this kind.
    bool CanSpawn(bool normalRun) const;

    // The run count: items picked up since the run started (plus bonus items between runs).
    int GetCollectNum() const { return collectNum_; }
    void AddCollectNum(int num) { collectNum_ += num; }
    // Of the run count (with what was carried in), how much is uploaded.
    int GrandTotalUploadScore = 0;
    void StartNewRun();
    // Items waiting for an upload.
    int Pending() const { return carried_ + collectNum_ - GrandTotalUploadScore; }

    // Uploads the items not uploaded yet with the caller's summary text; nothing when there are none.
    // Accepted: the server's count and the uploaded part grow by them, the profile is saved and
    // OnSubmitSucceed is raised. Refused or unanswered: the error banner, and the items wait.
    void SubmitData(const std::string& info);
    // The debug menu's upload of a typed count.
    void SubmitDataTest(int score);
    eng::Event<> OnSubmitSucceed;
    bool submitting() const { return submitting_; }

    // ---- the draw, carried out by the page and the popup ----
    struct DrawState {
        bool canClickGet = true;
        std::optional<int> lastLuckyId;
    };
    // The award indexes not won yet, ascending; the page holds back 3000 coins while more than two remain
    // and then 10 keys while more than one remains.
    static std::vector<int> DrawCandidates(const std::set<int>& received, bool holdBack);
    // Position ceil(r × count) (r in [0, 1]), clamped to the last; none without candidates.
    static std::optional<int> ChooseCandidate(const std::vector<int>& candidates, double r);
    // What a draw answer brings: whether it was accepted, the award index and the awards won before it.
    using DrawDone = std::function<void(bool ok, int index, const std::set<int>& receivedBefore)>;
    // Starts a draw of the page (price by the cost table, "cost" sent, awards held back) or of the popup
    // (price NumPerDraw). False when it may not start. Accepted: the price is taken, the award marked won
    // and the profile saved before the award is queued; an answer for an award already won pays nothing.
    bool StartDraw(DrawState& state, bool page, double r, DrawDone done);

    void ResetForTests();

  private:
    void Send(const std::string& info);
    int collectNum_ = 0;
    int carried_ = 0;
    // Counts run starts, so that an answer arriving in a later run books its items right.
    int run_ = 0;
    bool submitting_ = false;
    bool resubmit_ = false;
    std::string resubmitInfo_;
};
