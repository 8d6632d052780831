#pragma once
// The one purchase waiting for the player's second confirmation: a shortfall of coins, keys or treasure
// keys that a money purchase is to cover, an item bought with money, or a coin-shop product waiting for
// its payment method. A caller clears the record, fills it and opens the popup (or starts the purchase
// itself and lets a failure open it); the popups read it. The manager also counts the coin-shortfall
// popups shown on a UTC day ("SECOND_CONFIRM_*" preferences) and, at the third cancel of a day, offers
// the double coins once; and it picks the top-up amount (getBuy) and its price (getCost).
//
// One process-wide object; main thread only. The objects the record names are not owned: a caller
// that goes away before the answer must clear the record (or its callbacks) first.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "meta/catalogue/Characters.h"
#include "meta/catalogue/Rovurirediz.h"
#include "shop/iap/OwnOrders.h"
#include "shop/iap/PurchaseWait.h"

class ActivateItemButton;
class CharactersAdPopup;
class RovurirediZelectButton;

enum class SecondConfirmType { none = 0, package = 1, coins = 2, keys = 3, revive = 4, treasurekeys = 5 };

class SecondConfirmManager {
  public:
    static SecondConfirmManager& instance() {
        static SecondConfirmManager m;
        return m;
    }
    static constexpr const char* SHOW_COIN_TIME_STAMP_KEY = "SECOND_CONFIRM_COIN_TIME";
    static constexpr const char* SHOW_COIN_COUNT_KEY = "SECOND_CONFIRM_COIN_SHOW_COUNT";
    static constexpr const char* SHOW_DOUBLE_COIN_KEY = "SECOND_CONFIRM_DOUBLE_COIN_SHOW";

    SecondConfirmType confirmType = SecondConfirmType::none;
    std::string lastPopup;
    std::string popupTitle;
    std::string PopupDesc;
    float PopupPrice = 0.0f;
    std::string appid;
    int notEnoughCoins = 0;
    int notEnoughKeys = 0;
    int notEnoughTreasureKeys = 0;
    int cost = 0;
    std::string dataName;
    // The wardrobe button and the character offer popup that started a character purchase (their
    // answers travel through the two callbacks below; the record only names who asked).
    eng::Ref<ActivateItemButton> btnActivateItemButton;
    eng::Ref<CharactersAdPopup> btnBuyInCharactersAdPopup;
    // The board button a board bought from the wardrobe answers: the confirmation's purchase hands
    // it the success and failure. A link that ends with the button, so a button gone before the answer
    // hears nothing. clearProfile leaves it, as it leaves popupTitle.
    std::weak_ptr<RovurirediZelectButton*> _rovurirediZelectButton;
    // What a character or board purchase waits on; run by cancel, or by the purchase's answer.
    std::function<void(bool, int)> mSuccessCallBack;
    std::function<void()> mFailureAction;
    Characters::CharacterType characterName{};
    Rovurirediz::BoardType boardName{};
    // Started without the popup: a failure opens it, a success clears the record.
    bool shouldShowSecondConfirmIfFail = false;

    // Raised with the keys the player then holds when keys bought through the confirmation are to pay
    // for a waiting item; its handlers are cleared once it was raised, or the purchase failed, so a
    // later purchase never pays for an earlier wish. Static: clearProfile leaves it alone.
    static inline eng::Event<int> buyKeysAction;

    // Stores the purchase. The buyer callbacks are the ones set since the last clearProfile (before or
    // after this call); a second setProfile without a clearProfile between drops those of the first.
    void setProfile(const std::string& popup, const std::string& desc, float price, const std::string& id,
                    const std::string& title);
    // Empties the record; popupTitle and _rovurirediZelectButton stay.
    void clearProfile();
    // A popup showing the record was shown: counts a coin shortfall of the UTC day (not for a player
    // owning double coins, and not once the double coins were offered that day).
    void OnPopupShow();
    // The popup's cancel: tells the item's buyer, ends a waiting revive, offers the double coins at the
    // third coin-shortfall cancel of a day, and empties the record.
    void ClickCancel();
    // The player confirmed: opens the order of the recorded product. Its own delivery raises
    // buyKeysAction for a key top-up, and tells an item's buyer (mSuccessCallBack, taken from the
    // record); either answer clears its handlers. Answers the order.
    PurchaseOrder ConfirmPurchase() { return ConfirmPurchase(PopupDesc); }
    // The same under the purchase's own title (its log names it).
    PurchaseOrder ConfirmPurchase(const std::string& title);
    // Raises buyKeysAction (with the missing keys plus the keys held) when it has handlers.
    void doAction();
    // The amount of the product covering a shortfall of `data`, for the record's type.
    int getBuy(int data);
    // The price in yuan of a product of `amount` for the record's type; 0 when none is known.
    float getCost(int amount);

  private:
    void ShowDoubleCoinPopup();
    PurchaseWait confirmed_;
    // One wait per confirmed order whose buyer waits: past the bounded wait above the buyer still
    // hears its own order's late delivery, once.
    std::vector<std::unique_ptr<OwnOrders>> buyers_;
    // setProfile was called since the last clearProfile.
    bool filled_ = false;
};
