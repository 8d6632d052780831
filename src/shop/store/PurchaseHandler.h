#pragma once
// The one place a click on a coin or key price becomes a purchase of a consumable, a box or an upgrade,
// a character, an outfit, a board or a board theme, and the revive's key purchase. Each call settles
// before it returns through the caller's callbacks (money products: when their order is answered). A
// shortfall opens the shortfall purchase with the full price and the item's name, then calls the
// failure callback. In family mode a shortfall does nothing and calls neither callback, and a board or
// board theme of a type not sold here does nothing either: each purchase answers false then ("nothing
// began, no answer comes"), so that a button waiting for its answer can stop waiting. Balances never go
// below zero: a negative price counts as a shortfall. One process-wide object; main thread only.
#include <functional>
#include <optional>
#include <utility>

#include "engine/core/Event.h"
#include "meta/catalogue/Characters.h"
#include "meta/catalogue/Rovurirediz.h"
#include "meta/progression/PowerupType.h"
#include "shop/iap/PurchaseLedger.h"

class PurchaseHandler {
  public:
    static PurchaseHandler& Instance() {
        static PurchaseHandler h;
        return h;
    }
    // Raised after a consumable, box or upgrade purchase with the type and its stock (0 for a type
    // that is not stocked).
    static inline eng::Event<PowerupType, int> onUpgradePurchase;

    // Opens the store purchase of the keys missing for a revive of this cost, bought at once (never
    // through the second confirmation), also in family mode (the purchase manager's gate answers there);
    // answers its order.
    PurchaseOrder PurchaseKeysToSaveMe(int amountToSaveMe);
    // The price of one purchase: the next tier's for a tiered upgrade, else the first price (ten of it
    // for hoverboards). Negative for a type the table does not hold.
    static int CostOf(PowerupType type);
    // Buys `amount` of a consumable with coins at CostOf(type) (the amount does not enter the price).
    bool PurchaseHoverboard(const std::function<void()>& onSuccess, const std::function<void()>& onFailure,
                            int amount, PowerupType type);
    // Buys the next level of an upgrade, one box or one consumable with the row's currency; the first
    // token box is free. The caller opens a box in its success callback.
    bool PurchaseUpgrade(PowerupType type, const std::function<void()>& onSuccess,
                         const std::function<void()>& onFailure);

    // ---- characters, outfits, boards and board themes -------------------------------------------------
    // The buttons' answers: success with (is a board theme, theme index), failure without arguments.
    using Success = std::function<void(bool isBoardTheme, int themeIndex)>;
    using Failure = std::function<void()>;
    // Raised after a character or outfit was granted, with (character, outfit index).
    static inline eng::Event<Characters::CharacterType, int> onCharacterPurchased;

    // Who asks for a character: the wardrobe's button (coins, keys, treasure keys or the item's product;
    // reports the unlock mission and event), or an offer popup (coins or keys only, neither report).
    enum class Buyer { button, offerPopup };
    // A character (outfit 0) or one of its outfits with coins, keys or treasure keys at the outfit's or
    // the character's effective price; an item sold for money starts its product. A type that cannot be
    // paid is logged and fails.
    bool PurchaseCharacter(Characters::CharacterType characterType, int themeVersion, Success onSuccess,
                           Failure onFailure, Buyer buyer = Buyer::button);
    // The free-character offer's purchase at a price of its own: the entry's price and unlock type
    // replaced, coins or keys only, without the unlock mission and event; the character still collects
    // its own token count.
    bool PurchaseCharacterAt(Characters::CharacterType characterType, int themeVersion, int price,
                             Characters::UnlockType unlockType, Success onSuccess, Failure onFailure);
    // A board type: free, coins, keys, treasure keys, the egg hunt's, or its product. Other unlock types
    // do nothing.
    bool PurchaseHoverboardType(Rovurirediz::BoardType boardType, Success onSuccess, Failure onFailure);
    // A board theme with keys (acquired) or coins (acquired and made active), or free. A negative price
    // is refused like a shortfall; other unlock types do nothing.
    bool PurchaseHoverboardTheme(Rovurirediz::BoardType boardType, int themeIndex, Success onSuccess,
                                 Failure onFailure);
    // The money products of a character (the "in_app_character" setting picks the 12 or the 6 family)
    // and of a board (its replace price picks the 9 or the 15 family; any other price fails at once).
    // Each answer reaches only the order that asked.
    PurchaseOrder StartPurchaseCharacterWithInapp(Characters::CharacterType characterType, Success onSuccess,
                                                  Failure onFailure);
    PurchaseOrder StartPurchaseHoverboardWithInapp(Rovurirediz::BoardType boardType, Success onSuccess,
                                                   Failure onFailure);

  private:
    bool PurchaseCharacterWith(Characters::CharacterType characterType, int themeVersion,
                               std::optional<std::pair<int, Characters::UnlockType>> offer, Buyer buyer,
                               Success onSuccess, Failure onFailure);
    // The shortfall purchase opens, then the failure callback runs; in family mode nothing (false).
    static bool Shortfall(int cost, PowerupType type, bool keys, const std::function<void()>& onFailure);
};
