#pragma once
// The store of the window, where the platform has none: a developer setting ("--store pay|refuse|
// cancel") answers every purchase the way the platform's store would, half a second later through the
// platform receiver: the store's order first ("onPurchaseProductOrder", an id of its own that no other
// run of the simulator hands out), then "onPurchaseProductSuccessWithOrder" or
// "onPurchaseProductFailWithOrder" naming it (a cancel first for "cancel"). Asked at a start about an
// order an earlier run left waiting, it answers the same way, by the order's store id when it has one,
// else by the product. Without the setting purchases off the phone fail at once, as they always did.
// Playing on the local services, a purchase is paid at their store simulator ("/store/pay", with the
// ledger's order and its price) before it is answered, so the services count only what their store
// confirmed, each ledger order once; a purchase their store does not confirm (no answer, a refusal,
// services started without their simulator) fails.
// Owned by main for the process's life; installed with Install and cleared with Uninstall.
#include <optional>
#include <string>
#include <string_view>

#include "online/platform/Corvala.h"
#include "online/platform/StoreQuery.h"

namespace velmor_app {

class StoreSimulator : public Corvala::StoreStandIn, public StoreQuery::Answerer {
  public:
    enum class Answer { Pay, Refuse, Cancel };
    static std::optional<Answer> Parse(std::string_view text);

    explicit StoreSimulator(Answer answer) : answer_(answer) {}
    ~StoreSimulator() override { Uninstall(); }
    void Install() {
        Corvala::UseStoreStandIn(this);
        StoreQuery::UseAnswerer(this);
    }
    void Uninstall();
    void Purchase(const std::string& productId) override;
    bool Query(const std::string& productId, const std::string& storeOrderId) override;
    // Pays at the local services' store from now on.
    void PayAtServices() { atServices_ = true; }

  private:
    std::string NextOrderId();
    void Reply(const std::string& productId, const std::string& storeOrderId, bool bought);

    Answer answer_;
    int issued_ = 0;
    bool atServices_ = false;
    static constexpr const char* kPayPath = "/store/pay";
    void PayThroughServices(const std::string& productId, const std::string& storeOrderId);
};

}  // namespace velmor_app
