/*
 * Connects the billing service's static events to the manager while a scene object is active.
 * EnsureIn finds or creates that object, Subscribe fills the connection slots, and disabling or
 * destroying the object empties them again.
 */
#include "shop/iap/InAppManagerObject.h"

#include <string>

#include "engine/core/Node.h"
#include "engine/core/World.h"
#include "shop/iap/InAppManager.h"
#include "shop/iap/InAppPurchaseHandler.h"
#include "shop/iap/RRInappBillingCallback.h"

// An inactive existing object is returned without subscribing; its own onEnable does that later.
InAppManagerObject& InAppManagerObject::EnsureIn(eng::World& world) {
    if (eng::Node* existing = world.findNode(InAppManager::GAME_OBJECT_NAME))
        if (auto* own = existing->get<InAppManagerObject>()) {
            // Subscribed again while active: the billing events may have lost their handlers since.
            if (own->isActiveAndEnabled()) own->Subscribe();
            return *own;
        }
    eng::Node& node = world.create(InAppManager::GAME_OBJECT_NAME);
    world.keepAcrossScenes(node);
    return node.add<InAppManagerObject>();
}

void InAppManagerObject::onEnable() {
    Subscribe();
}

void InAppManagerObject::Subscribe() {
    // In the billing service's order; each handler looks the manager up when its message comes.
    using B = RRInappBillingCallback;
    using Handler = void (InAppManager::*)(const std::string&);
    // The lambda captures only the method pointer, so every method passed here must take one const
    // std::string&.
    const auto on = [](B::TextEvent& event, Handler handler) {
        return event.subscribeScoped(
            [handler](const std::string& text) { (InAppManager::Instance().*handler)(text); });
    };
    // The slots are filled and emptied together, which is why listening() can judge them all by
    // slot 0.
    billing_[0] = on(B::OnRequestSuccessful, &InAppManager::RequestSuccessful);
    billing_[1] = on(B::OnRequestFailed, &InAppManager::RequestFailed);
    billing_[2] = on(B::OnRequestCancelled, &InAppManager::RequestCancelled);
    billing_[3] = on(B::OnPurchaseStatePurchased, &InAppManager::PurchaseStatePurchased);
    billing_[4] = on(B::OnPurchaseStateCanceled, &InAppManager::PurchaseStateCanceled);
    billing_[5] = on(B::OnPurchaseStateRefunded, &InAppManager::PurchaseStateRefunded);
    billing_[6] = on(B::OnConfirmationFail, &InAppManager::ConfirmationFail);
    billing_[7] = on(B::OnFinishedRestore, &InAppManager::RestoreFinished);
    billing_[8] = on(B::OnFailureRestore, &InAppManager::RestoreFailure);
}

void InAppManagerObject::onDisable() {
    for (eng::ScopedConnection& c : billing_) c.reset();
}

void InAppManagerObject::onDestroy() {
    // Repeats onDisable's loop, so that dropping the handlers does not depend on onDisable having
    // run first.
    for (eng::ScopedConnection& c : billing_) c.reset();
    // With these flags lowered, a later initPurchase or initProductRequest is accepted again; the
    // restore flag keeps its value.
    InAppPurchaseHandler::resetForPurchase();
    InAppPurchaseHandler::resetForProductRequest();
}
