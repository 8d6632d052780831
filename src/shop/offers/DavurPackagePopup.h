#pragma once
// The Davur character pack and its three-day award:
//  - "DavurPackagePopup" sells the server's package of type 54 (SummerHolidayCharacter01_Pack): its
//    title, subtitle, price or struck-out full price, discount badge and a try button. The purchase goes
//    through the package manager's BuyPackage, and the ledger's delivery of that order grants the pack's
//    character only (not the package award), once, with the draw time and day 1 in the same save, and
//    asks for the cloud backup. The popup hears its own order (from the order's opening, for a store
//    that answers inside the buy) and lets the unlock celebration open the award popup when it closes,
//    unless the pack named no character. The wait ends with the order's failure.
//  - "DavurAwardPopup" shows three day buttons. Day 1 is the character itself. Day n (2: the green
//    effect skill, 3: a legendary treasure) can be drawn once, when the previous day was drawn and n-1
//    UTC days have passed since the purchase by the server clock; the day's mark and its grant are
//    saved in one write, then the buttons advance.
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Script.h"
#include "shop/iap/OwnOrders.h"
#include "shop/iap/PurchaseLedger.h"
#include "shop/offers/CustomizationDataStruct.h"
#include "ui/framework/UIScreen.h"

namespace ui {
class Grid;
class Label;
}  // namespace ui
namespace UI::Generic {
class TimerHelper;
}

enum class DavurButtonState { Invalid = 0, HasDraw = 1, CanDraw = 2, NextDay = 3 };

class DavurPackagePopup : public UIScreen {
    ENG_MESSAGES(DavurPackagePopup, M("ClickBuyHandler", &DavurPackagePopup::ClickBuyHandler),
                 M("ClickTryHandler", &DavurPackagePopup::ClickTryHandler),
                 M("ClickClose", &DavurPackagePopup::ClickClose))
  public:
    static constexpr const char* NAME = "DavurPackagePopup";
    static constexpr int kPackageType = 54;

    ui::Label* m_title = nullptr;
    ui::Label* m_subTitle = nullptr;
    eng::Node* m_buyBtn = nullptr;
    ui::Label* m_buyLabel = nullptr;
    eng::Node* m_priceContainer = nullptr;
    ui::Label* m_priceLabel = nullptr;
    ui::Label* m_originalPriceLabel = nullptr;
    eng::Node* m_discountContainer = nullptr;
    ui::Label* m_discountLabel = nullptr;
    eng::Node* m_tryBtn = nullptr;
    // Lays the buy and try buttons out, leaving out a hidden try button.
    ui::Grid* m_btnGrid = nullptr;
    // The layout's countdown slot; the popup starts no countdown in it.
    eng::Node* m_timerAuthor = nullptr;
    std::string m_timerPrefab;
    UI::Generic::TimerHelper* m_timerHelper = nullptr;

    // What a purchase from this popup grants (its character, the award days' start), run by the package
    // delivery so that an order paid before a stop still gets it on the replay.
    static void GrantPurchaseFollowUp(const std::string& characterName, const PurchaseOrder& order);
    static bool IsDiscount(float v);
    static std::string GetDiscountTest(float v);

    void Show() override;
    void ClickBuyHandler();
    void ClickTryHandler();
    void ClickClose();
    bool hasPackage() const { return m_data.has_value(); }
    const std::string& pendingOrder() const { return orders_.Newest(); }
    void onDestroy() override;
    void remapReferences(const eng::CloneMap& map) override;
    static void registerType();

  private:
    void OnBuyCustomizationSuccess(const PurchaseOrder& order);
    void Unsubscribe();
    // The package found by the last show that found one.
    std::optional<CustomizationDataStruct> m_data;
    OwnOrders orders_;
    eng::Connection success_ = 0;
};

// One day of the award popup.
class DavurAwardButton : public eng::Script {
  public:
    int m_day = 1;
    ui::Label* m_stateLabel = nullptr;
    eng::Node* m_drawMark = nullptr;
    eng::Node* m_doneMark = nullptr;

    void SetDay(int day) { m_day = day; }
    // Shows the state: the caption, the draw highlight and the done mark.
    void SetState(DavurButtonState state);
    DavurButtonState state() const { return state_; }
    void remapReferences(const eng::CloneMap& map) override;
    static void registerType();

  private:
    DavurButtonState state_ = DavurButtonState::Invalid;
};

class DavurAwardPopup : public UIScreen {
    ENG_MESSAGES(DavurAwardPopup, M("ClickDayTwoHandler", &DavurAwardPopup::ClickDayTwoHandler),
                 M("ClickDayThreeHandler", &DavurAwardPopup::ClickDayThreeHandler),
                 M("ClickClose", &DavurAwardPopup::ClickClose))
  public:
    static constexpr const char* NAME = "DavurAwardPopup";
    static constexpr int kDays = 3;
    DavurAwardButton* m_dayOneBtn = nullptr;
    DavurAwardButton* m_dayTwoBtn = nullptr;
    DavurAwardButton* m_dayThreeBtn = nullptr;

    // The state of day `day` for a profile whose last drawn day is drawDay, bought at drawTime (server
    // Unix seconds, 0: never), now: the server time (none when it is not known).
    static DavurButtonState DayState(int day, int drawDay, long long drawTime, std::optional<long long> now);
    // Draws day `day` when its state allows: the day's mark and its grant, saved together. Whether it was.
    static bool Claim(int day);

    void Show() override;
    void ClickDayTwoHandler() { Draw(2); }
    void ClickDayThreeHandler() { Draw(3); }
    void ClickClose();
    void Refresh();
    void remapReferences(const eng::CloneMap& map) override;
    static void registerType();

  private:
    void Draw(int day);
};
