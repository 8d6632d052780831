#pragma once
// Stand-in for the store configuration until its subsystem lands: the calls the housekeeper makes are
// recorded, and the server's coin-shop rows for the direct payment channel are kept as the store
// configuration sets them.
#include <optional>
#include <string>
#include <vector>

#include "debug/StandInTrace.h"

// One server row of the direct-payment coin shop.
struct CoinShopForThirdpay {
    std::string appDataId;  // the catalogue product of the row; may be empty
    int goodsType = 0;      // 2 coins, 1 keys
    int payType = 0;
    float price = 0.0f;
    int amount = 0;
    int returnNum = 0;  // bonus amount returned
    std::string tag;
    std::string iconName;
    int xiaomiPayType = 0;
    int extraNum = 0;  // bonus amount; used up by the delivery
};

class StoreDataManager {
  public:
    static void init() { StandInTrace::Record("StoreDataManager.init"); }
    // The server lists coin-shop rows for the direct payment channel.
    static inline bool coinShopForThirdpay = false;
    // Those rows; none in the carrier and Google Play editions and when the server sent none.
    static inline std::optional<std::vector<CoinShopForThirdpay>> coinShopForThirdpayRows;
};
