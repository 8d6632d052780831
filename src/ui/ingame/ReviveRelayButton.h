#pragma once
// The revive relay's item on the permanent upgrades shop "UpgradesUI_shop_Permanent": its title,
// contents and price (the store's price text once the store's price list came), the purchase through the
// in-app manager, and, once owned, the owned state with its on and off switches (which change nothing: an
// owned relay is always on).
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Script.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Tween.h"
#include "engine/ui/Widget.h"
#include "meta/progression/UpgradeHelper.h"
#include "shop/store/FirstPayOrderWatch.h"

class ReviveRelayButton : public eng::Script {
    ENG_MESSAGES(ReviveRelayButton, M("OnClick", &ReviveRelayButton::OnClick),
                 M("OnClickTurnOn", &ReviveRelayButton::OnClickTurnOn),
                 M("OnClickTurnOff", &ReviveRelayButton::OnClickTurnOff))
  public:
    ui::Label* labelTitle = nullptr;
    ui::Label* labelSubTitle = nullptr;
    ui::Label* labelPrice = nullptr;
    // The "new" badge and the after-purchase mark: both always hidden.
    eng::Node* goNewProduct = nullptr;
    eng::Node* goAfterBuy = nullptr;
    eng::Node* goOpenSkillIcon = nullptr;
    eng::Node* goCloseSkillIcon = nullptr;
    eng::Node* goOpenSkillButton = nullptr;
    eng::Node* goCloseSkillButton = nullptr;
    ui::Widget* selfBoxCollider = nullptr;
    eng::Node* goGreenFill = nullptr;
    eng::Node* goAward = nullptr;
    // Artwork.
    eng::Node* goIcon = nullptr;
    ui::Sprite* spriteFill0 = nullptr;
    ui::Sprite* spriteOutline = nullptr;
    ui::Label* labelCoins = nullptr;
    ui::Label* labelKeys = nullptr;
    ui::Label* labelheadStarts = nullptr;
    ui::Label* labelScoreBoosters = nullptr;
    eng::Node* goSelected = nullptr;
    // Optional: shown instead of the price while the store's prices have not come (Google channel).
    eng::Node* waitObject = nullptr;
    // The item's play tweens, all switched off at each refresh.
    std::vector<ui::Tweener*> uiPlayTweens;
    UpgradeHelper::AnimState animState() const { return _animState; }
    void animState(UpgradeHelper::AnimState s) { _animState = s; }

    void onEnable() override;
    void update() override;
    // Once: marks the item set up, asks for its collider to be made next frame, gathers its play
    // tweens and writes the price.
    void Init();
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
    bool _fixCollider = false;
    UpgradeHelper::AnimState _animState = UpgradeHelper::AnimState::Closed;
    FirstPayOrderWatch order_;
    // The store's price list, on the Google channel, renews the price label.
    eng::ScopedConnection prices_;
};
