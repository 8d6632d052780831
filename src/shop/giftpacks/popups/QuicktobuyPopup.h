#pragma once
// "QuicktobuyPopup": a reduced typed sales popup that sells the revive relay from a plain layout, among
// the game-over offers and from the run's revive step. Its class-wide type, package, queue and flags are
// its own. While a billing activity runs and the profile has not taken it, the popup also shows the
// six-keys offer: a tap on it (never the close button) buys the six-keys product through the purchase
// ledger, once per profile, and the ledger's delivery of that order grants its keys. In a run after the
// runner's death the close hands on to the five-revive pack or the revive offer.
//
// Class-wide state lives for the run; main thread only.
#include <deque>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Event.h"
#include "shop/giftpacks/popups/FirstPayPopup.h"

class QuicktobuyPopup : public UIPopUpScreen {
    ENG_MESSAGES(QuicktobuyPopup, M("ClosePopup", &QuicktobuyPopup::ClosePopup),
                 M("OnClickBuyButton", &QuicktobuyPopup::OnClickBuyButton),
                 M("OnClickBigCollider", &QuicktobuyPopup::OnClickBigCollider),
                 M("OnClick", &QuicktobuyPopup::OnClick))
  public:
    static constexpr std::string_view NAME = "QuicktobuyPopup";

    static inline std::deque<PopupType> popupQueue;
    static inline PopupType popupType = PopupType::ReviveRelayPopup;
    static inline std::optional<CustomizationDataStruct> data_;
    static inline bool hasShowDoubleCoins = false, hasShowTenTimesScore = false, hasShowEffects = false,
                       hasShowMonthCard = false, hasShowReviveRelay = false;
    static PopupManager::PopType TransforPopType(PopupType t) {
        return t == PopupType::ReviveRelayPopup ? PopupManager::PopType::ReviveRelay
                                                : PopupManager::PopType::None;
    }
    static void setPopupType(PopupType t) { popupType = t; }
    static bool setPopupType(std::string_view name);
    // The revive relay from the schedule, on this class's own queue.
    static void ShowIfNeeded();
    static void ShowIfNeeded(bool isReviveRelayPopup);
    static void RemovePopup(PopupType popup);
    static int GetPopupCount(PopupType popup);

    ui::Label *_newNameTitle = nullptr, *_newNumberLabel = nullptr, *_newBuyLabel = nullptr;
    ui::Sprite* _newCloseButton = nullptr;
    eng::Node* retrieveButton = nullptr;
    std::string product;

    void Show() override;
    void Hide() override;
    void ClosePopup();
    void OnClickBuyButton();
    void OnClickBigCollider();
    void OnClick() {}
    void OnPurchaseSuccess(const PurchaseOrder& order);
    // The platform's answer to the six-keys purchase the close button started: a success adds the
    // keys of the product it names. Either answer ends the wait, so a repeated answer adds nothing.
    static void OnPurchaseSixKeysSuccess(const std::string& productId);
    static void OnPurchaseSixKeysFailure(const std::string& productId);
    const SalesPurchase& purchase() const { return purchase_; }

    void remapReferences(const eng::CloneMap& map) override;
    static void registerType();
    static void ResetForTests();

  private:
    SalesPurchase purchase_;
};
