#pragma once
// The holiday mission calendar's per-mission model and its saved state. A table row
// (HolidayMissionConfig) offers one mission on one calendar day; HolidayMission is that mission today
// (progress and state); HolidayMissionSaveData holds today's missions, the exchange items earned, the
// state of each reward step and the guide bits, written as one text into the profile
// (PlayerInfo.HolidayMission) on every change:
//   missions,101_3_0&102_5_1,dateState,6&2&0,itemNum,2,guideState,1,ID,17
// (itemNum and guideState only when above 0). The manager (HolidayMissionManager) picks the day's rows,
// talks to the server and grants; the screen is HolidayMissionsScreen.
//
// Ownership: the manager owns the one save state; the save state owns today's missions; a mission
// points at its table row, which the manager's table owns and keeps until it is loaded again (a
// reload re-selects the day). Main thread only.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "data/settings/MyJsonData.h"
#include "data/store/DataConfigReader.h"
#include "meta/catalogue/GeneralItems.h"
#include "meta/progression/MissionTarget.h"

// A mission's course: Ongoing counts progress; Complete waits for the player's claim; Award was
// claimed and paid. Stored as its number.
enum class HolidayMissionState : int32_t { Ongoing = 0, Complete = 1, Award = 2 };

std::string_view HolidayMissionStateName(HolidayMissionState s);

// The guide bits already shown.
struct HolidayMissionGuideState {
    static constexpr int None = 0;
    static constexpr int Front_Guide = 1;
    static constexpr int HolidayUI_Ongoing = 2;
    static constexpr int HolidayUI_Complete = 4;
    static constexpr int HolidayUI_Award = 8;
};

// One row of "Config/HolidayMissionConfig". The column "MissionTarget" holds the action's number.
struct HolidayMissionConfig {
    int32_t id = 0;
    std::string Name;
    // The calendar day (1 = the first) that offers the mission.
    int32_t ResourceID = 0;
    ::MissionTarget MissionTarget = ::MissionTarget::none;
    // The amount to reach; for LoginTime an hour of the day (0 to 23).
    int32_t Target = 0;
    // "itemId#typeName#amount" entries joined by "|".
    std::string Award;
    // Where the go button leads; empty: no go button.
    std::string Screen;

    std::string GetID() const { return std::to_string(id); }
    // The rewards of Award, built on the first request and kept; none when Award is empty.
    const std::vector<std::unique_ptr<AGeneralItem>>* Awards() const;

    int32_t targetNumber = 0;  // the table's cell, turned into MissionTarget after loading

  private:
    // Shared so that rows stay copyable (the table copies them when it grows).
    mutable std::shared_ptr<std::vector<std::unique_ptr<AGeneralItem>>> awards_;
};

template <>
struct CsvRecord<HolidayMissionConfig> {
    static constexpr std::string_view kTypeName = "HolidayMissionConfig";
    static void Describe(CsvFieldTable<HolidayMissionConfig>& t) {
        using C = HolidayMissionConfig;
        t.field("id", &C::id)
            .field("Name", &C::Name)
            .field("ResourceID", &C::ResourceID)
            .field("MissionTarget", &C::targetNumber)
            .field("Target", &C::Target)
            .field("Award", &C::Award)
            .field("Screen", &C::Screen);
    }
};

class HolidayMission {
  public:
    using Callback = void (*)(HolidayMission&);
    HolidayMission(const HolidayMissionConfig& config, Callback complete)
        : config(&config), complete(complete) {}

    const HolidayMissionConfig* config;
    int targetProgress = 0;

    HolidayMissionState MissionState() const { return _state; }
    // A new value is stored, then the callback hears of it; the same value does nothing.
    void MissionState(HolidayMissionState s);
    void SetState(HolidayMissionState s) { MissionState(s); }
    void SetValue(int v) { targetProgress = v; }

    const std::string& MissionTrack() const { return config->Screen; }
    // The caption in the chosen language: the text table's "HOLIDAY_MISSION_<id>" when it has one, else
    // the table row's own name.
    std::string Desc() const;
    const std::vector<std::unique_ptr<AGeneralItem>>* Awards() const { return config->Awards(); }
    std::string ID() const { return config->GetID(); }
    ::MissionTarget MissionTarget() const { return config->MissionTarget; }
    float MissionProgress() const;

    // Counts a report (LoginTime: the server hour at the target or one after reaches it); saves.
    HolidayMissionState AddProgress(int magnitude);
    void DebugCompleteMission();

    // id, sep, progress, sep, state number, appended to `out`.
    void AppendSaveData(std::string& out, char sep) const;
    std::string GetSaveData_String(char sep) const;
    // From one saved entry's fields: 1 the progress, 2 the state (no callback). Fewer than three: nothing.
    void SetData(const std::vector<std::string_view>& fields);
    // The keyed form: "progress" in decimal and "state" by its name ("Ongoing", "Complete", "Award").
    std::map<std::string, std::string> GetSaveData_Dictionary() const;
    // From the keyed form (no callback): a missing or unreadable "progress" is 0; a "state" that names
    // no state leaves the state, a missing one makes it Ongoing.
    void SetData(const MyJsonData::Json& map);

  private:
    HolidayMissionState _state = HolidayMissionState::Ongoing;
    Callback complete;
};

class HolidayMissionSaveData {
  public:
    static constexpr char lN = '&';
    static constexpr char lN2 = '_';

    // Per reward step: bit 2 the current goal, bit 4 granted.
    std::vector<int> dayState;
    int guideState = 0;
    int exchangeItemNum = 0;

    const std::vector<const HolidayMissionConfig*>& CurrentDayMissions();
    const std::vector<std::unique_ptr<HolidayMission>>& Missions();
    int ExchangeItemNum() const { return exchangeItemNum; }
    void ExchangeItemNum(int v);
    void AddExchangeItem(int addNum, void (*callback)(bool));
    // Grants at most one reward step: the highest whose price the exchange items reach, unless it was
    // granted already. The step's mark and its award are saved in one write.
    bool CheckExchangeItem(void (*callback)(bool));
    int CurrentDayMissionProgress();
    bool HasCompleteMission();
    int GuideState() const { return guideState; }
    bool HasGuide(int bits) const { return (bits & guideState) != 0; }
    void SetGuide(int bits);

    void Init();
    void InitDayState();
    void InitData();
    void SaveData();
    void GetData();
    // Drops everything (tests, a reloaded table).
    void Clear();

  private:
    void DayRefresh();
    void MakeMissions();

    std::vector<const HolidayMissionConfig*> _currentDayMissions;
    std::vector<std::unique_ptr<HolidayMission>> _missions;
    // The saved text is built here, so a report that saves makes no new block once it has grown.
    std::string text_;
};
