#pragma once
// The missions of the local player: the current set of three missions and the 41 achievements, tracked
// side by side in one list of 44 entries (0..2 the set, 3..43 the achievements). Every feature reports
// what the player did through PlayerDidThis; the manager advances the entries listening to that target,
// completes missions and sets, installs the next set and raises its events. Progress lives in the
// profile; the manager keeps only the per-run progress while a run is active.
//
// Created on first use of Instance() and bound to the profile of that moment; Reset() drops it (a new
// user id). Main thread only; events run synchronously inside the call that causes them.
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Event.h"
#include "meta/progression/MissionTarget.h"
#include "meta/progression/MissionsData.h"
#include "online/platform/Corvala.h"

namespace NORVAK::Velmor::Characters {
class CharacterBase;
}
class PlayerInfo;

struct MissionInfo {
    Mission mission;
    MissionTemplate template_;
    int32_t progress = 0;
    bool complete = false;
};

class MissionsManager {
  public:
    static constexpr int MISSION_COUNT_IN_SET = 3;
    static constexpr int kTrackedCount = 44;
    static constexpr const char* HAS_SKIPPED_MISSION_FOR_VIDEO_THIS_SET_KEY =
        "hasSkippedMissionForVideoThisSet";
    static constexpr const char* CURRENT_SKIP_FOR_VIDEO_MISSION_INDEX_KEY = "currentSkipForVideoMissionIndex";
    static constexpr const char* TIME_DEATH_GOAL_KEY = "TimeDeathGoal";
    // The video placement offered for mission skips.
    static inline const std::string& kSkipMissionVideoPlacement = Corvala::videoAd_12;

    static MissionsManager& Instance();
    static void Reset();

    // All 73 sets: the 29 storyline sets, then the 44 repeatable ones.
    static const std::vector<MissionSet>& missions();
    static int missionSetCount() { return static_cast<int>(missions().size()); }
    static int missionSetStoryCount() { return 29; }
    static int GetNumberOfBasicMission() { return 29; }
    int currentMissionSet() const;
    int GetCurrentRank() const;

    const std::array<Mission, kTrackedCount>& combinedArray();
    const std::array<MissionTemplate, kTrackedCount>& templates();

    std::array<MissionInfo, 3> GetMissionInfo();
    MissionInfo GetMissionInfo(int missionNumber);
    void GetMissionInfo(int missionNumber, MissionInfo& info) { info = GetMissionInfo(missionNumber); }
    std::array<MissionInfo, 3> GetNextMissionInfos() const;

    bool inRun() const { return _currentRunProgress.has_value(); }
    // true starts a run (zeroed run progress); false after a run runs the end-of-run steps.
    void inRun(bool value);

    void PlayerDidThis(MissionTarget myTask, int magnitude, bool forRestoreData = false);
    void RemoveProgressForThis(MissionTarget myTask);
    bool IsMissionTargetActive(MissionTarget target);
    // The runner's landing handler: a landing on the ground ends the coins-in-the-air streak.
    void OnChangeIsCharacterOnGround(NORVAK::Velmor::Characters::CharacterBase& character);

    void Complete(int mission, float completedFactor, bool sendEvenIfInRun);
    void CompleteForRestoreData(int mission, float completedFactor);
    void CheckAllCompleteAndIncrement();
    void SyncAchievements();
    void OverWriteAchievementsProgress(MissionTarget myTask, int overWrite);
    void ResetProgressForMissionIndex(int questIndex);

    // Skips, the video skip and the migration of stored progress onto changed tables.
    void SkipMission(int missionNumber, bool skippedWithVideo);
    void SkipAllMission();
    bool CanThisMissionSkipWithVideo(int missionIndex);
    bool hasSkippedMissionForVideoThisSet() const;
    void hasSkippedMissionForVideoThisSet(bool v);
    int currentSkipForVideoMissionIndex() const;
    void currentSkipForVideoMissionIndex(int v);
    void DetermineNewSkipForVideoMissionIndex();
    void ApplyChangesToProgressIfNecessary();
    void ApplyChangesForVersion(int versionNumber);
    // Offers the phone-binding popup once, to a player past a few sets who has no phone bound.
    void CheckShowBindingPhoneNumber();

    // Characters used in runs today, in order of first use.
    void UpdateUsedCharacter();
    const std::vector<int>& GetUsedCharacter() const { return UsedCharacterList; }
    void ResetUsedCharacter() { UsedCharacterList.clear(); }
    // The ids joined by "|".
    std::string GetUsedCharacterSaveData() const;
    // Appends every id of the text; stops at the first part that is not an integer.
    void RestoreUsedCharacterData(std::string_view str);

    eng::Event<> onMissionSetComplete;
    eng::Event<const std::string&> onMissionComplete;
    eng::Event<int, float> onMissionProgressed;
    // Raised with each percentage sent to the social hub's achievement report (clamped to 0..100).
    eng::Event<std::string_view, float> onAchievementReported;

    int ShowBindingPhoneNumberLv = 3;
    std::vector<int> UsedCharacterList;

    // Test aid: while recording, every counted report is kept in order (off by default: a run's frame
    // must not allocate). Clear() forgets the kept reports and starts recording; both outlive Reset().
    struct Report {
        MissionTarget target;
        int magnitude;
        bool operator==(const Report&) const = default;
    };
    static const std::vector<Report>& Reports() { return reports_; }
    static const std::vector<MissionTarget>& Removals() { return removals_; }
    static int Total(MissionTarget target);
    static void Clear();
    // Forgets the kept reports and records no more, as in the game: a long play that never reads them
    // does not keep a growing list of them.
    static void StopRecording();

  private:
    MissionsManager();
    int StoredProgress(int i) const;
    void SetStoredProgress(int i, int value);
    void CompleteEntry(int i, float factor, bool forRestoreData);
    void KeepCompletionTexts();
    void CompleteSet(bool quiet);
    void ReportAchievement(int k, float factor);
    void ReportAchievementById(std::string_view id, float factor);
    PlayerInfo& profile() const { return *playerinfo; }

    int _currentMissionTemplateSetLoaded = -1;
    std::array<MissionTemplate, kTrackedCount> _templates{};
    std::optional<std::array<int32_t, kTrackedCount>> _currentRunProgress;
    int _currentMissionSetLoaded = -1;
    std::array<Mission, kTrackedCount> _combinedArray{};
    PlayerInfo* playerinfo = nullptr;
    // The runner's landings during a run (they end the coins-in-the-air streak).
    eng::ScopedConnection _landing;
    // The announced text of the last completed mission, kept so each completion reuses its room.
    std::string _completedText;
    bool _completedTextBusy = false;
    // The mission set and language whose completion texts were last looked up ahead.
    int _completionTextsSet = -1;
    std::string _completionTextsLanguage;
    // The texts looked up ahead: each mission's description for a goal of many, then for a goal of one.
    std::array<std::string, 2 * MISSION_COUNT_IN_SET> _completionTexts;
    std::array<bool, 2 * MISSION_COUNT_IN_SET> _completionTextKnown{};

    static inline bool recordReports_ = false;
    static inline std::vector<Report> reports_;
    static inline std::vector<MissionTarget> removals_;
};
