/*
 * Keeps the player's mission count, rank and prize for a ranked event, and draws them in a popup
 * with a ranking list, a rules panel and one button that serves both rules and prize. Server
 * replies enter through LoadData and LoadRewardData; the popup reads the manager when it is shown
 * and again on each ranking event. The mission being played, its target and its coins are all
 * worked out from the count of finished missions. A paid prize is remembered in the preference
 * store, so it outlives the process. Show installs a subscription and back-button handlers that
 * point at the popup, and Hide has to take them down.
 */
#include "events/activities/SummerHolidayActivity.h"

#include <algorithm>
#include <array>
#include <cstdio>

#include "data/settings/MyJsonData.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/platform/Prefs.h"
#include "engine/ui/Grid.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"
#include "events/activities/ActivityDataManager.h"
#include "events/activities/ActivityPageKit.h"
#include "events/activities/SpecificActivity.h"
#include "events/lottery/LotteryManager.h"
#include "framework/analytics/EventLog.h"
#include "meta/profile/PlayerInfo.h"
#include "meta/profile/PlayerInfoCollection.h"
#include "meta/profile/PlayerInfoEvents.h"
#include "online/leaderboards/TopRunScreen.h"
#include "ui/celebration/CelebrationReward.h"
#include "ui/celebration/RewardManager.h"
#include "ui/framework/BackBtnBehaviourAndroid.h"
#include "ui/framework/Strings.h"
#include "ui/framework/UIScreenController.h"
#include "ui/framework/widgets/ScrollUtilities.h"
#include "ui/front/FrontScreen.h"

namespace {

using Json = nlohmann::ordered_json;

using activitypage::CloseRules;
using activitypage::Find;
using activitypage::FirstEntry;
using activitypage::InPrizePhase;
using activitypage::SetText;
using activitypage::ShowRuleOrPrize;
using activitypage::ToggleRules;

// Mission numbers that are reported: each one up to 11, then wider and wider steps. The search
// compares for equality, so mission 16 is logged while 12 to 15 are not.
constexpr std::array<int, 34> kMissionEventLog = {1,   2,   3,   4,   5,   6,   7,   8,   9,   10,  11,  16,
                                                  21,  31,  41,  51,  61,  71,  81,  91,  101, 151, 201, 251,
                                                  301, 351, 401, 451, 501, 601, 701, 801, 901, 1001};

}  // namespace

SummerHolidayActivityManager& SummerHolidayActivityManager::Instance() {
    static SummerHolidayActivityManager m;
    return m;
}

// Clears the members only. The claimed flag under SUMMERHOLIDAY_REWARD_KEY lives in the preference
// store and is left as it is.
void SummerHolidayActivityManager::ResetForTests() {
    SummerHolidayActivityManager& m = Instance();
    m.list_.clear();
    m.hasMe_ = false;
    m.me_ = {};
    m.reward_ = {};
    m.hasReward_ = false;
    m.proportion_ = PROPORTION;
    m.IsNetworkConnected = false;
    m.onClickBackButton = nullptr;
}

// The nickname counts only once the player has changed it; until then the localized "ME" stands
// in.
std::string SummerHolidayActivityManager::DisplayName() {
    PlayerInfo& profile = PlayerInfo::Instance();
    return profile.hadChangeNickName() ? profile.playerNickName() : Strings::Get("ME");
}

// A reply that is not an object changes nothing. An object without "list" sets the player's count
// and rank to zero but keeps the ranking rows of the previous load.
void SummerHolidayActivityManager::LoadData(const Json& json) {
    if (!json.is_object()) return;
    const Json* list = MyJsonData::GetDictionary(json, "list");
    // Filled before the rows are read, because the loop compares each row's rank with me_.rank.
    me_ = {DisplayName(), list ? MyJsonData::GetInt(*list, "curnum") : 0,
           list ? MyJsonData::GetInt(*list, "currank") : 0};
    hasMe_ = true;
    if (!list) return;
    // Cleared before "ranklist" is looked up, so a reply with "list" but no ranking leaves no rows
    // behind.
    list_.clear();
    if (const Json* ranks = MyJsonData::GetList(*list, "ranklist"))
        for (const Json& e : *ranks) {
            if (!e.is_object()) continue;
            SummerHolidayData d{
                Strings::Nickname(MyJsonData::GetString(e, "nick"), MyJsonData::GetString(e, "userid")),
                MyJsonData::GetInt(e, "num"), MyJsonData::GetInt(e, "rank")};
            // The row holding the player's rank takes the local display name, so the ranking and
            // the player's own record show the same one.
            if (d.rank == me_.rank) d.nickname = me_.nickname;
            list_.push_back(std::move(d));
        }
}

void SummerHolidayActivityManager::LoadRewardData(const Json& json) {
    if (!json.is_object()) return;
    hasReward_ = true;
    // A negative amount becomes 0, so the claim never works with a count below zero.
    reward_ = {MyJsonData::GetInt(json, "type"), MyJsonData::GetInt(json, "awardtype"),
               std::max(0, MyJsonData::GetInt(json, "awardnum"))};
}

bool SummerHolidayActivityManager::HasReward() const {
    // Both halves are needed: a reward reply arrived in this run, and no claim is stored. After a
    // restart the reply can arrive again, and the stored 1 still keeps the prize from being
    // offered.
    return hasReward_ && eng::Prefs::getInt(SUMMERHOLIDAY_REWARD_KEY, 0) == 0;
}

void SummerHolidayActivityManager::HasReward(bool v) {
    // Only false has an effect, marking the prize as taken; passing true does not bring a claimed
    // prize back.
    if (v) return;
    eng::Prefs::setInt(SUMMERHOLIDAY_REWARD_KEY, 1);
    // Saved at once, so that a process killed right after the claim does not forget it.
    eng::Prefs::save();
}

// Before the first load this makes a record with zero missions and rank 0, so callers need no
// check. The name in it is the one valid at that moment and stays until LoadData replaces the
// record.
const SummerHolidayActivityManager::SummerHolidayData& SummerHolidayActivityManager::myList() {
    if (!hasMe_) {
        me_ = {DisplayName(), 0, 0};
        hasMe_ = true;
    }
    return me_;
}

// The mission in progress, one past the finished ones: with 4 finished it is 5.
int SummerHolidayActivityManager::GetMissonCount() {
    return myList().num + 1;
}
int SummerHolidayActivityManager::GetMissonFinishCount() {
    return myList().num;
}
// The target grows by NUMBER_BASE with each mission, so with 4 finished it is five times
// NUMBER_BASE.
int SummerHolidayActivityManager::GetRawardCoinsInNeed() {
    return NUMBER_BASE * (myList().num + 1);
}

// Coins for the mission in progress. The product is computed in float and the cast drops the
// fraction.
int SummerHolidayActivityManager::GetRawardCoins() {
    const float v = (proportion_ * static_cast<float>(myList().num + 1)) * static_cast<float>(NUMBER_BASE);
    return static_cast<int>(v);
}

// Total for the finished missions; with 3 finished it adds the coins of missions 1, 2 and 3. Each
// term loses its fraction before it is added, as in GetRawardCoins, so the total matches the
// amounts shown mission by mission. Rounding only the final sum could give a different number.
int SummerHolidayActivityManager::GetRawardFinishCoins() {
    long long sum = 0;
    // Limits the loop, since the count comes from the server; zero or a negative count skips the
    // loop and gives 0.
    const int n = std::min(myList().num, 100000);
    for (int i = 1; i <= n; ++i)
        sum += static_cast<int>((static_cast<float>(i) * proportion_) * static_cast<float>(NUMBER_BASE));
    // The sum is kept in 64 bits and cut to the int range here, so a large total cannot wrap to a
    // negative one.
    return static_cast<int>(std::min<long long>(sum, INT32_MAX));
}

void SummerHolidayActivityManager::EventLogSummerHoliday() {
    const int m = GetMissonCount();
    if (std::find(kMissionEventLog.begin(), kMissionEventLog.end(), m) != kMissionEventLog.end())
        EventLog::LogStr(EventLogType::SummerHolidayMission, "SummerHolidayMission", std::to_string(m));
}

// ---- the popup ---------------------------------------------------------------------------------------

void SummerHolidayActivityPopup::ShowIfNeeded() {
    PlayerInfo& profile = PlayerInfo::Instance();
    // Leaving here changes nothing in the profile, so a call made after the challenge tip has gone
    // can still queue the popup.
    if (!profile.Events().IfNeedShownACPopup() || FrontScreen::isChallengeTipShowing) return;
    UIScreenController::QueuePopup(kScreenName);
    profile.Events().IfNeedShownACPopup(true);
    profile.SaveIfDirty();
}

void SummerHolidayActivityPopup::Init() {
    UIScreen::Init();
    eng::Node& root = node();
    mainTitle = Find<ui::Label>(root, "Title");
    missonsCount = Find<ui::Label>(root, "Missions/Count");
    missonsTitle = Find<ui::Label>(root, "Missions/Title");
    rawardCount = Find<ui::Label>(root, "Reward/Count");
    rawardTitle = Find<ui::Label>(root, "Reward/Title");
    myRank = Find<ui::Label>(root, "MyRank");
    collectTimeTile = Find<ui::Label>(root, "Dates");
    buttonText = Find<ui::Label>(root, "RuleButton/Label");
    _grid = Find<ui::Grid>(root, "List/Grid");
    // Template for the ranking rows: AddListOfRealRank clones it into the grid and activates each
    // clone.
    _challengeRank = root.findChild("RankRow");
    _rulePanel = root.findChild("RulePanel");
    _ruleTitle = Find<ui::Label>(root, "RulePanel/Title");
    _ruleText = Find<ui::Label>(root, "RulePanel/Text");
    _offlineState = root.findChild("Offline");
}

void SummerHolidayActivityPopup::Show() {
    UIPopUpScreen::Show();
    // The rules may have been open when the popup was last closed; each show starts with them
    // hidden.
    if (_rulePanel && _rulePanel->isActiveSelf()) _rulePanel->activate(false);
    // The handler captures this, so the subscription is held in rank_ and lasts until Hide empties
    // it.
    rank_ = ActivityDataManager::instance().greatwallGetRankEventHandler.subscribeScoped(
        [this] { SetPanelTargetsDependingOnTheState(); });
    SummerHolidayActivityManager::Instance().onClickBackButton = [this] { OnClickCloseButton(); };
    // The registered action captures nothing and goes through the manager's callback, so once Hide
    // has cleared that callback a back press does nothing.
    BackBtnBehaviourAndroid::FeatureBackActions()[kScreenName] = [] {
        if (auto& back = SummerHolidayActivityManager::Instance().onClickBackButton) back();
    };
    // Draws what the manager already holds without waiting for a reply; the ranking event draws it
    // again later.
    SetPanelTargetsDependingOnTheState();
    const SpecificActivitySystem* first = FirstEntry();
    SetText(mainTitle, first ? first->activityTitle : std::string());
    if (first)
        SetText(collectTimeTile,
                Strings::Get("ACTIVITY_SYSTEM_TIME", {std::to_string(first->activityStartTime.Month()),
                                                      std::to_string(first->activityStartTime.Day()),
                                                      std::to_string(first->activityEndTime.Month()),
                                                      std::to_string(first->activityEndTime.Day())}));
    SetText(_ruleText, first ? first->content : std::string());
    SetText(_ruleTitle, Strings::Get("COLLECT_GREAT_WALL_ACTIVITY_RULE_BUTTON_LABEL"));
    updatePrizeState();
}

void SummerHolidayActivityPopup::Hide() {
    // Drops everything Show installed before the base class hides the screen, since these
    // callbacks lead back to this object.
    rank_ = {};
    SummerHolidayActivityManager::Instance().onClickBackButton = nullptr;
    BackBtnBehaviourAndroid::FeatureBackActions().erase(kScreenName);
    UIPopUpScreen::Hide();
}

// Rank 0 means unranked and shows a text instead of a number. With 4 finished missions, the
// running event shows mission 5 with its target and coins, while the prize phase shows 4 and the
// total for missions 1 to 4.
void SummerHolidayActivityPopup::SetPanelTargetsDependingOnTheState() {
    SummerHolidayActivityManager& m = SummerHolidayActivityManager::Instance();
    const auto& me = m.myList();
    const int n = me.num;
    SetText(myRank, Strings::Get("SUMMERHOLIDAY_POPUP_MYRANK_TITLE",
                                 {me.rank == 0 ? Strings::Get("SUMMERHOLIDAY_POPUP_NORANK_TITLE")
                                               : std::to_string(me.rank)}));
    if (InPrizePhase()) {
        SetText(missonsCount, Strings::Get("SUMMERHOLIDAY_ACTIVITY_OVER"));
        SetText(missonsTitle,
                Strings::Get("SUMMERHOLIDAY_ACTIVITY_MISSION_FINISH_COUNT", {std::to_string(n)}));
        SetText(rawardTitle, Strings::Get("SUMMERHOLIDAY_ACTIVITY_REAWARD_FINISH_COUNT"));
        SetText(rawardCount, std::to_string(m.GetRawardFinishCoins()));
    } else {
        SetText(missonsCount, Strings::Get("SUMMERHOLIDAY_POPUP_MISSONCOUNT_TITLE", {std::to_string(n + 1)}));
        SetText(missonsTitle,
                Strings::Get("SUMMERHOLIDAY_POPUP_MISSON_TITLE", {std::to_string(m.GetRawardCoinsInNeed())}));
        SetText(rawardTitle, Strings::Get("REALRANK_RESULT_BUTTON"));
        SetText(rawardCount, std::to_string(m.GetRawardCoins()));
    }
    // Rows already loaded stay visible without a network. The offline panel appears only when
    // there are no rows and no connection; a connected player with an empty ranking sees an empty
    // grid.
    if (!m.summerHolidayList().empty() || m.IsNetworkConnected) {
        AddListOfRealRank();
        if (_offlineState) _offlineState->activate(false);
    } else {
        ClearGrid();
        if (_offlineState) _offlineState->activate(true);
        // Its retry asks for the ranking again; every show offers it afresh.
        if (auto* offline =
                _offlineState ? _offlineState->findInTree<TopRunOfflineStateHelper>(true) : nullptr) {
            offline->fromGreatWall(true);
            offline->SetState(RealRankOfflineStateHelper::OfflineState::TryAgain);
        }
    }
}

void SummerHolidayActivityPopup::ClearGrid() {
    if (_grid) ClearListRows(_grid->node());
}

void SummerHolidayActivityPopup::AddListOfRealRank() {
    // Old rows go first, as this runs again on each ranking event and would otherwise append
    // duplicates.
    ClearGrid();
    if (!_grid || !_challengeRank) return;
    SummerHolidayActivityManager& m = SummerHolidayActivityManager::Instance();
    const int mine = m.myList().rank;
    const auto& list = m.summerHolidayList();
    // At most 100 rows are built, however long the loaded ranking is.
    for (std::size_t i = 0; i < list.size() && i < 100; ++i) {
        eng::Node& row = world().clone(*_challengeRank, &_grid->node(), false);
        char name[24];
        // Zero padding makes the order of names equal the list order: "009" sorts before "010",
        // whereas "9" would sort after "10".
        std::snprintf(name, sizeof name, "%03zu", i);
        row.setName(name);
        row.activate(true);
        const auto& p = list[i];
        // SummerHolidayRankCrew: odd ranks on a background, the own row in its colour with white text.
        const bool me = p.rank == mine && mine != 0;
        if (auto* back = row.get<ui::Sprite>()) {
            // The own row has its background on even at an even rank: rank 4 shows one for the
            // player and none for somebody else.
            back->setEnabled(p.rank % 2 == 1 || me);
            if (me) back->color = eng::Color(48 / 255.0f, 175 / 255.0f, 214 / 255.0f, 1.0f);
        }
        auto set = [&](const char* child, const std::string& text) {
            if (auto* l = Find<ui::Label>(row, child)) {
                l->supportEncoding = false;
                l->text = text;
                if (me) l->color = eng::Color::white();
            }
        };
        set("Name", p.nickname);
        set("Rank", std::to_string(p.rank));
        set("Number", std::to_string(p.num));
        set("CountTitle", Strings::Get(std::string_view("MISSIONS_TITLE")));
    }
    // Runs once after the loop, when all rows are in the grid.
    _grid->reposition();
}

void SummerHolidayActivityPopup::updatePrizeState() {
    SummerHolidayActivityManager& m = SummerHolidayActivityManager::Instance();
    // Needs the prize phase, an unclaimed reward and at least one finished mission. The result is
    // stored so that the button's label and its click follow the same decision.
    prizeDue_ = InPrizePhase() && m.HasReward() && m.myList().num > 0;
    ShowRuleOrPrize(buttonText, prizeDue_);
}

void SummerHolidayActivityPopup::OnClickRuleOrPrize() {
    if (prizeDue_)
        OnClickGetPrizeButton();
    else
        OnClickRuleButton();
}

void SummerHolidayActivityPopup::OnClickRuleButton() {
    ToggleRules(_rulePanel);
}

void SummerHolidayActivityPopup::OnClickCloseButton() {
    // With the rules open, the first press closes only them and a second closes the popup. The
    // back button takes the same path through onClickBackButton.
    if (CloseRules(_rulePanel)) return;
    UIScreenController::ClosePopup();
}

void SummerHolidayActivityPopup::OnClickGetPrizeButton() {
    // An open rules panel blocks the claim.
    if (_rulePanel && _rulePanel->isActiveSelf()) return;
    SummerHolidayActivityManager& m = SummerHolidayActivityManager::Instance();
    if (!m.HasReward()) {
        eng::Log::error(
            "Torunament is null or doesn't have a result. Please make sure this button is never shown unless "
            "tournament results are available.");
        return;
    }
    // Taken as a copy, so the steps below work on fixed values. Types other than 1 and 2 fall
    // through, leaving the popup open and the claim unstored.
    const auto reward = m.challengeReward();
    if (reward.Type == 1) {
        // The claim is stored before the prize is queued, so it is paid once whatever follows.
        m.HasReward(false);
        UIScreenController::ClosePopup();
        PlayerInfo& profile = PlayerInfo::Instance();
        // Kinds up to 3 are paid as one celebration carrying the whole amount; higher kinds become
        // separate boxes, one queue entry per piece.
        if (reward.VirtualRewardType <= 3) {
            const CelebrationRewardType type =
                reward.VirtualRewardType == 3   ? CelebrationRewardType::coins
                : reward.VirtualRewardType == 2 ? CelebrationRewardType::powerup
                : reward.VirtualRewardType == 1 ? CelebrationRewardType::keys
                                                : CelebrationRewardType::_notset;
            CelebrationReward r(CelebrationRewardOrigin::SummerHoliday, type, reward.Amount,
                                static_cast<int>(profile.Collection().currentCharacter()), 0);
            // The powerup type alone does not say which powerup is paid, so the hoverboard is
            // named here.
            if (type == CelebrationRewardType::powerup) r.powerupType = PowerupType::hoverboard;
            r.characterOutfitIndex = profile.Collection().currentThemeIndex();
            const SpecificActivitySystem* first = FirstEntry();
            r.awardTitle =
                (first ? first->activityTitle : std::string()) + Strings::Get("PRIZE_MB_POPUP_TITLE");
            RewardManager::AddRewardToUnlock(r, true);
            UIScreenController::QueuePopup("CelebrationPopup", true);
        } else {
            // At most 20 boxes are added, so an amount of 25 gives 20. Kind 5 makes super boxes,
            // and 4 or anything above 5 makes ordinary ones.
            for (int i = 0; i < std::min(reward.Amount, 20); ++i)
                RewardManager::AddRewardToUnlock(reward.VirtualRewardType == 5
                                                     ? CelebrationRewardOrigin::SuperMysteryBox
                                                     : CelebrationRewardOrigin::MysteryBox);
            RewardManager::QueuePendingMysteryboxesIfNeeded();
            UIScreenController::QueueMysteryBox();
        }
        // HasReward is false by now, so this turns the button back to the rules.
        updatePrizeState();
    } else if (reward.Type == 2) {
        UIScreenController::ClosePopup();
        // The award entry is in place before the phone number popup is queued.
        LotteryManager::Instance().award.push_back(5);
        UIScreenController::QueuePopup("PhoneNumberPopup");
    }
}

void SummerHolidayActivityPopup::registerTypes() {
    eng::TypeRegistry::add<SummerHolidayActivityPopup>("SummerHolidayActivityPopup",
                                                       {UISCREEN_FIELDS(SummerHolidayActivityPopup)});
}
