#pragma once
// Power-up stocks, upgrade tiers, double coins and the score multiplier of a run.
#include "meta/profile/ProfileEvent.h"
#include "meta/progression/PowerupType.h"

class PlayerInfo;

class PlayerInfoPowerups {
  public:
    explicit PlayerInfoPowerups(PlayerInfo& p) : p_(p) {}

    ProfileEvent<PowerupType, int> onPowerupAmountChanged;
    ProfileEvent<> onScoreMultiplierChanged;

    int GetUpgradeAmount(PowerupType t) const;
    bool IsUpgradeStackable(PowerupType t) const;
    // Takes one, also from an empty stock, which then stands below 0.
    void UseUpgrade(PowerupType t);
    // Adds `amount`, which may be negative; the stock has no lower bound.
    void IncreaseUpgradeAmount(PowerupType t, int amount);
    void ConvertHeadstartsToMegaHeadstarts();
    // Each price is compared with the balance of its own currency.
    int GetNumberOfAffordableUpgrades() const;

    int GetCurrentTier(PowerupType t) const;
    bool IsUpgradeTiered(PowerupType t) const;
    int GetUpgradeTierSum() const;
    void IncreasePowerupTier(PowerupType t);
    float GetPowerupDuration(PowerupType t) const;
    float doubleScoreMultiplierDuration() const { return GetPowerupDuration(PowerupType::doubleMultiplier); }
    float GetPowerupSpeed(PowerupType t) const;
    float GetPowerupLandSpeed(PowerupType t) const;

    bool hasDoubleCoins() const;
    void hasDoubleCoins(bool v);
    // The same as the setter: stored and marked dirty on a change, saved with the next save.
    void SetHasDoubleCoinWithoutSave(bool v) { hasDoubleCoins(v); }
    bool hasShownTurboHeadstartIntroductionPopup() const;
    void hasShownTurboHeadstartIntroductionPopup(bool v);
    bool HasShownDoubleCoinsPopupToday() const;
    void HasShownDoubleCoinsPopupToday(bool v);

    int rawMultiplier() const;
    int scoreMultiplier() const;
    bool doubleScore() const { return doubleScore_; }
    void doubleScore(bool v);
    bool OpenAutoScoreMultiple() const { return openAutoScoreMultiple_; }
    void OpenAutoScoreMultiple(bool v);
    void TriggerOnScoreMultiplierChanged() {
        if (!onScoreMultiplierChanged.empty()) onScoreMultiplierChanged.invoke();
    }

    int hoverboard_used_num = 0;

  private:
    PlayerInfo& p_;
    bool doubleScore_ = false;
    bool openAutoScoreMultiple_ = false;
};
