#pragma once
// The avatar frames the player owns: one bit per frame (frame id - 1) in the profile's owned-frame mask.
#include <map>
#include <string>

#include "ui/celebration/CelebrationReward.h"

// One avatar frame of the catalogue: its texts (string ids) and its sprite ("AvatarFrame_" + id).
struct AvatarFrameData {
    int id = 0;
    std::string title;
    std::string description;
    std::string spriteName;
};

class AvatarFrameManager {
  public:
    // The defined frames by id, in id order.
    const std::map<int, AvatarFrameData>& FrameList() const;
    // Whether the player owns the frame of that id; false for an id outside the frame list.
    bool IsAvatarFrameOwned(int id) const;
    static AvatarFrameManager& instance();
    // Whether the id names one of the defined frames.
    static bool IsDefined(AvatarFrameId id);
    bool IsOwned(AvatarFrameId id) const;
    // Gives the frame when it is not owned yet, saves the profile and logs it. An id outside the defined
    // frames is refused (false): its bit would fall outside the mask.
    bool RewardAvatarFrame(AvatarFrameId id);
};
