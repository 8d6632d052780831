#pragma once
// The coin shop's gift-bundle row: the first of the three starter bundles the profile has not bought
// yet, with its title, icon, prices and contents, and its purchase. The row buys under its own orders
// and hears only their bundle delivery, a late one after a time-out too; after it the row moves on to
// the next bundle, or to its inactive look once all three are bought. The delivery itself (marking the
// bundle bought, granting its contents) is the purchase core's, so a row gone before the answer loses
// nothing.
//
// BundleContentSlot is one content cell (an icon with an amount).
#include <string>

#include "engine/core/Event.h"
#include "engine/core/Script.h"
#include "shop/iap/InAppData.h"
#include "shop/iap/OwnOrders.h"

namespace ui {
class Label;
class Sprite;
}  // namespace ui

class BundleContentSlot : public eng::Script {
  public:
    ui::Label* amountField = nullptr;
    void UpdateAmount(const std::string& amount);
    void remapReferences(const eng::CloneMap& map) override;
};

class BundlePurchaseButton : public eng::Script {
    ENG_MESSAGES(BundlePurchaseButton, M("Buy", &BundlePurchaseButton::Buy))
  public:
    eng::Node* activeButtonContents = nullptr;
    eng::Node* inactiveButtonContents = nullptr;
    ui::Label* titleLabel = nullptr;
    ui::Label* nowPriceLabel = nullptr;
    ui::Label* oldPriceLabel = nullptr;
    ui::Sprite* bundle1Icon = nullptr;
    ui::Sprite* bundle2Icon = nullptr;
    ui::Sprite* bundle3Icon = nullptr;
    ui::Sprite* bundle4Icon = nullptr;
    ui::Sprite* bundle5Icon = nullptr;
    BundleContentSlot* coinsSlot = nullptr;
    BundleContentSlot* rovuriredizSlot = nullptr;
    BundleContentSlot* keysSlot = nullptr;
    BundleContentSlot* headstartSlot = nullptr;
    BundleContentSlot* scoreboosterSlot = nullptr;
    BundleContentSlot* characterSlot = nullptr;
    eng::Node* m_waitObject = nullptr;
    // The cells stand this far apart, left to right.
    static constexpr float kSlotStep = 30;

    // The first unbought of the three bundles; None once all are bought.
    static InAppData::BundleTier GetBundleToSell();
    void UpdateButton();
    void UpdatePrice();
    void ShowBundleIcon();
    void ShowActiveContents(bool active);
    void Buy();
    // The newest order the row waits for ("" when none).
    const std::string& WaitingOrder() const { return orders_.Newest(); }

    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;
    void remapReferences(const eng::CloneMap& map) override;
    static void registerTypes();

  private:
    void SuccessCallBack();
    void Settled();
    void ListenWhileWaiting();
    OwnOrders orders_;
    eng::ScopedConnection bundleListener_;
    eng::ScopedConnection prices_;
};
