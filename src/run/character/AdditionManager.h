#pragma once
// The run's passive bonuses from the player's equipment (today the worn treasures): each source
// registers values by bonus type, readers ask for a type's total over all sources, and the automatic
// types fire a power-up on their own every so many seconds of unpaused, living run time.
//
// Ownership: one plain object made on first use (Instance); it links to nothing it owns. Cleared and
// refilled at every run start.
#include <array>
#include <cstdint>
#include <map>
#include <string>

#include "meta/progression/PowerupType.h"

enum class AdditionType : int {
    None = 0,
    MagnetArea = 1,     // extra magnet pull; any positive total also starts one magnet per run
    ReviveTimes = 2,    // free revives per run
    ScoreMultiple = 3,  // added to the score multiplier (truncated)
    AddMaxSpeed = 4,    // top speed + total per cent
    SubMaxSpeed = 5,    // top speed - total per cent
    JetpackTime = 6,    // extra seconds of the power-up
    SupersneakersTime = 7,
    DoubleMultiplierTime = 8,
    MagnetTime = 9,
    HoverboardTime = 10,
    ProtectPercent = 11,  // per-cent chance of an automatic protection
    DieJetpack = 12,      // per-cent chance of a jetpack after a revive
    AutoJetpack = 13,     // 13..22: interval in seconds of an automatic power-up
    AutoSupersneakers = 14,
    AutoDoubleMultiplier = 15,
    AutoMagnet = 16,
    AutoShield = 17,
    AutoHoverboard = 18,
    AutoPowerup = 19,
    AutoUnmatched = 20,
    AutoProtectCD = 21,  // cool-down of the automatic protection
    AutoUnmatchedEx = 22,
    AutoScoreMultiple = 23,  // added to the score multiplier while the profile switches it on
    UniversalTime = 24,      // never stored: registered as the four power-up time types
};

enum class AdditionFrom : int32_t { Treasure = 0 };

struct AdditionData {
    std::map<AdditionType, float> data;
};

class AdditionManager {
  public:
    static AdditionManager& Instance();

    // Registers a value: an automatic type keeps the smaller interval, any other type adds up.
    static void UpdateValue(AdditionFrom from, AdditionType type, float value);
    static void ResetValue(AdditionFrom from);
    // The type's total over all sources; 0 when none has it.
    static float GetValue(AdditionType type);
    static bool IsAutoAdditionType(AdditionType type);
    bool IsValid(AdditionType type) const;
    void Execute(AdditionType type);
    bool IsActive(AdditionType type) const;
    // Clears every source and counter, then has the worn treasures register again.
    static void StartNewRun();
    void ClearData();
    // One logic tick of the automatic bonuses (run-clock seconds); at most two fire per tick.
    void Update(float time);
    // Extra seconds for a starting power-up.
    static float AddPowerupTime(PowerupType type);
    // Chance rolls on the engine's random generator.
    bool IsTriggerJetpack() const;
    bool IsTriggerAutoProtect() const;
    // Seconds until an automatic type fires; 0 when it is not counting.
    float GetRemainTime(AdditionType type) const;
    // The type's display format filled with the value; empty for a type without one.
    static std::string GetAdditionInfo(AdditionType type, float value);
    int CurrentReviveTimes() const { return m_currentRevive; }
    bool HasCreatedMagnetArea() const { return m_hasCreateMagnetArea; }
    // The counted seconds of a type; -1 when none is counted.
    float CountedTime(AdditionType type) const;

  private:
    std::map<AdditionFrom, AdditionData> m_datas;
    std::map<AdditionType, float> m_additionTime;
    int m_currentRevive = 0;
    bool m_hasCreateMagnetArea = false;
};
