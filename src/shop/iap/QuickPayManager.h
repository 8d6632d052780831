#pragma once
// The Alipay quick-payment state: whether the player holds a password-free agreement (asked of the SDK
// when the front screen starts, never stored), and the screen, popup and product of a purchase that
// was sent to the registration screen, with the follow-up action to run once the registration ends.
// Main thread only.
#include <string>

#include "engine/core/Event.h"

class QuickPayManager {
  public:
    static QuickPayManager& instance();

    std::string ScreenName;
    std::string PopupName;
    std::string ProductId;
    bool isQuickCustomer = false;
    // The follow-up action after the registration (the payment-method popup's purchase).
    eng::Event<> buyPackageEventHandle;

    // Asks the SDK whether the player is a quick-pay customer; only a success answers.
    void CheckIsQuickCustomer();
    void QuickPayCustomerCheckSuccess(const std::string& reply);
    // The SDK's check reports no failure: nothing listens for one, and this does nothing.
    void QuickPayCustomerCheckFailed() {}
    // Runs the follow-up action when there is one, then forgets the interrupted purchase.
    void doActionAfterRegister();
    void resetQuickInfos();

    static void ResetForTests();

  private:
    QuickPayManager() = default;
    eng::Connection checkId_ = 0;
};
