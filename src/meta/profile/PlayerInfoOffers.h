#pragma once
// Bundle ladder, the three fixed bundle products, bought server gift packages, package trials and the
// package-centre popup counter, the combination offer's day, and the daily mystery-box counters.
#include <string>

#include "shop/offers/CustomizationDataManager.h"

class PlayerInfo;

class PlayerInfoOffers {
  public:
    explicit PlayerInfoOffers(PlayerInfo& p) : p_(p) {}

    void UpdateLastPurchasedBundle();
    bool CanBuyBundle(const std::string& productId) const;
    void SetBuyedBundle(const std::string& productId, bool v);
    bool canBuyThanksGifts() const;
    // A new version of a bought package is saved like a new package.
    void updateCusomizationFlag(const CustomizationGetFlag& m);
    void CheckShowPackagePopupTimes();
    // Trials of a package type today; a count of an earlier day reads as 0 (and is zeroed on disk).
    int TryTimes(int key);
    void SetTryTimes(int id);
    bool IsLastChangeCChDate_New() const;
    bool HasChangeCCHDate();
    void HasChangeCCHDate(bool v);
    int MysteryBoxLimitedNum();
    void MysteryBoxLimitedNum(int v);
    int SuperMysteryBoxLimitedNum();
    void SuperMysteryBoxLimitedNum(int v);

  private:
    PlayerInfo& p_;
};
