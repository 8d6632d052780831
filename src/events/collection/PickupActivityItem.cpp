/*
 * Turns the pickup of an activity item into progress on the ladder and a change of runner. awake
 * wires the node's notifications to the item; OnPickup raises the stored count, marks the prizes
 * it reaches and has SwitchCharacter run, at once or after a delay. The switching functions are
 * static and share ActivityData::characterBeforeSwitch, which the first switch fills and
 * RestoreRunCharacter empties.
 */
#include "events/collection/PickupActivityItem.h"

#include "engine/core/Node.h"
#include "events/activities/SpecificActivity.h"
#include "events/collection/CollectionRunHooks.h"
#include "events/collection/PickupSupport.h"
#include "framework/random/KRandom.h"
#include "meta/catalogue/Characters.h"
#include "meta/profile/PlayerInfo.h"
#include "meta/profile/PlayerInfoCollect.h"
#include "meta/profile/PlayerInfoCollection.h"
#include "run/control/Game.h"
#include "run/rendering/CharacterPickupParticles.h"
#include "ui/framework/Strings.h"
#include "ui/framework/UIScreenController.h"
#include "ui/wardrobe/ActivateItemButton.h"
#include "ui/wardrobe/UIModelController.h"

namespace {

bool FirstIsHeartLadder() {
    const auto& list = SpecificActivity::listActivitySystem;
    return !list.empty() && list.front().sortId == 2;
}

// Goes through the model controller while there is one and otherwise sets the character in the
// collection directly; the button event is raised either way.
void Select(int index) {
    if (UIModelController* models = UIModelController::Instance())
        models->SelectCurrentModel(index, 0);
    else
        PlayerInfo::Instance().Collection().currentCharacter(static_cast<Characters::CharacterType>(index));
    ActivateItemButton::onClickSelectedButton().invoke();
}

// Touches no item, only the static SwitchCharacter, so the item may be gone when the wait ends.
eng::Routine ChangeCharacterLater() {
    co_yield eng::ScaledSeconds{0.3f};
    PickupActivityItem::SwitchCharacter();
}

}  // namespace

void PickupActivityItem::awake() {
    collection::WirePickup(*this, node(), _arm, _pickup);
}

void PickupActivityItem::OnPickup(CharacterPickupParticles* particles) {
    if (!canPickup) return;
    PlayerInfoCollect& c = PlayerInfo::Instance().Collect();
    collection::ShowRunTip(Strings::Get("PICKUP_ACTIVITY_ITEM", {std::to_string(c.curActivityItemNum() + 1)}),
                           "");
    const int total = ActivityData::Total();
    // With a total of 10, a count of 9 becomes 10 and marks the steps whose _ModelsNum is 10; the
    // next pickup takes the else branch, which raises the event and adds nothing.
    if (c.curActivityItemNum() < total) {
        const int count = c.curActivityItemNum() + 1;
        c.curActivityItemNum(count);
        if (FirstIsHeartLadder()) {
            bool reached = false;
            // The loop runs on after a match, so several steps at the same count are all marked
            // but share one banner.
            for (ActivityPrize& step : ActivityData::ActivityPrize) {
                if (step._ModelsNum != count) continue;
                step.hasFinished = true;
                reached = true;
            }
            if (reached) {
                specificActivityMessage = Strings::Get("SLIDE_IN_KEY_AWARD_TIP_1", {std::to_string(count)});
                needToShowSpecificActivityMessage = true;
                UIScreenController::QueueSlideIn(
                    UIScreenController::SlideIn(SlideInType::KeyAward, specificActivityMessage,
                                                Strings::Get("SLIDE_IN_KEY_AWARD_TIP_2")));
                needToShowSpecificActivityMessage = false;
            }
        }
    } else {
        checkCanSpawnActivityItem().invoke();
        if (c.curActivityItemNum() != total) c.curActivityItemNum(total);
    }
    if (particles) particles->PickedUpPowerUp();
    // The change outlives this item's return to the pool: the run's controller runs it.
    if (Game* game = Game::Instance(); game && game->node().isActiveInTree())
        game->startRoutine(ChangeCharacterLater(), "ActivityItemCharacter");
    else
        SwitchCharacter();
    canPickup = false;
}

void PickupActivityItem::SwitchCharacter() {
    const int current = static_cast<int>(PlayerInfo::Instance().Collection().currentCharacter());
    // Only the first switch is remembered: going from 4 to 9 and then to 2 keeps 4.
    if (!ActivityData::characterBeforeSwitch) ActivityData::characterBeforeSwitch = current;
    Select(DrawOtherCharacter(
        current, [] { return Tovrik::Common::Utility::KRandom::Range(0, ActivityData::AmountOfCharacter); }));
}

void PickupActivityItem::RestoreRunCharacter() {
    const std::optional<int> before = ActivityData::characterBeforeSwitch;
    // Emptied before the early return, so that the next run records its own character even when
    // nothing has to be put back here.
    ActivityData::characterBeforeSwitch.reset();
    if (!before || *before == static_cast<int>(PlayerInfo::Instance().Collection().currentCharacter()))
        return;
    Select(*before);
}
