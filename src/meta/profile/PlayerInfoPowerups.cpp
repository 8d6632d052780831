/*
 * Keeps the power-up stocks and upgrade tiers of a profile and derives prices, durations and the
 * run's score multiplier from them. Both maps live in PlayerInfo, and the presence of a key
 * decides whether a type can be stocked or tiered: readers report 0 for an absent key, while
 * UseUpgrade and the two increase methods refuse it. UseUpgrade and IncreaseUpgradeAmount change
 * the stock, mark the profile dirty and then tell the listeners; nothing here saves. The
 * multiplier is computed afresh on each call from the mission set, the run's current state and two
 * flags held in this object.
 */
#include "meta/profile/PlayerInfoPowerups.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "events/activities/CollectGreatWallManager.h"
#include "framework/analytics/EventLog.h"
#include "meta/catalogue/CombineManager.h"
#include "meta/profile/PlayerInfo.h"
#include "meta/profile/PlayerInfoBoards.h"
#include "meta/profile/PlayerInfoCollection.h"
#include "meta/progression/MissionsManager.h"
#include "meta/progression/Upgrades.h"
#include "run/character/Hoverboard.h"
#include "run/character/MysteryPowerup.h"
#include "run/character/modifiers/PlusMultiplier.h"
#include "run/control/RunScoreSources.h"
#include "shop/store/TenTimesScoreButtonManager.h"
#include "shop/vip/VIPManager.h"

using Key = ProfileKey;

namespace {
// Stocks whose changes also raise DataVersionId; UseUpgrade and IncreaseUpgradeAmount both ask
// here, so a type added to the list counts for spending and for gaining.
bool RaisesVersion(PowerupType t) {
    return t == PowerupType::hoverboard || t == PowerupType::headstart2000 || t == PowerupType::scorebooster;
}
// Adds in unsigned arithmetic because a signed overflow is undefined: at 2147483647 the version
// wraps to -2147483648.
void RaiseVersion(PlayerInfo& p) {
    p.DataVersionId(static_cast<std::int32_t>(static_cast<std::uint32_t>(p.DataVersionId()) + 1u));
}
}  // namespace

// Uses find, not operator[], since an inserted entry would turn the type into a stackable one.
int PlayerInfoPowerups::GetUpgradeAmount(PowerupType t) const {
    auto it = p_._upgradeAmounts.find(t);
    return it == p_._upgradeAmounts.end() ? 0 : it->second;
}

// The key counts, not the amount: a stock of 0 or below is still stackable.
bool PlayerInfoPowerups::IsUpgradeStackable(PowerupType t) const {
    return p_._upgradeAmounts.contains(t);
}

void PlayerInfoPowerups::UseUpgrade(PowerupType t) {
    if (!IsUpgradeStackable(t)) return;
    if (RaisesVersion(t)) RaiseVersion(p_);
    // no lower bound: a ride taken with an empty stock leaves it below 0, to be paid back by the next
    auto& stock = p_._upgradeAmounts[t];
    // Stops at INT32_MIN, where another subtraction would overflow. Elsewhere it just counts down:
    // 0 becomes -1, and a later gain of 3 leaves 2.
    stock = stock == INT32_MIN ? stock : stock - 1;
    p_.SetDirty();
    // `stock` refers to the map entry, so listeners receive the amount after the change.
    if (!onPowerupAmountChanged.empty()) onPowerupAmountChanged.invoke(t, stock);
    if (t == PowerupType::hoverboard) {
        EventLog::LogStr(EventLogType::UseHoverboard_Number, "UseHoverboard_Number", "UseHoverboard_Number");
        // Counted in this object, not in the profile, so it starts from 0 with each new object.
        ++hoverboard_used_num;
    }
}

void PlayerInfoPowerups::IncreaseUpgradeAmount(PowerupType t, int amount) {
    // Without this guard, operator[] below would create the entry and make the type stackable from
    // then on.
    if (!IsUpgradeStackable(t)) {
        PlayerInfo::LogError("Trying to increase upgrade amount for a non-consumable");
        return;
    }
    if (RaisesVersion(t)) RaiseVersion(p_);
    auto& stock = p_._upgradeAmounts[t];
    // Summed in 64 bits so that the clamp sees the true result: 2147483640 + 100 ends at
    // 2147483647 instead of overflowing.
    const long long next = static_cast<long long>(stock) + amount;
    // bounded only where an int ends
    stock = static_cast<int>(std::clamp<long long>(next, INT32_MIN, INT32_MAX));
    p_.SetDirty();
    if (!onPowerupAmountChanged.empty()) onPowerupAmountChanged.invoke(t, stock);
}

// Trades the small headstarts one for one: 4 of headstart500 add 4 to headstart2000.
void PlayerInfoPowerups::ConvertHeadstartsToMegaHeadstarts() {
    const int small = GetUpgradeAmount(PowerupType::headstart500);
    // A stock below 0 stays where it is; the debt is not carried over to the other type.
    if (small < 1) return;
    IncreaseUpgradeAmount(PowerupType::headstart2000, small);
    // Written straight to the map, so no amount event fires for headstart500.
    p_._upgradeAmounts[PowerupType::headstart500] = 0;
}

// Tests each upgrade alone against the full balance: two upgrades at 500 coins each count as 2
// with only 500 coins in hand.
int PlayerInfoPowerups::GetNumberOfAffordableUpgrades() const {
    int count = 0;
    auto& missions = MissionsManager::Instance();
    for (const auto& [type, upgrade] : Upgrades::upgrades) {
        int price = 0;
        // Upgrades without tiers are priced at index 0, tiered ones at the tier after the current
        // one.
        if (upgrade.numberOfTiers < 1) {
            if (upgrade.pricesRaw.empty()) continue;
            // The three skip types belong to mission slots 0, 1 and 2; a completed mission leaves
            // nothing to skip, so its entry is not counted.
            if (type == PowerupType::skipmission1 && missions.GetMissionInfo(0).complete) continue;
            if (type == PowerupType::skipmission2 && missions.GetMissionInfo(1).complete) continue;
            if (type == PowerupType::skipmission3 && missions.GetMissionInfo(2).complete) continue;
            price = upgrade.getPrice(0, p_.currentMissionSet());
        } else {
            const int t = GetCurrentTier(type);
            // With 4 prices, tier 2 still looks at index 3, while tier 3 is the top and is passed
            // over.
            if (t + 1 >= static_cast<int>(upgrade.pricesRaw.size())) continue;
            price = upgrade.getPrice(t + 1, p_.currentMissionSet());
        }
        // A negative price would pass the balance test below, so it is dropped first.
        if (price < 0) continue;
        const int balance = upgrade.currencyType == Upgrade::kKeys ? p_.amountOfKeys() : p_.amountOfCoins();
        if (price <= balance) ++count;
    }
    return count;
}

// Returns the tier as stored, without a range check; GetPowerupDuration clamps it before using it
// as an index.
int PlayerInfoPowerups::GetCurrentTier(PowerupType t) const {
    auto it = p_._upgradeTiers.find(t);
    return it == p_._upgradeTiers.end() ? 0 : it->second;
}

bool PlayerInfoPowerups::IsUpgradeTiered(PowerupType t) const {
    return p_._upgradeTiers.contains(t);
}

int PlayerInfoPowerups::GetUpgradeTierSum() const {
    return GetCurrentTier(PowerupType::jetpack) + GetCurrentTier(PowerupType::doubleMultiplier) +
           GetCurrentTier(PowerupType::coinmagnet) + GetCurrentTier(PowerupType::supersneakers);
}

// Checks neither the price list nor a balance, and unlike a stock change it fires no event and
// leaves DataVersionId alone.
void PlayerInfoPowerups::IncreasePowerupTier(PowerupType t) {
    if (!IsUpgradeTiered(t)) {
        PlayerInfo::LogError("Trying to increase tier for a non-tiered upgrade");
        return;
    }
    ++p_._upgradeTiers[t];
    p_.SetDirty();
}

float PlayerInfoPowerups::GetPowerupDuration(PowerupType t) const {
    auto it = Upgrades::upgrades.find(t);
    if (it == Upgrades::upgrades.end()) return 0;
    // A board that came from a mystery power-up takes its duration from there, whatever the
    // hoverboard's tier.
    if (t == PowerupType::hoverboard && Hoverboard::IsARewardFromMysteryPowerup())
        return MysteryPowerup::GetRandomHoverboardDuration();
    const auto& d = it->second.durations;
    // Must come before the clamp, whose upper bound would be -1 for an empty list, below its lower
    // bound of 0.
    if (d.empty()) return 0;
    // A stored tier past either end of the list (an edited or older file) reads as the nearest tier.
    const int tier = std::clamp(GetCurrentTier(t), 0, static_cast<int>(d.size()) - 1);
    return d[static_cast<std::size_t>(tier)];
}

float PlayerInfoPowerups::GetPowerupSpeed(PowerupType t) const {
    auto it = Upgrades::upgrades.find(t);
    return it == Upgrades::upgrades.end() ? 0 : it->second.speed;
}

float PlayerInfoPowerups::GetPowerupLandSpeed(PowerupType t) const {
    auto it = Upgrades::upgrades.find(t);
    return it == Upgrades::upgrades.end() ? 0 : it->second.landSpeed;
}

bool PlayerInfoPowerups::hasDoubleCoins() const {
    return p_.Get<Key::DoubleCoins>();
}
void PlayerInfoPowerups::hasDoubleCoins(bool v) {
    p_.Set<Key::DoubleCoins>(v);
}
bool PlayerInfoPowerups::hasShownTurboHeadstartIntroductionPopup() const {
    return p_.Get<Key::HasShownTurboHeadstartIntroductionPopup>();
}
void PlayerInfoPowerups::hasShownTurboHeadstartIntroductionPopup(bool v) {
    p_.Set<Key::HasShownTurboHeadstartIntroductionPopup>(v);
}
// Kept as a date text, not as a bool, so the answer depends on the day on which it is asked.
bool PlayerInfoPowerups::HasShownDoubleCoinsPopupToday() const {
    return p_.GetPerDay(p_.Get<Key::LastShownDoubleCoinsPopupDate>());
}
void PlayerInfoPowerups::HasShownDoubleCoinsPopupToday(bool v) {
    p_.SetPerDay(p_.Ref<Key::LastShownDoubleCoinsPopupDate>(), v);
}

// Mission set 0 gives 1, and set 29 or higher gives 30. The lower bound is 0 here but 1 in
// scoreMultiplier, so a mission set of -1 yields different bases.
int PlayerInfoPowerups::rawMultiplier() const {
    return static_cast<int>(std::clamp<long long>(static_cast<long long>(p_.currentMissionSet()) + 1, 0, 30));
}

// Adds every bonus to the mission base and doubles last. Mission set 4 gives 5, the character day
// event makes it 10, plusMultiplierEnabled 20, and doubleScore 40.
int PlayerInfoPowerups::scoreMultiplier() const {
    long long sum = std::clamp<long long>(static_cast<long long>(p_.currentMissionSet()) + 1, 1, 30);
    const auto stats = RunScoreSources::Current();
    // The fraction is cut before adding, so 2.9 adds 2; autoScoreMultiple below is cut separately,
    // and the two fractions cannot add up to a whole point.
    sum += static_cast<long long>(std::trunc(stats.scoreMultiple));
    if (stats.characterDayEventActivated) sum += 5;
    const auto character = p_.Collection().currentCharacter();
    // Read in place: the multiplier is asked during runs, and a copy of the record would allocate.
    if (const auto* model = Characters::characterData.Peek(character);
        model && model->hasAbility && model->activityStruct.ability == Characters::ABILITY::addScores)
        sum += model->activityStruct.multiScores;
    // Tier 3 adds 7 and tier 2 adds 6; any other tier, 0 included, adds 5.
    if (stats.scoreBoosterActivated)
        sum += stats.scoreBoosterTier == 3 ? 7 : stats.scoreBoosterTier == 2 ? 6 : 5;
    if (PlusMultiplier::plusMultiplierEnabled) sum += 10;
    if (stats.combinationActivated) {
        // While the wall event swaps the runner, the combination bonus follows the swapped
        // character; the ability bonus above still follows the profile's current one.
        const auto& wall = CollectGreatWallManager::Instance();
        const auto runner = wall.IsChangeCharacterOn()
                                ? static_cast<Characters::CharacterType>(wall.currentCharacter())
                                : character;
        sum += CombineManager::instance().getMultiple(runner, Hoverboard::GetCurrentActiveHoverboard());
    }
    if (TenTimesScoreButtonManager::Instance().HasTurnedOnTenTimesScore())
        sum += VIPManager::Instance().NewDiamond2().RewardData.ScoreMultiplier;
    if (openAutoScoreMultiple_) sum += static_cast<long long>(std::trunc(stats.autoScoreMultiple));
    // Has to stay the last step: a bonus added after it would not be doubled.
    if (doubleScore_) sum *= 2;
    return static_cast<int>(std::clamp<long long>(sum, INT32_MIN, INT32_MAX));
}

// The flag is set before the event fires, so a listener that asks for scoreMultiplier gets the new
// value. An unchanged value fires nothing.
void PlayerInfoPowerups::doubleScore(bool v) {
    if (doubleScore_ == v) return;
    doubleScore_ = v;
    TriggerOnScoreMultiplierChanged();
}

// Only opens the way for the bonus; its size is read from the run's autoScoreMultiple at each
// scoreMultiplier call.
void PlayerInfoPowerups::OpenAutoScoreMultiple(bool v) {
    if (openAutoScoreMultiple_ == v) return;
    openAutoScoreMultiple_ = v;
    TriggerOnScoreMultiplierChanged();
}
