#include "meta/catalogue/EffectSkillManager.h"

#include "meta/profile/PlayerInfo.h"
#include "meta/profile/PlayerInfoCollection.h"

namespace EffectSkillManager {

bool HasTurnedOnEffectSkill1(int index) {
    return PlayerInfo::Instance().Collection().HasTurnOnEffectsSkills(index);
}

}  // namespace EffectSkillManager
