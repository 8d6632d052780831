#pragma once
// A button that cancels the quick-pay agreement through the SDK. Its object hides itself when it first
// starts (no layout shows it in this edition). The success handler is subscribed from a tap until the
// SDK's success answer, and leaves with the button.
#include <string>

#include "engine/core/Event.h"
#include "engine/core/Script.h"

class TerminationQuickPay : public eng::Script {
    ENG_MESSAGES(TerminationQuickPay, M("OnClick", &TerminationQuickPay::OnClick))
  public:
    void start() override;
    void OnClick();
    // The agreement is cancelled: the player is no quick-pay customer any more.
    void unsignQuickSuccess(const std::string& reply);
    void onDestroy() override;
    static void registerType();

  private:
    eng::Connection successId_ = 0;
};
