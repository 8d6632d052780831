#pragma once
// The "more" toggle of the quick-pay texts: the rule tips start hidden whenever the helper is enabled,
// a tap on "more" shows or hides them, a tap on the background hides them. The tips are an object of
// the helper's own layout and outlive it.
#include "engine/core/Script.h"

class QuickPaymentHelper : public eng::Script {
    ENG_MESSAGES(QuickPaymentHelper, M("OnClickMore", &QuickPaymentHelper::OnClickMore),
                 M("OnBackgroud", &QuickPaymentHelper::OnBackgroud))
  public:
    eng::Node* ruleTips = nullptr;
    bool showRuleTip = false;

    void onEnable() override;
    void OnClickMore();
    void OnBackgroud();
    void remapReferences(const eng::CloneMap& map) override;
    static void registerType();
};
