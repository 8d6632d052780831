#pragma once
// Three small parts of the coin shop:
// - NotEnoughCurrencyPopup ("NotEnoughCurrencyPopup", also the second-confirm popup's name): how many
//   coins or keys are missing (the cost of the second-confirm record against the balance now), the
//   coin or key picture, and one pack button that sells the record's product through its own order; or,
//   when the direct-payment configuration asks for the payment method, the method choice instead;
// - ZeveCoinPopup ("ZeveCoinPopup"): the special coin "vu币", its balance (following every change while
//   switched on) and one pack button per special-coin product;
// - UIDiscountTimer: the countdown of a discount button to the end of the shop bonus activity, in Unix
//   seconds of the device's clock; at the end it sends "ForceEndDiscount" up to its button every frame.
#include <cstdint>
#include <string>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Script.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"
#include "framework/text/DateTime.h"
#include "shop/ads/RewardForVideoButtonHelper.h"
#include "ui/framework/UIScreen.h"
#include "ui/framework/widgets/Layout.h"

class CoinButtonHelper;
class PaymentMethods;
namespace ui {
class Panel;
class Scroller;
}  // namespace ui
class SecondConfirmManager;
class SecondConfirmPopup;

// Which of its three views the popup shows: the payment methods when the direct-payment configuration
// asks for them; the plain confirmation for an item bought with money, a treasure-key shortfall, and a
// coin or key shortfall under the new second confirmation; else the covering pack. The popup's model
// stage (a component on its root) stands the 3D models of its views and of the first-purchase banner.
//
// The pack view: the banner (while the first-purchase bonus runs, else the spacer), the pack and the
// coins-for-video button stand in the dynamic content's table in its order, and the vertical layout
// stacks the spacer and that table.
class NotEnoughCurrencyPopup : public UIScreen {
    ENG_MESSAGES(NotEnoughCurrencyPopup, M("OnCloseClicked", &NotEnoughCurrencyPopup::OnCloseClicked))
  public:
    ui::Label* _popupTitle = nullptr;
    ui::Label* _popupDescription = nullptr;
    eng::Node* _uiContentCoins = nullptr;
    eng::Node* _uiContentKeys = nullptr;
    eng::Node* _dynamicContentRoot = nullptr;
    UI::Generic::Layout::VerticalLayout* _dynamicContentVerticalLayout = nullptr;
    eng::Node* _emptySpaceAboveDynamicContent = nullptr;
    std::string _currencyButtonPrefab = "Prefabs/UI/CoinShop/CoinPackRowNarrow";
    CoinButtonHelper* _currencyButton = nullptr;
    // The payment-method choice, shown instead of the pack when the configuration asks for it.
    PaymentMethods* methods = nullptr;
    eng::Node* packContent = nullptr;
    // The plain second confirmation.
    SecondConfirmPopup* confirm = nullptr;
    // The popup's own cancel; the confirmation brings its own.
    eng::Node* closeButton = nullptr;
    std::string _firstPurchaseBonusBannerPrefab = "Prefabs/UI/CoinShop/FirstPurchaseBanner";
    eng::Ref<eng::Node> _firstPurchaseBanner;
    // Coins for a watched video, offered when coins are missing and a video may show.
    std::string _uiContentVideoForCoins = "Prefabs/UI/CoinShop/VideoForCoinsRow";
    eng::Ref<eng::Node> _rewardForVideoButton;
    UI::FreeStuff::VideoButtonPayload _videoButtonPayload;
    static bool CanShowVideo();
    static constexpr int FIRST_PURCHASE_BONUS_BANNER_WIDTH = 305;
    // The pack button's width, laid out for it by its narrow row template.
    static constexpr int CURRENCY_BUTTON_WIDTH = 264;

    enum class View { Pack, Confirm, Methods };
    // The view a record gets.
    static View ViewFor(const SecondConfirmManager& record);

    void Init() override;
    void Show() override;
    // The shown view's own hide runs with the popup's (the confirmation's and the methods' 3D
    // character goes).
    void Hide() override;
    // The confirmation's rule while it shows (no top bar over a run); else the screen's.
    bool ShouldShowTopBar() override;
    View shownView() const { return view_; }
    void RefreshText();
    void RefreshButton();
    void OnBuyClicked();
    void OnCloseClicked();
    void remapReferences(const eng::CloneMap& map) override;
    static void registerType();

  private:
    View view_ = View::Pack;
};

class ZeveCoinPopup : public UIScreen {
    ENG_MESSAGES(ZeveCoinPopup, M("OnClose", &ZeveCoinPopup::OnClose))
  public:
    ui::Label* Title = nullptr;
    // The coin icon, left as laid out.
    ui::Sprite* Icon = nullptr;
    ui::Label* BonusLabel = nullptr;
    std::string entryTemplate = "Prefabs/UI/CoinShop/CoinPackRowNarrow";
    eng::Node* GridTransform = nullptr;
    // The list's visible area and its scroller (each may be absent).
    ui::Panel* ScrollPanel = nullptr;
    ui::Scroller* ScrollView = nullptr;
    // The step between rows when the list has no grid of its own.
    float rowSpacing = 92;
    // Where the grid's first row stands: the clip region's centre y plus (entries / 2) x 32, the
    // division a whole one (four products: 64 above the centre).
    static float GridTop(float clipY, int entries);

    // Each entry's hit area.
    static constexpr int ENTRY_HIT_WIDTH = 290;
    static constexpr int ENTRY_HIT_HEIGHT = 64;

    void Show() override;
    // The balance follows every change while the popup is switched on.
    void onEnable() override;
    void onDisable() override;
    void RefreshUI();
    void CreateList();
    void ClearGrid();
    void OnClose();
    void OnZeveCoinsChanged();
    void onDestroy() override;
    void remapReferences(const eng::CloneMap& map) override;
    static void registerType();

  private:
    eng::ScopedConnection coins_;
};

class UIDiscountTimer : public eng::Script {
  public:
    ui::Label* _timerLabel = nullptr;
    // The end in Unix seconds, read again whenever the timer shows.
    int64_t endTime = 0;
    // The seconds left at the last frame.
    int64_t timeLeft = 0;

    // The same date reading as the discount button's.
    static Tovrik::DateTime ChangeToDateTime(double datetime);
    void awake() override;
    void onEnable() override;
    void update() override;
    // The label's text for the seconds left: "hh:mm:ss" under a day, "d天hh:mm:ss" from a day on.
    static std::string Format(int64_t secondsLeft);
    static void registerType();
};
