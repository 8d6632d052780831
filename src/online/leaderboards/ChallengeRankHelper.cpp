#include "online/leaderboards/ChallengeRankHelper.h"

#include "engine/core/Node.h"
#include "engine/ui/Sprite.h"
#include "framework/text/ProfileClock.h"
#include "online/account/AvatarFrameManager.h"

bool ChallengeRankHelper::CanShowOldRank() {
    return ProfileClock::NowLocal() < Tovrik::DateTime::FromParts(2017, 2, 1);
}

bool ChallengeRankHelper::SetReward(ui::Sprite* sprite, int usingFrame) {
    if (!sprite) return false;
    const std::string name = AvatarFrameManager::instance().GetFrameSpriteName(usingFrame);
    sprite->node().activate(!name.empty());
    if (name.empty()) return false;
    sprite->spriteName = name;
    return true;
}
