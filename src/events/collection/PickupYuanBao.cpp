/*
 * Pays and counts a gold ingot taken on the track. The hooks made in awake arm it and run
 * OnPickup, which reads and raises the ingot count in the shared profile.
 */
#include "events/collection/PickupYuanBao.h"

#include "data/settings/OnlineSettings.h"
#include "engine/core/Node.h"
#include "events/collection/FestivalCoins.h"
#include "events/collection/PickupSupport.h"
#include "meta/profile/PlayerInfo.h"
#include "meta/profile/PlayerInfoCollect.h"
#include "meta/profile/PlayerInfoPowerups.h"
#include "run/rendering/CharacterPickupParticles.h"
#include "ui/framework/Strings.h"

void PickupYuanBao::awake() {
    collection::WirePickup(*this, node(), _arm, _pickup);
}

void PickupYuanBao::OnPickup(CharacterPickupParticles* particles) {
    if (!canPickup) return;
    // Cleared before any payment, so a second notification in the same arming does nothing.
    canPickup = false;
    PlayerInfo& profile = PlayerInfo::Instance();
    PlayerInfoCollect& c = profile.Collect();
    const collection::FestivalCoins pay = collection::FestivalCoinsFor(
        10, profile.Powerups().hasDoubleCoins(), OnlineSettings::instance().IsSpringFestivalDoubleCoin());
    collection::ShowRunTip(
        "", Strings::Text(pay.doubled ? "PICKUPS_GOLD_COINS_TWENTY" : "PICKUPS_GOLD_COINS_TEN"));
    // The old count decides the payment and the new one the signal: with an allowance of 2, the
    // second ingot finds 1, is paid, stores 2 and raises the event.
    if (c.curPickYuanBaoNum() < c.canPickupYuanbaoNumber) collection::PayFestivalCoins(pay.coins);
    c.curPickYuanBaoNum(c.curPickYuanBaoNum() + 1);
    if (c.curPickYuanBaoNum() >= c.canPickupYuanbaoNumber) checkCanSpawnYuanBao().invoke();
    if (particles) particles->PickedUpPowerUp();
}
