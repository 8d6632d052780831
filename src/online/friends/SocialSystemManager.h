#pragma once
// The one keeper of the own friend system's state on the phone: the parsed friend data, the friend
// leaderboard, the collect list of friend rewards (kept across runs in the fellows cache), the activity
// friends of the collect rankings (their own cache), the nearby players, what the friend requests leave
// behind, the friend chosen for removal, and the per-day record of friends called back. The social
// hub's friend requests hand their replies here; the screens read it and follow its notifications.
//
// Friend rewards are granted here, never by a row: a key claim is one request per friend at a time, its
// answer names the friend it was for, and the reward is taken off the list and the list saved before
// the keys are added, so neither a double tap nor a late or repeated answer pays twice or pays another
// friend.
//
// Ownership: a plain object made on first use and never replaced. Main thread only.
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "online/friends/GCollect.h"
#include "online/friends/GSocialSystem.h"

class SocialSystemManager {
  public:
    using Json = MyJsonData::Json;
    enum class SOCIAL_SYSTEM_STATE : int {
        FellowRequest = 0,
        FellowLeaderboard = 1,
        FellowCollect = 2,
        None = 3
    };
    struct RemoveInfo {
        std::string removeId;
        std::string removeName;
    };

    static SocialSystemManager& Instance();
    // A fresh manager (tests; the restore of the player's data empties its own parts itself).
    static void ResetForTests();

    // A friend list holds at most this many friends.
    static constexpr int kMaxFriends = 100;
    static constexpr const char* SaveKey_Value = "CallFriendKey_Value";
    static constexpr const char* SaveKey_Date = "CallFriendKey_Date_";
    static constexpr const char* uidKey = "|{0}";
    static constexpr const char* CALL_FRIEND_BACK_URL = "/game/callFriendBack";

    // ---- state ----
    bool IsNetworkConnected = false;
    // The friend system's page state; a new value raises mCallBack.
    SOCIAL_SYSTEM_STATE SocialSystemState() const { return state_; }
    void SocialSystemState(SOCIAL_SYSTEM_STATE s);
    GSocialSystem SocialSystem;
    std::string checkId;
    int fellowAmount = 0;
    int codeID = 0;
    bool isFriendsFull = false;
    bool inviteAllBtn = false;
    bool sliderMark = false;
    std::map<std::string, bool> invitePerson;
    std::vector<GCollect> _collectInfos;
    std::vector<GFellow> _leaderboard;
    std::vector<GFellowRequestInfo> NearList;
    std::vector<std::string> checkIDList;
    std::vector<GActivity> activtyList;
    RemoveInfo removeInfo;
    std::string callFriendIds;
    bool hasGetSaveData = false;

    // ---- notifications ----
    eng::Event<> mCallBack;
    eng::Event<> mListChange;
    eng::Event<> mRequestListChange;
    eng::Event<> mCheckIdGet;
    eng::Event<> GetSearchNearBySuccessEvent;
    // A friend's collect entry changed through a claim's answer (the friend's id).
    eng::Event<const std::string&> mCollectChange;

    // ---- reply hand-over ----
    // Answers whether the list was read; a false answer raised nothing.
    bool LoadFellowRankData(const Json* jsonData, bool goRefrash);
    bool LoadRequestListData(const Json* jsonData);
    bool LoadCheckIdData(const Json* jsonData);
    std::string LoadNearIdAndDistance(const Json* jsonData);
    bool CheckNearInfos(const Json* jsonData);
    void RefleshNearList() { GetSearchNearBySuccessEvent.invoke(); }

    // ---- leaderboard ----
    void InitLeaderboard();
    // Sorted by score, best first; the list itself.
    std::vector<GFellow>& SetToLeaderboard();

    // ---- collect list ----
    void SetCollectList();
    void FisrtSetCollectList(const std::vector<GFellow>& fellows);
    static GCollect SetNewCollect(const GFellow& fellow);
    // The entry of a friend, or null.
    GCollect* FindCollect(const std::string& userid);
    std::vector<GCollect> GetCollectInfos() const { return _collectInfos; }
    void ChangeData(const std::string& changeId);
    void SaveNewData();
    void RemoveData();

    // ---- friend rewards ----
    // Coins of the friend's first waiting reward when it is a coin reward: drawn, added, shown
    // (`showAmount`, before the statistic, the money flow and the save), saved; 0 when none waits.
    int CollectCoinAward(const std::string& userid, const std::function<void(int)>& showAmount = {});
    // Asks the server for the friend's first waiting key reward; false when none waits or a claim for
    // this friend is under way.
    bool ClaimKeyAward(const std::string& userid);
    bool ClaimInFlight(const std::string& userid) const { return claims_.count(userid) != 0; }
    // The answer to the friend-reward request: granted, refused, or lost on the way.
    enum class ClaimOutcome { Granted, Refused, Lost };
    void OnKeyAwardAnswer(const std::string& userid, int awardType, ClaimOutcome outcome);
    // Coins of the last collected coin reward, keys of the last granted key reward (for the rows).
    int lastCoinAmount = 0;

    // ---- activity friends ----
    void GetActivityF();
    void RefreshActivityF();
    void SaveNewActivityFData();

    // ---- call back ----
    bool CanCallFriend(const std::string& uid);
    void CallFriend(const std::string& uid);
    void GetSaveData();
    void CheckSaveData();

  private:
    SOCIAL_SYSTEM_STATE state_ = SOCIAL_SYSTEM_STATE::None;
    std::set<std::string> claims_;
};
