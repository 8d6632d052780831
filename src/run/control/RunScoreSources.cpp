/*
 * Copies the run's score flags, tier and two bonuses into a plain struct, so a result does not
 * follow later changes.
 */
#include "run/control/RunScoreSources.h"

#include "run/character/AdditionManager.h"
#include "run/control/GameStats.h"

RunScoreSources RunScoreSources::Current() {
    RunScoreSources s;
    // Without run statistics the flags stay false and the tier 0; the bonuses are read either way.
    if (const auto* stats = GameStats::Instance()) {
        s.characterDayEventActivated = stats->characterDayEventActivated();
        s.scoreBoosterActivated = stats->scoreBoosterActivated();
        s.combinationActivated = stats->combinationActivated();
        s.scoreBoosterTier = stats->scoreBoosterTier();
    }
    s.scoreMultiple = AdditionManager::GetValue(AdditionType::ScoreMultiple);
    s.autoScoreMultiple = AdditionManager::GetValue(AdditionType::AutoScoreMultiple);
    return s;
}
