#pragma once
// The super gift: a time-limited pack of coins, keys and hoverboards the server switches on by an end
// date in the online settings ("super_gift_time", yyyyMMdd; "in_app_super_gift" the pack as
// "coins;keys;boards"). Each new end date makes the gift buyable once more. SuperGiftButton is its row
// in the shop screens and answers whether the gift is on sale; UISuperGiftTimer is the row's countdown,
// which ends the offer when the date is reached.
#include <string>

#include "engine/core/Script.h"
#include "framework/text/DateTime.h"

namespace ui {
class Label;
class Sprite;
}  // namespace ui

class SuperGiftButton : public eng::Script {
    ENG_MESSAGES(SuperGiftButton, M("Buy", &SuperGiftButton::Buy),
                 M("ForceEndSuperGift", &SuperGiftButton::ForceEndSuperGift))
  public:
    ui::Label* _title = nullptr;
    ui::Label* discountLable = nullptr;
    ui::Label* _coinLable = nullptr;
    ui::Label* _keyLable = nullptr;
    ui::Label* _boardLable = nullptr;
    ui::Label* _tipLable = nullptr;
    ui::Label* _expiredTime = nullptr;
    ui::Label* _price = nullptr;
    ui::Sprite* discountSticker = nullptr;
    eng::Node* poster = nullptr;
    eng::Node* Onsale = nullptr;

    // The gift is on sale now: its end date lies ahead and the player has not bought it for that date.
    // A new end date re-arms the offer (saved with the profile) whenever this is read.
    static bool Discount();
    static int SuperGiftCoins() { return superGiftCoins; }
    static int SuperGiftKeys() { return superGiftKeys; }
    static int SuperGiftBoards() { return superGiftBoards; }
    // The end date of the online number yyyyMMdd; 1 January 1970 (and a warning) when it is no date.
    static Tovrik::DateTime ChangeToDateTime(double value);

    void awake() override;
    void onEnable() override;
    // Reads the pack from the online settings: all three amounts or none.
    void ActivateSuperGift();
    void Buy();
    // The countdown reached the end date: the offer ends and an open shop screen is rebuilt without it.
    void ForceEndSuperGift();
    static void registerType();

    // The pack's amounts, kept for the process (the delivery reads them).
    static inline int superGiftCoins = 12000;
    static inline int superGiftKeys = 10;
    static inline int superGiftBoards = 10;
};

class UISuperGiftTimer : public eng::Script {
  public:
    ui::Label* _timerLabel = nullptr;
    Tovrik::DateTime endTime;
    Tovrik::TimeSpan timeLeft;

    void awake() override;
    void onEnable() override;
    void update() override;
    static void registerType();

  private:
    // The whole seconds last shown: the label is written only when they change.
    long long shownSeconds_ = -1;
};
