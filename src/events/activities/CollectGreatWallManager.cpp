/*
 * Counts a run's points, adds them to the profile's total and pays the prize tiers they reach.
 * StartRun clears the count and notes the character that GameOverHandle later puts back. Points
 * then pass through AddCollectNum to AddLaterTotalAwardNum, and UploadRun sends the count to the
 * server. The Load methods take in the replies: a ranking reply sets the tier mark and lets the
 * next StartRun adopt the server's score. The ranking rules look at the first listed activity, and
 * the mark in the profile says which tier is next.
 */
#include "events/activities/CollectGreatWallManager.h"

#include <algorithm>
#include <charconv>

#include "data/settings/MyJsonData.h"
#include "data/store/Globals.h"
#include "engine/core/Log.h"
#include "engine/platform/Prefs.h"
#include "events/activities/ActivityDataManager.h"
#include "events/activities/CollectGoldBoxManager.h"
#include "events/activities/SpecificActivity.h"
#include "framework/analytics/EventLog.h"
#include "framework/analytics/EventLogType.h"
#include "meta/catalogue/Characters.h"
#include "meta/profile/PlayerInfo.h"
#include "meta/profile/PlayerInfoCollect.h"
#include "meta/profile/PlayerInfoCollection.h"
#include "meta/profile/PlayerInfoSocial.h"
#include "meta/progression/MysteryBox.h"
#include "online/friends/SocialSystemManager.h"
#include "run/control/Game.h"
#include "shop/iap/ReviveRelayManager.h"
#include "ui/celebration/CelebrationReward.h"
#include "ui/celebration/RewardManager.h"
#include "ui/framework/Strings.h"
#include "ui/framework/UIScreenController.h"
#include "ui/ingame/IngameScreen.h"
#include "ui/wardrobe/UIModelController.h"

namespace {

using Json = nlohmann::ordered_json;

// The normal tiers pay keys alone and leave the box type at 0; the debug tiers have counts low
// enough to reach in one short run and name a box as well. Both tables must stay in ascending
// order, because the tiers are paid strictly one after the other.
std::vector<ActivityPrize> MakeTiers(bool debug) {
    static constexpr int kNormal[5][2] = {{50000, 1}, {100000, 2}, {250000, 3}, {500000, 4}, {1000000, 5}};
    static constexpr int kDebug[5][4] = {
        {3, 2, 1, 1}, {6, 4, 2, 1}, {9, 6, 2, 1}, {12, 8, 2, 1}, {15, 10, 2, 1}};
    std::vector<ActivityPrize> tiers(5);
    for (std::size_t i = 0; i < tiers.size(); ++i) {
        if (debug) {
            tiers[i]._ModelsNum = kDebug[i][0];
            tiers[i]._rewardKeysNum = kDebug[i][1];
            tiers[i]._rewardBoxType = kDebug[i][2];
            tiers[i]._rewardBoxNum = kDebug[i][3];
        } else {
            tiers[i]._ModelsNum = kNormal[i][0];
            tiers[i]._rewardKeysNum = kNormal[i][1];
        }
    }
    return tiers;
}

const SpecificActivitySystem* FirstEntry() {
    const auto& list = SpecificActivity::listActivitySystem;
    return list.empty() ? nullptr : &list.front();
}

// These ids have their whole run count uploaded, while the others send only what is new since the
// last upload.
bool IsScoreId(int id) {
    return id == 1 || id == 5 || id == 6 || id == 7;
}

// A name the log type parser does not know is dropped without an event.
void LogCandyMission(int mask) {
    const std::string name = "CollectCandyActivityMission" + std::to_string(mask);
    if (ParseEventLogTypeDetail(name))
        EventLog::LogStr(EventLogType::CollectCandyActivity, "CollectCandyActivity", name);
}

}  // namespace

CollectGreatWallManager& CollectGreatWallManager::Instance() {
    static CollectGreatWallManager m;
    return m;
}

CollectGreatWallManager::CollectGreatWallManager() : tiers_(MakeTiers(false)), debugTiers_(MakeTiers(true)) {
    AmountOfCharacter = static_cast<int>(Characters::CharacterType::allHolidayCharacters);
}

void CollectGreatWallManager::ResetForTests() {
    // Assigns over the one instance instead of replacing it, so references obtained earlier stay
    // valid.
    Instance() = CollectGreatWallManager{};
}

bool CollectGreatWallManager::HasActivity() const {
    return ReviveRelayManager::Instance().HasTurnedOnReviveRelay() || hasActivity_;
}

std::string CollectGreatWallManager::titleText() {
    // The collect rankings share sort id 5; activity id 4 is the gold box's.
    for (const SpecificActivitySystem& a : SpecificActivity::listActivitySystem)
        if (a.sortId == 5 && a.activityId != 4) return a.activityTitle;
    return {};
}

// True as soon as any activity is listed; neither sort id nor activity id is looked at.
bool CollectGreatWallManager::IsLongMarchActivity() {
    return !SpecificActivity::listActivitySystem.empty();
}

// Tests only the ids. A finished ranking or one in its prize phase still passes here, so callers
// that count points also ask FirstRanking.
bool CollectGreatWallManager::IsScoreActivity() {
    const SpecificActivitySystem* first = FirstEntry();
    if (!first) return false;
    return first->sortId == 5 && IsScoreId(first->activityId);
}

bool CollectGreatWallManager::FirstRanking(int activityId) {
    const SpecificActivitySystem* first = FirstEntry();
    if (SpecificActivity::Instance().IsActivityFinished || !first) return false;
    // Duels never count towards a ranking. Without a game object this test is passed over, so the
    // answer then rests on the activity alone.
    if (const Game* game = Game::Instance(); game && game->type_ == GameType::PVP) return false;
    return first->sortId == 5 && first->activityId == activityId && !first->bshowGetPrize;
}

// Needs both the server's word that a reward is due and no claim recorded on this device.
bool CollectGreatWallManager::HasReward() const {
    return hasReward && eng::Prefs::getInt(REWARD_KEY, 0) == 0;
}

void CollectGreatWallManager::HasReward(bool v) {
    if (v) return;
    eng::Prefs::setInt(REWARD_KEY, 1);
    eng::Prefs::save();
}

int CollectGreatWallManager::LastId() {
    return eng::Prefs::getInt(GAME_ID_KEY, 0);
}

void CollectGreatWallManager::LastId(int id) {
    // The same id must change nothing: going on would clear the claim and the paid tiers of a
    // ranking still in progress.
    if (id == LastId()) return;
    eng::Prefs::setInt(GAME_ID_KEY, id);
    if (eng::Prefs::hasKey(REWARD_KEY) && eng::Prefs::getInt(REWARD_KEY, 0) != 0)
        eng::Prefs::setInt(REWARD_KEY, 0);
    eng::Prefs::save();
    PlayerInfo::Instance().Collect().RankCollectMaskAward(0);
    SocialSystemManager::Instance().RefreshActivityF();
}

int CollectGreatWallManager::currentCharacter() const {
    // During a run this ignores a change of character in the profile, so the run's bonuses stay
    // with the one noted at its start.
    if (inGame) return currentCharacter_;
    return static_cast<int>(PlayerInfo::Instance().Collection().currentCharacter());
}

void CollectGreatWallManager::StartNewRun() {
    Instance().StartRun();
}

void CollectGreatWallManager::StartRun() {
    if (!HasActivity()) return;
    inGame = true;
    PlayerInfo& profile = PlayerInfo::Instance();
    // The character and theme noted here are what GameOverHandle restores.
    if (isChangeCharacterOn) {
        currentCharacter_ = static_cast<int>(profile.Collection().currentCharacter());
        currentThemeIndex = profile.Collection().currentThemeIndex();
    }
    collectNum_ = 0;
    GrandTotalUploadScore = 0;
    // Only a ranking the server sent speaks for the total: with the revive relay on and no reply yet
    // the leaderboard is empty, and its 0 would wipe the player's total and paid tiers.
    if (!rankLoaded_) return;
    // The server's score replaces the profile's total when they differ: 60000 in the profile and
    // 40000 from the server gives 40000. A score of 0 also clears the paid tiers, so they can be
    // earned again from the first. A negative score is ignored.
    const int s = GreatWallLeaderboard.Me().Score();
    if (s >= 0 && s != profile.Collect().TotalHolidayCollect()) {
        profile.Collect().TotalHolidayCollect(s);
        if (s == 0) profile.Collect().RankCollectMaskAward(0);
    }
}

// The run's count grows even without a connection, but the profile's total and the tiers move only
// with one. The result is 0 on both paths and carries no information.
int CollectGreatWallManager::AddCollectNum(int num, bool needOpenReward) {
    collectNum_ += num;
    if (!IsNetworkConnected) return 0;
    auto collect = PlayerInfo::Instance().Collect();
    collect.TotalHolidayCollect(collect.TotalHolidayCollect() + num);
    AddLaterTotalAwardNum(collectNum_, needOpenReward);
    return 0;
}

// Pays a tier when the amount reaches it and its index equals the number already paid. The mark is
// read again on each pass, so one call can pay several tiers in order. With the normal tiers,
// nothing paid and an amount of 120000, tier 0 (50000) pays 1 key and tier 1 (100000) pays 2; tier
// 2 needs 250000, so the mark stays at 2.
int CollectGreatWallManager::AddLaterTotalAwardNum(std::optional<int> numOneRun, bool needOpenReward) {
    PlayerInfo& profile = PlayerInfo::Instance();
    int a = profile.Collect().TotalHolidayCollect();
    const SpecificActivitySystem* first = FirstEntry();
    // For a first activity with a nonzero id the tiers are measured against the run's count. Id 0,
    // an empty list or no run count leaves the profile's total in charge.
    if (numOneRun && first && first->activityId != 0) a = *numOneRun;
    const std::vector<ActivityPrize>& tiers = Tiers();
    for (std::size_t i = 0; i < tiers.size(); ++i) {
        const int mask = profile.Collect().RankCollectMaskAward();
        if (a < tiers[i]._ModelsNum || static_cast<int>(i) != mask) continue;
        // Marked paid first: the reward keeper saves the profile with the mark and the reward together.
        profile.Collect().RankCollectMaskAward(mask + 1);
        if (IsLongMarchActivity()) {
            rewardAmount += tiers[i]._rewardKeysNum;
            CelebrationReward reward(CelebrationRewardOrigin::WeeklyChallengeNormal,
                                     CelebrationRewardType::keys, tiers[i]._rewardKeysNum,
                                     static_cast<int>(profile.Collection().currentCharacter()), 0);
            reward.characterOutfitIndex = profile.Collection().currentThemeIndex();
            reward.isWelfare = true;
            reward.welfareStr = Strings::Get(std::string_view("ACTIVITY_TITLE_AWARD"),
                                             {first ? first->activityTitle : std::string()});
            reward.awardTitle = Strings::Get("LONG_MARCH_" + std::to_string(i + 1));
            RewardManager::AddRewardToUnlock(reward, true);
            EventLog::LogStr(EventLogType::ActivityGreateWall, "GreateWallDraw", std::to_string(mask + 1));
            // Callers in mid-run pass false: the reward is still recorded, but no celebration is
            // queued.
            if (needOpenReward) {
                RewardManager::QueuePendingMysteryboxesIfNeeded();
                UIScreenController::QueueMysteryBox();
            }
        } else if (tiers[i]._rewardBoxType == 1 || tiers[i]._rewardBoxType == 2) {
            const bool super = tiers[i]._rewardBoxType == 2;
            CelebrationReward reward =
                MysteryBox::Roll(super ? MysteryBox::Type::Super : MysteryBox::Type::Normal);
            reward.origin = super ? CelebrationRewardOrigin::CollectAcitvitySuperMysteryBox
                                  : CelebrationRewardOrigin::CollectActivityMysteryBox;
            RewardManager::AddRewardToUnlock(reward, true);
            if (needOpenReward) UIScreenController::QueueMysteryBox();
        } else {
            // No reward was handed to the keeper here, so the new mark has to be saved directly.
            profile.SaveIfDirty();
        }
        LogCandyMission(mask + 1);
    }
    return 0;
}

void CollectGreatWallManager::UploadRun(int score, int coins) {
    CollectGreatWallManager& wall = Instance();
    if (IsScoreCollect()) {
        // Clearing first makes the run's value replace the count instead of adding to it. A pause
        // at score 3000 followed by an end at 8000 leaves a count of 8000, not 11000.
        wall.ResetCollectNum();
        wall.AddCollectNum(score, false);
    } else if (IsCoinCollect()) {
        wall.ResetCollectNum();
        wall.AddCollectNum(coins, false);
    }
    const SpecificActivitySystem* first = FirstEntry();
    if (SpecificActivity::Instance().IsActivityFinished || !first || first->sortId != 5 ||
        first->bshowGetPrize)
        return;
    ActivityDataManager& server = ActivityDataManager::instance();
    if (wall.IsNetworkConnected && wall.GetCollectNum() >= 1) {
        // Score ids send the full count each time. For the others, a count of 12 with 5 already
        // uploaded sends 7, and nothing goes out when the difference is 0. GrandTotalUploadScore
        // is only read here, not advanced.
        if (IsScoreId(first->activityId)) {
            server.StartCoroutineGreatWallSubmitScore(wall.GetCollectNum(),
                                                      ActivityDataManager::GetUserInfo());
        } else if (const int d = wall.GetCollectNum() - wall.GrandTotalUploadScore; d > 0) {
            server.StartCoroutineGreatWallSubmitScore(d, ActivityDataManager::GetUserInfo());
        }
        // Once the wall has a count and a connection, this call does not go on to the gold boxes,
        // even when there was nothing new to send.
        return;
    }
    const CollectGoldBoxManager& boxes = CollectGoldBoxManager::Instance();
    // Gold boxes use the same difference against their own manager's counters: 3 collected with 1
    // uploaded sends 2.
    if (const int d = boxes.GetCollectNum() - boxes.GrandTotalUploadScore;
        boxes.GetCollectNum() >= 1 && d > 0 && first->activityId == 4)
        server.StartCoroutineGoldBoxNum(d, ActivityDataManager::GetUserInfo(), "");
}

// Each call that passes the checks counts one metre. The checks before the game type only return,
// leaving the tip line as it is.
void CollectGreatWallManager::HandleLongMarchActivity() {
    const Game* game = Game::Instance();
    if (!game || !PlayerInfo::Instance().Get<PlayerInfo::Key::TutorialCompleted>()) return;
    CollectGreatWallManager& wall = Instance();
    if (!wall.IsNetworkConnected || !IsScoreActivity()) return;
    // The name fits the short-text buffer: the comparison makes no text on the heap.
    if (IngameScreen::Current() == nullptr || UIScreenController::GetTopScreenName() != "IngameUI") return;
    static const std::string kNoText;
    // Only a normal run counts the distance; the other game types keep the tip line clear.
    if (game->type_ != GameType::Normal) {
        IngameScreen::ShowPickupTipText(kNoText, kNoText, false, false);
        return;
    }
    // The first entry exists, because IsScoreActivity has just accepted it. This call adds the
    // finished, prize-phase and duel tests.
    if (!FirstRanking(FirstEntry()->activityId)) return;
    // Counted before the speedometer test, so metres run during a head start are included although
    // the line does not show them.
    wall.AddCollectNum(1, false);
    ++wall.metreCalls_;
    // The head-start speedometer stands where the count would: the line stays clear while it shows.
    if (IngameScreen::HeadstartSpeedometerShown()) {
        IngameScreen::ShowPickupTipText(kNoText, kNoText, false, false);
        return;
    }
    // Only the text is thinned out; the count has already grown. The line changes on calls 3, 6, 9
    // and so on, and since StartRun does not clear metreCalls_, a new run may show its first text
    // after one or two metres.
    if (wall.metreCalls_ % 3 != 0) return;
    if (wall.tipFormat_.empty()) {
        wall.tipFormat_ = Strings::Get("PICKUP_ACTIVITY_ITEM");
        // An int takes at most 11 characters, so 16 extra bytes cover the filled text and the
        // appends below need no new buffer.
        wall.tipText_.reserve(wall.tipFormat_.size() + 16);
    }
    // "{0}" filled by hand into the kept buffer: no text is made per metre.
    char digits[16];
    const auto end = std::to_chars(digits, digits + sizeof digits, wall.GetCollectNum()).ptr;
    wall.tipText_.clear();
    // With the format "Got {0}!" and a count of 42, the parts "Got ", "42" and "!" are joined; the
    // 3 added below skips the placeholder. A format without "{0}" is shown whole, with no number.
    const std::size_t at = wall.tipFormat_.find("{0}");
    if (at == std::string::npos) {
        wall.tipText_.append(wall.tipFormat_);
    } else {
        wall.tipText_.append(wall.tipFormat_, 0, at);
        wall.tipText_.append(digits, end);
        wall.tipText_.append(wall.tipFormat_, at + 3);
    }
    IngameScreen::ShowPickupTipText(wall.tipText_, kNoText, false, true);
}

void CollectGreatWallManager::RewardCoin(int value) {
    if (!IsCoinCollect()) return;
    CollectGreatWallManager& wall = Instance();
    if (!wall.IsNetworkConnected || !Globals::hasSIM) return;
    wall.AddCollectNum(value, false);
}

void CollectGreatWallManager::GameOverHandle() {
    // inGame is tested here and cleared at the end, so a second call restores nothing and cannot
    // undo a character chosen after the run.
    if (HasActivity() && isChangeCharacterOn && inGame) {
        if (UIModelController* models = UIModelController::Instance()) {
            models->SelectCurrentModel(currentCharacter_, currentThemeIndex);
        } else {
            // With no model controller to select the character, the profile is written directly.
            PlayerInfo& profile = PlayerInfo::Instance();
            profile.Collection().currentCharacter(static_cast<Characters::CharacterType>(currentCharacter_));
            profile.Collection().currentThemeIndex(currentThemeIndex);
        }
    }
    inGame = false;
}

void CollectGreatWallManager::LoadRankData(const Json& data) {
    // Data the leaderboard refuses changes neither the flag nor the tier mark. Once set, the flag
    // stays through later refusals, so StartRun goes on using the last ranking loaded.
    if (!GreatWallLeaderboard.LoadData(data)) return;
    rankLoaded_ = true;
    ResetRankCollectMaskAward();
}

// Brings the tier mark in line with the server's score plus newly accepted gifts, without paying.
// From a mark of 0, a score of 90000 and gifts of 20000 make 110000: tiers 0 and 1 are reached,
// the mark becomes 2, and the loop stops at tier 2. Those tiers are then no longer due in
// AddLaterTotalAwardNum.
void CollectGreatWallManager::ResetRankCollectMaskAward() {
    const int s = GreatWallLeaderboard.Me().Score();
    // Widened before adding, so a large score plus gifts cannot overflow an int.
    const long long total = static_cast<long long>(s) + gotGiftAmountNow;
    // Cleared once taken into the sum, so the same gifts are not added again at the next reply.
    gotGiftAmountNow = 0;
    auto collect = PlayerInfo::Instance().Collect();
    const std::vector<ActivityPrize>& tiers = Tiers();
    for (std::size_t i = 0; i < tiers.size(); ++i) {
        const bool reached = total >= tiers[i]._ModelsNum;
        if (!reached && static_cast<int>(i) == collect.RankCollectMaskAward()) break;
        if (reached) collect.RankCollectMaskAward(static_cast<int>(i) + 1);
    }
    PlayerInfo::Instance().SaveIfDirty();
}

void CollectGreatWallManager::LoadRewardData(const Json& data) {
    if (!data.is_object()) return;
    // 1 means due and 2 not due; any other value keeps the earlier answer.
    const int v = MyJsonData::GetInt(data, "isaward");
    if (v == 1) hasReward = true;
    if (v == 2) hasReward = false;
    // Built afresh, so nothing of an older reward survives. For a type other than 1 the virtual
    // type and amount stay 0, and a negative amount is raised to 0.
    GreatWallReward reward;
    reward.Type = MyJsonData::GetInt(data, "type");
    if (reward.Type == 1) {
        reward.VirtualRewardType = MyJsonData::GetInt(data, "awardtype");
        reward.Amount = std::max(0, MyJsonData::GetInt(data, "awardnum"));
    }
    greatWallReward = reward;
    // The reward reply also starts the tier mark over from the first tier.
    PlayerInfo::Instance().Collect().RankCollectMaskAward(0);
    PlayerInfo::Instance().SaveIfDirty();
}

void CollectGreatWallManager::LoadBeAskedData(const Json* list) {
    // A missing or empty list returns before the clear, so the entries loaded earlier remain.
    if (!list || !list->is_array() || list->empty()) return;
    beAskedList.clear();
    std::vector<GActivity>& friends = SocialSystemManager::Instance().activtyList;
    for (const Json& e : *list) {
        if (!e.is_object()) continue;
        GActivity a;
        a.userid = MyJsonData::GetString(e, "uid");
        a.name = Strings::Nickname(MyJsonData::GetString(e, "nick"), a.userid);
        a.handleState = 1;
        // Matched by user id. The new entry takes over the friend's ask state, and the friend in
        // the shared list gets the same handle state as the entry, so both lists agree.
        const auto found = std::find_if(friends.begin(), friends.end(),
                                        [&](const GActivity& f) { return f.userid == a.userid; });
        if (found != friends.end()) {
            a.askState = found->askState;
            found->handleState = 1;
        }
        beAskedList.push_back(std::move(a));
    }
}

void CollectGreatWallManager::LoadGotGiftData(const Json* list) {
    if (!list || !list->is_array() || list->empty()) return;
    gotGiftList.clear();
    std::vector<GActivity>& friends = SocialSystemManager::Instance().activtyList;
    // Ten less the gifts sent today, but at least one: after 7 sent, 3 entries are taken; after 10
    // or more, still 1.
    const int limit = std::max(1, 10 - PlayerInfo::Instance().Social().todaySendGiftAmount());
    for (const Json& e : *list) {
        // Tested before the entry is read, so friends past the limit are not marked with getToday.
        // Entries that are not objects are skipped and use up none of the limit.
        if (static_cast<int>(gotGiftList.size()) >= limit) break;
        if (!e.is_object()) continue;
        GActivity a;
        a.userid = MyJsonData::GetString(e, "uid");
        a.name = Strings::Nickname(MyJsonData::GetString(e, "nick"), a.userid);
        // The fallback picture for a sender who is not among the activity friends; a match below
        // replaces it with the friend's own.
        a.profile = "slick";
        const auto found = std::find_if(friends.begin(), friends.end(),
                                        [&](const GActivity& f) { return f.userid == a.userid; });
        if (found != friends.end()) {
            a.profile = found->profile;
            found->getToday = 1;
        }
        gotGiftList.push_back(std::move(a));
    }
}
