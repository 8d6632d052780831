/*
 * Picks the day's missions from the task table, counts play toward them, pays their rewards and
 * turns the day's set into text or JSON and back. The config rows, the missions built from them,
 * the stored progress in the profile and the counters of the current run are all matched by index,
 * so the rows are settled first and the rest is built from them. Init or a restore has to fill the
 * set before reports count for anything. PlayerDidThis then moves progress, Complete announces,
 * pays and saves, and inRun opens and closes the counters of missions that must be met within one
 * run.
 */
#include "events/holiday/DailyTaskLogic.h"

#include <algorithm>
#include <charconv>

#include "data/settings/OnlineSettings.h"
#include "engine/core/Log.h"
#include "events/holiday/ConfigData.h"
#include "framework/analytics/CDebugLog.h"
#include "framework/analytics/EventLog.h"
#include "framework/random/KRandom.h"
#include "framework/util/EnumNames.h"
#include "meta/profile/PlayerInfo.h"
#include "meta/profile/PlayerInfoMissions.h"
#include "meta/profile/PlayerInfoPowerups.h"
#include "meta/progression/MissionTargetNames.h"
#include "ui/framework/Strings.h"
#include "ui/framework/UIScreenController.h"

namespace {

// The day a "share_systime" text names: the text before its time of day, so that a date and time
// from the services and a bare date of the same day agree.
std::string_view DayPart(std::string_view text) {
    const auto cut = text.find_first_of(" T");
    return cut == std::string_view::npos ? text : text.substr(0, cut);
}

// The whole text must be one number that fits an int: "12" gives 12, while "", "12a", " 12" and an
// overflowing value give no result. Callers turn that into 0.
std::optional<int> ParseWhole(std::string_view text) {
    int value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

// The pointer leads into the shared table, so it holds only while the table is left alone; the
// restore methods copy the row at once. An unknown id gives null.
const DailyTaskConfig* FindTask(std::string_view id) {
    // The profile may be read before the housekeeper loads the table: its tasks must not be lost.
    if (ConfigData::Instance().DailyTaskConfigDic.empty()) ConfigData::Instance().Init();
    const auto& table = ConfigData::Instance().DailyTaskConfigDic;
    const auto it = table.find(std::string(id));
    return it == table.end() ? nullptr : &it->second;
}

}  // namespace

DailyTaskLogic& DailyTaskLogic::GetInstance() {
    static DailyTaskLogic instance;
    return instance;
}

// In place: the screen controller's subscription to the completion event outlives a test.
void DailyTaskLogic::ResetForTests() {
    DailyTaskLogic& d = GetInstance();
    d.TodayDailyMissionList.clear();
    d.TodayDailyMissionConfigList.clear();
    d.LeftDailyTaskDic.clear();
    d._dailyTemplates = {};
    d.bDailyTaskReset = d.bRestore = false;
    d._currentRunProgress.reset();
}

// ---- the day ------------------------------------------------------------------------------------

bool DailyTaskLogic::Init() {
    const std::string today = OnlineSettings::instance().GetValue("share_systime", std::string{});
    // Without a server time no day can be told, so nothing is drawn. The result is then true only
    // if the text restore has run.
    if (today.empty()) return bRestore;
    PlayerInfoMissions& missions = PlayerInfo::Instance().Missions();
    // A new set is drawn on a change of day, on request through bDailyTaskReset, or when no
    // missions are held. On the same day with a restored list this is skipped, which keeps the
    // player's tasks and progress.
    if (DayPart(missions.DailyMissionLastResetTime()) != DayPart(today) || bDailyTaskReset ||
        TodayDailyMissionList.empty()) {
        ResetDailyTask();
        // The day is stamped before the save, so that the save covers it together with the new
        // set. A stamp left out would bring a fresh draw at the next Init.
        missions.DailyMissionLastResetTime(today);
        PlayerInfo::Instance().SaveIfDirty();
        bDailyTaskReset = false;
    }
    return true;
}

// Draws one row of the given group and reward out of LeftDailyTaskDic, or nothing when none is
// left there. The pool must have been filled by ResetDailyTask.
std::optional<DailyTaskConfig> DailyTaskLogic::RandomTask(int bigType, TASKAWARDTYPE rewardType) {
    std::vector<const DailyTaskConfig*> candidates;
    for (const DailyTaskConfig& c : LeftDailyTaskDic)
        if (c.BigType == bigType && c.AwardType == rewardType) candidates.push_back(&c);
    if (candidates.empty()) return std::nullopt;
    // The result is used directly as an index, so this relies on Range leaving out its upper
    // bound.
    const int n = Tovrik::Common::Utility::KRandom::Range(0, static_cast<int>(candidates.size()));
    // Copied before the erase below: the candidates point into the pool, and erasing moves or
    // destroys what they point at.
    DailyTaskConfig drawn = *candidates[static_cast<std::size_t>(n)];
    // Takes out the drawn row and all others of its sub type, whatever their group or reward. A
    // group 1 draw can therefore also shrink what group 2 has to choose from.
    std::erase_if(LeftDailyTaskDic, [&](const DailyTaskConfig& c) { return c.SubType == drawn.SubType; });
    return drawn;
}

void DailyTaskLogic::ResetDailyTask() {
    TodayDailyMissionConfigList.clear();
    MissionsManager::Instance().ResetUsedCharacter();
    LeftDailyTaskDic.clear();
    if (ConfigData::Instance().DailyTaskConfigDic.empty()) ConfigData::Instance().Init();
    // The pool is a copy of the rows, so the erasing done by the draws leaves the table whole for
    // the next day.
    for (const auto& [id, row] : ConfigData::Instance().DailyTaskConfigDic) LeftDailyTaskDic.push_back(row);
    using A = TASKAWARDTYPE;
    constexpr std::pair<int, A> kDraws[] = {{1, A::Key},  {1, A::Key},  {1, A::HoverBoard},
                                            {2, A::Coin}, {2, A::Coin}, {2, A::HoverBoard}};
    // The draws run in the order listed, and earlier ones claim their sub types first. A draw that
    // finds nothing is skipped, which leaves the day with fewer than six tasks.
    for (const auto& [big, award] : kDraws)
        if (auto task = RandomTask(big, award)) TodayDailyMissionConfigList.push_back(std::move(*task));
    LeftDailyTaskDic.clear();
    const auto count = TodayDailyMissionConfigList.size();
    // A short day is only logged; the code goes on with the tasks it has.
    if (count <= 5) eng::Log::error("填表错误，符合条件的只有" + std::to_string(count) + "个");
    // Orders by the enum's value: a full draw of Key, Key, HoverBoard, Coin, Coin, HoverBoard
    // becomes Key, Key, Coin, Coin, HoverBoard, HoverBoard. Being stable, the sort keeps group 1's
    // hoverboard task ahead of group 2's.
    std::stable_sort(
        TodayDailyMissionConfigList.begin(), TodayDailyMissionConfigList.end(),
        [](const DailyTaskConfig& a, const DailyTaskConfig& b) { return a.AwardType < b.AwardType; });
    // Must follow the sort, since from here on a task is known by its index in the missions, the
    // rows and the progress alike.
    CreateTodayMissionList();
    PlayerInfo::Instance().Missions().InitDailyCurrentMissionSet(static_cast<int>(count), true);
    for (const Mission& m : TodayDailyMissionList)
        EventLog::LogStr(EventLogType::DailyMission, "DailyMissionDisplay", std::string(NameOf(m.type)));
}

void DailyTaskLogic::CreateTodayMissionList() {
    TodayDailyMissionList.clear();
    for (const DailyTaskConfig& c : TodayDailyMissionConfigList)
        TodayDailyMissionList.emplace_back(c.TaskType, c.Condition);
    dailyTemplates();
}

// Refills the templates from the current missions on each call. With four missions only slots 0 to
// 3 are written and the others keep their earlier content, so callers stay below the mission
// count.
const std::array<MissionTemplate, DailyTaskLogic::NUMBER_OF_DAILYTASK>& DailyTaskLogic::dailyTemplates() {
    const std::size_t n = std::min(TodayDailyMissionList.size(), _dailyTemplates.size());
    for (std::size_t i = 0; i < n; ++i)
        _dailyTemplates[i] = MissionsData::GetTemplate(TodayDailyMissionList[i].type);
    return _dailyTemplates;
}

// ---- progress -----------------------------------------------------------------------------------

int DailyTaskLogic::StoredProgress(int i) const {
    return PlayerInfo::Instance().Missions().GetCurrentDailyMissionProgress(i);
}

void DailyTaskLogic::SetStoredProgress(int i, int value) {
    PlayerInfo::Instance().Missions().SetCurrentDailyMissionProgress(i, value);
}

void DailyTaskLogic::SetRunProgress(int i, int value, MissionTarget target) {
    // Counters exist only during a run; outside one the value is dropped and just the log tells of
    // it.
    if (!_currentRunProgress) {
        eng::Log::error(
            "_currentRunProgress is null - PlayerDidThis called outside a run for a singleRun mission with "
            "MissionTarget: " +
            std::string(NameOf(target)));
        return;
    }
    (*_currentRunProgress)[static_cast<std::size_t>(i)] = value;
}

MissionInfo DailyTaskLogic::GetDailyMissionInfo(int missionNumber) {
    MissionInfo info;
    // An index outside today's list gives a default MissionInfo.
    if (missionNumber < 0 || missionNumber >= static_cast<int>(TodayDailyMissionList.size())) return info;
    info.mission = TodayDailyMissionList[static_cast<std::size_t>(missionNumber)];
    info.template_ = dailyTemplates()[static_cast<std::size_t>(missionNumber)];
    info.progress = StoredProgress(missionNumber);
    // Done by the stored progress alone: a limit mission counted past its goal reads done though it
    // never paid (the list, which compares with the goal exactly, shows it unfinished).
    info.complete = info.progress >= info.mission.goal;
    // An open single-run mission shows its run counter: with goal 10, stored 0 and 4 in this run,
    // progress reads 4. Completion was settled above and is not changed by it.
    if (!info.complete && info.template_.singleRun && _currentRunProgress)
        info.progress = (*_currentRunProgress)[static_cast<std::size_t>(missionNumber)];
    return info;
}

std::vector<MissionInfo> DailyTaskLogic::GetDailyMissionInfo() {
    std::vector<MissionInfo> all;
    for (int i = 0; i < static_cast<int>(TodayDailyMissionList.size()); ++i)
        all.push_back(GetDailyMissionInfo(i));
    return all;
}

// Adds one report to each of today's missions with this target and completes those that reach
// their goal. With forRestoreData the progress is written but nothing is announced or paid.
void DailyTaskLogic::PlayerDidThis(MissionTarget myTask, int magnitude, bool forRestoreData) {
    if (!OnlineSettings::instance().IsDailyMissionOn()) return;
    const int count = static_cast<int>(TodayDailyMissionList.size());
    // The run counters have NUMBER_OF_DAILYTASK slots and are indexed by mission, so a longer list
    // must not get past here.
    if (count > NUMBER_OF_DAILYTASK) return;
    // The templates are read straight from the mission rules: a report must stay cheap.
    for (int i = 0; i < count; ++i) {
        const Mission& m = TodayDailyMissionList[static_cast<std::size_t>(i)];
        const MissionTemplate& t = MissionsData::GetTemplate(m.type);
        if ((t.singleRun && !inRun()) || t.missionTarget != myTask) continue;
        const int g = m.goal;
        const int stored = StoredProgress(i);
        int cur = stored;
        // An open single-run mission counts from its run counter: with 7 so far and a report of 2,
        // now is 9. A finished one keeps counting from its stored progress.
        if (t.singleRun && cur < g && _currentRunProgress)
            cur = (*_currentRunProgress)[static_cast<std::size_t>(i)];
        const int now = cur + magnitude;
        // Taken before any progress is written, because the branches below store the goal first
        // and would otherwise see the mission as already done.
        const bool open = stored < g;
        if (t.completeIfLess) {
            // Above its goal a limit mission's day is lost: its progress stays above and it never pays.
            if (now > g) {
                if (t.singleRun)
                    SetRunProgress(i, now, myTask);
                else
                    SetStoredProgress(i, now);
                continue;
            }
            if (t.singleRun) SetRunProgress(i, now, myTask);
            // A report that leaves the count within the limit finishes the mission: with goal 5
            // and now 3, 5 is stored, and the reward is paid if the mission was still open.
            SetStoredProgress(i, g);
            if (open && !forRestoreData) Complete(i, 1.0f);
        } else if (t.completeIfEqual) {
            const bool exactCoins = myTask == MissionTarget::GetExactlyAmountOfCoins;
            if (exactCoins) CDebugLog::instance().CDLog("4PlayerDidThis: " + std::string(NameOf(myTask)));
            // For exact coins the magnitude is the total itself, not an addition. With goal 100 a
            // report of 100 completes, while 90 or 110 stores nothing and leaves the mission open.
            const int value = exactCoins ? magnitude : now;
            if (value == g) {
                SetStoredProgress(i, g);
                if (open && !forRestoreData) Complete(i, 1.0f);
            }
        } else if (now >= g) {
            // Progress is capped at the goal: 8 plus 5 toward 10 stores 10. Later reports find the
            // mission closed and do not pay again.
            SetStoredProgress(i, g);
            if (cur < g && open && !forRestoreData) Complete(i, 1.0f);
        } else if (t.singleRun) {
            // Below the goal a single-run count lives in the run counter alone, so it is gone when
            // the run ends.
            SetRunProgress(i, now, myTask);
        } else {
            SetStoredProgress(i, now);
            if (_currentRunProgress) (*_currentRunProgress)[static_cast<std::size_t>(i)] = now;
        }
    }
}

// True starts a run with all counters at zero, also when one is already open. False settles the
// limit missions and drops the counters.
void DailyTaskLogic::inRun(bool value) {
    if (value) {
        _currentRunProgress.emplace();
        _currentRunProgress->fill(0);
        return;
    }
    // A second end call finds no counters and returns, so a run is settled once.
    if (!_currentRunProgress) return;
    // With the pause screen on top no limit mission is paid, yet the counters are still dropped
    // below.
    if (UIScreenController::GetTopScreenName() != "PauseUI") {
        const auto& rules = dailyTemplates();
        for (int i = 0; i < static_cast<int>(TodayDailyMissionList.size()); ++i) {
            const MissionTemplate& t = rules[static_cast<std::size_t>(i)];
            const int g = TodayDailyMissionList[static_cast<std::size_t>(i)].goal;
            // Pays an open single-run limit mission whose count stayed strictly under the goal: 3
            // with goal 5 pays, 5 does not. A mission without reports stands at 0 and passes too
            // when its goal is above 0.
            if (StoredProgress(i) < g && t.singleRun && t.completeIfLess &&
                (*_currentRunProgress)[static_cast<std::size_t>(i)] < g) {
                // Stored ahead of Complete, because Complete saves the profile and the save must
                // carry the finished progress.
                SetStoredProgress(i, g);
                Complete(i, 1.0f);
            }
        }
    }
    _currentRunProgress.reset();
}

// Announces, pays, saves and logs one finished mission. It does not check the progress, so callers
// must have stored the goal and made sure the mission was open.
void DailyTaskLogic::Complete(int mission, float completedFactor) {
    if (completedFactor != 1.0f || mission < 0 || mission >= static_cast<int>(TodayDailyMissionList.size()))
        return;
    const Mission m = TodayDailyMissionList[static_cast<std::size_t>(mission)];
    // A TimeDeath mission gets no announcement, but it is still paid and logged.
    if (!onDailyMissionComplete.empty() && m.type != MissionType::TimeDeath) {
        const MissionTemplate& t = MissionsData::GetTemplate(m.type);
        const std::string text = Strings::Get(
            m.goal == 1 ? t.ultraShortDescriptionSingle : t.ultraShortDescription, {std::to_string(m.goal)});
        // Handlers run before the reward is added, so amounts they read do not include it yet.
        onDailyMissionComplete.invoke(text);
    }
    {
        // The stored progress that says the mission is done and its reward reach the disk in one
        // write: a stop before it leaves the mission open and unpaid, never done and unpaid or paid
        // twice.
        PlayerInfo::SaveBatch oneWrite;
        GiveAward(mission);
        PlayerInfo::Instance().SaveIfDirty();
    }
    EventLog::LogStr(EventLogType::DailyMission, "DailyMissionComplete", std::string(NameOf(m.type)));
}

// The reward comes from the config row with the mission's index, which is why both lists must keep
// the same order. Nothing is saved here; Complete does that.
void DailyTaskLogic::GiveAward(int mission) {
    if (mission < 0 || mission >= static_cast<int>(TodayDailyMissionConfigList.size())) return;
    const DailyTaskConfig& c = TodayDailyMissionConfigList[static_cast<std::size_t>(mission)];
    PlayerInfo& p = PlayerInfo::Instance();
    switch (c.AwardType) {
        case TASKAWARDTYPE::Key:
            p.amountOfKeys(p.amountOfKeys() + c.AwardNum);
            break;
        case TASKAWARDTYPE::Coin:
            p.amountOfCoins(p.amountOfCoins() + c.AwardNum);
            break;
        case TASKAWARDTYPE::HoverBoard:
            p.Powerups().IncreaseUpgradeAmount(PowerupType::hoverboard, c.AwardNum);
            break;
        case TASKAWARDTYPE::None:
            break;
    }
}

void DailyTaskLogic::RemoveProgressForThis(MissionTarget myTask) {
    for (int i = 0; i < static_cast<int>(TodayDailyMissionList.size()); ++i)
        if (MissionsData::GetTemplate(TodayDailyMissionList[static_cast<std::size_t>(i)].type)
                .missionTarget == myTask)
            ResetDailyProgressForMissionIndex(i);
}

void DailyTaskLogic::ResetDailyProgressForMissionIndex(int questIndex) {
    if (questIndex < 0 || questIndex >= static_cast<int>(TodayDailyMissionList.size())) return;
    // A mission at or past its goal is left alone. Setting it back to 0 would reopen it, and it
    // could pay a second time.
    if (StoredProgress(questIndex) >= TodayDailyMissionList[static_cast<std::size_t>(questIndex)].goal)
        return;
    SetStoredProgress(questIndex, 0);
    if (_currentRunProgress) (*_currentRunProgress)[static_cast<std::size_t>(questIndex)] = 0;
}

// ---- saved forms --------------------------------------------------------------------------------

std::string DailyTaskLogic::GetDailyMissionRestoreDataWithString() {
    // Writes "id,progress" entries joined by bars, such as "A1,3|B2,0". The progress is the one
    // shown to the player, so during a run an open single-run mission gives its run count.
    std::string out;
    for (int i = 0; i < static_cast<int>(TodayDailyMissionConfigList.size()); ++i) {
        if (i > 0) out += '|';
        out += TodayDailyMissionConfigList[static_cast<std::size_t>(i)].TaskID;
        out += ',';
        out += std::to_string(GetDailyMissionInfo(i).progress);
    }
    return out;
}

void DailyTaskLogic::RestoreDailyTaskWithString(std::string_view str) {
    // Set even when the text holds no usable entry; it lets Init report true while no server time
    // is known.
    bRestore = true;
    TodayDailyMissionConfigList.clear();
    std::vector<int> progress;
    std::size_t start = 0;
    while (start <= str.size()) {
        const auto bar = str.find('|', start);
        const std::string_view entry =
            str.substr(start, bar == std::string_view::npos ? str.npos : bar - start);
        // After the last entry start goes one past the size, which ends the loop: in "A1,3|B2,0",
        // 9 characters long, it goes from 0 to 5 to 10. An empty text makes one pass and is
        // skipped for its missing comma.
        start = bar == std::string_view::npos ? str.size() + 1 : bar + 1;
        const auto comma = entry.find(',');
        if (comma == std::string_view::npos || entry.find(',', comma + 1) != std::string_view::npos) continue;
        const std::string_view id = entry.substr(0, comma);
        const DailyTaskConfig* task = FindTask(id);
        // A task that has left the table is dropped together with its progress, so the entries
        // after it move up in both lists.
        if (!task) continue;
        // A day holds at most six distinct tasks: a repeated id or a seventh entry is not one of them.
        if (TodayDailyMissionConfigList.size() >= NUMBER_OF_DAILYTASK ||
            std::any_of(TodayDailyMissionConfigList.begin(), TodayDailyMissionConfigList.end(),
                        [&](const DailyTaskConfig& c) { return c.TaskID == id; }))
            continue;
        TodayDailyMissionConfigList.push_back(*task);
        // Pushed together with the row to keep the indexes equal. An unreadable number counts as 0
        // and the task stays: "A1,x" restores A1 at 0.
        progress.push_back(ParseWhole(entry.substr(comma + 1)).value_or(0));
    }
    CreateTodayMissionList();
    // The profile's own text read back: nothing changed that needs saving.
    PlayerInfo::Instance().Missions().RestoreDailyMissionProgress(std::move(progress));
}

MyJsonData::Json DailyTaskLogic::GetDailyMissionRestoreData() {
    MyJsonData::Json map = MyJsonData::Json::object();
    for (int i = 0; i < static_cast<int>(TodayDailyMissionConfigList.size()); ++i)
        map[TodayDailyMissionConfigList[static_cast<std::size_t>(i)].TaskID] =
            GetDailyMissionInfo(i).progress;
    return map;
}

void DailyTaskLogic::RestoreDailyTask(const MyJsonData::Json& dic) {
    if (!dic.is_object()) {
        // Anything but an object leaves the current set as it is and asks for a new draw, which
        // the next Init makes once it has a server time.
        bDailyTaskReset = true;
        return;
    }
    TodayDailyMissionConfigList.clear();
    for (const auto& [key, value] : dic.items()) {
        const DailyTaskConfig* task = FindTask(key);
        if (!task) {
            eng::Log::error("data error in RestoreDailyTaskWithString TaskID = " + key);
            continue;
        }
        if (TodayDailyMissionConfigList.size() < NUMBER_OF_DAILYTASK)
            TodayDailyMissionConfigList.push_back(*task);
    }
    CreateTodayMissionList();
    PlayerInfoMissions& missions = PlayerInfo::Instance().Missions();
    // Comes before the loop, which writes progress by index into the set prepared here.
    missions.InitDailyCurrentMissionSet(static_cast<int>(TodayDailyMissionConfigList.size()), true);
    for (int i = 0; i < static_cast<int>(TodayDailyMissionConfigList.size()); ++i) {
        // The row was found by one of this object's own keys and the table is keyed by TaskID, so
        // the entry is present.
        const auto& v = dic[TodayDailyMissionConfigList[static_cast<std::size_t>(i)].TaskID];
        // Accepts the progress as a string or a number: both "3" and 3 become the text 3. Values
        // such as 2.5 or null do not read as a whole number and give 0.
        const std::string text = v.is_string() ? v.get<std::string>() : v.dump();
        missions.SetCurrentDailyMissionProgress(i, ParseWhole(text).value_or(0));
    }
}
