/*
 * Turns named text messages from the billing side into static events that game code subscribes to.
 * The message table maps each name to one event through raise, which checks the payload and
 * contains handler failures. A separate helper asks the native plugin class to close the
 * application.
 */
#include "shop/iap/RRInappBillingCallback.h"

#include <any>

#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/World.h"
#include "engine/native/Class.h"

namespace {

eng::MessageEntry raise(const char* name, RRInappBillingCallback::TextEvent& event) {
    // The event is captured by reference and the name by pointer, so both must outlive the table:
    // the events are static members and the names are string literals.
    return {name, [name, &event](eng::Script&, const std::any& arg) {
                const std::string* text = std::any_cast<std::string>(&arg);
                // A payload that is not a std::string counts as not handled. A text nobody listens
                // for still counts as handled.
                if (!text) return false;
                if (event.empty()) return true;
                try {
                    event.invoke(*text);
                } catch (const std::exception& e) {
                    // A throwing handler is logged and goes no further, and the message still
                    // counts as handled.
                    eng::Log::error(std::string("RRInappBillingCallback.") + name + " failed: " + e.what());
                }
                return true;
            }};
}

}  // namespace

void RRInappBillingCallback::awake() {
    node().setName(GAME_OBJECT_NAME);
    // Billing answers can arrive after a scene change, so the node that receives them has to
    // survive it.
    world().keepAcrossScenes(node());
}

const eng::MessageTable* RRInappBillingCallback::messageTable() const {
    using R = RRInappBillingCallback;
    // Built on the first call and shared by all instances. Message and event names differ in
    // places: "RequestProductPurchased" raises OnRequestSuccessful.
    static const eng::MessageTable table{nullptr,
                                         {
                                             raise("PurchaseStatePurchased", R::OnPurchaseStatePurchased),
                                             raise("PurchaseStateCanceled", R::OnPurchaseStateCanceled),
                                             raise("PurchaseStateRefunded", R::OnPurchaseStateRefunded),
                                             raise("RequestProductPurchased", R::OnRequestSuccessful),
                                             raise("RequestProductCancelled", R::OnRequestCancelled),
                                             raise("RequestProductFailed", R::OnRequestFailed),
                                             raise("ConfirmationFailed", R::OnConfirmationFail),
                                             raise("RestoreFinished", R::OnFinishedRestore),
                                             raise("RestoreFailure", R::OnFailureRestore),
                                         }};
    return &table;
}

void RRInappBillingCallback::ResetForTests() {
    for (TextEvent* e :
         {&OnPurchaseStatePurchased, &OnPurchaseStateCanceled, &OnPurchaseStateRefunded, &OnRequestSuccessful,
          &OnRequestFailed, &OnRequestCancelled, &OnConfirmationFail, &OnFinishedRestore, &OnFailureRestore})
        e->clear();
}

void RRInappBillingPluginKit::CloseApplication() {
    const native::Class activity(PluginActivityClass());
    // Where the plugin class does not exist, the request ends with an info line; a native failure
    // during the call is logged as an error and does not reach the caller.
    if (!activity.exists()) {
        eng::Log::info("RRInappBillingPluginKit: no " + activity.name() + " to close the application");
        return;
    }
    try {
        activity.callStatic("CloseApplication");
    } catch (const native::NativeError& e) {
        eng::Log::error("RRInappBillingPluginKit.CloseApplication failed: " + std::string(e.what()));
    }
}
