#pragma once
// The effect skills: particle effects bought with keys and worn on the runner. The manager holds the
// fixed table of skills (a skill's index in it is its identity in the profile and in the runner's
// rendering), the order the shop lists them in, and the rules for owning, switching on and trying a
// skill. Ownership and switches live in the profile; the profile's three effect-skill arrays keep
// their stored size, kEffectSkillCount, larger than the table, so that saved files read the same.
//
// Ownership: one manager for the whole run of the application (Instance); the table is static data.
// Main thread only.
#include <array>
#include <cstddef>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Event.h"
#include "framework/util/EnumNames.h"
#include "meta/catalogue/Characters.h"

class EffectSkillManager {
  public:
    // The size of the profile's effect-skill arrays as stored.
    static constexpr std::size_t kEffectSkillCount = 12;

    enum class EffectsType { iceAndFire = 0, ghost = 1, yanHuo = 2, wing = 3, green = 4, none = 5 };

    struct Vec2f {
        float x = 0, y = 0;
    };
    struct Vec3f {
        float x = 0, y = 0, z = 0;
    };
    // One skill. `type` is its exclusion group: two skills of one group are never switched on together.
    struct EffectsSkill {
        int price = 0;
        std::string_view title;
        std::string_view subTitle;
        std::string_view productId;
        std::string_view backgroundColor;
        std::string_view image;
        Vec2f size;
        int type = 0;
        Vec3f positionOffset;
        EffectsType effectType = EffectsType::none;
    };

    static constexpr std::array<EffectsSkill, 5> EffecsSkillData{{
        {50,
         "EFFECTSKILL_ICE_AND_FIRE",
         "EFFECTSKILL_ICE_AND_FIRE_SUBTITLE",
         "",
         "",
         "icon_effectskill1_popup",
         {30, 30},
         0,
         {0, 0, 0},
         EffectsType::iceAndFire},
        {50,
         "EFFECTSKILL_GHOST",
         "EFFECTSKILL_GHOST_SUBTITLE",
         "",
         "",
         "Icon_Fire",
         {36, 36},
         1,
         {0, 0, 0},
         EffectsType::ghost},
        {50,
         "EFFECTSKILL_BINGFENYANHUO",
         "EFFECTSKILL_BINGFENYANHUO_SUBTITLE",
         "",
         "",
         "Icon_Fireworks_003",
         {38, 38},
         0,
         {-1, 0, 0},
         EffectsType::yanHuo},
        {120,
         "EFFECTSKILL_WING",
         "EFFECTSKILL_WING_SUBTITLE",
         "",
         "",
         "Icon_Wings",
         {35, 35},
         2,
         {-1, 0, 0},
         EffectsType::wing},
        {50,
         "EFFECTSKILL_GREEN",
         "EFFECTSKILL_GREEN_SUBTITLE",
         "",
         "",
         "Icon_Green",
         {35, 35},
         1,
         {-1, 0, 0},
         EffectsType::green},
    }};
    // The keys each skill costs, by skill index.
    static constexpr std::array<int, 5> kEffectSkillPrices{EffecsSkillData[0].price, EffecsSkillData[1].price,
                                                           EffecsSkillData[2].price, EffecsSkillData[3].price,
                                                           EffecsSkillData[4].price};
    // The order of the shop's cards.
    static constexpr std::array<EffectsType, 5> listInShop{EffectsType::iceAndFire, EffectsType::wing,
                                                           EffectsType::green, EffectsType::ghost,
                                                           EffectsType::yanHuo};
    // The preference written by the version that had a single skill ("true" or "false").
    static constexpr const char* LegacyBoughtKey = "HasBoughtEffectSkill1";

    static EffectSkillManager& Instance();

    // The first record of the type; the record at index 0 when none matches.
    static const EffectsSkill& GetEffectsSkill(EffectsType type);
    // Its index; 0 when none matches.
    static int GetEffectsSkillIndex(EffectsType type);
    // The record of an index, none outside the table.
    static const EffectsSkill* SkillAt(int index);

    // Records the type's price as paid; does not switch it on.
    static void BoughtEffectSkill1(EffectsType type);
    // Records the price paid and switches the skill on.
    static void BoughtEffectSkill1(int index, int price);
    // Owned: the keys paid reach the skill's price. Migrates the legacy preference first: a "true"
    // there records skill 0 as bought (and so switched on), and the key is deleted.
    static bool HasBoughtEffectSkill1(int index);
    static bool HasTurnedOnEffectSkill1(int index);
    // Always false: a trial never counts against trying again.
    static bool HasTriedEffectSkill1(int index) {
        (void)index;
        return false;
    }
    static void TriedEffectSkill(int index, bool tried);
    // Switching on first switches off every other skill of the same group that is on; each profile
    // write also updates the runner's effect when a runner exists.
    static void TurnOnEffectSkill(int index, bool on);
    // Raises TurnOffAllEffects(group).
    void TurnOffAll(int group);
    // The shop button never shows the effect-skill icon; setting it changes nothing.
    static bool ShouldShowShopButtonIcon() { return false; }
    static void ShouldShowShopButtonIcon(bool) {}

    // Raised with an exclusion group whose skills are to be switched off (the shop cards listen).
    eng::Event<int>& TurnOffAllEffects() { return turnOffAllEffects_; }
    // Characters that must not show wings; starts empty.
    static inline std::vector<Characters::CharacterType> doNotShowWingEffectsList;

  private:
    EffectSkillManager() = default;
    eng::Event<int> turnOffAllEffects_;
};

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
