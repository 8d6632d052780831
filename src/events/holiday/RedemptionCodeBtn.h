#pragma once
// The redeem-code button: pressed, it marks that a redeem code is in use and opens the platform's redeem
// page; the code comes back as a delivered product, which the purchase manager acknowledges as a
// redemption while the mark stands. The mark lives on one shared object (Instance), set by any button
// and cleared by the purchase manager after the next delivery or a failed redeem, and by the platform
// gift-code popup. Main thread only.
#include "engine/core/Messages.h"
#include "engine/core/Script.h"

class RedemptionCodeBtn : public eng::Script {
    ENG_MESSAGES(RedemptionCodeBtn, M("Click", &RedemptionCodeBtn::Click))
  public:
    // The shared object carrying the mark (on no node).
    static RedemptionCodeBtn& Instance() {
        static RedemptionCodeBtn b;
        return b;
    }
    bool useRedemptionCode = false;

    // Sets the shared mark and opens the platform's redeem page (through the purchase manager, which
    // keeps the redeem as an order of its ledger).
    void Click();
    static void registerType();
};
