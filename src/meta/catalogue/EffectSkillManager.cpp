/*
 * Turns effect types into table indexes and passes ownership, trial and on/off requests to the
 * player's collection, which is keyed by those indexes. Buying by index also switches the skill
 * on, and that path clears other skills of its group first. The ownership query can write too,
 * because it carries out the legacy migration.
 */
#include "meta/catalogue/EffectSkillManager.h"

#include <algorithm>
#include <cctype>
#include <string>

#include "engine/platform/Prefs.h"
#include "meta/profile/PlayerInfo.h"
#include "meta/profile/PlayerInfoCollection.h"

namespace {

// "true" in any case counts; anything else, an unreadable value included, is false.
bool ReadsTrue(std::string value) {
    // The parameter is unsigned char because tolower is undefined for negative values other than
    // EOF.
    std::transform(value.begin(), value.end(), value.begin(),
                   [](unsigned char c) { return std::tolower(c); });
    value.erase(0, value.find_first_not_of(" \t"));
    // For a blank string the line above has already erased everything; npos + 1 then wraps to 0,
    // so this erase is valid and leaves it empty.
    value.erase(value.find_last_not_of(" \t") + 1);
    return value == "true";
}

// Returns -1 for a type without a record, so that each caller picks its own fallback: the getters
// use index 0, the purchase does nothing.
int IndexOf(EffectSkillManager::EffectsType type) {
    const auto& table = EffectSkillManager::EffecsSkillData;
    for (std::size_t i = 0; i < table.size(); ++i)
        if (table[i].effectType == type) return static_cast<int>(i);
    return -1;
}

}  // namespace

EffectSkillManager& EffectSkillManager::Instance() {
    static EffectSkillManager manager;
    return manager;
}

const EffectSkillManager::EffectsSkill& EffectSkillManager::GetEffectsSkill(EffectsType type) {
    const int i = IndexOf(type);
    return EffecsSkillData[static_cast<std::size_t>(i < 0 ? 0 : i)];
}

int EffectSkillManager::GetEffectsSkillIndex(EffectsType type) {
    const int i = IndexOf(type);
    return i < 0 ? 0 : i;
}

const EffectSkillManager::EffectsSkill* EffectSkillManager::SkillAt(int index) {
    if (index < 0 || index >= static_cast<int>(EffecsSkillData.size())) return nullptr;
    return &EffecsSkillData[static_cast<std::size_t>(index)];
}

void EffectSkillManager::BoughtEffectSkill1(EffectsType type) {
    const int i = IndexOf(type);
    // A type without a record (none) grants nothing rather than skill 0.
    if (i < 0) return;
    PlayerInfo::Instance().Collection().CollectEffectsSkills(
        i, EffecsSkillData[static_cast<std::size_t>(i)].price);
}

void EffectSkillManager::BoughtEffectSkill1(int index, int price) {
    PlayerInfo::Instance().Collection().CollectEffectsSkills(index, price);
    TurnOnEffectSkill(index, true);
}

bool EffectSkillManager::HasBoughtEffectSkill1(int index) {
    // Runs whichever index is asked about. Asking about skill 3 can therefore buy and switch on
    // skill 0, which switches off skill 2 of the same group.
    if (eng::Prefs::hasKey(LegacyBoughtKey)) {
        const bool bought = ReadsTrue(eng::Prefs::getString(LegacyBoughtKey, "false"));
        if (bought) {
            BoughtEffectSkill1(0, EffecsSkillData[0].price);
            // Deleted only once the purchase is recorded, so the migration does not repeat; a
            // value that does not read as true keeps its key.
            eng::Prefs::deleteKey(LegacyBoughtKey);
        }
    }
    return PlayerInfo::Instance().Collection().HasCollectEffectsSkills(index);
}

bool EffectSkillManager::HasTurnedOnEffectSkill1(int index) {
    return PlayerInfo::Instance().Collection().HasTurnOnEffectsSkills(index);
}

void EffectSkillManager::TriedEffectSkill(int index, bool tried) {
    PlayerInfo::Instance().Collection().triedEffectsSkills(index, tried);
}

void EffectSkillManager::TurnOnEffectSkill(int index, bool on) {
    PlayerInfoCollection& profile = PlayerInfo::Instance().Collection();
    // Switching on index 4 (group 1) turns off index 1 if it is on and leaves groups 0 and 2
    // alone. An index outside the table has no group, so nothing is cleared, but the final write
    // still happens.
    if (on)
        if (const EffectsSkill* skill = SkillAt(index))
            for (int other = 0; other < static_cast<int>(EffecsSkillData.size()); ++other)
                if (other != index && EffecsSkillData[static_cast<std::size_t>(other)].type == skill->type &&
                    profile.HasTurnOnEffectsSkills(other))
                    profile.IsTurnOnEffectsSkills(other, false);
    profile.IsTurnOnEffectsSkills(index, on);
}

// Writes nothing to the profile itself; the result depends on the listeners subscribed to the
// event.
void EffectSkillManager::TurnOffAll(int group) {
    turnOffAllEffects_.invoke(group);
}
