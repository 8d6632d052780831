/*
 * Keeps the score ladder's record and moves grades through it: pick a target, report it, claim it,
 * pay it. StartNewRun caches the target, SubmitData reports it once ReachScore is true, and an
 * accepted answer enters the grade in receiveAwardDict. SendClaim only asks the server; the caller
 * then hands an accepted grade to ClaimAccepted, which marks it and pays through PayAward. The
 * lookups for the next grade walk SortedGrades from the lowest up and depend on that order.
 */
#include "events/festival/ScoreChallangeManager.h"

#include <algorithm>
#include <string>
#include <string_view>

#include "events/activities/SpecificActivity.h"
#include "framework/text/CDateTime.h"
#include "meta/profile/PlayerInfo.h"
#include "meta/profile/PlayerInfoEvents.h"
#include "meta/progression/MysteryBox.h"
#include "online/platform/Corvala.h"
#include "online/social/client/GenericNetworkManager.h"
#include "ui/celebration/CelebrationPopup.h"
#include "ui/celebration/RewardManager.h"
#include "ui/framework/Strings.h"
#include "ui/framework/UIScreenController.h"

// The pointer list fixes the priority, and presence is tested rather than size: key 5 with coin
// 100 gives 5, and a key of 0 would still win over the coins.
int ScoreChallangeAWard::Value() const {
    for (const std::optional<int>* f :
         {&key, &coin, &hoverBoard, &headStart, &scoreBooster, &superMysteryBox, &treasureTickLegend})
        if (f->has_value()) return **f;
    return 0;
}

ScoreChallangeManager& ScoreChallangeManager::Instance() {
    static ScoreChallangeManager instance;
    return instance;
}

// Built once on the first call and returned by reference, so a reference to an entry stays valid
// afterwards. Each grade sets a single amount, which is why Value() describes the whole award:
// 100000 gives 5, from its key field.
const std::map<int, ScoreChallangeAWard>& ScoreChallangeManager::AwardDict() {
    static const std::map<int, ScoreChallangeAWard> table = [] {
        std::map<int, ScoreChallangeAWard> t;
        t[5000].coin = 5000;
        t[20000].scoreBooster = 5;
        t[70000].hoverBoard = 5;
        t[100000].key = 5;
        t[300000].superMysteryBox = 5;
        t[600000].headStart = 5;
        t[1000000].coin = 10000;
        t[2000000].hoverBoard = 10;
        t[3500000].key = 10;
        t[5000000].superMysteryBox = 10;
        return t;
    }();
    return table;
}

std::vector<int> ScoreChallangeManager::SortedGrades() {
    std::vector<int> grades;
    for (const auto& [grade, award] : AwardDict()) grades.push_back(grade);
    std::sort(grades.begin(), grades.end());
    return grades;
}

// The pointer leads into the shared activity list, so use it at once and don't hold it across a
// change of that list.
const SpecificActivitySystem* ScoreChallangeManager::Activity() const {
    if (!IsNetworkConnected) return nullptr;
    const Tovrik::DateTime now = Tovrik::CDateTime::Now();
    for (const SpecificActivitySystem& entry : SpecificActivity::listActivitySystem) {
        if (entry.sortId != ActivitySortIdExt::ToInt(ActivitySortId::ScoreChallange)) continue;
        // Both ends count: an entry that ends Monday at 12:00 still matches on Tuesday at exactly
        // 12:00.
        if (now >= entry.activityStartTime && now <= entry.activityEndTime + Tovrik::TimeSpan::FromHours(24))
            return &entry;
    }
    return nullptr;
}

std::optional<int> ScoreChallangeManager::ActId() const {
    const SpecificActivitySystem* entry = Activity();
    if (!entry) return std::nullopt;
    return entry->gameId;
}

// Walks the table, not the record, so an empty record gives false and a recorded grade outside the
// table has no say.
bool ScoreChallangeManager::IsAllRewardGet() const {
    for (const auto& [grade, award] : AwardDict()) {
        const auto it = receiveAwardDict.find(grade);
        if (it == receiveAwardDict.end() || !it->second) return false;
    }
    return true;
}

// The first unclaimed grade decides. With 5000 claimed and 20000 absent the result is 20000; with
// 20000 reported but unclaimed it is none. None also comes back when the whole ladder is claimed,
// and IsAllRewardGet tells the two apart.
std::optional<int> ScoreChallangeManager::NextNotCompleteId() const {
    for (int grade : SortedGrades()) {
        const auto it = receiveAwardDict.find(grade);
        if (it == receiveAwardDict.end()) return grade;
        if (!it->second) return std::nullopt;
    }
    return std::nullopt;
}

// The counterpart of NextNotCompleteId: it stops at the same first unclaimed grade but returns it
// only when it is reported. For one record, at most one of the two has a value.
std::optional<int> ScoreChallangeManager::NextNotReceiveId() const {
    for (int grade : SortedGrades()) {
        const auto it = receiveAwardDict.find(grade);
        if (it == receiveAwardDict.end()) return std::nullopt;
        if (!it->second) return grade;
    }
    return std::nullopt;
}

void ScoreChallangeManager::StartNewRun() {
    ReachScore = false;
    const std::optional<int> next = NextNotCompleteId();
    // The test of next comes last but still guards *next, and -1 means no target. The choice is
    // cached, so a change in the record or the clock during the run does not move it.
    cachedId_ = (HasActivity() && IsNetworkConnected && !IsAllRewardGet() && next) ? *next : -1;
}

void ScoreChallangeManager::SubmitData() {
    const int grade = cachedId_;
    // count covers reported and claimed grades alike, so neither is sent again.
    if (!ReachScore || grade < 0 || receiveAwardDict.count(grade) != 0 || submitting_) return;
    const std::optional<int> act = ActId();
    const std::string actId = act ? std::to_string(*act) : std::string();
    const std::string scoreGrade = std::to_string(grade);
    GenericNetworkManager::NetworkRequest request;
    request.url = "/game/updateActScoreData";
    request.wwwform = {{"actId", actId}, {"scoreGrade", scoreGrade}};
    request.checksumArray = {Corvala::_userid(), actId, scoreGrade};
    request.printResult = true;
    // Set before the call: if the answer arrived inside it, setting the flag afterwards would
    // leave it stuck at true and block later reports.
    submitting_ = true;
    // The grade is captured by value because a new run may change cachedId_ before the answer
    // arrives.
    GenericNetworkManager::Instance().GenericAPICall(
        std::move(request), [grade](const GenericNetworkManager::NetworkResult& result) {
            ScoreChallangeManager& self = Instance();
            // Cleared before the result is checked, so a failed report leaves the way open for
            // another try while the run still has its target.
            self.submitting_ = false;
            if (!result.succeeded()) {
                UIScreenController::QueueErrorMessageSlidein(Strings::Get("SCORE_CHALLANGE_SUMBIT_ERROR"));
                return;
            }
            // A grade the record has meanwhile (claimed, from the server) keeps what it says.
            self.receiveAwardDict.emplace(grade, false);
            PlayerInfo& profile = PlayerInfo::Instance();
            profile.Events().SetScoreChallangeDirty();  // the record is saved with the profile
            profile.SaveIfDirty();
        });
}

// Touches no state of the manager, so guarding against a second tap and recording the result are
// up to the caller. done must hold a function, as it is called without a test.
void ScoreChallangeManager::SendClaim(int grade, const std::optional<int>& actId,
                                      std::function<void(bool)> done) {
    const std::string act = actId ? std::to_string(*actId) : std::string();
    const std::string scoreGrade = std::to_string(grade);
    GenericNetworkManager::NetworkRequest request;
    request.url = "/game/updateActScoreAward";
    request.wwwform = {{"actId", act}, {"scoreGrade", scoreGrade}};
    request.checksumArray = {Corvala::_userid(), act, scoreGrade};
    request.printResult = true;
    GenericNetworkManager::Instance().GenericAPICall(
        std::move(request), [done = std::move(done)](const GenericNetworkManager::NetworkResult& result) {
            done(result.succeeded());
        });
}

bool ScoreChallangeManager::ClaimAccepted(int grade) {
    const auto award = AwardDict().find(grade);
    // An unknown grade is refused before the record or the queue is touched.
    if (award == AwardDict().end()) return false;
    auto it = receiveAwardDict.find(grade);
    if (it != receiveAwardDict.end() && it->second) return false;  // a repeated answer pays nothing
    // The claimed mark and the queued award (every box of it) reach the disk in one write: a stop
    // before it leaves the grade claimable, a stop after it finds it claimed and its award waiting.
    PlayerInfo::SaveBatch oneWrite;
    // Creates the entry if the grade is absent, so an accepted claim is recorded even when no
    // report was.
    receiveAwardDict[grade] = true;
    PlayerInfo& profile = PlayerInfo::Instance();
    profile.Events().SetScoreChallangeDirty();
    PayAward(award->second, Strings::Get(std::string_view(AwardText)), true);
    profile.SaveIfDirty();
    return true;
}

// Remembers nothing about what it paid: two calls queue the award twice. For the ladder, the
// claimed mark checked in ClaimAccepted prevents that.
void ScoreChallangeManager::PayAward(const ScoreChallangeAWard& award, const std::string& title,
                                     bool showImmediately) {
    // Takes its own copy to stamp, so plain amounts and rolled boxes get the same marks and title.
    auto queue = [&](CelebrationReward reward) {
        reward.isWelfare = true;
        reward.welfareStr = title;
        reward.birthyDayLuckyHolidayDouble = true;
        RewardManager::AddRewardToUnlock(reward, true);
    };
    auto plain = [&](const std::optional<int>& amount, CelebrationRewardType type,
                     PowerupType powerup = PowerupType::_notset) {
        if (!amount) return;
        CelebrationReward reward;
        reward.origin = CelebrationRewardOrigin::WeeklyChallengeNormal;
        reward.rewardType = type;
        reward.powerupType = powerup;
        reward.amount = *amount;
        queue(reward);
    };
    plain(award.key, CelebrationRewardType::keys);
    plain(award.coin, CelebrationRewardType::coins);
    plain(award.treasureTickLegend, CelebrationRewardType::treasureTickLegend);
    plain(award.hoverBoard, CelebrationRewardType::powerup, PowerupType::hoverboard);
    plain(award.headStart, CelebrationRewardType::powerup, PowerupType::headstart2000);
    plain(award.scoreBooster, CelebrationRewardType::powerup, PowerupType::scorebooster);
    // A hostile or broken count cannot flood the queue.
    const int boxes = std::clamp(award.superMysteryBox.value_or(0), 0, 20);
    // An amount of 5 makes five separate rolls and five rewards, 35 stops at 20, and an absent or
    // negative amount makes none.
    for (int i = 0; i < boxes; ++i) {
        CelebrationReward reward = MysteryBox::Roll(MysteryBox::Type::Super);
        reward.origin = CelebrationRewardOrigin::SuperMysteryBox;
        queue(reward);
    }
    // The count covers the whole queue, so rewards left waiting from earlier also open the
    // celebration.
    if (showImmediately && RewardManager::rewardsToUnlockCount() > 0) {
        UIScreenController::CloseTopPopup();
        static const std::function<void()> nothing = [] {};
        // onClose is shared by the uses of the celebration popup, so an empty handler replaces
        // whatever an earlier use left there.
        CelebrationPopup::onClose = nothing;
        UIScreenController::QueuePopup("CelebrationPopup");
    }
}

// Clears the state in memory only; nothing is saved here.
void ScoreChallangeManager::ResetForTests() {
    receiveAwardDict.clear();
    IsNetworkConnected = false;
    ReachScore = false;
    cachedId_ = -1;
    submitting_ = false;
}
