#pragma once
// The server's direct-payment configuration and its product list, as the online settings, the shop
// buttons and the platform's purchase call read them. The server download that fills them belongs to
// the payment channels; until it has run the configuration holds its defaults.
//
// While family mode is on neither record is reported (Payment() and thirdPayData() answer none), so
// nothing is paid directly then. Class-wide state; main thread only.
#include <optional>
#include <string>
#include <vector>

#include "debug/StandInTrace.h"

struct ThirdPayment {
    int coinEmpty = 0;  // 1 = offer direct payment when coins run out, 2 = off
    int openAll = 0;    // 1 = for every player
    int revive = 0;     // 1 = offer direct payment when a revive lacks keys
    // 2 = a purchase of a sale product asks how to pay first; saleProducts 1 = that covers the
    // shop's sale products.
    int confirmType = 0;
    int saleProducts = 0;
    int gameover = 0;
    int firstDiscount = 0;
    int discount = 0;
    // The direct payment used last: 1 WeChat pay, 2 Alipay, 3 another; 0 none yet.
    int lastTimePayType = 0;
};

// The products the server sends to direct payment, and after how many cancelled direct payments they
// no longer go there.
struct ThirdPayProducts {
    std::vector<std::string> products;
    int cancelTimes = 0;
    bool Contains(const std::string& productId) const;
};

class ThirdPaymentManager {
  public:
    // Nothing until the configuration has arrived or the defaults were taken. Read through Payment()
    // where family mode matters.
    static inline std::optional<ThirdPayment> thirdPayment;
    // The server's product list (empty until it arrives); read through thirdPayData().
    static inline ThirdPayProducts products;
    // A downloaded configuration was applied; the defaults then no longer replace it.
    static inline bool hasDownloadData = false;
    // The pay-channel code of the manager's own quick channel (last pay type 3).
    static inline int specialPayType = 0;

    // The configuration, or none while family mode is on or before any arrived.
    static ThirdPayment* Payment();
    // The direct-payment products, or none while family mode is on.
    static const ThirdPayProducts* thirdPayData();
    // The player has cancelled fewer direct payments of listed products than the server allows; false
    // while family mode is on.
    static bool DoThirdPay();

    static void init() { StandInTrace::Record("ThirdPaymentManager.init"); }
    // Takes the configuration's defaults unless a downloaded one was applied (run once the channel is
    // known at start-up); nothing while family mode is on.
    static void SetDefaultData();
    static void ResetForTests();
};
