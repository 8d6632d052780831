/*
 * Loads and saves the item's two flags as preference text, keeping only the bought flag in memory.
 */
#include "shop/store/TenTimesScoreButtonManager.h"

#include "data/store/Globals.h"
#include "engine/platform/Prefs.h"

namespace {
const char* BoolText(bool v) {
    return v ? "True" : "False";
}
}  // namespace

TenTimesScoreButtonManager& TenTimesScoreButtonManager::Instance() {
    static TenTimesScoreButtonManager m;
    return m;
}

void TenTimesScoreButtonManager::Reload() {
    // A missing preference gives "false", and text that does not parse gives no value; both end as
    // not bought.
    const std::optional<bool> bought = Globals::TryParseBool(eng::Prefs::getString(kBoughtKey, "false"));
    bought_ = bought.value_or(false);
}

void TenTimesScoreButtonManager::HasBoughtTenTimesScore(bool v) {
    eng::Prefs::setString(kBoughtKey, BoolText(v));
    bought_ = v;
}

void TenTimesScoreButtonManager::HasTurnedOnTenTimesScore(bool v) {
    eng::Prefs::setString(kTurnedOnKey, BoolText(v));
}
