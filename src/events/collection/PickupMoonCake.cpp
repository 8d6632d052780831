/*
 * Advances the moon cake count in the profile by one per pickup and marks the prize steps it
 * reaches. The controller's event arms the component and the notifier's event runs OnPickup, which
 * shares the ladder in ActivityData with the payout at game over.
 */
#include "events/collection/PickupMoonCake.h"

#include "engine/core/Node.h"
#include "events/activities/SpecificActivity.h"
#include "events/collection/CollectionRunHooks.h"
#include "events/collection/PickupSupport.h"
#include "meta/profile/PlayerInfo.h"
#include "meta/profile/PlayerInfoCollect.h"
#include "run/rendering/CharacterPickupParticles.h"
#include "ui/framework/Strings.h"
#include "ui/framework/UIScreenController.h"

void PickupMoonCake::awake() {
    collection::WirePickup(*this, node(), _arm, _pickup);
}

void PickupMoonCake::OnPickup(CharacterPickupParticles* particles) {
    if (!canPickup) return;
    canPickup = false;
    collection::ShowRunTip(Strings::Text("PICKUPS_MOONCAKE"), "");
    PlayerInfoCollect& c = PlayerInfo::Instance().Collect();
    const int last = ActivityData::Total();
    if (c.curMoonCakeNum() < last) {
        const int count = c.curMoonCakeNum() + 1;
        c.curMoonCakeNum(count);
        for (ActivityPrize& step : ActivityData::ActivityPrize) {
            // An exact match marks a step on one pickup only: with steps at 5 and 10, count 5
            // marks the first and count 6 none. Unfilled steps hold 0, which a count of at least 1
            // cannot match.
            if (step._ModelsNum != count) continue;
            step.hasFinished = true;
            needToShowSpecificActivityMessage = true;
            specificActivityMessage =
                Strings::Get("VALENVTINE_ACTIVITY_IN_GAME_MESSAGE", {std::to_string(count)});
        }
        const auto& list = SpecificActivity::listActivitySystem;
        // With another activity in front, the flag and the message stay set on this component.
        if (!list.empty() && list.front().sortId == 3 && needToShowSpecificActivityMessage) {
            UIScreenController::QueueSlideIn(SlideInType::Mission, specificActivityMessage);
            needToShowSpecificActivityMessage = false;
        }
    } else {
        // Reached when the count already stood at the last step before this pickup, or when no
        // step is filled. A count above a ladder that is now shorter is brought down to its last
        // step, say 12 to 10.
        checkCanSpawnMoonCake().invoke();
        if (c.curMoonCakeNum() != last) c.curMoonCakeNum(last);
    }
    if (particles) particles->PickedUpPowerUp();
}
