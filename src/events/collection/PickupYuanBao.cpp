#include "events/collection/PickupYuanBao.h"

#include "engine/core/Node.h"
#include "meta/profile/PlayerInfo.h"
#include "meta/profile/PlayerInfoCollect.h"
#include "run/pickups/Pickup.h"
#include "run/rendering/CharacterPickupParticles.h"

void PickupYuanBao::awake() {
    if (auto* c = node().get<PickupController>())
        _arm = c->OnActivate.subscribeScoped([this] { OnActivate(); });
    if (auto* p = node().get<PickupEvent>())
        _pickup = p->OnPickup.subscribeScoped([this](CharacterPickupParticles* c) { OnPickup(c); });
}

void PickupYuanBao::OnPickup(CharacterPickupParticles* particles) {
    if (!canPickup) return;
    canPickup = false;
    PlayerInfoCollect& c = PlayerInfo::Instance().Collect();
    c.curPickYuanBaoNum(c.curPickYuanBaoNum() + 1);
    if (c.curPickYuanBaoNum() >= c.canPickupYuanbaoNumber) checkCanSpawnYuanBao().invoke();
    if (particles) particles->PickedUpPowerUp();
}
