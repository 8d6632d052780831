#pragma once
// The score challenge: a server-listed activity (sort id 12) with a fixed ladder of ten score grades.
// Each run aims at the lowest grade not yet reached while every lower one is claimed; a run that passes
// it shows a banner, the pause screens and the game-over screen report it ("/game/updateActScoreData"),
// and the challenge popup claims reported grades one at a time, lowest first
// ("/game/updateActScoreAward"). The server keeps the authoritative record and sends it with every
// activity list; the profile keeps a copy between lists.
//
// The award record and its payout (`PayAward`) serve the lucky-holiday draw as well. Main thread only.
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

struct SpecificActivitySystem;

// One festival award: up to seven optional amounts, in this order.
struct ScoreChallangeAWard {
    std::optional<int> key, coin, hoverBoard, headStart, scoreBooster, superMysteryBox, treasureTickLegend;
    // The first present amount in field order, 0 when none: the award's single number on screen.
    int Value() const;
};

class ScoreChallangeManager {
  public:
    static ScoreChallangeManager& Instance();
    // The text id of the celebration title of the event's prizes.
    static constexpr const char* AwardText = "POPUP_AC_RESULT_TITLE";
    // Grade (a run score) to its award; callers walk it through SortedGrades.
    static const std::map<int, ScoreChallangeAWard>& AwardDict();
    static std::vector<int> SortedGrades();

    // Grades: absent unreached, false reached and reported, true claimed.
    std::map<int, bool> receiveAwardDict;
    // The last activity list held a score-challenge entry.
    bool IsNetworkConnected = false;
    // The current run reached the grade it aims at.
    bool ReachScore = false;

    // The first score-challenge entry whose window (start to end plus a day, the phone's clock) holds
    // now, while the last list held one.
    const SpecificActivitySystem* Activity() const;
    bool HasActivity() const { return Activity() != nullptr; }
    std::optional<int> ActId() const;
    bool IsAllRewardGet() const;
    // The grade a run should aim at: the lowest unreached one, none while a lower one waits for a claim.
    std::optional<int> NextNotCompleteId() const;
    // The only grade that may be claimed now.
    std::optional<int> NextNotReceiveId() const;
    int IdInGame() const { return cachedId_; }

    // Chooses the run's target (or none) and clears ReachScore; every run type calls it.
    void StartNewRun();
    // Reports the reached grade unless the record has it already. One report waits at a time: a call
    // while one is answered does nothing (the waiting one records the grade, or a later call retries).
    // Accepted: recorded as reached, the profile saved. Refused or unanswered: the error banner.
    void SubmitData();
    bool Submitting() const { return submitting_; }

    // Sends the claim of a grade; the answer (true accepted) comes back on the main thread.
    static void SendClaim(int grade, const std::optional<int>& actId, std::function<void(bool)> done);
    // A claim the server accepted: the grade is recorded as claimed and its award queued, both saved in
    // one write of the profile (with the rewards to reveal), so a repeated answer pays nothing. False
    // when the grade was claimed already.
    bool ClaimAccepted(int grade);

    // Queues one celebration reward per present amount (a box amount rolls that many super boxes), each
    // marked for the double-up offer and kept by the reward keeper until revealed. With showImmediately
    // and something queued: the popup on screen closes and the celebration opens.
    static void PayAward(const ScoreChallangeAWard& award, const std::string& title, bool showImmediately);

    void ResetForTests();
    void TargetForTests(int grade) { cachedId_ = grade; }

  private:
    int cachedId_ = -1;
    bool submitting_ = false;
};
