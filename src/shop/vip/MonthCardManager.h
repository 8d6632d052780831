#pragma once
// The month card: a paid product that grants keys at once and then a small daily reward that the player
// collects by hand once a day for 30 days. The game server keeps the card's record (owned, type, days
// left, last purchase, today's reward); this manager keeps the phone's copy in the preference store so
// that the shop can draw at once, applies a delivered purchase, and runs the check at game start. The
// four server calls are SocialManager's (their routines: online/social/MonthCardNetwork). Main thread only.
#include <map>
#include <optional>
#include <string>

#include "engine/core/Event.h"
#include "framework/text/DateTime.h"

struct PurchaseOrder;

class MonthCardManager {
  public:
    struct MonthCardData {
        int price = 0;
        int coinsWhenBuy = 0;
        int keysWhenBuy = 0;
        int coinsPerDay = 0;
        int keysPerDay = 0;
        std::string productsId;
        std::string currencyPrice;
    };

    static constexpr int CONTINUE_DAYS = 30;
    static constexpr const char* Key_Lasttime = "MonthCardLastBuyTime";
    static constexpr const char* Key_ReBuyLasttime = "MonthCardReBuyLastBuyTime";
    // The shop's mark of this month's re-buy offer; a purchase record of this month clears it.
    static constexpr const char* Key_ReBuyOffered = "MonthCardReBuyOffered";

    static MonthCardManager& Instance();

    const std::map<int, MonthCardData>& Data() const { return data_; }
    MonthCardData currentData() const { return current_; }
    // Selects the card the shop shows and sells; the owned type wins while a card is owned. A type the
    // table does not hold leaves the current card as it is.
    void setCurrentData(int type);
    void setCurrencyPrice(const std::string& currencyPrice, int price);

    bool HasBoughtVip() const;
    void HasBoughtVip(bool v);
    int RemainingDays() const;
    // Below 0 the card is no longer owned.
    void RemainingDays(int v);
    Tovrik::DateTime LastBuyTime() const;
    // A purchase of this month also clears the re-buy offer's mark: the offer is answered.
    void LastBuyTime(const Tovrik::DateTime& t);
    Tovrik::DateTime ReBuyLastTime() const;
    void ReBuyLastTime(const Tovrik::DateTime& t);
    bool NeedToCallBuyVipApi() const;
    void NeedToCallBuyVipApi(bool v);
    int BoughtVipType = 0;
    bool HasCollectedRewardToday = false;
    bool IsNetworkNormal = false;

    // Once the user id is known: the pending purchase report again, else the card read.
    void CheckMonthCardAtGameStart();
    // Asks the publisher SDK whether the card was bought through WeChat (the server knows no card).
    void SelfBuyMonthCard();
    // Applies one delivered purchase: the rewards of the current card, owned with 30 days and a pending
    // report, then the report. Nothing is saved here: the caller's save holds the goods and the marks.
    void BuyMonthCard();
    // The purchase manager delivered a month-card order: BuyMonthCard once for it.
    bool Deliver(const PurchaseOrder& order);
    // The product ids that buy a month card.
    static bool IsMonthCardProduct(const std::string& productId);
    // Starts the purchase of the current card through the purchase manager; an empty product id (the
    // carrier card of type 2 has none) is refused and answers false.
    bool Purchase(const std::string& origin);

    static void ResetForTests();

  private:
    MonthCardManager();
    // BuyMonthCard without the report: the rewards, owned with 30 days and a pending report.
    void Grant();
    std::map<int, MonthCardData> data_;
    MonthCardData current_;
    eng::ScopedConnection wechatQuery_;
};
