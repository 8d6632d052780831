#include "events/collection/PickupHongBao.h"

#include "engine/core/Node.h"
#include "meta/profile/PlayerInfo.h"
#include "meta/profile/PlayerInfoCollect.h"
#include "run/pickups/Pickup.h"
#include "run/rendering/CharacterPickupParticles.h"

void PickupHongBao::awake() {
    _controller = node().get<PickupController>();
    _event = node().get<PickupEvent>();
}

void PickupHongBao::onEnable() {
    if (_controller) _arm = _controller->OnActivate.subscribeScoped([this] { OnActivate(); });
    if (_event)
        _pickup = _event->OnPickup.subscribeScoped([this](CharacterPickupParticles* c) { OnPickup(c); });
}

void PickupHongBao::onDisable() {
    _arm.reset();
    _pickup.reset();
}

void PickupHongBao::OnPickup(CharacterPickupParticles* particles) {
    if (!canPickup) return;
    canPickup = false;
    PlayerInfoCollect& c = PlayerInfo::Instance().Collect();
    c.curPickHongBaoNum(c.curPickHongBaoNum() + 1);
    if (c.curPickHongBaoNum() >= c.canPickupHongbaoNumber) checkCanSpawnHongBao().invoke();
    if (particles) particles->PickedUpPowerUp();
}
