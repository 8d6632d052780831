#pragma once
// The restore-data unlock and the restore-data row of the shops.
//
// The unlock is a paid product ("com.tovrik.velmorglidders.restore") that switches on the cloud
// backup of the player's data. It is sold by the shop row UnlockRestorePurchasesButton and by the
// popup "RestorePurcharsePopup" the game-over screen queues. Once the purchase is delivered, exactly one
// finisher runs for it and starts the first backup upload, whose result is told by banner; the
// online-configured gift of coins and keys is paid by the delivery itself, with the unlock. The
// finisher hears the purchase core's delivery itself, so it runs even when the row or popup that sold
// the unlock was rebuilt or closed before the payment came (or the payment came after a restart).
// The restore-data row RestorePurchaseHelper reads the backup back and tells the server's answer.
//
// Subscriptions: a row or popup that subscribed to an event leaves it when it is destroyed, so a shop
// that rebuilds its rows never leaves a handler behind for a dead row.
#include <string>

#include "engine/core/Event.h"
#include "engine/core/Script.h"
#include "engine/math/Vec3.h"
#include "shop/iap/PurchaseLedger.h"
#include "ui/framework/UIScreen.h"

class PlayerInfo;

namespace ui {
class Label;
class Sprite;
}  // namespace ui

namespace restoredata {
// The gift the unlock pays, from the online setting "RestorePurchase" ("coins;keys"): it counts only
// when it holds two numbers and the device has a SIM card.
bool GiftCounts(int& coins, int& keys);
// Makes the finisher hear every delivered unlock order (one subscription, however often it is called).
void Install();
// Adds the gift to the profile when it counts. The unlock's delivery calls it, so that the gift, the
// unlock and the order's delivered record reach the disk in one save of the profile, once per order.
void PayGift(PlayerInfo& p);
// Finishes a delivered unlock: the front screen's upload banner marked as shown, and the first backup
// upload with its result banner.
void FinishUnlock();
// The banners of an upload result (code 0: stored).
void ShowSaveResult(int code);
// The banner of a read result; -1 for a transport or reply failure.
void ShowReadResult(int code);
// Starts the purchase of the unlock: the second confirmation when the payment configuration asks for it,
// else at once. fromPopup: the game-over popup's rules (closes itself, queues the confirmation).
void Buy(bool fromPopup);
}  // namespace restoredata

// The unlock row of a shop list.
class UnlockRestorePurchasesButton : public eng::Script {
    ENG_MESSAGES(UnlockRestorePurchasesButton, M("OnClick", &UnlockRestorePurchasesButton::OnClick))
  public:
    ui::Label* labelTitle = nullptr;
    ui::Label* labelDescription = nullptr;
    ui::Label* labelPrice = nullptr;
    ui::Sprite* spriteFillGray = nullptr;
    ui::Sprite* spriteFillColor = nullptr;
    ui::Sprite* spriteOutLine = nullptr;
    eng::Node* gift = nullptr;
    ui::Label* coinNum = nullptr;
    ui::Label* keyNum = nullptr;
    int outCoinNum = 0;
    int outKeyNum = 0;
    static constexpr int FILL_HEIGHT_0 = 54;
    static constexpr int FILL_HEIGHT_1 = 66;
    static constexpr eng::Vec3 TITLE_POSITION{-95, 28, -1};
    static constexpr eng::Vec3 DESC_POSITION{-95, -14.5f, -1};
    // Raised with the row's node after a successful unlock.
    eng::Event<eng::Node&> eventSuccessfulCallback;

    void OnClick();
    // The unlock was delivered (the purchase event or the popup's hand-over).
    void OnUnlock();
    bool subscribedToPurchase() const { return purchase_ != 0; }

    void start() override;
    void onDestroy() override;
    void remapReferences(const eng::CloneMap& map) override;
    static void registerType();

  private:
    eng::Connection popupUnlock_ = 0;
    eng::Connection purchase_ = 0;
    bool started_ = false;
};

// The restore-data row: reads the player's backup from the game server.
class RestorePurchaseHelper : public eng::Script {
    ENG_MESSAGES(RestorePurchaseHelper, M("OnClick", &RestorePurchaseHelper::OnClick))
  public:
    ui::Label* labelTitle = nullptr;
    ui::Label* labelDescription = nullptr;
    ui::Sprite* spriteFillColor = nullptr;
    static constexpr int FILL_HEIGHT = 54;
    bool isInProgress = false;

    void OnClick();
    void start() override;
    void onDestroy() override;
    void remapReferences(const eng::CloneMap& map) override;
    static void registerType();

  private:
    eng::Connection read_ = 0;
};

// The popup selling the unlock after a run.
class RestorePurcharsePopup : public UIPopUpScreen {
    ENG_MESSAGES(RestorePurcharsePopup, M("OnClickBuy", &RestorePurcharsePopup::OnClickBuy),
                 M("OnClickClose", &RestorePurcharsePopup::OnClickClose))
  public:
    ui::Label* labelTitleLine3 = nullptr;
    static constexpr int PACKAGE_POPULATION = 6458;
    int outCoinNum = 0;
    int outKeyNum = 0;
    // Raised when the popup's purchase was delivered while an unlock row listens: the row finishes.
    static eng::Event<>& eventUnlockRestoreData();

    void Init() override;
    void Show() override;
    void OnClickBuy();
    void OnClickClose();
    void OnUnlock();
    bool subscribedToPurchase() const { return purchase_ != 0; }

    void onDestroy() override;
    void remapReferences(const eng::CloneMap& map) override;
    static void registerType();

  private:
    eng::Connection purchase_ = 0;
};

// The hidden settings entry that asks the platform to check the purchased items again: its object
// switches itself off whenever it becomes active, so it never stays on screen.
class ReturntobuySetting : public eng::Script {
    ENG_MESSAGES(ReturntobuySetting, M("OnClick", &ReturntobuySetting::OnClick))
  public:
    ui::Label* mainTitle = nullptr;
    ui::Label* secondTitle = nullptr;

    void onEnable() override;
    void OnClick();
    // A product the platform found bought: double coins or the revive relay are set back
    // (InAppManager::ReturntobuySuccess); other products are ignored.
    void PurchaseSuccess(const std::string& productId);
    void remapReferences(const eng::CloneMap& map) override;
    static void registerType();
};

namespace restoredata {
void registerTypes();
}
