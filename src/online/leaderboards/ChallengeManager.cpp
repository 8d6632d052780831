/*
 * Sends the challenge requests, applies their replies to the records held by the single manager
 * and tells listeners. The announcement comes first: its code decides the activity state, which
 * ranking lists are loaded next and whether an award request follows them. Reply handlers reach
 * the manager through Instance() and report to the caller's completion last, so the caller sees
 * the applied data. Whether a reward was collected is kept twice, in the device preferences and in
 * the profile, and both marks must be clear for a reward to be offered.
 */
#include "online/leaderboards/ChallengeManager.h"

#include <utility>

#include "engine/platform/Prefs.h"
#include "meta/profile/PlayerInfo.h"
#include "online/platform/Corvala.h"
#include "online/social/SocialManager.h"
#include "online/social/client/GenericNetworkManager.h"

namespace {

using Result = GenericNetworkManager::NetworkResult;
using Json = MyJsonData::Json;

// The common part of each request here; callers add form fields where the address needs them. The
// checksum values are the user id followed by the channel id, and their order is part of what is
// handed over.
GenericNetworkManager::NetworkRequest Request(const char* url) {
    GenericNetworkManager::NetworkRequest r;
    r.url = url;
    r.checksumArray = {Corvala::_userid(), Corvala::ChannelId()};
    r.printResult = true;
    return r;
}

void Report(const ChallengeManager::Completion& callback, bool ok) {
    if (callback) callback(ok);
}

// The reply's "data" object of a read reply, or none.
const Json* DataOf(const Result& r) {
    // The returned pointer leads into the reply's own JSON, so use it inside the reply handler and
    // do not keep it.
    if (r.resultCode != 0 || !r.jsonData) return nullptr;
    const Json* data = MyJsonData::GetDictionary(*r.jsonData, "data");
    return data;
}

}  // namespace

ChallengeManager::ActivityStateValue& ChallengeManager::ActivityStateValue::operator=(
    CHALLENGE_ACTIVITY_STATE v) {
    // This check also stops a loop: a subscriber that assigns the same state again from inside the
    // notice returns here.
    if (v == value_) return *this;
    value_ = v;
    changed_.invoke();
    return *this;
}

ChallengeManager::CHALLENGE_ACTIVITY_STATE ChallengeManager::ActivityStateValue::FromInt(int v) {
    switch (v) {
        case 0:
            return CHALLENGE_ACTIVITY_STATE::ChanllengeActivity;
        case 1:
            return CHALLENGE_ACTIVITY_STATE::HighScoreActivity;
        default:
            return CHALLENGE_ACTIVITY_STATE::None;
    }
}

ChallengeManager& ChallengeManager::Instance() {
    static ChallengeManager m;
    return m;
}

// The placeholder records let the accessors hand out references before any reply has come. The
// reward has no placeholder, so its accessor returns null until the first award reply.
ChallengeManager::ChallengeManager()
    : announcement_(std::make_unique<Chall::Internal::ChallengeAnnouncement>("Title", "Content", 0)),
      leaderboard_(std::make_unique<Chall::Internal::ChallengeLeaderboard>()) {}

void ChallengeManager::Init() {
    if (userIdSubscription_ != 0) return;
    userIdSubscription_ = Corvala::getUserIdHandler().subscribe([] { Instance().LoadChallengeOnStart(); });
}

void ChallengeManager::LoadChallengeOnStart() {
    // Once per start, however often the platform reports the user id again.
    if (userIdSubscription_ == 0) return;
    Corvala::getUserIdHandler().unsubscribe(std::exchange(userIdSubscription_, 0));
    ReqChallengeAnnouncement(true);
}

void ChallengeManager::ReqChallengeAnnouncement(bool onStart, Completion done) {
    GenericNetworkManager::Instance().GenericAPICall(Request(ANNOUNCEMENT_URL),
                                                     [onStart, done = std::move(done)](const Result& r) {
                                                         ChallengeManager& m = Instance();
                                                         // Set before the reply is applied, because
                                                         // subscribers woken by the state change may read it.
                                                         // It says that a readable reply came, not that an
                                                         // activity runs: an unknown code still counts as
                                                         // connected.
                                                         IsNetworkConnected = r.resultCode == 0 && r.jsonData;
                                                         if (IsNetworkConnected)
                                                             m.ApplyAnnouncement(*r.jsonData, onStart);
                                                         Report(done, IsNetworkConnected);
                                                     });
}

void ChallengeManager::ApplyAnnouncement(const Json& reply, bool onStart) {
    // A reply without a code gets -9999, which matches no branch below and ends as None rather
    // than passing for code 0, a running challenge.
    const int code = MyJsonData::Find(reply, "code") ? MyJsonData::GetInt(reply, "code") : -9999;
    if (code == 0 || code == 202) {
        // A changed state wakes mCallBack's subscribers at this point, before the announcement
        // below is read.
        ActivityState = CHALLENGE_ACTIVITY_STATE::ChanllengeActivity;
        // Only code 0 clears the collected marks. Under 202, the reward period, they must stay, or
        // a reward already collected would be offered again by the next announcement request.
        if (code == 0) ResetCollectRewardValue();
        LoadAnnouncementData(reply);
        EnteredRewardTime = code == 202;
        // Runs once the ranking has loaded. It reads the reward period from the manager at that
        // moment instead of capturing it, and a failed ranking load sends no award request.
        auto then = [](bool ok) {
            if (ok && Instance().EnteredRewardTime) Instance().ReqChallengeAward();
        };
        // At the start the list around the player is enough. Later requests load the top list too
        // and, on success, raise mListChange, which the start path does not.
        if (onStart)
            ReqAroundMeRankData(then);
        else
            LoadAllChallengeRank(then);
    } else if (code == 2000) {
        ActivityState = CHALLENGE_ACTIVITY_STATE::HighScoreActivity;
        if (onStart)
            ReqAroundMeRankData();
        else
            LoadAllChallengeRank();
    } else {
        ActivityState = CHALLENGE_ACTIVITY_STATE::None;
    }
}

void ChallengeManager::LoadAnnouncementData(const Json& object) {
    hasAnnouncement_ = true;
    // The old announcement is destroyed here, so a reference from ChallengeAnnouncement() must not
    // be held across a reply. The ranking object stays and is updated in place.
    announcement_ = std::make_unique<Chall::Internal::ChallengeAnnouncement>(
        MyJsonData::GetString(object, "title"), MyJsonData::GetString(object, "content"),
        MyJsonData::GetInt(object, "popType"));
    leaderboard_->Sequence(MyJsonData::GetInt(object, "num"));
    leaderboard_->DaysLeft(MyJsonData::GetInt(object, "lastday"));
    const std::string img = MyJsonData::GetString(object, "imgUrl");
    if (!img.empty()) SocialManager::StartCoroutineLoadChallengeAssets(img);
}

void ChallengeManager::LoadAllChallengeRank(Completion callback) {
    // Two requests in a row: the top list, then the list around the player. A failure of the first
    // reports false and skips the second. The completion moves on into the second handler, which
    // is why the lambda is mutable, and so it is called from one branch only. Listeners hear
    // mListChange only when both lists were read, before the caller's completion.
    ReqRealRankData(
        [callback = std::move(callback)](bool ok) mutable {
            if (!ok) return Report(callback, false);
            Instance().ReqAroundMeRankData([callback = std::move(callback)](bool ok2) {
                if (ok2) Instance().mListChange.invoke();
                Report(callback, ok2);
            });
        },
        true, 0, kFirstPageEnd);
}

void ChallengeManager::ReqRealRankData(Completion callback, bool firstData, int start, int end) {
    auto r = Request(RANK_URL);
    // "limit" carries the last rank wanted, not a number of rows: the first page sends 0 and 29. A
    // page starting at 30 with a step of 4 would send 30 and 34, five ranks.
    r.wwwform = {{"type", "1"}, {"offset", std::to_string(start)}, {"limit", std::to_string(end)}};
    GenericNetworkManager::Instance().GenericAPICall(
        std::move(r), [callback = std::move(callback), firstData](const Result& res) {
            ChallengeManager& m = Instance();
            const Json* data = DataOf(res);
            const bool ok = data && m.leaderboard_->LoadRealRankData(*data, firstData);
            // Set on success and left alone on failure, so one failed page does not hide that the
            // list was loaded before.
            if (ok) m.HasLoadRealRank = true;
            Report(callback, ok);
        });
}

void ChallengeManager::ReqAroundMeRankData(Completion callback) {
    auto r = Request(RANK_URL);
    r.wwwform = {{"type", "2"}, {"offset", "0"}, {"limit", std::to_string(kFirstPageEnd)}};
    GenericNetworkManager::Instance().GenericAPICall(
        std::move(r), [callback = std::move(callback)](const Result& res) {
            const Json* data = DataOf(res);
            Report(callback, data && Instance().leaderboard_->LoadAroundMeRankData(*data));
        });
}

void ChallengeManager::ReqChallengeAward(Completion callback) {
    GenericNetworkManager::Instance().GenericAPICall(
        Request(AWARD_URL), [callback = std::move(callback)](const Result& res) {
            // Unlike the ranking replies, the award fields are read from the top level of the
            // reply, so the reply itself must be an object.
            const bool ok = res.resultCode == 0 && res.jsonData && res.jsonData->is_object();
            if (ok) Instance().LoadRewardData(*res.jsonData);
            Report(callback, ok);
        });
}

void ChallengeManager::LoadRewardData(const Json& object) {
    const int isaward = MyJsonData::GetInt(object, "isaward");
    // Any value other than 1 or 2 keeps the flag from an earlier reply.
    if (isaward == 1) hasReward = true;
    if (isaward == 2) hasReward = false;
    auto reward = std::make_unique<Chall::Internal::ChallengeReward>();
    reward->type = MyJsonData::GetInt(object, "type");
    if (reward->type == 1) {
        reward->virtualRewardType = MyJsonData::GetInt(object, "awardtype");
        reward->amount = MyJsonData::GetInt(object, "awardnum");
    }
    // Replaces the earlier reward, so a pointer from ChallengeReward() is good only until the next
    // award reply. For types other than 1 the kind and amount keep the record's defaults.
    reward_ = std::move(reward);
}

bool ChallengeManager::LoadRankData(const Json& object) {
    if (!leaderboard_->LoadData(object, false)) return false;
    mListChange.invoke();
    return true;
}

// Both collected marks have to go, because HasReward() refuses when either is set: one left over
// would hide the new challenge's reward. The attendance mark is stored in the same preference
// save.
void ChallengeManager::ResetCollectRewardValue() {
    if (eng::Prefs::hasKey(CHALLENGE_REWARD_KEY) && eng::Prefs::getInt(CHALLENGE_REWARD_KEY) != 0)
        eng::Prefs::setInt(CHALLENGE_REWARD_KEY, 0);
    eng::Prefs::setInt(ATTEND_KEY, 1);
    eng::Prefs::save();
    PlayerInfo& profile = PlayerInfo::Instance();
    if (profile.Get<PlayerInfo::Key::ChallengeRewardCollected>()) {
        profile.Set<PlayerInfo::Key::ChallengeRewardCollected>(false);
        profile.SaveIfDirty();
    }
}

bool ChallengeManager::HasReward() {
    // Missing preferences read as 0, which means not collected but also not attended, so a device
    // that never saw a running challenge is offered nothing.
    return hasReward && eng::Prefs::getInt(CHALLENGE_REWARD_KEY, 0) == 0 &&
           !PlayerInfo::Instance().Get<PlayerInfo::Key::ChallengeRewardCollected>() &&
           eng::Prefs::getInt(ATTEND_KEY, 0) == 1;
}

void ChallengeManager::MarkCollectedInProfile() {
    PlayerInfo::Instance().Set<PlayerInfo::Key::ChallengeRewardCollected>(true);
}

void ChallengeManager::HasReward(bool v) {
    if (v) return;
    // The profile's mark first: a reward paid with it is in the same write (see MarkCollectedInProfile).
    MarkCollectedInProfile();
    // Saved before the preference is written: if the process stops between the two, the profile's
    // mark alone already keeps the reward from being offered again.
    PlayerInfo::Instance().SaveIfDirty();
    eng::Prefs::setInt(CHALLENGE_REWARD_KEY, 1);
    eng::Prefs::save();
}

void ChallengeManager::ResetForTests() {
    IsNetworkConnected = false;
    hasReward = false;
    HasLoadRealRank = false;
    EnteredRewardTime = false;
    PopupImage.reset();
    mCallBack.clear();
    // The subscribers go before the state is set back to None, so the reset raises no notice to
    // them.
    mListChange.clear();
    challengeCheckPopupBackBtn.clear();
    ActivityState = CHALLENGE_ACTIVITY_STATE::None;
    announcement_ = std::make_unique<Chall::Internal::ChallengeAnnouncement>("Title", "Content", 0);
    hasAnnouncement_ = false;
    reward_.reset();
    leaderboard_ = std::make_unique<Chall::Internal::ChallengeLeaderboard>();
    phoneNumForSubmit.clear();
    nameForSubmit.clear();
    addressForSubmit.clear();
    if (userIdSubscription_ != 0)
        Corvala::getUserIdHandler().unsubscribe(std::exchange(userIdSubscription_, 0));
}
