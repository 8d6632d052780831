#pragma once
// The VIP cards as far as the profile's score multiplier reads them.
struct VIPRewardData {
    int ScoreMultiplier = 0;
};
struct VIP {
    VIPRewardData RewardData;
};
class VIPManager {
  public:
    static VIPManager& Instance() {
        static VIPManager m;
        return m;
    }
    VIP NewDiamond2;
};
