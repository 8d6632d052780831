/*
 * Counts a collected model for one activity type and queues the messages that follow from it.
 * OnActivate arms the item and announces it by name, keeping the name in tip for the pickup's
 * text; OnPickup counts once per arming and then checks for a finished type and for awards.
 */
#include "events/collection/PickupCollectModel.h"

#include "engine/core/Node.h"
#include "events/collection/PickupSupport.h"
#include "run/rendering/CharacterPickupParticles.h"
#include "ui/framework/Strings.h"
#include "ui/framework/UIScreenController.h"

void PickupCollectModel::awake() {
    collection::WirePickup(*this, node(), _arm, _pickup);
}

void PickupCollectModel::OnActivate() {
    canPickup = true;
    tip.assign(CollectActivityAssets::NameOf(collectModelType));
    UIScreenController::QueueSlideIn(SlideInType::CollectActivityTips, tip);
}

void PickupCollectModel::OnPickup(CharacterPickupParticles* particles) {
    if (!canPickup || collectModelType == CollectActivityType::None) return;
    canPickup = false;
    using M = CollectActivityManager;
    // Raised and kept first, so the total and the finish check below are read after this pickup is
    // recorded.
    ++M::RunCount(collectModelType);
    M::KeepRunCount(collectModelType);
    const int total = M::AmountOfTotalFragments();
    const std::string totalText = std::to_string(total);
    if (collection::InRunScreenOnTop())
        collection::ShowRunTip(Strings::Get("GET_COLLECT_ACTIVITY_MODEL_TIP1"),
                               Strings::Get("GET_COLLECT_ACTIVITY_MODEL_TIP2", {totalText, tip}));
    const std::string& title = CollectActivityAssets::CollectActivityTitle;
    if (M::JudgeColletFinishOfType(collectModelType))
        UIScreenController::QueueSlideIn(SlideInType::CollectActivityFinish, title);
    // awardLevel is text, so a total of 20 matches only a step whose level reads exactly 20; steps
    // already received are passed over.
    for (const M::AwardCells& step : M::award_dic)
        if (step.awardLevel == totalText && !step.awardHadReceive)
            UIScreenController::QueueSlideIn(
                UIScreenController::SlideIn(SlideInType::CollectActivityAward, title, step.awardType, total));
    if (particles) particles->PickedUpPowerUp();
}
