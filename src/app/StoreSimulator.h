#pragma once
// The store of the window, where the platform has none: a developer setting ("--store pay|refuse|
// cancel") answers every purchase the way the platform's store would, half a second later through the
// platform receiver ("onPurchaseProductSuccess", "onPurchaseProductFail", a cancel first for
// "cancel"). Without the setting purchases off the phone fail at once, as they always did. Playing on the
// local services, a paid purchase is paid at their store ("/store/pay", with the order's price) before
// it is answered, so the services count only what their store confirmed; a purchase their store does
// not confirm (no answer, a refusal) fails.
// Owned by main for the process's life; installed with Install and cleared with Uninstall.
#include <optional>
#include <string>
#include <string_view>

#include "online/platform/Corvala.h"

namespace velmor_app {

class StoreSimulator : public Corvala::StoreStandIn {
  public:
    enum class Answer { Pay, Refuse, Cancel };
    static std::optional<Answer> Parse(std::string_view text);

    explicit StoreSimulator(Answer answer) : answer_(answer) {}
    ~StoreSimulator() override { Uninstall(); }
    void Install() { Corvala::UseStoreStandIn(this); }
    void Uninstall();
    void Purchase(const std::string& productId) override;
    // Pays at the local services' store from now on.
    void PayAtServices() { atServices_ = true; }

  private:
    Answer answer_;
    bool atServices_ = false;
    static constexpr const char* kPayPath = "/store/pay";
    void PayThroughServices(const std::string& productId);
};

}  // namespace velmor_app
