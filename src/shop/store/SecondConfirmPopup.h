#pragma once
// The plain second confirmation, inside "NotEnoughCurrencyPopup": the purchase waiting in the
// second-confirm record shown with its texts, an item bought with money beside a 3D character, a
// shortfall of coins, keys or treasure keys with the pack that covers it at its price (getCost of
// getBuy). Buy starts the record's purchase under its own order and hears only that order: its
// failure cancels the record once (a failure handler per order, however often buy is tapped), its
// delivery closes an item's confirmation. With payments stopped only the acknowledge button shows;
// with the new second confirmation a shortfall of coins or keys leads to the coin shop instead.
// While the first-purchase bonus runs, its banner stands above the texts.
//
// A script beside the popup's other views. The item's 3D character stands on the popup's model stage
// (found on the popup's root) over the top decoration, placed at the end of the frame it is made in;
// it goes when the view hides or is switched off.
#include <string>

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Script.h"
#include "engine/math/Vec3.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Widget.h"
#include "shop/iap/PurchaseLedger.h"
#include "shop/iap/PurchaseWait.h"

class UIModelStage;

class SecondConfirmPopup : public eng::Script {
    ENG_MESSAGES(SecondConfirmPopup, M("ClickCancel", &SecondConfirmPopup::ClickCancel),
                 M("ClickBuy", &SecondConfirmPopup::ClickBuy),
                 M("ClickOnGoToShopButton", &SecondConfirmPopup::ClickOnGoToShopButton),
                 M("GoToScreen", &SecondConfirmPopup::GoToScreen))
  public:
    static constexpr const char* ONLINE_SETTING_EVENT_ELEMENT_NEW_POSITION_OFFSET =
        "event_popup_element_new_position_offset";
    static constexpr const char* ONLINE_SETTING_EVENT_ELEMENT_NEW_ROTATION =
        "event_popup_element_new_rotation";
    static constexpr const char* ONLINE_SETTING_EVENT_ELEMENT_NEW_SCALE = "event_popup_element_new_scale";
    static constexpr eng::Vec3 LIMITED_CHAR_POSITION_OFFSET{0, -37.5f, 0};
    static constexpr eng::Vec3 LIMITED_CHAR_ROTATION{13, 161, 3};
    static constexpr eng::Vec3 LIMITED_CHAR_SCALE{6, 6, 6};
    static constexpr int FIRST_PURCHASE_BONUS_BANNER_WIDTH = 290;
    // The model layer of the shared popup anchor; on the stage the stage's own layer stands for it.
    static constexpr int LIMITED_CHAR_LAYER = 31;
    // Stage size of the event-screen figure per unit of its scale (scale 6: about 175 UI units tall).
    static constexpr float FIGURE_UNIT = 0.35f;

    ui::Label* title = nullptr;
    ui::Label* desc = nullptr;
    ui::Label* desc1 = nullptr;
    ui::Label* packageDesc = nullptr;
    ui::Label* packageDesc1 = nullptr;
    eng::Node* shortfallGroup = nullptr;
    eng::Node* itemGroup = nullptr;
    eng::Node* coinSplash = nullptr;
    eng::Node* keySplash = nullptr;
    eng::Node* treasureKeySplash = nullptr;
    eng::Node* cancelButton = nullptr;
    eng::Node* buyButton = nullptr;
    eng::Node* buyButton1 = nullptr;
    eng::Node* sure = nullptr;
    ui::Sprite* _topSplatSprite = nullptr;
    eng::Node* goGoToShopButton = nullptr;
    ui::Label* labelWeChatHint = nullptr;
    eng::Node* goSureButton = nullptr;
    eng::Node* m_centerContent = nullptr;
    ui::Sprite* m_bgFill = nullptr;
    std::string bannerTemplate = "Prefabs/UI/CoinShop/FirstPurchaseBanner";
    eng::Ref<eng::Node> m_firstPurchaseBonusBannerGo;
    // The 3D character now shown for an item.
    eng::Ref<eng::Node> _limitedCharacter;
    // The product of this showing, for the analytics reports.
    std::string appid;

    // Fills the view from the record.
    void Show();
    // The item's character goes.
    void Hide();
    void setLabel();
    void SetNewSecondComfirm();
    void ConfirmAppId();
    void ClickCancel();
    void ClickBuy();
    // Buys the record's item: a board or a character through the purchase handler, which names the
    // item's own product and answers its buyer; any other product through the record, under `title`.
    static PurchaseOrder BuyPackage(const std::string& title);
    void ClickOnGoToShopButton();
    void GoToScreen();
    // In a run: no top bar over the popup.
    static bool isInRun();
    // A vector of three comma-separated numbers from the online settings; the default otherwise.
    static eng::Vec3 VerifySettingOnline(const char* key, eng::Vec3 defaultVal);
    // The model made its child with every descendant on the layer, at zero local position and angles
    // and unit scale.
    static eng::Node& PlaceModelUnderAnchor(eng::Node& model, eng::Node& anchor, int layer);
    // Starts DelayPositioning with the same arguments.
    void PositionModelOnSprite(const ui::Widget& tracker, eng::Node& objectToPosition, eng::Vec3 positionOffset,
                               eng::Vec3 newRotation, eng::Vec3 newScale);
    // Closes the popup on screen.
    void onPurcharseSuccessed();
    void AddLimitedCharacter3dElements();

    void onDisable() override;
    void onDestroy() override;
    void remapReferences(const eng::CloneMap& map) override;
    static void registerType();

  private:
    // At the end of the frame: the object stands where the tracker shows, moved by the offset, turned
    // and scaled.
    eng::Routine DelayPositioning(eng::Ref<ui::Widget> tracker, eng::Ref<eng::Node> objectToPosition,
                                  eng::Vec3 positionOffset, eng::Vec3 newRotation, eng::Vec3 newScale);
    UIModelStage* Stage();
    void DropCharacter();
    void ClosingRule();
    void onPurcharseFailed();
    PurchaseWait wait_;
};
