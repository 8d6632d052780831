#include "run/character/MysteryPowerup.h"

#include <array>
#include <utility>

#include "engine/math/Rng.h"
#include "run/character/modifiers/CharacterModifierCollection.h"
#include "run/character/modifiers/DoubleJump.h"

namespace MysteryPowerup {

CharacterModifier& GetRandomModifier(CharacterModifierCollection& m) {
    std::array<std::pair<CharacterModifier*, int>, 4> entries{};
    int n = 0, total = 0;
    if (!m.IsActive(m.Hoverboard())) entries[static_cast<std::size_t>(n++)] = {&m.Hoverboard(), 22};
    entries[static_cast<std::size_t>(n++)] = {&m.DoubleCoins(), 16};
    // Every draw marks a later double jump as one that came from a pickup.
    DoubleJump::isPickUp = true;
    entries[static_cast<std::size_t>(n++)] = {&m.DoubleJump(), 31};
    entries[static_cast<std::size_t>(n++)] = {&m.PlusMultiplier(), 31};
    for (int i = 0; i < n; ++i) total += entries[static_cast<std::size_t>(i)].second;
    const int r = eng::Rng::global().range(0, total);
    int c = 0;
    for (int i = 0; i < n; ++i) {
        c += entries[static_cast<std::size_t>(i)].second;
        if (r <= c) return *entries[static_cast<std::size_t>(i)].first;
    }
    return m.DoubleCoins();
}

}  // namespace MysteryPowerup
