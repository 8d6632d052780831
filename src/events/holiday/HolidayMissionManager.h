#pragma once
// Stand-in for the holiday mission calendar until its subsystem lands: the calls the housekeeper makes are
// recorded.
#include "debug/StandInTrace.h"
#include "engine/core/Event.h"
#include "meta/progression/MissionTarget.h"

class HolidayMissionManager {
  public:
    static HolidayMissionManager& Instance() {
        static HolidayMissionManager m;
        return m;
    }
    void Init() { StandInTrace::Record("HolidayMissionManager.Init"); }
    // Every mission report reaches the holiday missions too; nothing counts them yet.
    void PlayerDidThis(MissionTarget, int, bool) {}
    // The holiday missions run, and one of them waits to be collected.
    bool OpenHolidayMission = false;
    bool HasCompleteMission = false;
    // The guide to the holiday missions runs: the front screen points at their button.
    bool HasGuideStart = false;
    // Raised when a holiday mission is completed.
    eng::Event<> complete;
};
