/*
 * Decides whether the red spot on a node is lit: at the first check of a new server day in any
 * case, otherwise only while some permanent powerup's next tier is affordable. The day of the last
 * such showing is kept on the profile.
 */
#include "meta/progression/AdvanceRedHelper.h"

#include "engine/core/Node.h"
#include "engine/core/TypeRegistry.h"
#include "meta/profile/PlayerInfo.h"
#include "meta/profile/PlayerInfoEvents.h"
#include "meta/profile/PlayerInfoPowerups.h"
#include "meta/progression/Upgrades.h"
#include "online/account/clock/ServerTimeManager.h"

namespace {
constexpr long long kSecondsPerDay = 86400;
}

void AdvanceRedHelper::CheckRedSpot() {
    PlayerInfo& p = PlayerInfo::Instance();
    const long long now = ServerTimeManager::instance().ServerTime();
    const long long storedDay = static_cast<long long>(p.Events().ShowAdvanceRedTime()) / kSecondsPerDay;
    // Whole days are compared, not elapsed time: a stamp of 86399 is day 0 and a time of 86400 is
    // day 1, so one second is enough.
    if (storedDay < now / kSecondsPerDay) {
        p.Events().ShowAdvanceRedTime(static_cast<int>(now));
        Show(true);
        return;
    }
    Show(CoinEnoughToUpgrade());
}

bool AdvanceRedHelper::CoinEnoughToUpgrade() {
    PlayerInfo& p = PlayerInfo::Instance();
    for (PowerupType type : powerupPermanent) {
        const auto it = Upgrades::upgrades.find(type);
        if (it == Upgrades::upgrades.end()) continue;
        const int tier = p.Powerups().GetCurrentTier(type);
        if (tier >= it->second.numberOfTiers - 1) continue;  // fully upgraded
        // Tiers count from 0: with 7 tiers, tier 6 is the last, and at tier 5 the price of tier 6
        // is asked. A negative price never counts as affordable.
        const int price = it->second.getPrice(tier + 1);
        if (price >= 0 && p.amountOfCoins() >= price) return true;
    }
    return false;
}

void AdvanceRedHelper::HideRedSpot() {
    Show(false);
}

void AdvanceRedHelper::Show(bool on) {
    // Remembered even when no node is attached.
    shown_ = on;
    if (m_redSpot != nullptr) m_redSpot->activate(on);
}

void AdvanceRedHelper::registerType() {
    eng::TypeRegistry::add<AdvanceRedHelper>("AdvanceRedHelper", {ENG_FIELD(AdvanceRedHelper, m_redSpot)});
}
