#pragma once
// The table "HDummyAIProperty": how an AI racer of each level drives, one row per level keyed by the
// level. The row "1" is the fallback of a level the table lacks; a table without it leaves such a racer
// without a row, and its driver switches itself off (logged) rather than drive on made-up numbers.
#include <cstdint>
#include <string>
#include <string_view>

#include "data/store/DataConfigReader.h"

struct HDummyAIProperty {
    int32_t aiLevel = 0;
    float logicInterval = 0.0625f;
    float logicColliderLength = 0.0f;
    float powerupIntervalMin = 0.0f, powerupIntervalMax = 0.0f;
    float catchUpIntervalMin = 0.0f, catchUpIntervalMax = 0.0f;
    float catchUpPowerupInterval = 0.0f;
    float catchUpLength = 0.0f;
    float octopusPercent = 0.0f;
    float devilPercent = 0.0f;
    float changeTrackPercent = 0.0f;
    float jumpPercent = 0.0f;
    float rollPercent = 0.0f;
    std::string GetID() const { return std::to_string(aiLevel); }
};

template <>
struct CsvRecord<HDummyAIProperty> {
    static constexpr std::string_view kTypeName = "HDummyAIProperty";
    static void Describe(CsvFieldTable<HDummyAIProperty>& t);
};

class HDummyAIPropertyManager {
  public:
    static HDummyAIPropertyManager& instance();
    // The row of the level, else the row "1"; none when the table has neither.
    const HDummyAIProperty* GetDummyAIProperty(int aiLevel) const;
    const CsvTable<HDummyAIProperty>& properties() const { return _properties; }
    // Reads the table again (tests, a content reload).
    void _Init();
    // Takes the rows from table text instead (tests); false when a cell does not convert.
    bool _Parse(std::string_view text);

  private:
    HDummyAIPropertyManager() { _Init(); }
    CsvTable<HDummyAIProperty> _properties;
};
