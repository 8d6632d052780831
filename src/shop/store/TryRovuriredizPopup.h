#pragma once
// "TryRovuriredizPopup": the board-try offer. It shows one locked board of the try list (the one the
// package manager offers now) under the player's character, with the board's two colour themes, and
// offers the server's board-try package (type 62): bought as an in-app product, or tried for one run,
// free or after a rewarded video.
//
// The purchase acts on its own order only: the popup remembers the order BuyInApp opened, and the
// package manager grants the board captured with that order inside the ledger's delivery, so a
// repeated, late or foreign answer grants nothing. A package that is missing, or a board without its
// two themes, closes the popup with a log.
#include <optional>
#include <string>

#include "engine/core/Event.h"
#include "engine/math/Color.h"
#include "engine/math/Vec3.h"
#include "shop/iap/PurchaseLedger.h"
#include "shop/offers/CustomizationDataStruct.h"
#include "ui/framework/UIScreen.h"

namespace ui {
class Label;
class Sprite;
}  // namespace ui
namespace UI::Generic {
class TimerHelper;
namespace Layout {
class HorizontalLayout;
}
}  // namespace UI::Generic
class UIModelStage;

class TryRovuriredizPopup : public UIPopUpScreen {
    ENG_MESSAGES(TryRovuriredizPopup, M("OnClickBuy", &TryRovuriredizPopup::OnClickBuy),
                 M("OnClickBigCollider", &TryRovuriredizPopup::OnClickBigCollider),
                 M("OnClickTry", &TryRovuriredizPopup::OnClickTry),
                 M("OnClickClose", &TryRovuriredizPopup::OnClickClose))
  public:
    static constexpr const char* NAME = "TryRovuriredizPopup";
    static constexpr int Hoverboard_Try = 62;

    ui::Label* mainTitle = nullptr;
    ui::Label* subTitle = nullptr;
    ui::Label* boardName = nullptr;
    ui::Label* boardPowerlabel1 = nullptr;
    ui::Label* boardPowerlabel2 = nullptr;
    ui::Sprite* background1 = nullptr;
    ui::Sprite* background2 = nullptr;
    ui::Sprite* theme1 = nullptr;
    ui::Sprite* theme2 = nullptr;
    // With a try: the try button and the buy button beside it.
    eng::Node* TryObj = nullptr;
    eng::Node* tryBuyButton = nullptr;
    ui::Label* connectLabel = nullptr;
    ui::Label* purchaseLabel = nullptr;
    ui::Label* originPrice = nullptr;
    eng::Node* TryOriginPriceObj = nullptr;
    eng::Node* DiscountObj = nullptr;
    ui::Label* discountLabel = nullptr;
    // Without a try: one buy button.
    eng::Node* ConnectObj = nullptr;
    ui::Label* NoTryconnectLabel = nullptr;
    ui::Label* NoTrypurchaseLabel = nullptr;
    ui::Label* NoTryoriginPrice = nullptr;
    eng::Node* ConnectOriginPriceObj = nullptr;
    eng::Node* ConectDiscountObj = nullptr;
    ui::Label* ConectDiscountLabel = nullptr;
    // Where the character stands on the try board, and the stage that draws it into the layout.
    eng::Node* ModelPlace = nullptr;
    UIModelStage* modelStage = nullptr;
    // The countdown is made from its template under its parent when the popup is created.
    eng::Node* m_timerAuthor = nullptr;
    std::string m_timerPrefab;
    eng::Node* m_videoIcon = nullptr;
    UI::Generic::Layout::HorizontalLayout* m_videoLayout = nullptr;
    UI::Generic::TimerHelper* m_timerHelper = nullptr;
    eng::Vec3 rotation{18, 150, 0};
    eng::Color normalColor{78 / 255.0f, 146 / 255.0f, 206 / 255.0f, 1};

    static constexpr eng::Vec3 kModelOffset{1, 1, 1};
    static constexpr eng::Vec3 kModelScale{29, 29, 29};

    void Init() override;
    // The board-try package has arrived with the online settings.
    bool HasSomethingToShow() const override;
    void Show() override;
    void Hide() override;
    void onDisable() override;
    void onDestroy() override;
    void OnClickBuy();
    void OnClickBigCollider();
    void OnClickTry();
    void OnClickClose();
    void VideoPlayComplete(const std::string& id);
    void StartTry();
    void SetButton();
    // The discount sticker shows for a factor strictly between 0.001 and 0.99.
    bool IsDiscount() const;
    std::string GetDiscountTest() const;
    // "price,,board": the analytics extra text.
    std::string DlogExtStr() const;
    // The package shown (type 62), read from the manager's lists at each show.
    const std::optional<CustomizationDataStruct>& package() const { return mData; }
    const std::string& pendingOrder() const { return order_; }
    // The model on the stage, while shown.
    eng::Node* model() const;

    void remapReferences(const eng::CloneMap& map) override;
    static void registerType();

  private:
    void InitData();
    void InitTimer();
    void SetTitles();
    void SetThemes();
    void SetCountdown();
    void Log(int eventType) const;
    void PurchaseSuccessful(const PurchaseOrder& order);
    void FurchaseFail(const PurchaseOrder& order);
    void Unsubscribe();
    std::optional<CustomizationDataStruct> mData;
    std::string order_;
    eng::Ref<eng::Node> model_;
    eng::Connection success_ = 0;
    eng::Connection fail_ = 0;
    eng::Connection video_ = 0;
};
