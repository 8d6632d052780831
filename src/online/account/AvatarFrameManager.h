#pragma once
// The avatar frames the player owns: one bit per frame (frame id - 1) in the profile's owned-frame mask.
#include "ui/celebration/CelebrationReward.h"

class AvatarFrameManager {
  public:
    static AvatarFrameManager& instance();
    // Whether the id names one of the defined frames.
    static bool IsDefined(AvatarFrameId id);
    bool IsOwned(AvatarFrameId id) const;
    // Gives the frame when it is not owned yet, saves the profile and logs it. An id outside the defined
    // frames is refused (false): its bit would fall outside the mask.
    bool RewardAvatarFrame(AvatarFrameId id);
};
