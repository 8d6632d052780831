#pragma once
// The effect-skill table: its size sizes the profile's three effect-skill arrays; the five skills of
// the catalogue, their exclusivity groups and prices, and the characters that must not wear wings.
#include <array>
#include <cstddef>
#include <vector>

#include "meta/catalogue/Characters.h"

namespace EffectSkillManager {
inline constexpr std::size_t kEffectSkillCount = 12;
// The keys each skill costs, by skill index (ice and fire, ghost, fireworks, wing, green). A skill is
// owned once the keys paid toward it reach its price; indices past the table are never owned.
inline constexpr std::array<int, 5> kEffectSkillPrices{50, 50, 50, 120, 50};

enum class EffectsType { iceAndFire = 0, ghost = 1, yanHuo = 2, wing = 3, green = 4 };

// One catalogue entry; skills of one `type` (group) are exclusive.
struct EffectsSkill {
    int type = 0;
    EffectsType effectType = EffectsType::iceAndFire;
};

inline constexpr std::array<EffectsSkill, 5> EffecsSkillData{{{0, EffectsType::iceAndFire},
                                                              {1, EffectsType::ghost},
                                                              {0, EffectsType::yanHuo},
                                                              {2, EffectsType::wing},
                                                              {1, EffectsType::green}}};

// The profile's on flag of a skill (false outside the profile's table).
bool HasTurnedOnEffectSkill1(int index);

// Characters that must not show wings; starts empty.
inline std::vector<Characters::CharacterType> doNotShowWingEffectsList;
}  // namespace EffectSkillManager
