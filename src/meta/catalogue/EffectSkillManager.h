#pragma once
// The effect-skill table as far as the profile needs it: its size sizes the three effect-skill arrays.
#include <array>
#include <cstddef>

namespace EffectSkillManager {
inline constexpr std::size_t kEffectSkillCount = 12;
// The keys each skill costs, by skill index (ice and fire, ghost, fireworks, wing, green). A skill is
// owned once the keys paid toward it reach its price; indices past the table are never owned.
inline constexpr std::array<int, 5> kEffectSkillPrices{50, 50, 50, 120, 50};
// Which first-slot effect skills the player switched on, by skill index (the wardrobe sets them).
inline std::array<bool, kEffectSkillCount> turnedOnEffectSkill1{};
inline bool HasTurnedOnEffectSkill1(int skill) {
    return skill >= 0 && static_cast<std::size_t>(skill) < turnedOnEffectSkill1.size() &&
           turnedOnEffectSkill1[static_cast<std::size_t>(skill)];
}
}  // namespace EffectSkillManager
