#pragma once
// The effect-skill table as far as the profile needs it: its size sizes the three effect-skill arrays.
#include <cstddef>

namespace EffectSkillManager {
inline constexpr std::size_t kEffectSkillCount = 12;
}
