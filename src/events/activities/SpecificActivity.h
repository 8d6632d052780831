#pragma once
// The server's list of running activities as the last load left it, and the load that hands each entry,
// by its sort id, to the manager of that kind of activity.
//
// Readers take the list as a rule at its first entry (the current activity), the server time that came
// with it and the finished flag. Dates are the server's seconds shown as plain date-times of UTC+8: they
// are computed by arithmetic alone, so no device time zone enters "running" decisions, which compare
// calendar days with both ends inclusive.
//
// A load replaces everything (both lists, the heart ladder); entries it cannot read are logged and,
// where the entry's own data is at fault, skipped without stopping the entries after it. Main thread only.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "data/settings/MyJsonData.h"
#include "framework/text/DateTime.h"

// A score reward item: a character (activity type 1) or board (3) reward for reaching a score.
struct SpecificActivityItem {
    int itemId = 0;
    Tovrik::DateTime activityTime;
    int activityType = 0;
    std::string roleName;   // the character's name
    std::string boardName;  // the board's name
    std::string goodsName;
    int scoreRequire = 0;
    int prizeType = 0;  // 1 keys, 2 hoverboards, 3 coins
    int prizeAmount = 0;
    // The reward was taken: kept in the preference store, so set it through MarkFinished.
    bool hasFinished = false;
    // The preference key of the taken flag: "Arabia_2015", the character's name and the score.
    std::string FinishedKey() const;
    // Marks the reward taken and stores it at once (a restart cannot pay it again).
    void MarkFinished();
};

// One running activity of the list.
struct SpecificActivitySystem {
    int gameId = 0;      // "id"
    int sortId = 0;      // "sortid"
    int activityId = 0;  // "type", 0 when absent
    std::string activityTitle;
    Tovrik::DateTime activityStartTime;
    Tovrik::DateTime activityEndTime;
    std::string content;
    // "isend" is "1": the activity ended and its prizes are to be shown.
    bool bshowGetPrize = false;
    std::vector<SpecificActivityItem> reward_list;
    static SpecificActivitySystem& Instance() {
        static SpecificActivitySystem s;
        return s;
    }
};

// The sort ids that have names.
enum class ActivitySortId : int { LuckyHoliday = 11, ScoreChallange = 12, GatherExchange = 15 };
struct ActivitySortIdExt {
    static constexpr int ToInt(ActivitySortId id) { return static_cast<int>(id); }
};

class SpecificActivity {
  public:
    using Json = MyJsonData::Json;
    static SpecificActivity& Instance();

    // The entries of the last load, in reply order.
    static inline std::vector<SpecificActivitySystem> listActivitySystem;
    // Score reward items of the list's score activities (sort ids 1 and 4), rebuilt by every load.
    std::vector<SpecificActivityItem> listActivityItems;
    std::vector<SpecificActivityItem>& ListActivityItems() { return listActivityItems; }
    Tovrik::DateTime serverTime;
    const Tovrik::DateTime& ServerTime() const { return serverTime; }
    // True until a load finds its last entry running by date.
    bool IsActivityFinished = true;

    // Takes the "data" object of a list reply (fresh or from the cache); false when the load ended
    // early (logged), so that such a reply is not cached.
    bool LoadData(const Json& data);

    // Whether the front screen shows its activity-centre button.
    bool HasActivity() const;
    // Start and end (calendar days of UTC+8) enclose the server's day, both ends inclusive.
    bool IsNewActivityActive(const SpecificActivitySystem& activeTime) const;
    // The reward item of the current character (type 1) or board (type 3); none when no item matches.
    SpecificActivityItem* GetActiveActivityItem();

    // The server's seconds since 1970 as the plain date-time of UTC+8.
    static Tovrik::DateTime ConvertSecondsToDateTime(int64_t seconds);

    // The follow-up requests of sort ids 5, 7 and 10.
    void OnAskGreatWallRank();
    void OnAskCollectActivityRank();
    void GetPvpRankList();

    // Forgets the list and the subscriptions (tests simulate a restart).
    static void ResetForTests();

  private:
    void Dispatch(const Json& element, const SpecificActivitySystem& entry);
    void LoadHeartLadder(const Json& actlist);
    void LoadRewardItems(const Json& actlist, const SpecificActivitySystem& entry);
    void LoadGreatWall(const SpecificActivitySystem& entry);
    void LoadCollectFragments(const Json& element, const SpecificActivitySystem& entry);
    static void LoadLuckyHoliday(const Json& element);
    static void LoadScoreChallenge(const Json& element);
    // Each follow-up waits on the user-id event once, however many loads ask for it.
    void AskWhenUserKnown(int sortId, void (SpecificActivity::*ask)());
    std::vector<int> subscribedSortIds_;
};
