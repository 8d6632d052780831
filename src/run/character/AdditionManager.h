#pragma once
// Stand-in for the run bonuses until they land: percentages by kind, settable by tests.
#include <map>

#include "debug/StandInTrace.h"
#include "meta/progression/PowerupType.h"

enum class AdditionType { AddMaxSpeed = 0, SubMaxSpeed = 1, ScoreMultiple = 3, AutoScoreMultiple = 23 };

class AdditionManager {
  public:
    static AdditionManager& Instance() {
        static AdditionManager a;
        return a;
    }
    static float GetValue(AdditionType t) {
        auto it = Instance().values.find(t);
        return it == Instance().values.end() ? 0.0f : it->second;
    }
    static float AddPowerupTime(PowerupType) { return Instance().extraPowerupTime; }
    static void StartNewRun() { StandInTrace::Record("AdditionManager.StartNewRun"); }
    void Update(float) {}

    std::map<AdditionType, float> values;
    float extraPowerupTime = 0.0f;
};
