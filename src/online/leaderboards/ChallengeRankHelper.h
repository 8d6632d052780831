#pragma once
// What ranking rows share about a player's frames: whether the old season ranks may still show, and
// the avatar frame of a frame id on a sprite.
#include "framework/text/DateTime.h"

namespace ui {
class Sprite;
}

class ChallengeRankHelper {
  public:
    // The local time is still before 1 February 2017, up to which rows showed the previous rank.
    static bool CanShowOldRank();
    // Shows the frame of the id on the sprite (true); hides it when the id has no frame (false).
    static bool SetReward(ui::Sprite* sprite, int usingFrame);
};
