#pragma once
// One coin earner's row on the free-coins screen: the earner's title, its line and its payout; a tap
// claims it (EarnCurrencyInfo::Trigger: the coins, the claim record, the earner's page in the browser)
// and the row goes once the earner may not be claimed again. The row shows only while it may.
//
// A script on the row's button; its labels are links into the row.
#include "engine/core/Script.h"
#include "engine/ui/Label.h"

class CoinEarnerButton : public eng::Script {
    ENG_MESSAGES(CoinEarnerButton, M("OnClick", &CoinEarnerButton::OnClick))
  public:
    // The earner's place in EarnCurrencyInfo::profiles(); set in the layout.
    int earnerIndex = 0;
    ui::Label* titleLabel = nullptr;
    ui::Label* descLabel = nullptr;
    ui::Label* amountLabel = nullptr;

    void onEnable() override;
    void OnClick();
    void remapReferences(const eng::CloneMap& map) override;
    static void registerType();

  private:
    void Refresh();
};
