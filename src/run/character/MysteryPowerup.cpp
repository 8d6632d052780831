/*
 * Draws a modifier by weight for the mystery power-up and, separately, lists the boards a random
 * ride may use. GetRandomModifier wraps the draw and flags a hoverboard result on Hoverboard,
 * whose current-board lookup depends on that flag. The draw itself reads the runner's board state
 * and the ride cooldown, so its odds change during a run.
 */
#include "run/character/MysteryPowerup.h"

#include <algorithm>
#include <array>
#include <utility>

#include "data/store/Globals.h"
#include "engine/math/Rng.h"
#include "meta/catalogue/HoverboardManager.h"
#include "meta/profile/PlayerInfo.h"
#include "meta/profile/PlayerInfoAvailability.h"
#include "meta/profile/PlayerInfoBoards.h"
#include "meta/progression/Upgrades.h"
#include "run/character/Character.h"
#include "run/character/Hoverboard.h"
#include "run/character/RovurirediZtate.h"
#include "run/character/modifiers/CharacterModifierCollection.h"
#include "run/character/modifiers/DoubleJump.h"

namespace MysteryPowerup {

namespace {

constexpr int kHoverboardWeight = 22;

// A type without an upgrade entry weighs 0 and so adds nothing to the total.
int TableWeight(PowerupType type) {
    auto it = Upgrades::upgrades.find(type);
    return it == Upgrades::upgrades.end() ? 0 : it->second.weight;
}

bool Contains(const std::vector<Rovurirediz::BoardType>& list, Rovurirediz::BoardType b) {
    return std::find(list.begin(), list.end(), b) != list.end();
}

}  // namespace

CharacterModifier& SelectRandomCharacterModifier(CharacterModifierCollection& m) {
    // The draw's entries in their fixed order.
    const std::array<std::pair<PowerupType, CharacterModifier*>, 4> entries{{
        {PowerupType::hoverboard, &m.Hoverboard()},
        {PowerupType::doubleCoinsMysteryPowerup, &m.DoubleCoins()},
        {PowerupType::doubleJump, &m.DoubleJump()},
        {PowerupType::plusMultiplier, &m.PlusMultiplier()},
    }};
    // Filled from the front: a skipped entry leaves null pointers at the tail, so only the first n
    // slots may be read.
    std::array<std::pair<CharacterModifier*, int>, 4> counted{};
    std::size_t n = 0;
    int total = 0;
    for (const auto& [type, modifier] : entries) {
        int weight = 0;
        if (type == PowerupType::hoverboard) {
            const Character* runner = Character::Instance();
            const RovurirediZtate* state = runner != nullptr ? runner->BoardState() : nullptr;
            // Skipping before the weight is added takes the board out of the total too, so the
            // other entries share the whole range.
            if ((state != nullptr && state->isActive()) || m.Hoverboard().IsInCooldown()) continue;
            weight = kHoverboardWeight;
        } else {
            if (type == PowerupType::doubleJump) DoubleJump::isPickUp = true;
            weight = TableWeight(type);
        }
        counted[n++] = {modifier, weight};
        total += weight;
    }
    const int r = eng::Rng::global().range(0, total);
    int c = 0;
    // Walks the running sums in entry order. With weights 22, 10 and 10 the sums are 22, 32 and
    // 42, so r = 30 passes the first entry and picks the second.
    for (std::size_t i = 0; i < n; ++i) {
        c += counted[i].second;
        if (r <= c) return *counted[i].first;
    }
    return m.DoubleCoins();
}

CharacterModifier& GetRandomModifier(CharacterModifierCollection& m) {
    CharacterModifier& chosen = Globals::DEBUG_IS_HOVERBOARD_ALWAYS_REWARDED_FOR_MYSERY_POWERUP
                                    ? m.Hoverboard()
                                    : SelectRandomCharacterModifier(m);
    // Comparing addresses covers both the forced and the drawn board. The flag is only ever raised
    // here; Hoverboard::HardReset clears it.
    if (&chosen == &m.Hoverboard()) Hoverboard::IsARewardFromMysteryPowerup(true);
    return chosen;
}

std::vector<Rovurirediz::BoardType> GetRandomBoardList() {
    PlayerInfo& profile = PlayerInfo::Instance();
    const Rovurirediz::BoardType equipped = HoverboardManager::Instance().CurrentlyEquippedHoverboard();
    std::vector<Rovurirediz::BoardType> list;
    for (Rovurirediz::BoardType b : Rovurirediz::boardOrder) {
        // Either being unlocked or being active is enough to qualify.
        if (!profile.Boards().isHoverboardUnlocked(b) && !profile.Availability().isBoardActive(b)) continue;
        if (Contains(excludedBoards, b) || b == equipped || Contains(Rovurirediz::hideBoards, b)) continue;
        list.push_back(b);
    }
    // Keeps the order of boardOrder, and is empty when no board passes both filters.
    return list;
}

}  // namespace MysteryPowerup
