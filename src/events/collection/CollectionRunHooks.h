#pragma once
// The run-start hooks and state of the in-run collection activities.
#include <algorithm>
#include <array>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "events/activities/ActivityPrize.h"
#include "events/collection/CollectActivityManager.h"
#include "events/collection/GatherExchangeManager.h"
#include "events/collection/RorizActivityManager.h"

// The heart ladder of the activity list's sort id 2: five steps, filled by the list's load in order;
// a ladder of fewer steps leaves the last slots empty (a count of 0).
class ActivityData {
  public:
    static inline std::array<::ActivityPrize, 5> ActivityPrize{};
    // The spawn kind of the activity item (SpawnSetup::SpawnPrefabType::ACollect).
    static inline int ActivityType = 12;
    // Random characters are drawn below this: every character but allHolidayCharacters.
    static constexpr int AmountOfCharacter = 99;
    // The last filled step (the activity's total), none while the ladder is empty.
    static ::ActivityPrize* LastStep() {
        for (auto it = ActivityPrize.rbegin(); it != ActivityPrize.rend(); ++it)
            if (it->_ModelsNum > 0) return &*it;
        return nullptr;
    }
    // The item count after which no more items spawn: the last filled step's, 0 for none.
    static int Total() {
        const ::ActivityPrize* last = LastStep();
        return last ? last->_ModelsNum : 0;
    }
    // The character the run started with, while an activity item has switched it.
    static inline std::optional<int> characterBeforeSwitch;
};
