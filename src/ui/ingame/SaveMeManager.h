#pragma once
// The revive offer's book-keeping: what the next key revive costs (1, 2, 4 ... keys, doubling with
// every key revive of the run), which offers are still open in this run (the relay's one revive, the
// five-revive pack), the first-revive reward, and the flags of a purchase started from the offer.
// Purchases started from the offer come back here: a delivery pays the revive (or grants the
// first-revive reward), a failure cancels the revive and the run goes on to game over.
//
// Process-wide statics; main thread only. The run controller resets the per-run values at run start.
#include <string>

#include "shop/iap/PurchaseLedger.h"

class SaveMeManager {
  public:
    static inline int _numberOfUsedKeysInCurrentRun = 1;
    static inline bool IS_PURCHASE_MADE_FROM_INGAME = false;
    static inline bool IS_PURCHASE_RUNNING_INGAME = false;
    static inline int firstReviveRewardKeys = 8;
    static inline int firstReviveRewardCoins = 18888;
    // The relay's one revive of this run is used.
    static inline bool hasRevivedThisRound = false;
    // Revives paid with keys in this run.
    static inline int ReviveTimes = 0;
    // The pack is offered only while fewer key revives than this were paid in the run.
    static inline int DefaultShowPopupTimes = 3;
    // Revives in one pack.
    static inline int DefaultTimes = 3;
    static inline int RevivesTimesUsed = 0;
    static inline bool _hasBuyFiveRevives = false;

    // 2 to the power ReviveTimes (capped so a long run cannot overflow); also cached.
    static int GetNumberOfKeysToSaveMe();
    static void IncrementNumberOfUsedKeys() { ++ReviveTimes; }
    static void ResetSaveMeForNewRun() { _numberOfUsedKeysInCurrentRun = 1; }
    static void Reset5Revive();

    static bool ShouldShowRevive5();
    static bool HasFiveRevives() { return _hasBuyFiveRevives && RevivesTimesUsed < DefaultTimes; }
    static bool ShowFiveRevivesFirst() { return ShouldShowRevive5() && ReviveTimes > 0; }
    static void ClickBuyFiveRevives(const std::string& productId);
    static void BuyFiveRevivesSuccessfully();
    // One revive of the pack: revive, count it, close the popup, clear the purchase flags.
    static void FiveRevive();

    // The purchase return: both act only while "IngameUI" is on top and the purchase came from the offer.
    static void SendReviveIfPurchaseSucceeded();
    static void SkipReviveIfPurchaseFailed();
    static void ClearPurchaseFlags() { IS_PURCHASE_MADE_FROM_INGAME = IS_PURCHASE_RUNNING_INGAME = false; }
    static void SetPurchaseFlags() { IS_PURCHASE_MADE_FROM_INGAME = IS_PURCHASE_RUNNING_INGAME = true; }

    // Waits for the answer of a purchase started from the offer: its delivery pays the revive, its
    // failure, or no answer within the wait's bound, cancels the revive. The order itself stays in the
    // ledger: a late delivery still grants its goods.
    static void AwaitPurchase(const PurchaseOrder& order);
    static void ResetForTests();
};
