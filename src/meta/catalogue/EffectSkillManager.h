#pragma once
// The effect-skill table: its size sizes the profile's three effect-skill arrays; the five skills of
// the catalogue, their exclusivity groups and prices, and the characters that must not wear wings.
#include <array>
#include <cstddef>
#include <string_view>
#include <utility>
#include <vector>

#include "framework/util/EnumNames.h"
#include "meta/catalogue/Characters.h"

namespace EffectSkillManager {
inline constexpr std::size_t kEffectSkillCount = 12;
// The keys each skill costs, by skill index (ice and fire, ghost, fireworks, wing, green). A skill is
// owned once the keys paid toward it reach its price; indices past the table are never owned.
inline constexpr std::array<int, 5> kEffectSkillPrices{50, 50, 50, 120, 50};

enum class EffectsType { iceAndFire = 0, ghost = 1, yanHuo = 2, wing = 3, green = 4, none = 5 };

// One catalogue entry; skills of one `type` (group) are exclusive. `title` is the text id of its name,
// `image` its icon.
struct EffectsSkill {
    int type = 0;
    EffectsType effectType = EffectsType::iceAndFire;
    std::string_view title;
    std::string_view image;
};

inline constexpr std::array<EffectsSkill, 5> EffecsSkillData{
    {{0, EffectsType::iceAndFire, "EFFECT_SKILL_ICEANDFIRE", "effect_iceAndFire"},
     {1, EffectsType::ghost, "EFFECT_SKILL_GHOST", "effect_ghost"},
     {0, EffectsType::yanHuo, "EFFECT_SKILL_YANHUO", "effect_yanHuo"},
     {2, EffectsType::wing, "EFFECT_SKILL_WING", "effect_wing"},
     {1, EffectsType::green, "EFFECT_SKILL_GREEN", "effect_green"}}};

// The record of a skill; the first record for a type without one (none).
const EffectsSkill& GetEffectsSkill(EffectsType type);
// Records the skill as bought at its list price; nothing for a type without a record.
void BoughtEffectSkill1(EffectsType type);

// The profile's on flag of a skill (false outside the profile's table).
bool HasTurnedOnEffectSkill1(int index);

// Characters that must not show wings; starts empty.
inline std::vector<Characters::CharacterType> doNotShowWingEffectsList;
}  // namespace EffectSkillManager

template <>
struct Tovrik::Common::EnumNames<EffectSkillManager::EffectsType> {
    using E = EffectSkillManager::EffectsType;
    static constexpr std::array<std::pair<E, std::string_view>, 6> entries{{
        {E::iceAndFire, "iceAndFire"},
        {E::ghost, "ghost"},
        {E::yanHuo, "yanHuo"},
        {E::wing, "wing"},
        {E::green, "green"},
        {E::none, "none"},
    }};
};
