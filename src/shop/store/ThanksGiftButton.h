#pragma once
// The thanks gift: a one-time pack of 2000 coins, 2 keys and 5 hoverboards sold for 0.1 yuan, offered
// while the online setting "show_packs" is non-zero and the profile may still buy it. ThanksGiftButton
// is its row in the upgrades shop: fixed texts, the purchase, and word to the list that holds it once
// the pack was bought (successCallBack).
#include <functional>
#include <string>

#include "engine/core/Script.h"
#include "shop/iap/OwnOrders.h"

namespace ui {
class Label;
}  // namespace ui

class ThanksGiftButton : public eng::Script {
    ENG_MESSAGES(ThanksGiftButton, M("Buy", &ThanksGiftButton::Buy))
  public:
    using CallBack = std::function<void(eng::Node&)>;

    ui::Label* _title = nullptr;
    ui::Label* _6price = nullptr;
    ui::Label* _coinNum = nullptr;
    ui::Label* _keyNum = nullptr;
    ui::Label* _newLable = nullptr;
    ui::Label* _3descTop = nullptr;
    CallBack successCallBack;

    // The online setting "show_packs" (0 when missing), read once per process.
    static int show_packs();
    // −1: not read yet (tests set it to simulate a restart).
    static inline int _show_packs = -1;

    void awake() override;
    void Buy();
    void ThanksGiftSuccessfully();
    static void registerType();

  private:
    // The orders this row started; a success of another order is not this row's.
    OwnOrders orders_;
};
