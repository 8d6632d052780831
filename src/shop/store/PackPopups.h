#pragma once
// The two server gift packs the front screen sells through buttons of their own:
//  - the multi character-and-board pack (package type 65): three character-and-board pairs in one
//    purchase; its button carries the pack's name and a red dot once per day ("MultiPackage_Key");
//  - the colour-board pack (package type 64): one of three colour boards, chosen by the front button
//    (ColorBoardButtonHelper), with a try on a rewarded video.
//
// Both buy through the purchase core and act on their own order only: the popup remembers the order
// BuyInApp opened and its success handler grants the pack for that order alone, inside the delivery's
// save, so a repeated, late or foreign answer grants nothing. A pack whose pairs or board are missing or
// unknown closes its popup with a log.
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Script.h"
#include "engine/math/Color.h"
#include "framework/text/DateTime.h"
#include "shop/iap/PurchaseLedger.h"
#include "ui/framework/UIScreen.h"
#include "ui/framework/widgets/Layout.h"
#include "ui/framework/widgets/TimerHelper.h"

namespace ui {
class Label;
class Sprite;
}  // namespace ui
struct CharacterCombineHoverboard;
struct CustomizationDataStruct;
class UIModelStage;

namespace packpopups {
inline constexpr int ColorBoard_Pack = 64;
inline constexpr int MultiCharAndBoard_Pack = 65;
// The discount sticker shows only for a factor strictly between 0.001 and 0.99.
bool IsDiscount(float discount);
// 0.85 gives "8.5", 0.8 "8", 0.05 "0.5".
std::string GetDiscountText2(float v);
std::string GetDiscountTest(float v);
// The countdown hides when more than 30 whole days remain until the pack's end, counted from `now`.
bool CountdownHidden(const CustomizationDataStruct& pack, Tovrik::DateTime now);
// The buy caption of the one-label form by caption style.
std::string ConnectCaption(const CustomizationDataStruct& pack);
// A float as the general number format writes it ("30", "29.9").
std::string PriceText(float v);
void registerTypes();
}  // namespace packpopups

// The front screen's button of the multi pack.
class MultiCharacterAndBoardButtonHelper : public eng::Script {
    ENG_MESSAGES(MultiCharacterAndBoardButtonHelper,
                 M("OnClick", &MultiCharacterAndBoardButtonHelper::OnClick))
  public:
    static constexpr const char* RED_PREFS_KEY = "MultiPackage_Key";
    ui::Label* m_label = nullptr;
    eng::Node* m_redSprite = nullptr;

    // Whether the red dot is due: the last click that cleared it lies on another UTC day.
    static bool RedDotDue(long long nowUnixSeconds);
    // Shows the button while the pack is on sale with its three pairs (the front screen's refresh).
    void CheckShow();
    void OnClick();
    void onEnable() override;
    void remapReferences(const eng::CloneMap& map) override;
    static void registerType();
};

// One pair slot of the multi pack popup.
class MultiCharAndBoardItem : public eng::Script {
  public:
    ui::Label* m_characterNameLabel = nullptr;
    ui::Label* m_boardNameLabel = nullptr;
    // The place holder over which the pair's 3D model stands.
    eng::Node* m_bg = nullptr;
    // The popup's model stage (set by the popup before it fills the slot); none: no model.
    UIModelStage* m_stage = nullptr;
    // False (logged) when the pair names no known character or board. With a stage the character
    // stands on the board in 3D over the place holder.
    bool UpdateCharAndBoard(const CharacterCombineHoverboard& combine);
    static constexpr float kModelScale = 14;
    void remapReferences(const eng::CloneMap& map) override;
};

// The popup "MultiCharAndBoardPopup".
class MultiCharAndBoardPopup : public UIPopUpScreen {
    ENG_MESSAGES(MultiCharAndBoardPopup, M("OnConnectClicked", &MultiCharAndBoardPopup::OnConnectClicked),
                 M("ClickClose", &MultiCharAndBoardPopup::ClickClose))
  public:
    eng::Node* connectObj = nullptr;
    eng::Node* m_discountObj = nullptr;
    ui::Label* m_discountLabel = nullptr;
    ui::Label* connectButtonLabel = nullptr;
    ui::Label* connectButtonLabel2 = nullptr;
    ui::Label* originalPriceLabel2 = nullptr;
    eng::Node* priceTwoObj = nullptr;
    eng::Node* m_heatArea = nullptr;
    std::vector<MultiCharAndBoardItem*> m_items;
    // The countdown widget, made at wake-up from its template under its author.
    eng::Node* m_timerAuthor = nullptr;
    std::string m_timerPrefab;
    UI::Generic::TimerHelper* m_timerHelper = nullptr;
    // Draws the pairs' 3D models into the layout.
    UIModelStage* modelStage = nullptr;
    // The package shown; set by whoever opens the popup.
    static CustomizationDataStruct& data();

    // The countdown's colours, once: white on the offers' dark blue.
    void awake() override;
    void InitTimer();
    void Show() override;
    void Hide() override;
    void OnConnectClicked();
    void ClickClose();
    void SetButton();
    void SetTimeLeft();
    std::string DlogExtStr() const;
    // The order of the last buy click (empty: none waits).
    const std::string& pendingOrder() const { return order_; }

    void onDestroy() override;
    void remapReferences(const eng::CloneMap& map) override;

  private:
    void OnBuyCustomizationSuccess(const PurchaseOrder& order);
    void OnBuyCustomizationFail(const PurchaseOrder& order);
    // The paid pack's success lines; its pairs were granted inside the delivery of the order.
    void PayOutGift();
    void Unsubscribe();
    std::string order_;
    eng::Connection success_ = 0;
    eng::Connection fail_ = 0;
};

// The popup "ColorBoardPopup".
class ColorBoardPopup : public UIScreen {
    ENG_MESSAGES(ColorBoardPopup, M("OnClickBuy", &ColorBoardPopup::OnClickBuy),
                 M("OnClickBigCollider", &ColorBoardPopup::OnClickBigCollider),
                 M("OnClickTry", &ColorBoardPopup::OnClickTry),
                 M("OnClickClose", &ColorBoardPopup::OnClickClose))
  public:
    ui::Label* mainTitle = nullptr;
    ui::Label* subTitle = nullptr;
    ui::Label* boardName = nullptr;
    ui::Label* boardPowerlabel1 = nullptr;
    ui::Sprite* background1 = nullptr;
    ui::Sprite* theme1 = nullptr;
    ui::Label* boardPowerlabel2 = nullptr;
    ui::Sprite* background2 = nullptr;
    ui::Sprite* theme2 = nullptr;
    eng::Node* powerButton2 = nullptr;
    eng::Node* powerButton3 = nullptr;
    eng::Node* TryObj = nullptr;
    eng::Node* ConnectObj = nullptr;
    ui::Label* connectLabel = nullptr;
    eng::Node* DiscountObj = nullptr;
    ui::Label* discountLabel = nullptr;
    eng::Node* ConectDiscountObj = nullptr;
    ui::Label* ConectDiscountLabel = nullptr;
    ui::Label* NoTryconnectLabel = nullptr;
    // The two-price captions (the price beside the struck-through full price) of the layout with the
    // try button and of the buy-only layout, and the try layout's buy button (it pulses).
    ui::Label* purchaseLabel = nullptr;
    ui::Label* originPrice = nullptr;
    eng::Node* TryOriginPriceObj = nullptr;
    eng::Node* ConnectOriginPriceObj = nullptr;
    ui::Label* NoTrypurchaseLabel = nullptr;
    ui::Label* NoTryoriginPrice = nullptr;
    eng::Node* tryBuyButton = nullptr;
    eng::Node* m_videoIcon = nullptr;
    // Lays out the try button's video mark and caption.
    UI::Generic::Layout::HorizontalLayout* m_videoLayout = nullptr;
    // The countdown widget, made at wake-up from its template under its author.
    eng::Node* m_timerAuthor = nullptr;
    std::string m_timerPrefab;
    UI::Generic::TimerHelper* m_timerHelper = nullptr;
    // The place holder over which the player's character stands on the offered board, and the stage
    // that draws it.
    eng::Node* ModelPlace = nullptr;
    UIModelStage* modelStage = nullptr;
    eng::Vec3 rotation{20, 154, -2};
    static constexpr eng::Vec3 kModelOffset{1, 1, 1};
    static constexpr eng::Vec3 kModelScale{27, 27, 27};
    eng::Color normalColor{78 / 255.0f, 146 / 255.0f, 206 / 255.0f, 1};

    // The colour-board pack is there and names a board the game knows.
    bool HasSomethingToShow() const override;
    // The countdown's colours, once: the deal sticker's.
    void awake() override;
    void InitTimer();
    void Show() override;
    void Hide() override;
    void OnClickBuy();
    void OnClickBigCollider();
    void OnClickTry();
    void OnClickClose();
    void VideoPlayComplete(const std::string& id);
    void StartTry();
    void SetButton();
    void InitTitles();
    std::string DlogExtStr() const;
    // The board offered now, as the button chose it; empty when the pack names none the game knows.
    const std::string& shownBoard() const { return board_; }
    const std::string& pendingOrder() const { return order_; }
    bool tryOffered() const;

    // Switched off: the menu board shows the colour parts the player has switched on again.
    void onDisable() override;
    void onDestroy() override;
    void remapReferences(const eng::CloneMap& map) override;

  private:
    void PurchaseSuccessful(const PurchaseOrder& order);
    void FurchaseFail(const PurchaseOrder& order);
    void Unsubscribe();
    std::string board_;
    std::string order_;
    eng::Connection success_ = 0;
    eng::Connection fail_ = 0;
    eng::Connection video_ = 0;
};
