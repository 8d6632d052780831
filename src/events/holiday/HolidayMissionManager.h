#pragma once
// The limited-time holiday mission calendar: the local mission table, the activity the game server
// sends ("/game/getLimitMissionAct": title, rule text, start and end, the ladder of reward steps), the
// calendar day and its missions, the feed of player actions into them, exchange items and reward
// steps, and the go buttons' routes.
//
// Days: the day number counts whole days on the device's clock from the activity's start (a UTC+8
// wall-clock time), so days turn at the start's time of day; a running game keeps yesterday's
// missions until 04:00 of the server clock (UTC+8). A calendar of N days runs twice, then offers
// nothing.
//
// Start-up: Init (the housekeeper calls it when the platform reports the user id) loads the table and
// asks the server once; the first usable reply restores the saved state (GetData) once. Without a
// reply the feature is off: the front screen hides its button and reports are ignored.
//
// Ownership: one process-wide object, made on first use; it owns the table, the activity and the saved
// state. Main thread only; the reply arrives through the game-server client's frame-stepped call.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "data/settings/MyJsonData.h"
#include "engine/core/Event.h"
#include "events/holiday/HolidayMission.h"
#include "framework/text/DateTime.h"
#include "meta/progression/MissionTarget.h"
#include "online/social/client/GenericNetworkManager.h"

// One reward step of the activity; entry k also gives the award condition of calendar day k + 1.
class HolidayMissionNetConfig {
  public:
    // Reads one step object; throws (nlohmann's type errors, std::invalid_argument) on a broken award.
    explicit HolidayMissionNetConfig(const MyJsonData::Json& step);
    int AwardCondition() const { return _awardCondition; }
    int ExchangeNum() const { return _exchangeNum; }
    // Empty places stand for awards no item could be made of.
    const std::vector<std::unique_ptr<AGeneralItem>>& DayAwards() const { return _dayAwards; }
    bool HasAwardList() const { return _hasAwardList; }
    // Grants the step's rewards through the celebration; an owned coin-price character or board
    // becomes its price in coins. True when anything was granted.
    bool GetAward() const;

  private:
    int _awardCondition = 0;
    int _exchangeNum = 0;
    bool _hasAwardList = false;
    std::vector<std::unique_ptr<AGeneralItem>> _dayAwards;
};

class HolidayMissionNetDate {
  public:
    static constexpr const char* kPath = "/game/getLimitMissionAct";

    // Signed form POST with "channel", checksum over the user id and the channel; `callback` runs
    // after a usable reply only.
    void SendNetdata(std::function<void()> callback);
    // The reply handling of SendNetdata (reachable for tests and fuzzing): false when it did not call
    // back.
    bool OnReply(const GenericNetworkManager::NetworkResult& result, const std::function<void()>& callback);

    bool HasNetData() const { return hasMetData; }
    bool Sending() const { return sending_; }
    const std::string& ID() const { return _id; }
    const std::string& Title() const { return _title; }
    const std::string& Content() const { return _content; }
    Tovrik::DateTime StartTime() const { return _startDate; }
    Tovrik::DateTime EndTime() const { return _endDate; }
    int LastDays() const { return 0; }
    const std::vector<HolidayMissionNetConfig>& MissionNetConfigs() const { return _missionNetConfigs; }
    // Days since the start on the device's clock, plus 1; past the calendar's length counted once more.
    int CurrentDay(int maxDayNum) const;
    // Whole days from start to end.
    int MaxDayNum() const;
    // The award condition of the day's step entry; 0 without steps or for a day below 1.
    int GetDayMissionNum(int day) const;
    static int GetInt(const MyJsonData::Json& map, const char* key);
    static std::string LoadString(const MyJsonData::Json& map, const char* key);

    void ResetForTests();

  private:
    std::string _title, _content, _id;
    Tovrik::DateTime _startDate, _endDate;
    std::vector<HolidayMissionNetConfig> _missionNetConfigs;
    bool hasMetData = false;
    bool sending_ = false;
    mutable std::int64_t daySecond_ = -1;
    mutable Tovrik::DateTime dayStart_;
    mutable int dayNumber_ = 0;
};

class HolidayMissionManager {
  public:
    static HolidayMissionManager& Instance();

    // Loads the table when it is empty and asks the server (once at a time, until a reply came).
    void Init();
    // "Config/HolidayMissionConfig" into HolidayMissions; false (logged) when missing or broken.
    bool LoadTable();

    HolidayMissionSaveData& MissionSaveData() { return _missionSaveData; }
    HolidayMissionNetDate& MissionNetDate() { return _missionNetDate; }

    // A reply has arrived and the online switch "HolidayMission" is on.
    bool OpenHolidayMission() const;
    // A reply has arrived and one of today's missions waits to be claimed.
    bool HasCompleteMission();
    bool HasGuide(int) const { return true; }
    static bool Has(int mask, int bits) { return (mask & bits) != 0; }
    void SetGuide(int bits) { _missionSaveData.SetGuide(bits); }
    const std::string& ID() const { return _missionNetDate.ID(); }
    int CurrentDay() const { return _missionNetDate.CurrentDay(_maxDayNum); }
    int MaxDayNum() const { return _maxDayNum; }
    int CurrentDayMissionNum() const { return currentDayMissionNum; }
    int CurrentDayMissionProgress();
    bool CanAddItem();
    const std::vector<HolidayMissionNetConfig>& MissionNetConfigs() const {
        return _missionNetDate.MissionNetConfigs();
    }
    // The day selection; true when it re-selected the rows.
    bool InitCurrentDayMission(std::vector<const HolidayMissionConfig*>& list);
    const HolidayMissionConfig* GetConfig(const std::string& id) const;
    void PlayerDidThis(MissionTarget target, int magnitude, bool forRestoreData);
    static void CompleteCallBack(HolidayMission& mission);
    // Claims a Complete mission: pays its rewards at once (no tips) and marks it Award in the same
    // write; the exchange item, the reward step and its celebration follow. A mission in another
    // state pays nothing.
    bool ClaimMission(HolidayMission& mission);
    void GoToMissionScreen(const std::string& missionTrack);
    void DebugCompleteMission(int num);

    // The guide to the holiday button runs; nothing in the game starts it, so it stays false.
    bool HasGuideStart = false;
    // Told of every state change of a mission, after the manager's own handling.
    eng::Event<HolidayMission&> complete;
    // Raised once the first reply restored the saved state: screens shown before it fill again.
    eng::Event<> onDataLoaded;
    // The mission table, keyed by id text, in table order.
    CsvTable<HolidayMissionConfig> HolidayMissions;

    void ResetForTests();

  private:
    int _maxDayNum = 7;
    int currentDayMissionNum = 0;
    int _currentDay = 0;
    bool restored_ = false;
    HolidayMissionSaveData _missionSaveData;
    HolidayMissionNetDate _missionNetDate;
};
