#pragma once
// The month card's shop entries and its game-over offer:
// - MonthCardButton: the server-backed month card in the coin and upgrades shops: for sale, then the
//   daily reward once a day and the days left. The card itself is the month card manager's grant of the
//   entry's own delivered order; a daily collect pays only on the server's answer to it.
// - CMMonthCardButton: the carrier (China Mobile) month card of the upgrades shop, kept on the phone
//   alone (CMMonthCard). It is bought with the product the server card uses too; an order this entry
//   opened grants the carrier card and never the server card (MembershipPurchases routes it by origin).
// - GameOverAdPopup's month-card part: the offer after a run (its rule never asks for it in play).
// Main thread only.
#include <string>

#include "engine/core/Event.h"
#include "engine/core/Routine.h"
#include "engine/core/Script.h"
#include "engine/math/Color.h"
#include "framework/text/DateTime.h"

namespace ui {
class Button;
class Label;
class Sprite;
}  // namespace ui
struct PurchaseOrder;

// The carrier card's state in the preference store.
namespace CMMonthCard {
constexpr int PRICE = 10, COINS_WHEN_BUY = 0, KEYS_WHEN_BUY = 10, COINS_PER_DAY = 0, KEYS_PER_DAY = 2,
              CONTINUE_DAYS = 30;
// The ledger origin of the entry's orders: these grant the carrier card only.
constexpr const char* kOrigin = "CMMonthCardButton";
bool HasBoughtCMVip();
void HasBoughtCMVip(bool v);
// The stored days, capped by 30 minus the whole days since the purchase.
int RemainDays();
void RemainDays(int v);
Tovrik::DateTime BoughtDate();
void BoughtDate(const Tovrik::DateTime& d);
bool HasCollectToday();
void HasCollectToday(bool v);
// The purchase's goods: 10 keys, owned, 30 days, not collected today.
void BuyCMMonthCard();
// Grants an order of the entry once, in the caller's save (false for any other order, or one granted
// already). The purchase manager's delivery grants it; buyCMMonthcardSuccessfullyEventHandle announces
// it once the delivery is saved.
bool Deliver(const PurchaseOrder& order);
}  // namespace CMMonthCard

// The month card's daily collect has one answer event for every entry: the entry that sent the request
// holds it until the answer, so only that entry pays, and no second entry sends one meanwhile.
namespace MonthCardCollect {
// False while another entry's collect waits.
bool Begin(const void* owner);
// Whether `owner` sent the collect being answered; it is then released.
bool End(const void* owner);
void ResetForTests();
}  // namespace MonthCardCollect

class MonthCardButton : public eng::Script {
    ENG_MESSAGES(MonthCardButton, M("OnClick", &MonthCardButton::OnClick))
  public:
    ui::Label* labelTitle = nullptr;
    ui::Label* labelDescription = nullptr;
    ui::Label* labelTitleRight = nullptr;
    ui::Label* labelDescriptionRight = nullptr;
    ui::Label* labelCoins = nullptr;
    ui::Label* labelKeys = nullptr;
    ui::Label* labelWithoutAd = nullptr;
    ui::Label* labelReward = nullptr;
    ui::Label* labelRewardCoins = nullptr;
    ui::Label* labelRewardKeys = nullptr;
    ui::Label* labelRewardPlus = nullptr;
    ui::Label* labelNetworkProblemLeft = nullptr;
    ui::Label* labelNetworkProblemRight = nullptr;
    ui::Label* labelNetworkConnectingLeft = nullptr;
    ui::Label* labelNetworkConnectingRight = nullptr;
    eng::Node* goToBuy = nullptr;
    eng::Node* goToCollect = nullptr;
    eng::Node* goCollected = nullptr;
    eng::Node* goDiscount = nullptr;
    ui::Sprite* discountSticker = nullptr;
    ui::Label* discountLabel = nullptr;
    ui::Button* touchArea = nullptr;
    eng::Color rewardInfoColor{202 / 255.0f, 18 / 255.0f, 48 / 255.0f, 1};
    int buttonClickState = -1;

    virtual void Refresh();
    virtual void OnClick();
    void ChangeRewardInfoColor(int type);
    void ChangeFillStyle(bool, int) {}
    void SetRightTitleAndDescription(int type);
    // Four seconds on (real time: the game may stand still meanwhile), redraws the entry and gives the
    // game back the time scale it had.
    eng::Routine RefreshIEnumerator(float oldTimeScale);

    void start() override;
    void onDestroy() override;
    void remapReferences(const eng::CloneMap& map) override;
    static void registerType();

  protected:
    virtual void SetupTexts();
    virtual void SwitchButtonState(int state);
    virtual void CollectMonthCardRewardCallback(bool isSuccessful);
    void SetClickable(bool on);
    void Show(eng::Node* n, bool on);
    bool started_ = false;
    std::string orderId_;
    eng::ScopedConnection delivered_, collect_;
};

class CMMonthCardButton : public MonthCardButton {
  public:
    void Refresh() override;
    void OnClick() override;
    static void BuyCMMonthCard() { CMMonthCard::BuyCMMonthCard(); }
    static void registerType();

  protected:
    void SetupTexts() override;
    void SwitchButtonState(int state) override;
    void CollectMonthCardRewardCallback(bool isSuccessful) override;
    // This entry's own order of the carrier card was delivered and granted: redraws the entry.
    void BuyCMMonthCardFromSDKSuccessfullyCallback(const PurchaseOrder& order);
    // Leaves the hub's month-card read, report and status events and redraws the entry.
    void BuyMonthCardCallback();
    eng::ScopedConnection checkCard_, buyCard_, checkReward_;
};
