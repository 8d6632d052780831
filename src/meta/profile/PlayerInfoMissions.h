#pragma once
// The player's place in the mission ladder, daily mission progress, the mission save table of rewarded
// season ids, and the daily word challenge.
#include <cstdint>
#include <map>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <vector>

#include "framework/text/DateTime.h"
#include "meta/profile/ProfileEvent.h"

class PlayerInfo;

class PlayerInfoMissions {
  public:
    explicit PlayerInfoMissions(PlayerInfo& p) : p_(p) {}

    ProfileEvent<> eventMissionCompleted;
    ProfileEvent<> OnPickedUpLetter;
    ProfileEvent<> OnDailyWordInRowChanged;

    // Always false: a mission set counts as started only through InitCurrentMissionSet.
    static bool IsCurrentMissionSetInited() { return false; }
    void InitCurrentMissionSet(int missionSet, int missionCount, bool resetProgress);
    int GetCurrentMissionProgress(int mission) const;
    void SetCurrentMissionProgress(int mission, int progress);
    bool IncrementCurrentMissionProgress(int mission, int target);
    int missionCompletedSum();
    void missionCompletedSum(int v);

    void InitDailyCurrentMissionSet(int missionCount, bool resetProgress);
    // The daily progress as a saved text held it: put back without marking the profile changed.
    void RestoreDailyMissionProgress(std::vector<int> progress) { dailyProgress_ = std::move(progress); }
    // No daily progress at all, as before the first draw (the new-player reset); no dirty mark.
    void ForgetDailyMissionProgress() { dailyProgress_.reset(); }
    bool HasDailyMissionProgress() const { return dailyProgress_.has_value(); }
    int GetCurrentDailyMissionProgress(int mission) const;
    void SetCurrentDailyMissionProgress(int mission, int progress);
    bool IncrementDailyCurrentMissionProgress(int mission, int target);
    // The server day text of the daily tasks' last draw (profile key "DailyMissionLastResetTime").
    const std::string& DailyMissionLastResetTime() const;
    void DailyMissionLastResetTime(const std::string& day);

    static constexpr const char* Key_MissionSaveData = "MissionSaveData";
    // A text that is not a JSON object leaves the table as it is.
    void GetMissionSaveData(const std::string& text);
    // The same from an object already parsed (the cloud restore's); nothing for one that is not an object.
    void GetMissionSaveData(const nlohmann::ordered_json& data);
    // The table of rewarded ids per key; nothing until the first entry or restore.
    const std::optional<std::map<std::string, std::string>>& D_missionSaveData() const;
    void AddMissionSaveData(const std::string& key, const std::string& data);
    bool CanAddMissionSaveData(const std::string& key, const std::string& data) const;

    // The word, its days in a row and its picked-letter mask; these setters store without a dirty mark
    // (the pick-up and the day's start mark it).
    const std::string& dailyWord() const;
    void dailyWord(const std::string& word);
    int dailyWordInRow() const;
    void dailyWordInRow(int days);
    std::int32_t dailyWordUnlockedMask() const;
    void dailyWordUnlockedMask(std::int32_t mask);
    // When the word expires, and whether its reward was paid out; these setters mark the profile dirty.
    Tovrik::DateTime _dailyWordExpireTime() const;
    void _dailyWordExpireTime(Tovrik::DateTime when);
    bool _dailyWordPayedOut() const;
    void _dailyWordPayedOut(bool paid);

    void InitDailyWord(std::string word, std::int64_t secondsLeft);
    void PickedupLetter(char letter);
    // Seconds until the word expires.
    std::int64_t dailyWordTimeLeftSeconds() const;
    Tovrik::TimeSpan dailyWordTimeLeft() const;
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
