#pragma once
// The player's place in the mission ladder, daily mission progress, the mission save table of rewarded
// season ids, and the daily word challenge.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "meta/profile/ProfileEvent.h"

class PlayerInfo;

class PlayerInfoMissions {
  public:
    explicit PlayerInfoMissions(PlayerInfo& p) : p_(p) {}

    ProfileEvent<> eventMissionCompleted;
    ProfileEvent<> OnPickedUpLetter;
    ProfileEvent<> OnDailyWordInRowChanged;

    void InitCurrentMissionSet(int missionSet, int missionCount, bool resetProgress);
    int GetCurrentMissionProgress(int mission) const;
    void SetCurrentMissionProgress(int mission, int progress);
    bool IncrementCurrentMissionProgress(int mission, int target);
    int missionCompletedSum();
    void missionCompletedSum(int v);

    void InitDailyCurrentMissionSet(int missionCount, bool resetProgress);
    // The daily progress as a saved text held it: put back without marking the profile changed.
    void RestoreDailyMissionProgress(std::vector<int> progress) { dailyProgress_ = std::move(progress); }
    int GetCurrentDailyMissionProgress(int mission) const;
    void SetCurrentDailyMissionProgress(int mission, int progress);
    bool IncrementDailyCurrentMissionProgress(int mission, int target);
    // The server day text of the daily tasks' last draw (profile key "DailyMissionLastResetTime").
    const std::string& DailyMissionLastResetTime() const;
    void DailyMissionLastResetTime(const std::string& day);

    static constexpr const char* Key_MissionSaveData = "MissionSaveData";
    // A text that is not a JSON object leaves the table as it is.
    void GetMissionSaveData(const std::string& text);
    void AddMissionSaveData(const std::string& key, const std::string& data);
    bool CanAddMissionSaveData(const std::string& key, const std::string& data) const;

    void InitDailyWord(std::string word, std::int64_t secondsLeft);
    void PickedupLetter(char letter);
    // Seconds until the word expires.
    std::int64_t dailyWordTimeLeftSeconds() const;
    char GetNewDailyLetter() const;
    bool IsActiveDailyLetterEvent() const { return GetNewDailyLetter() != 0; }
    bool HasDailyWordTimeLeft() const;
    bool isDailyWordComplete() const;
    int GetDailyWordDaysInARow(bool& mostRecentIsToday) const;
    void CheckIfWeShouldRemoveProgressForDailyQuestInRow();

  private:
    PlayerInfo& p_;
    std::optional<std::vector<int>> dailyProgress_;
};
