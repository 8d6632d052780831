#pragma once
// The bridge to the phone's store billing service:
//  - RRInappBillingCallback, the receiver the billing service's Java side addresses by the object name
//    "RRInappBillingCallback" (the receiver renames its object to that when it wakes and keeps it
//    across scenes). Each message raises its static event with the text unchanged; a message with no
//    handler subscribed is dropped. The purchase manager hears them while its scene object is active
//    (InAppManagerObject).
//  - RRInappBillingPluginKit, the facade the manager asks: in this edition it reports success without
//    asking the phone (purchases go through the platform SDK), so the silent restore records itself as
//    done at once.
// Texts of the three purchase-state messages are "order id,product id". Main thread only.
#include <string>

#include "engine/core/Event.h"
#include "engine/core/Messages.h"
#include "engine/core/Script.h"

class RRInappBillingCallback : public eng::Script {
  public:
    static constexpr const char* GAME_OBJECT_NAME = "RRInappBillingCallback";
    using TextEvent = eng::Event<const std::string&>;
    // The handler kinds of the nine events; each takes the message's text as it came.
    using PurchaseStateChangeEventHandler = TextEvent::Handler;  // itemId
    using ProductPurchasedEventHandler = TextEvent::Handler;     // productIdentifier
    using StoreKitErrorEventHandler = TextEvent::Handler;        // error
    using ConfirmationFailedEventHandler = TextEvent::Handler;   // productIdentifier
    using RestoreEventHandler = TextEvent::Handler;              // info
    static inline TextEvent OnPurchaseStatePurchased, OnPurchaseStateCanceled, OnPurchaseStateRefunded,
        OnRequestSuccessful, OnRequestFailed, OnRequestCancelled, OnConfirmationFail, OnFinishedRestore,
        OnFailureRestore;

    // Renames its object to GAME_OBJECT_NAME, the name the Java side addresses, and keeps it across
    // scene loads.
    void awake() override;
    const eng::MessageTable* messageTable() const override;
    static void ResetForTests();
};

struct BillingCONST {
    static constexpr const char* PLUGIN_PKG = "com.tovrik.velmorglidd";
};

struct PluginsController {
    // Always on; nothing reads it.
    static constexpr bool IsEnable = true;
};

class RRInappBillingPluginKit {
  public:
    static bool InitInAppBillingSupport() { return true; }
    static bool BuyProduct(const std::string&) { return true; }
    static bool RestoreTransactions() { return true; }
    static void StopInAppBillingSupport() {}
    // The Java side of the billing plugin's activity, which can close the application.
    static std::string PluginActivityClass() {
        return std::string(BillingCONST::PLUGIN_PKG) + ".RRAndroidPluginActivity";
    }
    // Asks the plugin's activity to close the application (its static "CloseApplication"); where the
    // phone has no such class (the desktop) it only logs that nothing was closed.
    static void CloseApplication();
};
