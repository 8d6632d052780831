/*
 * Pays and counts a red packet taken on the track. awake caches the node's controller and
 * notifier, and onEnable and onDisable make and drop the two subscriptions, so events get through
 * only while the component is enabled. The controller's event sets canPickup; OnPickup spends it,
 * then works on the count in the shared profile, which decides both the payment and the signal to
 * stop placing.
 */
#include "events/collection/PickupHongBao.h"

#include "data/settings/OnlineSettings.h"
#include "engine/core/Node.h"
#include "events/collection/FestivalCoins.h"
#include "events/collection/PickupSupport.h"
#include "meta/profile/PlayerInfo.h"
#include "meta/profile/PlayerInfoCollect.h"
#include "meta/profile/PlayerInfoPowerups.h"
#include "run/pickups/Pickup.h"
#include "run/rendering/CharacterPickupParticles.h"
#include "ui/framework/Strings.h"

void PickupHongBao::awake() {
    _controller = node().get<PickupController>();
    _event = node().get<PickupEvent>();
}

void PickupHongBao::onEnable() {
    if (_controller) _arm = _controller->OnActivate.subscribeScoped([this] { OnActivate(); });
    if (_event)
        _pickup = _event->OnPickup.subscribeScoped([this](CharacterPickupParticles* c) { OnPickup(c); });
}

// Dropping the connections leaves canPickup as it is, so a packet armed before being disabled is
// still armed when enabled again.
void PickupHongBao::onDisable() {
    _arm.reset();
    _pickup.reset();
}

void PickupHongBao::OnPickup(CharacterPickupParticles* particles) {
    if (!canPickup) return;
    canPickup = false;
    PlayerInfo& profile = PlayerInfo::Instance();
    PlayerInfoCollect& c = profile.Collect();
    const collection::FestivalCoins pay = collection::FestivalCoinsFor(
        5, profile.Powerups().hasDoubleCoins(), OnlineSettings::instance().IsSpringFestivalDoubleCoin());
    collection::ShowRunTip("",
                           Strings::Text(pay.doubled ? "PICKUPS_GOLD_COINS_TEN" : "PICKUPS_GOLD_COINS_FIVE"));
    // The count is tested before it grows: with an allowance of 3, the pickups that find 0, 1 and
    // 2 are paid and the one that finds 3 is not.
    if (c.curPickHongBaoNum() < c.canPickupHongbaoNumber) collection::PayFestivalCoins(pay.coins);
    c.curPickHongBaoNum(c.curPickHongBaoNum() + 1);
    // The day's first red packet makes the red-packet celebration due at the end of the run.
    if (c.curPickHongBaoNum() == 1) c.ActiveHongbaoToday = true;
    // Also true for pickups past the allowance, so listeners can hear this more than once a day.
    if (c.curPickHongBaoNum() >= c.canPickupHongbaoNumber) checkCanSpawnHongBao().invoke();
    if (particles) particles->PickedUpPowerUp();
}
