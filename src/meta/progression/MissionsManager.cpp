/*
 * Tracks the current mission set and the achievements in one row of slots: the first three hold
 * the set, the rest the achievements. Game code reports what the player did through PlayerDidThis,
 * which adds the amount to each matching slot and hands progress or completion to Complete. Once
 * all three missions are finished, CompleteSet installs the next set, and the cached slots refill
 * because the set number has changed. Lasting progress lives in the profile; progress within a run
 * lives in _currentRunProgress, which is filled by inRun(true) and dropped by inRun(false).
 */
#include "meta/progression/MissionsManager.h"

#include <algorithm>
#include <charconv>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Log.h"
#include "engine/platform/Prefs.h"
#include "events/holiday/DailyTaskLogic.h"
#include "events/holiday/HolidayMissionManager.h"
#include "framework/analytics/CDebugLog.h"
#include "framework/analytics/EventLog.h"
#include "framework/analytics/TapReasonEvent.h"
#include "meta/catalogue/Characters.h"
#include "meta/profile/PlayerInfo.h"
#include "meta/profile/PlayerInfoCollection.h"
#include "meta/profile/PlayerInfoMissions.h"
#include "meta/profile/PlayerInfoPowerups.h"
#include "meta/profile/PlayerInfoRewards.h"
#include "meta/progression/Achievements.h"
#include "meta/progression/Statistics.h"
#include "online/social/SocialManager.h"
#include "run/character/Character.h"
#include "run/control/Game.h"
#include "run/control/GameStats.h"
#include "shop/ads/VelmorAdManager.h"
#include "ui/celebration/RewardManager.h"
#include "ui/framework/Strings.h"
#include "ui/framework/UIScreenController.h"

namespace {
// A function-local static, so the slot exists at its first use whatever order the globals are
// built in.
std::unique_ptr<MissionsManager>& Slot() {
    static std::unique_ptr<MissionsManager> instance;
    return instance;
}

// Formats the text as the tables do with the goal as its one argument ("{0}" each time it stands,
// "{{" and "}}" as braces), into `out`, reusing out's room. A placeholder with a width or a number
// format goes through the tables' own formatting; a malformed one logs an error and leaves the text as
// it is, as the tables' lookup does.
void FormatGoalInto(std::string& out, std::string_view text, int goal) {
    // An int takes at most 11 characters, so the conversion cannot run out of room and its error
    // code needs no test.
    char digits[16];
    const auto [end, ec] = std::to_chars(digits, digits + sizeof digits, goal);
    const std::string_view number(digits, static_cast<std::size_t>(end - digits));
    // text must not view the characters of out, since they are dropped here before text is read.
    out.clear();
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        // Tested before the placeholder, so "{{0}}" comes out as "{0}", while "{0} coins" with
        // goal 500 gives "500 coins".
        if ((c == '{' || c == '}') && i + 1 < text.size() && text[i + 1] == c) {
            out += c;
            ++i;
        } else if (text.substr(i, 3) == "{0}") {
            out.append(number);
            i += 2;
        } else if (c == '{' || c == '}') {
            // Strings::Format gets the whole text, not the rest of it, so its result replaces what
            // was gathered in out and the loop ends here.
            std::string formatted;
            if (Strings::Format(text, {std::string(number)}, formatted)) {
                out = std::move(formatted);
            } else {
                eng::Log::error("--字符串加载失败---");
                out.assign(text);
            }
            return;
        } else {
            out += c;
        }
    }
}

// Made once: the name of the custom event each completed mission reports.
const std::string kMissionAccomplished = "MISSION_ACCOMPLISHED";

// Creates the statistics on first request, so callers need no null test. The profile owns the
// object; the reference is good only while the profile keeps it.
Statistics& Stats(PlayerInfo& p) {
    if (!p._stats) p._stats = std::make_unique<Statistics>();
    return *p._stats;
}
}  // namespace

MissionsManager& MissionsManager::Instance() {
    auto& slot = Slot();
    // Built before the slot holds it: the construction reads the tables through Instance-free paths
    // only, so a half-built manager is never reachable.
    if (!slot) slot.reset(new MissionsManager());
    return *slot;
}

// Destroys the manager; the next Instance() builds a new one from the profile. References taken
// from the old manager, its slot arrays included, must not be used afterwards.
void MissionsManager::Reset() {
    Slot().reset();
}

MissionsManager::MissionsManager() : playerinfo(&PlayerInfo::Instance()) {
    // A stored set of -1 means that no set was begun. The slot caches use -1 for "not loaded", so
    // the profile has to leave that value before they are first asked.
    if (profile().currentMissionSet() == -1)
        profile().Missions().InitCurrentMissionSet(0, static_cast<int>(missions()[0].size()), true);
    ApplyChangesToProgressIfNecessary();
}

const std::vector<MissionSet>& MissionsManager::missions() {
    // The position in this list is the set number the profile stores: 0 to 28 for the storyline
    // sets, 29 to 72 for the repeatable ones.
    static const std::vector<MissionSet> all = [] {
        std::vector<MissionSet> v;
        const auto& story = MissionsData::storylineMissions();
        const auto& repeat = MissionsData::repeatableMissions();
        v.reserve(story.size() + repeat.size());
        v.insert(v.end(), story.begin(), story.end());
        v.insert(v.end(), repeat.begin(), repeat.end());
        return v;
    }();
    return all;
}

int MissionsManager::currentMissionSet() const {
    return profile().currentMissionSet();
}

int MissionsManager::GetCurrentRank() const {
    return profile().GetCurrentRank();
}

// ---- the tracked list --------------------------------------------------------------------------------

const std::array<Mission, MissionsManager::kTrackedCount>& MissionsManager::combinedArray() {
    // The cache is checked against the profile on each call, so nobody has to announce a new set.
    // It refills in place: a reference returned earlier shows the new missions after the next
    // call.
    const int set = currentMissionSet();
    if (_currentMissionSetLoaded == set) return _combinedArray;
    // A set number outside the list leaves the three mission slots as they were.
    if (set >= 0 && set < missionSetCount())
        std::copy(missions()[set].begin(), missions()[set].end(), _combinedArray.begin());
    // Achievements do not change with the set, so they are copied on the first fill only.
    if (_currentMissionSetLoaded == -1) {
        const auto& achievements = Achievements::Instance().achievementArray();
        std::copy(achievements.begin(), achievements.end(), _combinedArray.begin() + MISSION_COUNT_IN_SET);
    }
    _currentMissionSetLoaded = set;
    return _combinedArray;
}

const std::array<MissionTemplate, MissionsManager::kTrackedCount>& MissionsManager::templates() {
    // Keeps its own marker, apart from that of combinedArray, so each of the two is brought up to
    // date only by its own call. Code that needs goals and rules together asks for both.
    const int set = currentMissionSet();
    if (_currentMissionTemplateSetLoaded == set) return _templates;
    if (set >= 0 && set < missionSetCount())
        for (int i = 0; i < MISSION_COUNT_IN_SET; ++i)
            _templates[i] = MissionsData::GetTemplate(missions()[set][i].type);
    if (_currentMissionTemplateSetLoaded == -1) {
        const auto& achievements = Achievements::Instance().achievementArray();
        for (std::size_t k = 0; k < achievements.size(); ++k)
            _templates[MISSION_COUNT_IN_SET + k] = MissionsData::GetTemplate(achievements[k].type);
    }
    _currentMissionTemplateSetLoaded = set;
    return _templates;
}

// The profile is asked with the same slot numbers as the arrays: 0 to 2 for the current set, from
// 3 on for the achievements.
int MissionsManager::StoredProgress(int i) const {
    return profile().Missions().GetCurrentMissionProgress(i);
}

void MissionsManager::SetStoredProgress(int i, int value) {
    profile().Missions().SetCurrentMissionProgress(i, value);
}

// ---- what the screens read -----------------------------------------------------------------------

MissionInfo MissionsManager::GetMissionInfo(int n) {
    MissionInfo info;
    if (n < 0 || n >= kTrackedCount) return info;
    info.mission = combinedArray()[n];
    info.template_ = templates()[n];
    info.progress = StoredProgress(n);
    // Judged on the stored value before the run's count may replace it. A single-run mission
    // finished in an earlier run stays complete; an unfinished one with goal 10, stored 0 and 4 in
    // this run shows 4.
    info.complete = info.progress >= info.mission.goal;
    if (!info.complete && info.template_.singleRun && inRun()) info.progress = (*_currentRunProgress)[n];
    return info;
}

std::array<MissionInfo, 3> MissionsManager::GetMissionInfo() {
    return {GetMissionInfo(0), GetMissionInfo(1), GetMissionInfo(2)};
}

std::array<MissionInfo, 3> MissionsManager::GetNextMissionInfos() const {
    // After the last set comes the first repeatable one, the same wrap as in CompleteSet, so the
    // preview matches what gets installed. Progress is left at its default, since the set has not
    // begun.
    int next = currentMissionSet() + 1;
    if (next >= missionSetCount()) next = missionSetStoryCount();
    std::array<MissionInfo, 3> infos;
    for (int i = 0; i < MISSION_COUNT_IN_SET; ++i) {
        infos[i].mission = missions()[next][i];
        infos[i].template_ = MissionsData::GetTemplate(infos[i].mission.type);
    }
    return infos;
}

// ---- reports -------------------------------------------------------------------------------------

void MissionsManager::PlayerDidThis(MissionTarget myTask, int magnitude, bool forRestoreData) {
    // A report made inside a RealPVP game stops before the holiday and daily task logic, so it
    // moves none of the three.
    if (const Game* g = Game::Instance();
        g != nullptr && g->IsInGame.Value() && g->type_ == GameType::RealPVP)
        return;
    HolidayMissionManager::Instance().PlayerDidThis(myTask, magnitude, forRestoreData);
    DailyTaskLogic::GetInstance().PlayerDidThis(myTask, magnitude, forRestoreData);
    if (recordReports_) reports_.push_back({myTask, magnitude});

    // Both are references to the caches. If a completion in the loop installs the next set, the
    // remaining slots are read from that set.
    const auto& entries = combinedArray();
    const auto& rules = templates();
    for (int i = 0; i < kTrackedCount; ++i) {
        const MissionTemplate& t = rules[i];
        if (t.singleRun && !inRun()) continue;
        if (t.missionTarget != myTask) continue;
        const int goal = entries[i].goal;
        const int stored = StoredProgress(i);
        int base = stored;
        // An unfinished single-run entry counts on from this run's total. A finished one keeps its
        // stored goal as the base, which is how the last branch knows it is done.
        if (t.singleRun && inRun() && base < goal) base = (*_currentRunProgress)[i];
        const int value = base + magnitude;
        auto ratio = [](int a, int b) { return static_cast<float>(a) / static_cast<float>(b); };
        if (t.completeIfLess) {
            if (value > goal) {
                if (t.singleRun) {
                    (*_currentRunProgress)[i] = value;
                    continue;
                }
                SetStoredProgress(i, value);
                CompleteEntry(i, ratio(value, goal), forRestoreData);
            } else {
                if (t.singleRun) (*_currentRunProgress)[i] = value;
                SetStoredProgress(i, goal);
                CompleteEntry(i, 1.0f, forRestoreData);
            }
        } else if (t.completeIfEqual) {
            // The report for this target carries the full amount, so it is compared alone; other
            // exact kinds compare the running total.
            const int compared = myTask == MissionTarget::GetExactlyAmountOfCoins ? magnitude : value;
            if (compared != goal) continue;
            SetStoredProgress(i, goal);
            CompleteEntry(i, 1.0f, forRestoreData);
        } else if (value < goal) {
            if (t.singleRun) {
                (*_currentRunProgress)[i] = value;
                continue;
            }
            // Holds the whole total, not just this run's share. With goal 500, stored 120 and a
            // report of 30, both places get 150 and the factor passed on is 0.3.
            if (inRun()) (*_currentRunProgress)[i] = value;
            SetStoredProgress(i, value);
            CompleteEntry(i, ratio(value, goal), forRestoreData);
        } else {
            // Capped at the goal: 95 stored plus 20 towards 100 is kept as 100.
            SetStoredProgress(i, goal);
            // A finished entry is never completed twice by reports.
            if (base < goal) CompleteEntry(i, 1.0f, forRestoreData);
        }
    }
}

void MissionsManager::CompleteEntry(int i, float factor, bool forRestoreData) {
    if (forRestoreData)
        CompleteForRestoreData(i, factor);
    else
        Complete(i, factor, false);
}

void MissionsManager::RemoveProgressForThis(MissionTarget myTask) {
    if (recordReports_) removals_.push_back(myTask);
    const auto& rules = templates();
    for (int i = 0; i < kTrackedCount; ++i)
        if (rules[i].missionTarget == myTask) ResetProgressForMissionIndex(i);
}

void MissionsManager::ResetProgressForMissionIndex(int questIndex) {
    if (questIndex < 0 || questIndex >= kTrackedCount) return;
    // A finished entry keeps its goal; clearing it would undo a completed mission and hold back
    // the set. Unfinished ones lose both the stored and the run count, so a streak starts again
    // from zero.
    if (StoredProgress(questIndex) >= combinedArray()[questIndex].goal) return;
    SetStoredProgress(questIndex, 0);
    if (inRun()) (*_currentRunProgress)[questIndex] = 0;
}

bool MissionsManager::IsMissionTargetActive(MissionTarget target) {
    const auto& rules = templates();
    // The first slot with the target decides, and the slots of the current set come before the
    // achievements.
    for (int i = 0; i < kTrackedCount; ++i)
        if (rules[i].missionTarget == target) return StoredProgress(i) < combinedArray()[i].goal;
    return false;
}

void MissionsManager::OnChangeIsCharacterOnGround(NORVAK::Velmor::Characters::CharacterBase& character) {
    // Only a landing below height 1 breaks the streak; coming down on something higher keeps it.
    if (character.TransformPosition().y < 1.0f)
        RemoveProgressForThis(MissionTarget::EarnCoinWithoutTouchingGround);
}

// ---- completion ------------------------------------------------------------------------------------

void MissionsManager::ReportAchievement(int k, float factor) {
    ReportAchievementById(Achievements::Instance().achievementIds()[static_cast<std::size_t>(k)], factor);
}

void MissionsManager::ReportAchievementById(std::string_view id, float factor) {
    // The factor can exceed 1, because overwritten achievement counts are not capped: 7 of 5 gives
    // 1.4 and goes out as 100 percent.
    const float percent = std::clamp(factor, 0.0f, 1.0f) * 100.0f;
    if (SocialManager::HasInstance()) SocialManager::instance().ReportAchievement(std::string(id), percent);
    if (!onAchievementReported.empty()) onAchievementReported.invoke(id, percent);
}

// Achievement reports are held back during a run unless sendEvenIfInRun is set, as it is in the
// check at the end of the run. For a mission of the set, a factor other than exactly 1 only
// informs the progress handlers; callers that finish an entry pass the literal 1.0f, so the exact
// comparison works.
void MissionsManager::Complete(int mission, float completedFactor, bool sendEvenIfInRun) {
    if (mission >= MISSION_COUNT_IN_SET) {
        if (!inRun() || sendEvenIfInRun) ReportAchievement(mission - MISSION_COUNT_IN_SET, completedFactor);
        return;
    }
    if (mission < 0) return;
    if (!onMissionProgressed.empty()) onMissionProgressed.invoke(mission, completedFactor);
    if (completedFactor != 1.0f) return;

    const Mission m = combinedArray()[mission];
    const MissionTemplate& t = templates()[mission];
    if (!onMissionComplete.empty()) {
        const auto id = m.goal == 1 ? t.ultraShortDescriptionSingle : t.ultraShortDescription;
        // Written into a text kept between completions; a completion reported from inside a handler
        // of this one writes its own.
        const bool nested = _completedTextBusy;
        std::string own;
        std::string& text = nested ? own : _completedText;
        // Two texts per mission, the usual one and then the one for goal 1: mission 2 with goal 1
        // reads place 5, the last of six.
        const auto kept = static_cast<std::size_t>(2 * mission + (m.goal == 1 ? 1 : 0));
        // The kept texts fit one set in one language. After a set is finished in mid-run,
        // completions in the next set take the table lookup until texts are kept again.
        if (_completionTextsSet == currentMissionSet() && _completionTextsLanguage == Strings::Language() &&
            _completionTextKnown[kept])
            FormatGoalInto(text, _completionTexts[kept], m.goal);
        else
            FormatGoalInto(text, Strings::Get(id), m.goal);
        _completedTextBusy = true;
        if (m.type == MissionType::TimeDeath) {
            // A goal equal to the last announced one is not announced again.
            if (eng::Prefs::getInt(TIME_DEATH_GOAL_KEY, 0) != m.goal) {
                eng::Prefs::setInt(TIME_DEATH_GOAL_KEY, m.goal);
                onMissionComplete.invoke(text);
            }
        } else {
            onMissionComplete.invoke(text);
        }
        // Restored, not cleared: an inner completion must leave the shared text marked busy while
        // the outer handlers may still be reading it.
        _completedTextBusy = nested;
    }
    Statistics& stats = Stats(profile());
    stats.Set(Stat::MissionCompleted, stats[Stat::MissionCompleted] + 1);
    profile().SetDirty();
    EventLog::LogStr(EventLogType::Missions, "Missions", std::to_string(stats[Stat::MissionCompleted]));
    TapReasonEvent::ReportCustomEvent(kMissionAccomplished, TapReasonCustomEventResult::POSITIVE);

    int completeCount = 0;
    for (int i = 0; i < MISSION_COUNT_IN_SET; ++i) {
        if (StoredProgress(i) < combinedArray()[i].goal) break;
        ++completeCount;
    }
    if (completeCount >= 2 && inRun()) ReportAchievement(36, 1.0f);
    // Kept as the last step, because CompleteSet installs another set and the slot numbers then
    // mean other missions.
    if (completeCount == MISSION_COUNT_IN_SET) CompleteSet(false);
}

void MissionsManager::CompleteForRestoreData(int mission, float completedFactor) {
    // Achievements and partial progress need no action on restore. The set completes only when all
    // three stored values have reached their goals.
    if (mission > 2 || mission < 0 || completedFactor != 1.0f) return;
    for (int i = 0; i < MISSION_COUNT_IN_SET; ++i)
        if (StoredProgress(i) < combinedArray()[i].goal) return;
    CompleteSet(true);
}

// Quiet completion (restored progress) leaves out the events, statistics, mission logs, rewards, the popup
// flag and the video-skip reset; the level flow still hears of the set.
void MissionsManager::CompleteSet(bool quiet) {
    // The set's box and the next set go to the file in one write: a stop in between must neither lose
    // the box nor leave the finished set installed to pay it again.
    const PlayerInfo::SaveBatch oneWrite;
    // Sent while the finished set is still installed, so it cannot count towards a mission of the
    // next one.
    PlayerDidThis(MissionTarget::MissionSet, 1, false);
    // The next set takes over the same three slots within this run, so its single-run missions
    // must not inherit the old counts.
    if (inRun())
        for (int i = 0; i < MISSION_COUNT_IN_SET; ++i) (*_currentRunProgress)[i] = 0;
    // Set numbers count from 0. With 29 storyline sets, finishing number 28 raises the popup flag
    // and adds no box, while each set from 29 on adds one.
    const int current = currentMissionSet();
    if (!quiet) {
        if (current + 1 == missionSetStoryCount())
            profile().Set<PlayerInfo::Key::ShouldShowMission2Popup>(true);
        if (current + 1 > missionSetStoryCount()) {
            RewardManager::AddRewardToUnlock(CelebrationRewardOrigin::SuperMysteryBox);
            // Outside a run the box is revealed at once.
            if (!inRun()) {
                RewardManager::QueuePendingMysteryboxesIfNeeded();
                UIScreenController::QueueMysteryBox();
            }
        }
    }
    int index = current;
    const int repeatable = static_cast<int>(MissionsData::repeatableMissions().size());
    // Wraps to the first repeatable set: after number 72 of 73, 72 - 44 = 28, and the step below
    // makes it 29. Storyline sets do not come round again.
    if (current >= missionSetCount() - 1) index -= repeatable;
    const int next = index + 1;
    auto& missionsRecord = profile().Missions();
    missionsRecord.missionCompletedSum(missionsRecord.missionCompletedSum() + 1);
    PlayerDidThis(MissionTarget::UpgradeLv, 1, false);
    // The player's level flow is told of every completed set, restored ones included.
    EventLog::PlayerExpFlow(missionsRecord.missionCompletedSum());
    missionsRecord.InitCurrentMissionSet(
        next, next < missionSetCount() ? static_cast<int>(missions()[next].size()) : 0, true);
    if (!quiet) {
        DetermineNewSkipForVideoMissionIndex();
        hasSkippedMissionForVideoThisSet(false);
        // Handlers rely on the next set being installed already.
        if (!onMissionSetComplete.empty()) onMissionSetComplete.invoke();
    }
    // Sent after the installation, so missions of the new set can count it as well as the
    // achievements.
    PlayerDidThis(MissionTarget::ReachMissionSet, 1, false);
    if (!quiet) TapReasonEvent::ReportCustomEvent("LEVEL_UP", TapReasonCustomEventResult::POSITIVE);
}

// ---- runs ----------------------------------------------------------------------------------------

void MissionsManager::KeepCompletionTexts() {
    // The texts a completion in this run may announce are looked up as the run begins, and the
    // announced text takes room for the longest: the first completion of a run falls inside a frame.
    // Only texts the table has, so a run that completes nothing logs no missing text.
    if (!Strings::IsLoaded()) return;
    // Once per mission set and language: the game screen tells the missions a run is on each time it
    // shows, a popup closing over the run included.
    if (_completionTextsSet == currentMissionSet() && _completionTextsLanguage == Strings::Language()) return;
    // Marked only after the table is known to be loaded, so a call that comes too early leaves the
    // work to a later one.
    _completionTextsSet = currentMissionSet();
    _completionTextsLanguage = Strings::Language();
    std::size_t longest = 0;
    const auto& rules = templates();
    for (int i = 0; i < MISSION_COUNT_IN_SET; ++i)
        for (int single = 0; single < 2; ++single) {
            const std::string_view id =
                single ? rules[i].ultraShortDescriptionSingle : rules[i].ultraShortDescription;
            const auto k = static_cast<std::size_t>(2 * i + single);
            // Written into the kept texts' room: a new set's texts take no new blocks once they fit.
            _completionTextKnown[k] = !id.empty() && Strings::Exists(id);
            if (_completionTextKnown[k]) _completionTexts[k].assign(Strings::Get(id));
            longest = std::max(longest, _completionTexts[k].size());
        }
    // Room for the longest int, ten digits and a sign.
    constexpr std::size_t kGoalDigits = 11;
    _completedText.reserve(longest + kGoalDigits);
}

void MissionsManager::inRun(bool value) {
    DailyTaskLogic::GetInstance().inRun(value);
    if (value) {
        _currentRunProgress.emplace();
        _currentRunProgress->fill(0);
        _landing.reset();
        // Without a character there is no landing to watch. The handler captures this, and its
        // handle is a member, so the subscription does not outlast the manager.
        if (auto* runner = NORVAK::Velmor::Characters::Character::Instance())
            _landing = runner->OnLanding.subscribeScoped(
                [this](NORVAK::Velmor::Characters::CharacterBase& c) { OnChangeIsCharacterOnGround(c); });
        KeepCompletionTexts();
        return;
    }
    _landing.reset();
    // Ending a run that is not on stops here, so nothing is completed or reported twice.
    if (!inRun()) return;
    const auto& entries = combinedArray();
    const auto& rules = templates();
    // Kinds with a ceiling are won by getting through the run with a value under the goal. A run
    // ended from the pause screen does not earn them here.
    if (UIScreenController::GetTopScreenName() != "PauseUI") {
        for (int i = 0; i < kTrackedCount; ++i) {
            // inRun() is asked again on each pass, since Complete calls outside handlers and the
            // next line reads the run progress.
            if (!rules[i].singleRun || !rules[i].completeIfLess || !inRun()) continue;
            if ((*_currentRunProgress)[i] >= entries[i].goal) continue;
            SetStoredProgress(i, entries[i].goal);
            Complete(i, 1.0f, false);
        }
    }
    // Whole seconds, with the fraction cut off: 12.9 counts as 12. Without a character the report
    // carries 0.
    int seconds = 0;
    if (const auto* runner = NORVAK::Velmor::Characters::Character::Instance())
        seconds = static_cast<int>(PvpBehaviour::Time::time() - runner->sameLaneTimeStamp);
    // The stretch still open when the run ends has had no lane change to close it, so it is
    // reported here. The removal after it keeps an unfinished stretch from carrying over into the
    // next run.
    PlayerDidThis(MissionTarget::StayInOneLane, seconds, false);
    RemoveProgressForThis(MissionTarget::StayInOneLane);
    CheckAllCompleteAndIncrement();
    SyncAchievements();
    if (const GameStats* stats = GameStats::Instance(); stats != nullptr && stats->coins() == 50)
        ReportAchievementById("CollectExactly50Coins", 1.0f);
    // Must stay last: the steps above read the run progress, and the reset is what makes inRun()
    // false.
    _currentRunProgress.reset();
}

void MissionsManager::CheckAllCompleteAndIncrement() {
    const auto& entries = combinedArray();
    const auto& rules = templates();
    for (int i = MISSION_COUNT_IN_SET; i < kTrackedCount; ++i) {
        // Used as a divisor below, so the goal of an achievement must not be 0.
        const int goal = entries[i].goal;
        const int run = inRun() ? (*_currentRunProgress)[i] : 0;
        if (rules[i].singleRun && rules[i].completeIfLess && run < goal) {
            SetStoredProgress(i, goal);
            Complete(i, 1.0f, true);
            continue;
        }
        // Partial single-run counts are not stored by reports, so the better of the two ratios is
        // sent. With goal 200, 50 in this run and 20 stored, 0.25 beats 0.1 and 25 percent goes
        // out.
        const float runRatio = static_cast<float>(run) / static_cast<float>(goal);
        const float storedRatio = static_cast<float>(StoredProgress(i)) / static_cast<float>(goal);
        Complete(i, runRatio > storedRatio ? runRatio : storedRatio, true);
    }
}

void MissionsManager::OverWriteAchievementsProgress(MissionTarget myTask, int overWrite) {
    const auto& rules = templates();
    // Starts behind the current set, so a state read from the profile cannot finish one of its
    // missions. The value is written as given, without the cap that reports apply.
    for (int i = MISSION_COUNT_IN_SET; i < kTrackedCount; ++i)
        if (rules[i].missionTarget == myTask) SetStoredProgress(i, overWrite);
}

// Sets achievements that mirror a state of the profile instead of counting events, so repeating it
// is harmless and a value can also fall. Apart from the head starts, it only stores; the new
// values go out with a later report or check.
void MissionsManager::SyncAchievements() {
    PlayerInfo& p = profile();
    OverWriteAchievementsProgress(MissionTarget::ReachMissionSet, p.currentMissionSet());
    OverWriteAchievementsProgress(MissionTarget::HaveUpgrades, p.Powerups().GetUpgradeTierSum());
    const int headStarts = p.Powerups().GetUpgradeAmount(PowerupType::headstart2000);
    OverWriteAchievementsProgress(MissionTarget::HaveHeadStartLarge, headStarts);
    OverWriteAchievementsProgress(MissionTarget::HaveTrophiesFirstAchievements,
                                  p.Rewards().NumberOfUnlockedTrophyForFirstAchievement());
    OverWriteAchievementsProgress(MissionTarget::FacebookLoggedIn,
                                  SocialManager::facebookIsLoggedIn() ? 1 : 0);
    const auto& achievements = Achievements::Instance();
    // A negative index means that the list has no such achievement, and the test below must come
    // before it is used.
    const int k = achievements.getAchievementIndexInArray(MissionType::HaveHeadStartLarge);
    if (k >= 0 && headStarts >= achievements.achievementArray()[static_cast<std::size_t>(k)].goal)
        ReportAchievement(k, 1.0f);
    // Characters whose target is none have no achievement to feed and are passed over.
    for (const auto& [character, model] : Characters::characterData)
        if (model.missionTargetKey != MissionTarget::none)
            OverWriteAchievementsProgress(model.missionTargetKey,
                                          p.Collection().GetCollectedTokens(character));
}
