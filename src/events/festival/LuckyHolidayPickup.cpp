/*
 * Turns a touch of the festival item into one more item in LuckyHolidayManager's run count and
 * shows the total in a tip.
 */
#include "events/festival/LuckyHolidayPickup.h"

#include <string>

#include "engine/core/Node.h"
#include "events/collection/PickupSupport.h"
#include "events/festival/LuckyHolidayManager.h"
#include "run/control/Game.h"
#include "run/rendering/CharacterPickupParticles.h"
#include "ui/framework/Strings.h"
#include "ui/ingame/IngameScreen.h"

void LuckyHolidayPickup::awake() {
    collection::WirePickup(*this, node(), _arm, _pickup);
}

void LuckyHolidayPickup::OnPickup(CharacterPickupParticles* particles) {
    if (!canPickup) return;
    // Disarmed before anything is counted, so a repeated notification adds nothing until
    // OnActivate() arms the item again.
    canPickup = false;
    LuckyHolidayManager& m = LuckyHolidayManager::Instance();
    // Counted before the tip is built, so its number includes this item.
    m.AddCollectNum(1);
    const Game* game = Game::Instance();
    // The run's total beside the activity's icon, without the tip's background; none in trophy duels.
    if (collection::InRunScreenOnTop() && (!game || game->type_ != GameType::PVP))
        IngameScreen::ShowTimedTip(Strings::Get("PICKUP_LUCKY_HOLIDAY", {std::to_string(m.GetCollectNum())}),
                                   "", true, false);
    if (particles) particles->PickedUpPowerUp();
}
