#pragma once
// The revive relay's item on the permanent upgrades shop "UpgradesUI_shop_Permanent": its title,
// contents and price (the store's price text once the store's price list came), the purchase through the
// in-app manager, and, once owned, the owned state with its on and off switches (which change nothing: an
// owned relay is always on).
#include "engine/core/Event.h"
#include "engine/core/Script.h"
#include "engine/ui/Label.h"
#include "engine/ui/Widget.h"
#include "shop/store/FirstPayOrderWatch.h"

class ReviveRelayButton : public eng::Script {
    ENG_MESSAGES(ReviveRelayButton, M("OnClick", &ReviveRelayButton::OnClick),
                 M("OnClickTurnOn", &ReviveRelayButton::OnClickTurnOn),
                 M("OnClickTurnOff", &ReviveRelayButton::OnClickTurnOff))
  public:
    ui::Label* labelTitle = nullptr;
    ui::Label* labelSubTitle = nullptr;
    ui::Label* labelPrice = nullptr;
    eng::Node* goOpenSkillIcon = nullptr;
    eng::Node* goCloseSkillIcon = nullptr;
    eng::Node* goOpenSkillButton = nullptr;
    eng::Node* goCloseSkillButton = nullptr;
    ui::Widget* selfBoxCollider = nullptr;
    eng::Node* goGreenFill = nullptr;
    eng::Node* goAward = nullptr;
    eng::Node* goSelected = nullptr;
    ui::Label* labelCoins = nullptr;
    ui::Label* labelKeys = nullptr;
    ui::Label* labelheadStarts = nullptr;
    ui::Label* labelScoreBoosters = nullptr;

    void onEnable() override;
    void Refresh();
    void UpdatePrice();
    void OnClick() { OnClickBuy(); }
    void OnClickBuy();
    void SuccessfulBuy();
    void OnClickTurnOn();
    void OnClickTurnOff();
    // A purchase is on its way to the store.
    bool buying() const { return order_.watching(); }
    static void registerType();

  private:
    bool _hasInited = false;
    FirstPayOrderWatch order_;
    // The store's price list, on the Google channel, renews the price label.
    eng::ScopedConnection prices_;
};
