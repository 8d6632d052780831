#pragma once
// The purchase manager's scene object "InAppManager": InAppManager::Init makes it in the running world
// and keeps it across scene loads. While it is active its script hears the phone's billing service for
// the manager (the nine events of RRInappBillingCallback, each once); switched off it hears none, so a
// billing message that arrives meanwhile is not handled. Destroyed (the application ends), it drops
// the store's purchase and product-request set-ups.
//
// The manager itself stays the process-wide object its callers reach through InAppManager::Instance():
// its orders, ledger and events outlive any scene and are there before the first one.
#include "engine/core/Event.h"
#include "engine/core/Script.h"

namespace eng {
class Node;
class World;
}  // namespace eng

class InAppManagerObject : public eng::Script {
  public:
    static constexpr int kBillingEvents = 9;

    // The manager's object in that world, made (active, kept across scenes) when it has none; an active
    // one there subscribes again.
    static InAppManagerObject& EnsureIn(eng::World& world);
    // Whether the nine billing subscriptions stand (the object is active).
    bool listening() const { return billing_[0].connected(); }

    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;

  private:
    // The nine subscriptions, each replacing its earlier one.
    void Subscribe();
    eng::ScopedConnection billing_[kBillingEvents];
};
