#pragma once
// One row of the daily-task table ("Config/DailyTaskConfig", or "Config/DailyTaskConfig_MNO" in the
// operator editions), keyed by TaskID. Enumeration cells hold the member's name.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

#include "data/store/DataConfigReader.h"
#include "meta/progression/MissionsData.h"

// The kind of a daily task's reward.
enum class TASKAWARDTYPE : int32_t { None = 0, Key = 1, Coin = 2, HoverBoard = 3 };

template <>
struct Tovrik::Common::EnumNames<TASKAWARDTYPE> {
    using E = TASKAWARDTYPE;
    static constexpr std::array<std::pair<E, std::string_view>, 4> entries{{
        {E::None, "None"},
        {E::Key, "Key"},
        {E::Coin, "Coin"},
        {E::HoverBoard, "HoverBoard"},
    }};
};

struct DailyTaskConfig {
    std::string TaskID;
    MissionType TaskType = MissionType::none;
    // Draw group: groups 1 and 2 are drawn.
    int32_t BigType = 0;
    // At most one task of a sub type per day.
    int32_t SubType = 0;
    // The mission goal.
    int32_t Condition = 0;
    TASKAWARDTYPE AwardType = TASKAWARDTYPE::None;
    int32_t AwardNum = 0;
    // The designer's note; never shown.
    std::string TaskDesc;

    const std::string& GetID() const { return TaskID; }
};

template <>
struct CsvRecord<DailyTaskConfig> {
    static constexpr std::string_view kTypeName = "DailyTaskConfig";
    static void Describe(CsvFieldTable<DailyTaskConfig>& t) {
        using C = DailyTaskConfig;
        t.field("TaskID", &C::TaskID)
            .field("TaskType", &C::TaskType)
            .field("BigType", &C::BigType)
            .field("SubType", &C::SubType)
            .field("Condition", &C::Condition)
            .field("AwardType", &C::AwardType)
            .field("AwardNum", &C::AwardNum)
            .field("TaskDesc", &C::TaskDesc);
    }
};
