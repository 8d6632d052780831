/*
 * Turns a weekly-hunt prize into the template of its icon model, and registers the component and
 * its prize enumeration so that templates can carry the list. GetPrefab reduces the prize data to
 * a kind, walks modelReferences in order and loads the path of the first entry of that kind. Each
 * way of failing logs an error and gives a null pointer, so callers have to test the result.
 */
#include "meta/models/PrizeIconPrefabReferences.h"

#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/Resources.h"

std::shared_ptr<const eng::Template> PrizeIconPrefabReferences::GetPrefab(
    const WeeklyHuntManager::PrizeData& prizeData) const {
    // DeterminePrize also picks the row in PrizePositionData::GetPrizePositioningData, so a
    // prize's icon and its offsets follow from the same kind.
    const WeeklyHuntPrize kind = WeeklyHuntManager::DeterminePrize(prizeData);
    const std::string where = " (" + node().name() + ")";
    for (const PrizeModel& m : modelReferences) {
        // The first entry of the kind settles the result: with two Key entries, the first without
        // a path, the answer is null and the second is not tried.
        if (m.rewardType != kind) continue;
        if (m.iconPrefab.empty()) {
            eng::Log::error("Prize '" + std::string(ToString(kind)) + "' doesn't have a model set" + where);
            return nullptr;
        }
        auto tpl = eng::Resources::loadTemplate(m.iconPrefab);
        if (!tpl)
            eng::Log::error("Prize '" + std::string(ToString(kind)) + "' names no model: " + m.iconPrefab);
        return tpl;
    }
    eng::Log::error("Unable to find icon prefab for prize '" + std::string(NameOf(prizeData.rewardType)) +
                    "'" + where);
    return nullptr;
}

void PrizeIconPrefabReferences::registerType() {
    // The strings are the ones ToString gives for the same values, so a new kind has to be added
    // in both places.
    eng::TypeRegistry::addEnum<WeeklyHuntPrize>("WeeklyHuntManager.WeeklyHuntPrize",
                                                {{"NotAvailable", WeeklyHuntPrize::NotAvailable},
                                                 {"Key", WeeklyHuntPrize::Key},
                                                 {"SuperMysteryBox", WeeklyHuntPrize::SuperMysteryBox},
                                                 {"Hoverboard", WeeklyHuntPrize::Hoverboard},
                                                 {"ScoreBooster", WeeklyHuntPrize::ScoreBooster},
                                                 {"Headstart", WeeklyHuntPrize::Headstart},
                                                 {"ChristmasBoard", WeeklyHuntPrize::ChristmasBoard},
                                                 {"RioBoard2", WeeklyHuntPrize::RioBoard2},
                                                 {"NorthpoleBoard2016", WeeklyHuntPrize::NorthpoleBoard2016},
                                                 {"CherryBoard", WeeklyHuntPrize::CherryBoard},
                                                 {"Coin", WeeklyHuntPrize::Coin},
                                                 {"TokenMysteryBox", WeeklyHuntPrize::TokenMysteryBox}});
    eng::TypeRegistry::add<PrizeIconPrefabReferences>(
        "PrizeIconPrefabReferences", {ENG_FIELD(PrizeIconPrefabReferences, modelReferences)});
}
