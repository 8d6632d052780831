#pragma once
// The local player's profile: only the values the settings and device code read so far. The profile
// subsystem replaces this with the saved profile.
#include <string>

class PlayerInfo {
  public:
    static PlayerInfo& Instance() {
        static PlayerInfo info;
        return info;
    }
    // Payment channel name of the last purchase; empty when there was none.
    std::string lastPayType;
    bool isLocalSimCard = false;
    bool HasGetAppDLCoin = false;
    int TotalPay = 0;
    int thirdLastPayType = 0;
};
