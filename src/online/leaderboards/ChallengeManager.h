#pragma once
// Everything the client knows about the monthly challenge ranking: which activity the server runs this
// month (the ranking challenge, the high-score activity or none), the current announcement and its
// popup picture, the ranking, whether the challenge is in its reward period and whether this device
// has a reward to collect. The first announcement is asked for once per start, when the platform
// reports the player's user id; screens, the game-over list, retry buttons and the top-run upload ask
// again. Screens read the manager and listen to its two notices; they never parse replies.
//
// Ownership: one plain object per process, made on the first Instance() and never destroyed; it owns
// its records. Requests go through the signed form client and complete in later frames; each reports
// to its caller exactly once. Main thread only.
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Event.h"
#include "engine/render/Texture2D.h"
#include "online/leaderboards/ChallengeRecords.h"

class ChallengeManager {
  public:
    enum class CHALLENGE_ACTIVITY_STATE {
        // The monthly ranking challenge runs (also in its reward period): the ranking screens show it.
        ChanllengeActivity = 0,
        // A high-score activity runs in place of the challenge.
        HighScoreActivity = 1,
        // No activity this month (or none known yet): the friends menu keeps its own screens.
        None = 2
    };
    using OnChallengeStateChanged = eng::Event<>;
    using Completion = std::function<void(bool)>;

    // The activity state, read and assigned like a plain value; an assignment that changes it stores the
    // value, then raises mCallBack once. Assigning the value it already has raises nothing.
    class ActivityStateValue {
      public:
        explicit ActivityStateValue(OnChallengeStateChanged& changed) : changed_(changed) {}
        ActivityStateValue(const ActivityStateValue&) = delete;
        operator CHALLENGE_ACTIVITY_STATE() const { return value_; }
        ActivityStateValue& operator=(CHALLENGE_ACTIVITY_STATE v);
        // A value read from outside (a saved or sent number): unknown numbers are None.
        static CHALLENGE_ACTIVITY_STATE FromInt(int v);

      private:
        OnChallengeStateChanged& changed_;
        CHALLENGE_ACTIVITY_STATE value_ = CHALLENGE_ACTIVITY_STATE::None;
    };

    static ChallengeManager& Instance();

    // Preference keys (integers, device-wide). 1 once this device saw a running challenge; never cleared.
    static constexpr const char* ATTEND_KEY = "AttendChallenge";
    // 1 once the current reward was collected; back to 0 when a new challenge is announced.
    static constexpr const char* CHALLENGE_REWARD_KEY = "CollectChallengeReward";

    static constexpr const char* ANNOUNCEMENT_URL = "/game/challenge";
    static constexpr const char* RANK_URL = "/game/challengeRank";
    static constexpr const char* AWARD_URL = "/game/challengeAward";
    // The first top-list page asks for ranks 0 to 29; a further page for five more.
    static constexpr int kFirstPageEnd = 29;
    static constexpr int kPageStep = 4;

    // Subscribes the first announcement to the platform's user-id event (the housekeeper's wake-up).
    void Init();
    // Runs once per start: leaves the user-id event, then asks for the announcement.
    void LoadChallengeOnStart();

    // `done` (may be empty) hears, after the reply was applied, whether the server was reached.
    void ReqChallengeAnnouncement(bool onStart, Completion done = {});
    void LoadAllChallengeRank(Completion callback = {});
    void ReqRealRankData(Completion callback, bool firstData, int start, int end);
    void ReqAroundMeRankData(Completion callback = {});
    void ReqChallengeAward(Completion callback = {});

    // The readers of the replies (also used by the social hub's own requests); false when the object
    // could not be read, leaving everything as it was.
    void LoadAnnouncementData(const MyJsonData::Json& object);
    void LoadRewardData(const MyJsonData::Json& object);
    bool LoadRankData(const MyJsonData::Json& object);
    // A new challenge is running: this device attends it and has collected nothing of it yet.
    static void ResetCollectRewardValue();

    // A reward waits: the server said so, this device attended the challenge and has not collected it
    // (marked neither in the preferences nor in the profile).
    static bool HasReward();
    // false marks the reward collected, in the profile and then in the preferences (both stored at
    // once); true does nothing.
    static void HasReward(bool v);
    // Marks the reward collected in the profile without saving it: the collect button's save (a
    // PlayerInfo::SaveBatch around the payout) writes the mark and the prize together.
    static void MarkCollectedInProfile();

    bool IsEnabled = true;
    // The last announcement request reached the server and was read (read by instance and by class).
    static inline bool IsNetworkConnected = false;
    // The server's reward flag, from the last award reply that named one.
    static inline bool hasReward = false;
    // Whether the last ranking page load succeeded at least once this process; never reset.
    bool HasLoadRealRank = false;
    // The challenge is in its reward period.
    bool EnteredRewardTime = false;
    std::shared_ptr<const eng::Texture2D> PopupImage;

    // Subscribers to changes of the activity state (raised after the value is stored).
    OnChallengeStateChanged mCallBack;
    // Subscribers to reloaded ranking lists.
    OnChallengeStateChanged mListChange;
    ActivityStateValue ActivityState{mCallBack};

    const Chall::Interface::IChallengeAnnouncement& ChallengeAnnouncement() const { return *announcement_; }
    // Whether an announcement came from the server (before it, the announcement is a placeholder).
    bool HasAnnouncement() const { return hasAnnouncement_; }
    // None until the first award reply.
    const Chall::Interface::IChallengeReward* ChallengeReward() const { return reward_.get(); }
    Chall::Interface::IChallengeLeaderboard& ChallengeLeaderboard() { return *leaderboard_; }
    const Chall::Interface::IChallengeLeaderboard& ChallengeLeaderboard() const { return *leaderboard_; }
    Chall::Internal::ChallengeLeaderboard& challengeLeaderboard() { return *leaderboard_; }

    // The contact typed into the prize-contact popup for a physical prize. Personal data: kept in
    // memory only, never logged.
    std::string phoneNumForSubmit;
    std::string nameForSubmit;
    std::string addressForSubmit;
    // What the back key runs while the prize-check popup is on top.
    eng::Event<> challengeCheckPopupBackBtn;

    // Back to the state of a fresh process.
    void ResetForTests();

  private:
    ChallengeManager();
    void ApplyAnnouncement(const MyJsonData::Json& reply, bool onStart);

    std::unique_ptr<Chall::Internal::ChallengeAnnouncement> announcement_;
    std::unique_ptr<Chall::Internal::ChallengeReward> reward_;
    std::unique_ptr<Chall::Internal::ChallengeLeaderboard> leaderboard_;
    eng::Connection userIdSubscription_ = 0;
    bool hasAnnouncement_ = false;
};
