#pragma once
// The game server's VIP records, three signed form posts through the generic game-server client: the
// status read "/vip/read", the buy record "/vip/buy" after a paid purchase and the update record
// "/vip/update" that spends one free use (goods 101 daily collect, 102 free revive, 103 free super
// mystery box, 104 free mystery box). Every reply goes to the VIP manager. Main thread only.
#include <functional>

class VIPNetworkManager {
  public:
    static VIPNetworkManager& Instance() {
        static VIPNetworkManager m;
        return m;
    }
    static constexpr int kDailyCollectGoodsId = 101;
    static constexpr int kFreeReviveGoodsId = 102;
    static constexpr int kFreeSuperMysteryBoxGoodsId = 103;
    static constexpr int kFreeMysteryBoxGoodsId = 104;

    // `then`, when given, hears this read's outcome after the events.
    void CheckVIP(std::function<void(int)> then = {});
    void BuyVIP(int type);
    // `answer` hears the outcome of this spend alone: -1 at once when the server refused it or could not
    // be reached, else the outcome of the status read that confirms it (the cards already refreshed).
    void UpdateVIP(int type, int goodsId, std::function<void(int)> answer = {});
    // What one spend came to by its own reply: taken, refused (a read "code" other than 0), or unknown
    // (a reply that cannot be read, silence, a transfer error: the server may have taken the goods).
    enum class Spend { Taken, Refused, Unknown };
    // The same spend as UpdateVIP, answered by its own reply before any status read (a grant must not
    // hang on the read); the cards are refreshed after a taken spend.
    void SpendFreeGoods(int type, int goodsId, std::function<void(Spend)> answer);
    bool printResult = false;
};
