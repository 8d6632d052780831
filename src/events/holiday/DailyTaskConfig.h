#pragma once
// One row of the daily-task table. Only the key column is known here; the daily-task feature adds
// its columns (and their CSV names) when it is built.
#include <string>

#include "data/store/DataConfigReader.h"

struct DailyTaskConfig {
    std::string id;
};

template <>
struct CsvRecord<DailyTaskConfig> {
    static constexpr std::string_view kTypeName = "DailyTaskConfig";
    static void Describe(CsvFieldTable<DailyTaskConfig>& t) { t.field("id", &DailyTaskConfig::id); }
};
