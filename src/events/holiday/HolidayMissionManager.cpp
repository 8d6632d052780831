/*
 * Connects the holiday missions to the server, the table and the rest of the game. Init loads the
 * table and asks for the activity; a good reply fills the dates and reward steps, and then the
 * saved state is restored, once, since it is checked against the activity's id. From then on
 * PlayerDidThis passes the game's reports to today's missions and ClaimMission pays a finished
 * one. The state change comes back through CompleteCallBack, which may earn an exchange item and
 * with it a reward step. The day number, counted from the start date, decides which rows are
 * offered.
 */
#include "events/holiday/HolidayMissionManager.h"

#include <algorithm>
#include <charconv>
#include <climits>
#include <exception>

#include "data/settings/OnlineSettings.h"
#include "engine/core/Log.h"
#include "events/festival/TGEventsManagerController.h"
#include "framework/analytics/CDebugLog.h"
#include "framework/text/ProfileClock.h"
#include "framework/text/TimeUtility.h"
#include "meta/catalogue/GameItemManager.h"
#include "meta/profile/PlayerInfo.h"
#include "meta/profile/PlayerInfoBoards.h"
#include "meta/profile/PlayerInfoCollection.h"
#include "meta/profile/PlayerInfoPrompts.h"
#include "meta/progression/MissionsManager.h"
#include "online/account/clock/ServerTimeManager.h"
#include "online/account/profile/MyInfoScreen.h"
#include "online/platform/Corvala.h"
#include "online/social/SocialManager.h"
#include "run/control/Game.h"
#include "ui/celebration/RewardManager.h"
#include "ui/framework/Strings.h"
#include "ui/framework/UIScreenController.h"
#include "ui/ingame/SaveMeManager.h"

namespace {

using Json = MyJsonData::Json;
using Tovrik::TimeSpan;

// An owned character or board that the player would buy with coins becomes its price in coins.
bool GrantAsCoins(int price, const char* tipId) {
    // The price goes onto the list of waiting rewards, which QueueCelebrationIfWaiting looks at
    // once the step has been handled.
    CelebrationReward reward(CelebrationRewardOrigin::NormalAward, CelebrationRewardType::coins, price, 0, 0);
    reward.awardTitle = Strings::Get(std::string_view("CURRENCY_AWARD_TITLE"));
    RewardManager::AddRewardToUnlock(reward, true);
    UIScreenController::QueueSlideIn(SlideInType::TwoLineTip, Strings::Get(std::string_view(tipId), {"\n"}));
    return true;
}

// The flag is ignored: a step can be granted without leaving a reward waiting, so the list of
// rewards decides.
void QueueCelebrationIfWaiting(bool) {
    if (RewardManager::rewardsToUnlockCount() > 0) UIScreenController::QueuePopup("CelebrationPopup");
}

}  // namespace

// ---- one reward step ----------------------------------------------------------------------------

HolidayMissionNetConfig::HolidayMissionNetConfig(const Json& step) {
    _awardCondition = HolidayMissionNetDate::GetInt(step, "awardCondition");
    _exchangeNum = HolidayMissionNetDate::GetInt(step, "exchangeNum");
    const auto list = step.find("awardList");
    if (list == step.end()) return;
    _hasAwardList = true;
    // get_ref throws when the list is not an array, as at() does for a missing key; OnReply
    // catches both and then skips its callback.
    for (const Json& award : list->get_ref<const Json::array_t&>()) {
        if (!award.is_object()) continue;
        // A missing "award" or "type" is a broken reply: the reading stops here.
        const std::string id = award.at("award").get<std::string>();
        const std::string type = award.at("type").get<std::string>();
        const int num = HolidayMissionNetDate::GetInt(award, "num");
        _dayAwards.push_back(GameItemManager::Instance().CreateGeneralItem(type, id, num));
    }
}

bool HolidayMissionNetConfig::GetAward() const {
    bool granted = false;
    PlayerInfo& p = PlayerInfo::Instance();
    for (const auto& item : _dayAwards) {
        if (!item) continue;
        if (item->itemType() == ItemType::Characters) {
            const auto c = static_cast<const CharacterItem&>(*item).CharacterType();
            const auto model = Characters::Find(c);
            // Three things must hold for the coins: a known character, already complete, and sold
            // for coins. Otherwise the item is given in the ordinary way below.
            if (model && p.Collection().IsCollectionComplete(c) &&
                model->unlockType == Characters::UnlockType::coins) {
                // The call stands left of ||, so it runs even when an earlier item has set
                // granted. The continue keeps the owned item from being given as well.
                granted = GrantAsCoins(model->Price, "HOLIDAY_OWNED_CHARACTER_AS_COINS") || granted;
                continue;
            }
        } else if (item->itemType() == ItemType::Rovurirediz) {
            const auto b = static_cast<const HoverboardItem&>(*item).BoardType();
            const auto board = Rovurirediz::Find(b);
            if (board && p.Boards().isHoverboardUnlocked(b) &&
                board->unlockType == Rovurirediz::UnlockType::coins) {
                granted = GrantAsCoins(board->price, "HOLIDAY_OWNED_BOARD_AS_COINS") || granted;
                continue;
            }
        }
        if (item->UseItemWithTips(true)) granted = true;
    }
    return granted;
}

// ---- the activity -------------------------------------------------------------------------------

int HolidayMissionNetDate::GetInt(const Json& map, const char* key) {
    // Accepts an integer or a text that is wholly one: 12 and "12" give 12, while "12a", 1.5, true
    // and 3000000000 give 0. Callers cannot tell such a value from a missing key.
    const auto it = map.find(key);
    if (it == map.end()) return 0;
    if (it->is_number_integer()) {
        const auto v = it->get<std::int64_t>();
        return v < INT32_MIN || v > INT32_MAX ? 0 : static_cast<int>(v);
    }
    if (it->is_string()) {
        const std::string& text = it->get_ref<const std::string&>();
        int v = 0;
        const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
        return ec == std::errc() && end == text.data() + text.size() ? v : 0;
    }
    return 0;
}

std::string HolidayMissionNetDate::LoadString(const Json& map, const char* key) {
    const auto it = map.find(key);
    if (it == map.end() || it->is_null()) return {};
    // A number is turned into its text, so an id sent as 17 or as "17" gives the same result and
    // matches the saved state's ID.
    return it->is_string() ? it->get<std::string>() : it->dump();
}

void HolidayMissionNetDate::SendNetdata(std::function<void()> callback) {
    GenericNetworkManager::NetworkRequest request;
    request.url = kPath;
    const std::string channel = Corvala::ChannelId();
    request.wwwform = {{"channel", channel}};
    request.checksumArray = {Corvala::_userid(), channel};
    request.printResult = true;
    // Raised before the call, because Init checks it to keep a second request from starting while
    // this one is out.
    sending_ = true;
    GenericNetworkManager::Instance().GenericAPICall(
        std::move(request),
        [callback = std::move(callback)](const GenericNetworkManager::NetworkResult& result) {
            HolidayMissionNetDate& self = HolidayMissionManager::Instance().MissionNetDate();
            // Lowered for a failed reply too, so the mark does not hold back a later Init.
            self.sending_ = false;
            self.OnReply(result, callback);
        });
}

bool HolidayMissionNetDate::OnReply(const GenericNetworkManager::NetworkResult& result,
                                    const std::function<void()>& callback) {
    // A normal reply is no error: at error level every online start would report one.
    eng::Log::info("--------------------： 节日任务数据 : " +
                   (result.jsonData ? result.jsonData->dump() : std::string()));
    if (!result.succeeded() || !result.jsonData) return false;
    hasMetData = true;
    const Json& reply = *result.jsonData;
    const auto data = reply.find("data");
    if (data == reply.end() || !data->is_object()) return false;
    const auto list = data->find("list");
    if (list == data->end() || !list->is_object()) return false;
    try {
        // Absent keys keep their earlier values, and a time of 0 counts as absent.
        if (list->contains("id")) _id = LoadString(*list, "id");
        if (list->contains("title")) _title = LoadString(*list, "title");
        if (list->contains("content")) _content = LoadString(*list, "content");
        using Tovrik::Common::TimeUtility;
        if (const int start = GetInt(*list, "starttime"); start != 0)
            _startDate = TimeUtility::FromUnixTime(start);
        if (const int end = GetInt(*list, "endtime"); end != 0) _endDate = TimeUtility::FromUnixTime(end);
        if (const auto steps = list->find("missionConfig"); steps != list->end()) {
            _missionNetConfigs.clear();
            for (const Json& step : steps->get_ref<const Json::array_t&>())
                _missionNetConfigs.emplace_back(step);
        }
    } catch (const std::exception& e) {
        CDebugLog::instance().CDLogException(e);
        return false;
    }
    // Comes last, because Init's callback reads the id and the number of steps through GetData.
    if (callback) callback();
    return true;
}

int HolidayMissionNetDate::CurrentDay(int maxDayNum) const {
    // Asked on every report: the local time (a time-zone lookup) is worked out once a second.
    const std::int64_t second = ProfileClock::NowUtcMs() / 1000;
    // A new start date must renew the number even within the same second, or a reply would leave
    // the old day standing.
    if (second != daySecond_ || _startDate != dayStart_) {
        daySecond_ = second;
        dayStart_ = _startDate;
        // A day is 24 hours counted from the start time, and the first is 1: two and a half days
        // after the start, 2 + 1 gives day 3.
        const TimeSpan since = ProfileClock::NowLocal() - _startDate;
        dayNumber_ = static_cast<int>(since.ticks / TimeSpan::TicksPerDay) + 1;
    }
    // Past maxDayNum the days begin again: with a maximum of 7, day 9 becomes day 2.
    return dayNumber_ > maxDayNum ? dayNumber_ - maxDayNum : dayNumber_;
}

int HolidayMissionNetDate::MaxDayNum() const {
    return static_cast<int>((_endDate - _startDate).ticks / TimeSpan::TicksPerDay);
}

int HolidayMissionNetDate::GetDayMissionNum(int day) const {
    // Without steps, or before the first day, no step entry gives a condition.
    if (_missionNetConfigs.empty() || day < 1) return 0;
    // Days run from 1 and steps from 0, hence the minus 1; the remainder repeats the steps. With
    // seven of them, day 9 reads index 8 % 7 = 1.
    return _missionNetConfigs[static_cast<std::size_t>(day - 1) % _missionNetConfigs.size()].AwardCondition();
}

// Replacing the whole object also clears the day cache and the sending mark.
void HolidayMissionNetDate::ResetForTests() {
    *this = HolidayMissionNetDate();
}

// ---- the manager --------------------------------------------------------------------------------

HolidayMissionManager& HolidayMissionManager::Instance() {
    static HolidayMissionManager m;
    return m;
}

bool HolidayMissionManager::LoadTable() {
    // Must come before the read: the saved state holds pointers to the table's rows. With its list
    // empty, the next refresh picks the day anew.
    _missionSaveData.Clear();
    _currentDay = 0;
    const bool ok = DataConfigReader::ReadCSV(HolidayMissions, "HolidayMissionConfig");
    // The file gives the target as a number, while PlayerDidThis compares the enum, so it is
    // filled in here for the rows.
    for (auto& [key, row] : HolidayMissions)
        row.MissionTarget = static_cast<::MissionTarget>(row.targetNumber);
    return ok;
}

void HolidayMissionManager::Init() {
    if (HolidayMissions.empty()) LoadTable();
    if (_missionNetDate.HasNetData() || _missionNetDate.Sending()) return;
    _missionNetDate.SendNetdata([] {
        HolidayMissionManager& self = Instance();
        // Once the activity id is known: the saved state belongs to one activity.
        if (self.restored_) return;
        self.restored_ = true;
        self._missionSaveData.GetData();
        self.onDataLoaded.invoke();
    });
}

bool HolidayMissionManager::OpenHolidayMission() const {
    return _missionNetDate.HasNetData() && OnlineSettings::instance().HolidayMission();
}

bool HolidayMissionManager::HasCompleteMission() {
    return _missionNetDate.HasNetData() && _missionSaveData.HasCompleteMission();
}

int HolidayMissionManager::CurrentDayMissionProgress() {
    // std::min takes currentDayMissionNum by reference, so a day refresh started by the other
    // argument is still seen in the result.
    return std::min(currentDayMissionNum, _missionSaveData.CurrentDayMissionProgress());
}

bool HolidayMissionManager::CanAddItem() {
    // Exact equality gives one item a day: with three claims needed out of five missions, the
    // third matches and the fourth, at 4, does not.
    return _missionSaveData.CurrentDayMissionProgress() == currentDayMissionNum;
}

bool HolidayMissionManager::InitCurrentDayMission(std::vector<const HolidayMissionConfig*>& list) {
    const int today = CurrentDay();
    if (!list.empty()) {
        if (today == _currentDay) return false;
        // When the day has moved on by one, the old day's missions stay open until 04:00 server
        // time. A larger jump switches at once.
        if (today == _currentDay + 1 && ServerTimeManager::instance().DServerTime().Hour() <= 3) return false;
    }
    list.clear();
    // Set before the missions are rebuilt, since the refresh inside SaveData compares against it.
    _currentDay = today;
    currentDayMissionNum = _missionNetDate.GetDayMissionNum(_currentDay);
    for (const auto& [key, row] : HolidayMissions) {
        _maxDayNum = std::max(_maxDayNum, row.ResourceID);
        if (row.ResourceID == CurrentDay()) list.push_back(&row);
    }
    return true;
}

const HolidayMissionConfig* HolidayMissionManager::GetConfig(const std::string& id) const {
    const auto it = HolidayMissions.find(id);
    if (it != HolidayMissions.end()) return &it->second;
    eng::Log::error("Error :: " + id + "不存在");
    return nullptr;
}

void HolidayMissionManager::PlayerDidThis(MissionTarget target, int magnitude, bool) {
    if (HolidayMissions.empty() || !_missionNetDate.HasNetData()) return;
    if (const Game* g = Game::Instance(); g && g->IsInGame.Value() && g->type_ == GameType::RealPVP) return;
    for (const auto& mission : _missionSaveData.Missions()) {
        if (mission->MissionState() != HolidayMissionState::Ongoing || mission->MissionTarget() != target)
            continue;
        // Finished missions were skipped above, so Complete here means that this very report
        // finished the mission, and the notice is sent once.
        if (mission->AddProgress(magnitude) != HolidayMissionState::Complete) continue;
        MissionsManager& missions = MissionsManager::Instance();
        if (!missions.onMissionComplete.empty() && PlayerInfo::Instance().Prompts().IsTutorialCompleted())
            missions.onMissionComplete.invoke(mission->Desc());
    }
}

void HolidayMissionManager::CompleteCallBack(HolidayMission& mission) {
    HolidayMissionManager& self = Instance();
    // The mission is already stored as Award, so CanAddItem counts it too. A mission that becomes
    // Complete skips this part, but listeners are told of both changes.
    if (mission.MissionState() == HolidayMissionState::Award && self.CanAddItem()) {
        self._missionSaveData.exchangeItemNum += 1;
        self._missionSaveData.SaveData();
        self._missionSaveData.CheckExchangeItem(&QueueCelebrationIfWaiting);
    }
    self.complete.invoke(mission);
}

bool HolidayMissionManager::ClaimMission(HolidayMission& mission) {
    if (mission.MissionState() != HolidayMissionState::Complete) return false;
    // The mission's rewards are paid at once, without a tip, and reach the disk in one write with the
    // claimed mark (and the exchange item and step it may earn): a second tap, or a restart, finds it
    // claimed and paid, and a stop before the write leaves it to claim again.
    PlayerInfo::SaveBatch oneWrite;
    if (const auto* awards = mission.Awards())
        for (const auto& item : *awards)
            if (item) item->UseItem();
    mission.MissionState(HolidayMissionState::Award);
    // Needed for a claim that earns no exchange item, where the callback has not saved.
    _missionSaveData.SaveData();
    PlayerInfo::Instance().SaveIfDirty();
    return true;
}

void HolidayMissionManager::GoToMissionScreen(const std::string& missionTrack) {
    if (missionTrack.empty()) return;
    if (missionTrack == "RunGO") {
        TGEventsManagerController::RestoreBoardAfterEventIfNeeded();
        if (Game* game = Game::Instance()) game->StartNewRun(GameType::Normal);
        UIScreenController::PushScreen("IngameUI");
        SaveMeManager::ResetSaveMeForNewRun();
    } else if (missionTrack == "MissionsPage" || missionTrack == "MyInfoPage") {
        MyInfoScreen::SetPageIndex(missionTrack == "MissionsPage" ? MyInfoScreen::MissionsPageIndex : 0);
        UIScreenController::PushScreen("MyInfoScreen");
    } else if (missionTrack == "FriendsUI") {
        // The friends screen opens on a list fetched anew from the game server.
        SocialManager::StartCoroutineSocialSystemGetFriendList(true);
        UIScreenController::PushScreen(missionTrack);
    } else if (missionTrack == "UpgradesUI_shop_Permanent" ||
               missionTrack.find("Screen") != std::string::npos) {
        // The shop is listed explicitly because its name lacks "Screen"; a name that passes none
        // of these tests is opened as a popup.
        UIScreenController::PushScreen(missionTrack);
    } else {
        UIScreenController::PushPopup(missionTrack);
    }
}

void HolidayMissionManager::DebugCompleteMission(int num) {
    for (const auto& mission : _missionSaveData.Missions()) {
        if (num <= 0) break;
        if (mission->MissionState() != HolidayMissionState::Ongoing) continue;
        mission->DebugCompleteMission();
        --num;
    }
    _missionSaveData.SaveData();
}

void HolidayMissionManager::ResetForTests() {
    HolidayMissions.clear();
    _missionSaveData.Clear();
    _missionNetDate.ResetForTests();
    // InitCurrentDayMission can only raise this, so a longer table used by one test would
    // otherwise carry over into the next.
    _maxDayNum = 7;
    currentDayMissionNum = 0;
    _currentDay = 0;
    restored_ = false;
}
