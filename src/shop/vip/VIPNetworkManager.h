#pragma once
// The game server's VIP records, sent through the signed game-server client: the status read
// "/vip/read" and the spend of one free item "/vip/update" (goods 102 is a free revive). Every reply
// goes to the VIP manager. Main thread only.
#include <string>

class VIPNetworkManager {
  public:
    static VIPNetworkManager& Instance() {
        static VIPNetworkManager m;
        return m;
    }
    static constexpr int kFreeReviveGoodsId = 102;
    void CheckVIP();
    void UpdateVIP(int type, int goodsId);
    bool printResult = false;
};
