#pragma once
// "NewYearPopup": one New Year package (a character on its board, built on the device by the package
// manager), with a countdown to the end of the window, a buy button and, while the package offers one,
// a try that may first play a rewarded video. Whoever opens it sets the package first (SetData, or
// m_data); it always shows the package set last and never opens by itself.
//
// The purchase goes through the package manager's BuyPackage: the ledger's delivery of that order
// grants the package the player saw (the three packages share one product id), once. The popup acts
// on its own order only: it closes and reports when it hears that order delivered.
//
// NewYearItem is a list row of one such package: its rider, name and price with a buy button, or the
// owned mark once the player has the character or the board; it buys through its own order as the
// popup does, without closing anything.
//
// Ownership: the popup's (the row's) layout owns the widgets and the model stage; the stage owns the
// model.
#include <optional>
#include <string>

#include "engine/core/Event.h"
#include "shop/iap/OwnOrders.h"
#include "shop/offers/CustomizationDataManager.h"
#include "ui/framework/UIScreen.h"

namespace ui {
class Label;
}  // namespace ui
namespace UI::Generic {
class TimerHelper;
}  // namespace UI::Generic
namespace UI::Generic::Layout {
class HorizontalLayout;
}  // namespace UI::Generic::Layout
class UIModelStage;

class NewYearPopup : public UIPopUpScreen {
    ENG_MESSAGES(NewYearPopup, M("OnClickBuy", &NewYearPopup::OnClickBuy),
                 M("OnClickTry", &NewYearPopup::OnClickTry), M("ClickClose", &NewYearPopup::ClickClose))
  public:
    static constexpr const char* NAME = "NewYearPopup";
    static constexpr const char* HAS_SHOW_PREFS_KEY = "HasShowNewYearPopup";
    // The front screen's popup chain asks first; the popup never pops on arrival.
    static bool CheckShowPopup() { return false; }
    // The package shown, one for every instance.
    static inline std::optional<CustomizationDataStruct> m_data;
    static void SetData(const CustomizationDataStruct& data) { m_data = data; }

    UI::Generic::TimerHelper* m_timerHelper = nullptr;
    eng::Node* m_bg = nullptr;
    ui::Label* m_nameLabel = nullptr;
    ui::Label* m_priceLabel = nullptr;
    eng::Node* m_particle = nullptr;
    eng::Node* m_tryButton = nullptr;
    eng::Node* m_videoIcon = nullptr;
    // The buy and try buttons in a row; the try button's video icon and words.
    UI::Generic::Layout::HorizontalLayout* m_buttonLayout = nullptr;
    UI::Generic::Layout::HorizontalLayout* m_tryLayout = nullptr;
    UIModelStage* modelStage = nullptr;

    void Init() override;
    void Show() override;
    void Hide() override;
    void OnClickBuy();
    void OnClickTry();
    void ClickClose();
    // The order of the last buy press while it waits (empty: none).
    const std::string& pendingOrder() const { return orders_.Newest(); }
    void remapReferences(const eng::CloneMap& map) override;
    void onDestroy() override;
    static void registerType();

  private:
    void Refresh();
    void PurchaseSucceed();
    void VideoPlayComplete(const std::string& id);
    void StartTry();
    bool OrderWaits();
    void Unsubscribe();
    std::string LogValue() const;
    OwnOrders orders_;
    eng::ScopedConnection video_;
};

class NewYearItem : public eng::Script {
    ENG_MESSAGES(NewYearItem, M("OnClickBuy", &NewYearItem::OnClickBuy))
  public:
    static constexpr const char* ORIGIN = "NewYearItem";

    ui::Label* m_nameLabel = nullptr;
    eng::Node* m_bg = nullptr;
    eng::Node* m_buyButton = nullptr;
    eng::Node* m_gotButton = nullptr;
    ui::Label* m_priceLabel = nullptr;
    UIModelStage* modelStage = nullptr;
    // The package shown (none before Init).
    std::optional<CustomizationDataStruct> m_data;

    void Init(const CustomizationDataStruct& data);
    void OnClickBuy();
    // The order of the last buy press while it waits (empty: none).
    const std::string& pendingOrder() const { return orders_.Newest(); }
    void remapReferences(const eng::CloneMap& map) override;
    void onDestroy() override;
    static void registerType();

  private:
    void PurchaseSucceed();
    bool OrderWaits();
    void Unsubscribe();
    OwnOrders orders_;
};
