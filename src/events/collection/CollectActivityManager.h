#pragma once
// The fragment collection of the activity list's sort id 7: four kinds of fragment are picked up in
// normal runs, one of each makes a set, and the game server keeps the player's count of each kind and
// ranks the players. Each set entitles the player to a prize claimed with a phone number; an award
// list pays in-game goods for the total number of fragments, at game over.
//
// State: class-wide, main thread only. The server counts (F1..F4, the claimed prizes H) come with
// every accepted ranking reply; the run's counts (N1..N4) rise with the pickups and are zeroed when a
// run starts. The award steps' received flags are recorded in the preference store per activity id
// ("threshold#True*threshold#False"), so a step is paid once per activity.
#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

// The fragment kind; kind k (0 to 3) is entry k of the fragment list and counted in counter k+1.
enum class CollectActivityType : int32_t {
    CollectModel1 = 0,
    CollectModel2 = 1,
    CollectModel3 = 2,
    CollectModel4 = 3,
    None = 4
};

namespace ActivityAll::Internal {
// One ranking row: the seconds since the player's last gain when the server answered, the name, the
// count and the platform user id.
struct CollectActivityPlayer {
    int32_t Time = 0;
    std::string Name;
    int32_t Num = 0;
    std::string UserId;
};
struct CollectActivityAnnouncement {
    std::string Title = "Title";
    std::string Content = "Content";
};
// A reward of the ranking's record set; the manager holds none.
struct CollectActivityReward {
    std::string Type;
    std::string VirtualRewardType;
    int32_t Amount = 0;
};
struct CollectActivityLeaderboard {
    int32_t Sequence = 1;
    int32_t DaysLeft = 1;
    CollectActivityPlayer Me;
    std::vector<CollectActivityPlayer> CollectActivityPlayers;
    // The ranking reply's data object; throws std::runtime_error when "list" or "ranklist" is missing
    // or malformed, after what was already read.
    void LoadData(const nlohmann::ordered_json& data);
};
}  // namespace ActivityAll::Internal

class CollectActivityManager {
  public:
    // One award step: the threshold of total fragments (decimal text, also its key), the reward code
    // ("1" keys, "2" hoverboards, "3" coins, "4" mystery boxes, "5" super boxes, other: the activity's
    // own celebration), the amount and whether it was received.
    struct AwardCells {
        std::string awardLevel;
        std::string awardType;
        int32_t awardAmount = 0;
        bool awardHadReceive = false;
    };

    static constexpr const char* kAwardFilesKey = "COLLECT_ACTIVITY_AWARD_FILES";
    static constexpr const char* kAwardLastIdKey = "COLLECT_ACTIVITY_AWARD_LAST_ID";
    static constexpr const char* kAwardLastVersionKey = "COLLECT_ACTIVITY_AWARD_LAST_VERSION";
    // The counts of a fragment upload that did not reach the server, with the activity they are for.
    static constexpr const char* kPendingUploadKey = "COLLECT_ACTIVITY_PENDING_UPLOAD";
    static constexpr const char* kPendingIdKey = "COLLECT_ACTIVITY_PENDING_ID";
    // The run's counts N1..N4 as they rise, with the activity they are for: a run that never reached
    // its game over (the game was closed) hands them to the pending upload at the next run's start or
    // accepted ranking. Written in memory at each pickup; the store reaches the disk when the game
    // pauses or quits.
    static constexpr std::array<const char*, 4> kRunCountKeys{"CA_RUN_1", "CA_RUN_2", "CA_RUN_3", "CA_RUN_4"};
    static constexpr const char* kRunIdKey = "CA_RUN_ID";
    // True from a run's start until its counts joined the pending upload: the saved counts are then
    // this process's run, not a closed game's.
    static inline bool runCountsLive = false;
    // Longest ranking and award list taken from the server.
    static constexpr std::size_t kMaxRows = 200;
    static constexpr std::size_t kMaxSteps = 64;

    static inline bool IsNetworkConnected = false;
    static inline std::string collectActivityType;
    static inline std::string awardlist;
    static inline std::string collectActivityID;
    static inline int32_t collectActivityFragment1 = 0, collectActivityFragment2 = 0,
                          collectActivityFragment3 = 0, collectActivityFragment4 = 0;
    static inline int32_t collectActivityHadSubmit = 0;
    static inline int32_t collectActivityNoSubmit1 = 0, collectActivityNoSubmit2 = 0,
                          collectActivityNoSubmit3 = 0, collectActivityNoSubmit4 = 0;
    static inline int32_t thanTime = 0;
    // The award steps in the order of the award list.
    static inline std::vector<AwardCells> award_dic;
    static ActivityAll::Internal::CollectActivityLeaderboard& CollectActivityLeaderboard();
    static ActivityAll::Internal::CollectActivityAnnouncement& Announcement();

    // Back-key hooks of the collect popups while they are open.
    static inline std::function<void()> collectActivityPopupBackBtn;
    static inline std::function<void()> collectActivityPutPhoneNumPopupBackBtn;
    static inline std::function<void()> collectActivityCheckPhoneNumPopupBackBtn;

    // ---- set arithmetic ----
    static std::array<int32_t, 4> ServerCounts();
    static std::array<int32_t, 4> RunCounts();
    static int32_t& RunCount(CollectActivityType kind);
    static int AmountOfTotalPrize();
    static int AmountOfTotalFragments();
    static int AmountOfNeedToGetPrize();
    static bool hadGetFragmentsInGame();
    static int JudgeColletFinish();
    static bool JudgeColletFinishOfType(CollectActivityType kind);
    static int ReturnMinOfArray(const std::vector<int>& values);
    static std::array<bool, 4> ModelUIShowCtrl();
    static void ClearCollectActivityFragmentNoSubmit();
    // Keeps the kind's run count in the preference store (a pickup: no allocation once the keys exist).
    static void KeepRunCount(CollectActivityType kind);
    // The saved counts of a run that did not reach its game over join the pending upload (another
    // activity's are dropped); the saved copy is zeroed either way. True when counts were handed on.
    static bool KeepUnfinishedRun();
    // The run's counts are in the pending upload now: the saved copy is zeroed.
    static void ForgetRunCounts();

    // ---- the award list and its record ----
    // Rebuilds the steps from the award text and the stored record. Throws std::runtime_error on an
    // amount that is not a number or a stored flag that is neither "True" nor "False".
    static void ResolveAwardList(std::string_view awards, const std::string& newActivityID);
    // A record belongs to one activity id: another id starts a new one.
    static bool IsNewCollectActivity(const std::string& newActivityID);
    // Before the application's first game over, whether the total already reaches the first
    // threshold (the steps up to the total were paid in an earlier start). An unreadable first
    // threshold answers false.
    static bool AwardHadReceiveAndCleanFiles(std::string_view awards);
    static void SaveAwardListToFiles();
    // The steps reached by the total and not received, in list order.
    static std::vector<AwardCells> GetCollectActivityAward();
    static AwardCells* FindStep(std::string_view level);
    // Marks a reached, unreceived step received and saves the record; false when it is not one.
    static bool MarkStepReceived(std::string_view level);
    // The record's text as it is stored.
    static std::string AwardRecordText();
    // The steps of an award text: at most kMaxSteps lines of "threshold#code#amount"; a duplicate
    // threshold keeps its first line (logged).
    static std::vector<AwardCells> ParseAwardList(std::string_view awards);
    // A stored record: threshold to flag, in order; throws std::runtime_error on an unreadable flag.
    static std::vector<std::pair<std::string, bool>> ParseAwardRecord(std::string_view record);

    // ---- the ranking ----
    // The reply's data; see the leaderboard for what throws.
    static void LoadRankData(const nlohmann::ordered_json& data);

    // ---- the popups' navigation ----
    static void GoToPublicTipsPopupToCollectAcitivityPopup(const std::string& title);
    static void GoToPublicTipsPopupToPutPhoneNumPopup(const std::string& title);
    // The debris popup while that activity runs, else the scratch popup while it runs, else the
    // fragment popup.
    static void GoToCollectAcitivityPopup();
    static void GoToCollectAcitivityPutPhoneNumPopup();

    static void ResetForTests();
};

// The collect activity's pictures and fragment kinds, from the activity list's entry.
class CollectActivityAssets {
  public:
    struct CollectModelItem {
        int32_t CollectId = 0;
        std::string CollectModelName;
        float CollectProbability = 0.0f;
    };
    static inline std::vector<CollectModelItem> CollectModelList;
    static inline std::string AssetsUrl;
    static inline std::string CollectActivityTitle;
    // Whether the bundle's pictures arrived (the pickups and popups use their own look until then).
    static inline bool CollectAssetPicLoaded = false;
    // The bundle's pictures are shared textures (eng::Texture2D::share) under this prefix and the
    // asset's name; each field below holds its picture's path once the bundle brought it, empty until
    // then. A later bundle without a picture leaves the one held.
    static constexpr const char* kPicturePathPrefix = "Downloads/CollectActivity/";
    // The full picture: the fragment pickups are painted with it (CollectModelFull).
    static inline std::string CollectAssetPic;
    static inline bool CollectPopupIconLoaded = false;
    static inline std::string CollectPopupIcon;
    static inline bool CollectTipPicLoaded = false;
    static inline std::string CollectTipPic;
    // The fragment kinds of a list ("debrisId", "debrisName", "debrisProbability" as text); at most
    // four, elements that are no objects skipped, weights that are no finite number read as 0.
    static std::vector<CollectModelItem> ReadModelList(const nlohmann::ordered_json& list);
    // The kind's name, empty for a kind the list lacks.
    static const std::string& NameOf(CollectActivityType kind);
};
