#pragma once
// The shop's rewarded-video tag, as far as the front screen's shop sticker reads it until the video
// rewards land.
class RewardForVideoButtonHelper {
  public:
    // A free video reward waits in the shop and its tag was not clicked today.
    static inline bool shopVideoTagDue = false;
    static bool ShouldShowShopVideoTag() { return shopVideoTagDue; }
    // The shop menu was opened: its video tag counts as clicked today.
    static void OnClickShopMenu() { shopVideoTagDue = false; }
};
