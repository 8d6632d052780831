#include "events/collection/PickupActivityItem.h"

#include "engine/core/Node.h"
#include "events/collection/CollectionRunHooks.h"
#include "meta/profile/PlayerInfo.h"
#include "meta/profile/PlayerInfoCollect.h"
#include "run/pickups/Pickup.h"
#include "run/rendering/CharacterPickupParticles.h"

void PickupActivityItem::awake() {
    if (auto* c = node().get<PickupController>())
        _arm = c->OnActivate.subscribeScoped([this] { OnActivate(); });
    if (auto* p = node().get<PickupEvent>())
        _pickup = p->OnPickup.subscribeScoped([this](CharacterPickupParticles* c) { OnPickup(c); });
}

void PickupActivityItem::OnPickup(CharacterPickupParticles* particles) {
    if (!canPickup) return;
    canPickup = false;
    // An activity without prize steps has a total of 0: the first item already finds it reached.
    const int total = ActivityData::ActivityPrize.empty() ? 0 : ActivityData::ActivityPrize.back()._ModelsNum;
    PlayerInfoCollect& c = PlayerInfo::Instance().Collect();
    if (c.curActivityItemNum() < total) {
        c.curActivityItemNum(c.curActivityItemNum() + 1);
    } else {
        checkCanSpawnActivityItem().invoke();
        if (c.curActivityItemNum() != total) c.curActivityItemNum(total);
    }
    if (particles) particles->PickedUpPowerUp();
}
