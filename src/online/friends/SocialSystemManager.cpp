/*
 * Holds the friend screens' state between the server's replies and the phone's own caches. A
 * fellow list reply goes into SocialSystem first; only when it read well are the collect list and
 * the leaderboard brought up to date and the listeners called. The collect list compares a
 * friend's progress with what was last counted and turns the difference into rewards. Coins are
 * paid out on the phone at once, while keys wait for the server's answer, with claims_ marking the
 * friends whose claim is under way. A separate record in Prefs keeps the ids of friends called
 * back on the current server day.
 */
#include "online/friends/SocialSystemManager.h"

#include <algorithm>
#include <memory>

#include "data/device/DeviceUtility.h"
#include "engine/core/Log.h"
#include "engine/platform/Prefs.h"
#include "events/activities/CollectGreatWallManager.h"
#include "events/activities/SpecificActivity.h"
#include "framework/analytics/EventLog.h"
#include "framework/random/KRandom.h"
#include "framework/text/ProfileClock.h"
#include "meta/profile/PlayerInfo.h"
#include "meta/profile/PlayerInfoMissions.h"
#include "meta/profile/PlayerInfoRewards.h"
#include "online/account/clock/ServerTimeManager.h"
#include "online/friends/FellowCaches.h"
#include "online/platform/Corvala.h"
#include "online/social/SocialManager.h"
#include "online/social/client/GenericNetworkManager.h"
#include "ui/framework/Strings.h"
#include "ui/framework/UIScreenController.h"

namespace {

std::unique_ptr<SocialSystemManager>& slot() {
    static std::unique_ptr<SocialSystemManager> m;
    return m;
}

// The server day of the call-back record.
std::string serverDay() {
    return ProfileClock::ShortDate(ServerTimeManager::instance().DServerTime());
}

}  // namespace

bool GCollect::shouldBePoked() const {
    // MinValue marks a friend who was never poked and gives false; otherwise a full day, 86400
    // seconds, must have passed.
    if (lastPokeTime == Tovrik::DateTime::MinValue()) return false;
    return (ProfileClock::NowUtc() - lastPokeTime).TotalSeconds() >= 86400.0;
}

SocialSystemManager& SocialSystemManager::Instance() {
    auto& m = slot();
    if (!m) m = std::make_unique<SocialSystemManager>();
    return *m;
}

void SocialSystemManager::ResetForTests() {
    // Replaces the object at once, so references taken from Instance() earlier are no longer
    // valid.
    slot() = std::make_unique<SocialSystemManager>();
}

void SocialSystemManager::SocialSystemState(SOCIAL_SYSTEM_STATE s) {
    // Setting the same state again calls no listener. The new state is stored before the call, so
    // listeners read it already.
    if (s == state_) return;
    state_ = s;
    mCallBack.invoke();
}

// ---- reply hand-over ----

bool SocialSystemManager::LoadFellowRankData(const Json* jsonData, bool goRefrash) {
    // Listeners come last, so they see the fellows, the collect list and the leaderboard from the
    // same reply. Without goRefrash the collect list is left alone and no rewards are worked out.
    if (!SocialSystem.LoadData(jsonData)) return false;
    if (goRefrash) SetCollectList();
    InitLeaderboard();
    mListChange.invoke();
    return true;
}

bool SocialSystemManager::LoadRequestListData(const Json* jsonData) {
    if (!SocialSystem.LoadRequestListData(jsonData)) return false;
    mRequestListChange.invoke();
    return true;
}

bool SocialSystemManager::LoadCheckIdData(const Json* jsonData) {
    if (!SocialSystem.LoadCheckIdData(jsonData)) return false;
    mCheckIdGet.invoke();
    return true;
}

std::string SocialSystemManager::LoadNearIdAndDistance(const Json* jsonData) {
    return SocialSystem.LoadNearIdAndDistance(jsonData);
}

bool SocialSystemManager::CheckNearInfos(const Json* jsonData) {
    // Unlike the other loaders this calls no listener; the caller has the result alone to go by.
    return SocialSystem.LoadNearListData(jsonData);
}

// ---- leaderboard ----

void SocialSystemManager::InitLeaderboard() {
    // With no fellows the former leaderboard stays on show.
    if (SocialSystem.GFellows.empty()) return;
    // A copy, so that sorting it by score leaves GFellows in reply order.
    _leaderboard = SocialSystem.GFellows;
}

std::vector<GFellow>& SocialSystemManager::SetToLeaderboard() {
    // Sorts in place, highest score first; friends with equal scores keep their order.
    // InitLeaderboard replaces the contents, so sort again after each reply.
    std::stable_sort(_leaderboard.begin(), _leaderboard.end(),
                     [](const GFellow& a, const GFellow& b) { return a.Score > b.Score; });
    return _leaderboard;
}

// ---- collect list ----

GCollect SocialSystemManager::SetNewCollect(const GFellow& fellow) {
    GCollect c;
    c.userid = fellow.Id;
    c.profile = fellow.Profile;
    c.name = fellow.Name;
    // Counting starts at the friend's present progress, so earlier progress earns nothing: a
    // friend first seen at mission 7 brings no reward for mission 5, as the next merge starts at
    // 8.
    c.fisrtMission = c.CurrentMission = fellow.Mission;
    c.games = fellow.RunN;
    c.TrophyRank = fellow.TrophyRank;
    c.UsingFrame = fellow.UsingFrame;
    return c;
}

// The pointer leads into the vector and is good only until an entry is added or removed or the
// list is replaced.
GCollect* SocialSystemManager::FindCollect(const std::string& userid) {
    if (userid.empty()) return nullptr;
    auto it = std::find_if(_collectInfos.begin(), _collectInfos.end(),
                           [&](const GCollect& c) { return c.userid == userid; });
    return it == _collectInfos.end() ? nullptr : &*it;
}

// Starts the list afresh without the player's own entry and without rewards, as there is nothing
// earlier to compare with.
void SocialSystemManager::FisrtSetCollectList(const std::vector<GFellow>& fellows) {
    const std::string& own = Corvala::_userid();
    std::vector<GCollect> list;
    for (const GFellow& f : fellows)
        if (f.Id != own) list.push_back(SetNewCollect(f));
    _collectInfos = std::move(list);
    CachedFellowData::Save(_collectInfos);
}

// Merges the fellows into the collect list and gives out rewards for progress since the last
// merge. The cached list is taken when memory holds none; only without a cache does the list start
// afresh. Entries whose id is not among the fellows stay as they are.
void SocialSystemManager::SetCollectList() {
    const std::vector<GFellow>& fellows = SocialSystem.GFellows;
    if (_collectInfos.empty()) {
        auto cached = CachedFellowData::Load();
        if (!cached || cached->empty()) {
            FisrtSetCollectList(fellows);
            return;
        }
        _collectInfos = std::move(*cached);
    }
    // Marks the fellows that matched an entry; the rest are added after the loop, which keeps the
    // references into _collectInfos valid while it runs.
    std::vector<bool> seen(fellows.size(), false);
    for (std::size_t i = 0; i < _collectInfos.size(); ++i) {
        GCollect& c = _collectInfos[i];
        for (std::size_t j = 0; j < fellows.size(); ++j) {
            const GFellow& f = fellows[j];
            if (f.Id != c.userid) continue;
            seen[j] = true;
            // M is the friend's present mission, A the number of key rewards already collected, S
            // the first mission not yet counted. From CurrentMission 4 to M = 10 with A = 0, the
            // loop runs from 5 to 10 and adds 3 keys and 5 keys; with A = 1 it adds only the 5.
            const int M = f.Mission, A = f.Award, S = c.CurrentMission + 1;
            for (int L = S; L <= M; ++L) {
                if (L == 5 && A == 0) c.awardList.push_back({GCollect::AwardType::Key3, 3});
                if (L == 10 && A <= 1) c.awardList.push_back({GCollect::AwardType::Key5, 5});
                if (L == 15 && A <= 2) c.awardList.push_back({GCollect::AwardType::Key8, 8});
            }
            // Runs count towards coins only once the key rewards are behind (A above 2, or S above
            // 14), no reward is waiting and the count is below 50. With 25 counted, games 100 and
            // RunN 130, the count becomes 55 and a coin reward is added. Its amount is 0 here
            // because CollectCoinAward draws it.
            if ((A > 2 || S > 14) && c.awardList.empty() && c.gamesToCashIn <= 49) {
                if (f.RunN - c.games > 0) c.gamesToCashIn += f.RunN - c.games;
                if (c.gamesToCashIn >= 50) c.awardList.push_back({GCollect::AwardType::Coin, 0});
            }
            if (c.gamesToCashIn < 0) c.gamesToCashIn = 0;
            c.profile = f.Profile;
            eng::Log::info("i:" + std::to_string(i) + " _collectInfos[i].profile:" + c.profile);
            c.name = f.Name;
            // Never lowered: if a reply with a smaller mission or run count brought these back,
            // the next higher one would earn the same rewards again. It must follow the reward
            // steps, which need the old values.
            c.CurrentMission = std::max(c.CurrentMission, f.Mission);
            c.games = std::max(c.games, f.RunN);
            c.TrophyRank = f.TrophyRank;
            c.UsingFrame = f.UsingFrame;
        }
    }
    const std::string& own = PlayerInfo::Instance().corvalaUserId();
    for (std::size_t j = 0; j < fellows.size(); ++j)
        if (!seen[j] && fellows[j].Id != own) _collectInfos.push_back(SetNewCollect(fellows[j]));
    // Saves the raised progress along with the rewards, so a restart neither loses nor repeats
    // them.
    SaveNewData();
}

void SocialSystemManager::ChangeData(const std::string& changeId) {
    // The id only decides whether to save; the whole list is written.
    if (FindCollect(changeId)) SaveNewData();
}

void SocialSystemManager::SaveNewData() {
    // The new file replaces the older one only once it is written: a failed write keeps the older cache.
    // An empty list has nothing to write, so its cache goes first.
    if (_collectInfos.empty()) CachedFellowData::DeleteFile();
    CachedFellowData::Save(_collectInfos);
}

void SocialSystemManager::RemoveData() {
    // removeInfo.removeId has to be set before the call; an empty or unknown id changes nothing.
    const std::string id = removeInfo.removeId;
    if (id.empty()) return;
    auto it = std::find_if(_collectInfos.begin(), _collectInfos.end(),
                           [&](const GCollect& c) { return c.userid == id; });
    if (it == _collectInfos.end()) return;
    _collectInfos.erase(it);
    // Without its claim mark, a late answer for this friend is ignored by OnKeyAwardAnswer.
    claims_.erase(id);
    // The activity entry goes only while the network is connected and the activity still runs; the
    // collect list is saved in either case.
    if (CollectGreatWallManager::Instance().IsNetworkConnected &&
        !SpecificActivity::Instance().IsActivityFinished) {
        auto a = std::find_if(activtyList.begin(), activtyList.end(),
                              [&](const GActivity& x) { return x.userid == id; });
        if (a != activtyList.end()) {
            activtyList.erase(a);
            SaveNewActivityFData();
        }
    }
    SaveNewData();
}

// ---- friend rewards ----

int SocialSystemManager::CollectCoinAward(const std::string& userid,
                                          const std::function<void(int)>& showAmount) {
    GCollect* c = FindCollect(userid);
    // Only the first reward in the list can be collected, so a coin reward behind a key reward has
    // to wait.
    if (!c || c->FirstAward().awardT != GCollect::AwardType::Coin) return 0;
    EventLog::LogStr(EventLogType::SocialSystem, "SocialSystem", "CollectCoins");
    // Taken off the list and saved before the coins are added.
    c->awardList.erase(c->awardList.begin());
    // Counting towards the next 50 runs starts from zero; a count of 55 does not carry 5 over.
    c->gamesToCashIn = 0;
    ChangeData(userid);
    const int amount = Tovrik::Common::Utility::KRandom::Range(50, 301);
    PlayerInfo& p = PlayerInfo::Instance();
    p.amountOfCoins(p.amountOfCoins() + amount);
    if (showAmount) showAmount(amount);
    if (p._stats) p._stats->Set(Stat::CoinsFriends, p._stats->Get(Stat::CoinsFriends) + amount);
    EventLog::MoneyFlow(
        EventLog::add, p.amountOfCoins(), amount, EventLog::CurrencyReason().codeOf(EventLog::HY),
        EventLog::CurrencyType().codeOf(EventLog::GOLD), p.Missions().missionCompletedSum(), "");
    p.SaveIfDirty();
    lastCoinAmount = amount;
    return amount;
}

// Only sends the claim. The reward stays in the list until OnKeyAwardAnswer, and true means the
// request was started, not that keys were added.
bool SocialSystemManager::ClaimKeyAward(const std::string& userid) {
    GCollect* c = FindCollect(userid);
    if (!c || ClaimInFlight(userid)) return false;
    const GCollect::AwardC award = c->FirstAward();
    if (award.awardT == GCollect::AwardType::None || award.awardT == GCollect::AwardType::Coin) return false;
    EventLog::LogStr(EventLogType::SocialSystem, "SocialSystem", "CollectKeys");
    // Marked before the request starts, so a second tap is turned away and even an immediate
    // answer finds its claim.
    claims_.insert(userid);
    SocialManager::StartCoroutineSocialSystemSubmitFriendAward(userid, award.amout);
    return true;
}

void SocialSystemManager::OnKeyAwardAnswer(const std::string& userid, int awardType, ClaimOutcome outcome) {
    // An answer for a claim that is not under way (repeated, or for a removed friend) changes nothing.
    if (!claims_.erase(userid)) return;
    GCollect* c = FindCollect(userid);
    // A lost answer keeps the reward, and since its mark is gone the player can claim it again.
    if (!c || outcome == ClaimOutcome::Lost) return;
    const GCollect::AwardC first = c->FirstAward();
    const bool isKey = first.awardT == GCollect::AwardType::Key3 ||
                       first.awardT == GCollect::AwardType::Key5 || first.awardT == GCollect::AwardType::Key8;
    // awardType is the number of keys (3, 5 or 8), not an AwardType value. The first reward must
    // still be the one claimed, or the wrong entry would be taken off.
    if (!isKey || first.amout != awardType) return;
    if (outcome == ClaimOutcome::Refused) {
        // The server counts this reward as collected already.
        UIScreenController::QueueErrorMessageSlidein(
            Strings::Get(std::string_view("FRIEND_REWARD_ALREADY_COLLECTED")));
        // Taken off without adding keys, or the row would keep offering a reward the server
        // refuses.
        c->awardList.erase(c->awardList.begin());
        ChangeData(userid);
        mCollectChange.invoke(userid);
        return;
    }
    // Removed and saved before the keys are added, so a stop in between cannot leave the reward to
    // be collected twice.
    c->awardList.erase(c->awardList.begin());
    ChangeData(userid);
    PlayerInfo& p = PlayerInfo::Instance();
    p.amountOfKeys(p.amountOfKeys() + awardType);
    // The row floats the keys before the save, the refresh and the money flow.
    SocialManager::socialSystemKeyAwardSuccess().invoke(awardType);
    p.SaveIfDirty();
    mCollectChange.invoke(userid);
    EventLog::MoneyFlow(
        EventLog::add, p.amountOfKeys(), awardType, EventLog::CurrencyReason().codeOf(EventLog::HY),
        EventLog::CurrencyType().codeOf(EventLog::KEY), p.Missions().missionCompletedSum(), "");
}

// ---- activity friends ----

void SocialSystemManager::GetActivityF() {
    auto loaded = CachedActivityFData::Load();
    activtyList.clear();
    if (!loaded) return;
    for (GActivity& a : *loaded) {
        // The gift mark holds for one day, so it is not carried over from the cache.
        a.getToday = 0;
        activtyList.push_back(std::move(a));
    }
}

void SocialSystemManager::RefreshActivityF() {
    if (activtyList.empty()) return;
    // Clears the ask and handled marks for every friend; getToday keeps its value.
    for (GActivity& a : activtyList) a.askState = a.handleState = 0;
    SaveNewActivityFData();
}

void SocialSystemManager::SaveNewActivityFData() {
    // Without a connection neither the write nor the delete happens, and changes stay in memory.
    if (!CollectGreatWallManager::Instance().IsNetworkConnected) return;
    // As for the collect list: written over in place, deleted first only when nothing is left to write.
    if (activtyList.empty()) CachedActivityFData::DeleteFile();
    CachedActivityFData::Save(activtyList);
}

// ---- call back ----

void SocialSystemManager::CheckSaveData() {
    const std::string& user = Corvala::_userid();
    const std::string dayKey = std::string(SaveKey_Date) + user;
    const std::string stored = eng::Prefs::getString(dayKey, "");
    // The days are compared as text, and any difference clears the record. An empty stored day
    // means no call was recorded, so nothing is cleared.
    if (!stored.empty() && stored != serverDay()) {
        eng::Prefs::deleteKey(dayKey);
        eng::Prefs::deleteKey(std::string(SaveKey_Value) + user);
        callFriendIds.clear();
    }
}

void SocialSystemManager::GetSaveData() {
    if (hasGetSaveData) return;
    hasGetSaveData = true;
    // Runs before the ids are read, so those of an earlier day are deleted first. Later calls
    // return above, which is why CallFriend checks the day itself.
    CheckSaveData();
    callFriendIds = eng::Prefs::getString(std::string(SaveKey_Value) + Corvala::_userid(), "");
}

bool SocialSystemManager::CanCallFriend(const std::string& uid) {
    GetSaveData();
    if (uid.empty() || callFriendIds.empty()) return true;
    // Whole ids only: "|100" is not called because "|1001" was.
    const std::string needle = "|" + uid;
    // In "|1001|100" the needle "|100" is found at 0, where a "1" follows, so the search goes on;
    // at 5 it ends with the text, and the friend counts as called.
    for (std::size_t at = callFriendIds.find(needle); at != std::string::npos;
         at = callFriendIds.find(needle, at + 1)) {
        const std::size_t end = at + needle.size();
        if (end == callFriendIds.size() || callFriendIds[end] == '|') return false;
    }
    return true;
}

void SocialSystemManager::CallFriend(const std::string& uid) {
    GetSaveData();
    if (uid.empty()) return;
    // The day may have changed since the record was loaded; without this check, yesterday's ids
    // would be saved under today's date.
    CheckSaveData();
    // Each id is written with a bar before it, as in "|1001|1002", the form CanCallFriend
    // searches. Nothing here refuses a repeated id, so callers ask CanCallFriend first.
    callFriendIds += "|" + uid;
    const std::string& user = Corvala::_userid();
    eng::Prefs::setString(std::string(SaveKey_Date) + user, serverDay());
    eng::Prefs::setString(std::string(SaveKey_Value) + user, callFriendIds);
    // The call is recorded before the request goes out and the reply is ignored, so a failed
    // request still counts as today's call.
    eng::Prefs::save();

    GenericNetworkManager::NetworkRequest request;
    request.url = CALL_FRIEND_BACK_URL;
    request.wwwform = {{"channel", Corvala::ChannelId()},
                       {"version", Tovrik::Plugins::DeviceUtility::DeviceUtility::GetBundleVersion()},
                       {"userId", user},
                       {"targetId", uid}};
    request.checksumArray = {user, uid};
    request.printResult = true;
    GenericNetworkManager::Instance().GenericAPICall(std::move(request), [](const auto&) {});
}
