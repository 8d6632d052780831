#pragma once
// Picks the icon model template of a weekly-hunt prize: the popup's template lists one entry per prize
// kind.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Script.h"
#include "engine/core/TypeRegistry.h"
#include "events/collection/WeeklyHuntManager.h"
#include "meta/models/WeeklyHuntPrize.h"

namespace eng {
class Template;
}

class PrizeIconPrefabReferences : public eng::Script {
  public:
    struct PrizeModel {
        WeeklyHuntPrize rewardType = WeeklyHuntPrize::NotAvailable;
        std::string iconPrefab;  // template path
        ENG_RECORD(PrizeModel, ENG_FIELD(PrizeModel, rewardType), ENG_FIELD(PrizeModel, iconPrefab))
    };
    std::vector<PrizeModel> modelReferences;

    // The template of the first entry of the prize's kind. None, logged, when that entry names no
    // template, when the template does not load, or when no entry is of that kind.
    std::shared_ptr<const eng::Template> GetPrefab(const WeeklyHuntManager::PrizeData& prizeData) const;

    static void registerType();
};
