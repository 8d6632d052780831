#include "meta/catalogue/EffectSkillManager.h"

#include "meta/profile/PlayerInfo.h"
#include "meta/profile/PlayerInfoCollection.h"

namespace EffectSkillManager {

bool HasTurnedOnEffectSkill1(int index) {
    return PlayerInfo::Instance().Collection().HasTurnOnEffectsSkills(index);
}

const EffectsSkill& GetEffectsSkill(EffectsType type) {
    for (const auto& skill : EffecsSkillData)
        if (skill.effectType == type) return skill;
    return EffecsSkillData.front();
}

void BoughtEffectSkill1(EffectsType type) {
    for (std::size_t i = 0; i < EffecsSkillData.size(); ++i)
        if (EffecsSkillData[i].effectType == type && i < kEffectSkillPrices.size()) {
            PlayerInfo::Instance().Collection().CollectEffectsSkills(static_cast<int>(i),
                                                                     kEffectSkillPrices[i]);
            return;
        }
}

}  // namespace EffectSkillManager
