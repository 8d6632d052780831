#pragma once
// The server's direct-payment configuration of this device ("/game/getGameConfirm") and the list of
// products the purchase entry point sends to direct payment ("/game/getSanfang"). Both are asked for
// once the publisher SDK reports a user id; the configuration's last reply is kept in the protected
// cache "thirdpayment" under the save folder and applied again, before the fresh reply, at the next
// user-id event. The product list is not cached.
//
// Before any reply the configuration holds its defaults (so a fresh install already asks for a second
// confirmation where those defaults say so). While family mode is on neither record is reported, no
// reply changes them and no cache is written. Class-wide state; main thread only: the downloads are
// routines on the kept object "ThirdPaymentManager", which is destroyed when the configuration
// download ends and made again (subscribing once more to the user-id event) by the next instance().
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Script.h"
#include "online/social/client/GenericNetworkManager.h"

// The direct-payment configuration, in the reply's meaning.
struct ThirdPaymentStruct {
    // 1: a coin or key shortfall opens the purchase confirmation (see openAll).
    int32_t coinEmpty = 1;
    // 1: purchases started from offer popups open the second confirmation.
    int32_t gameover = 2;
    // 1: with confirmType 2 the shops' buy buttons open the second confirmation.
    int32_t saleProducts = 1;
    // 1: keys short for a revive open the not-enough-keys popup instead of buying directly.
    int32_t revive = 1;
    // 2: the second confirmation offers a choice of payment methods (payType is read).
    int32_t confirmType = 1;
    // Pay-type codes the payment-method popup offers, in server order.
    std::vector<int32_t> payType;
    // Price multipliers of the first and of later direct payments.
    float firstDiscount = 1.0f;
    float discount = 1.0f;
    // The direct payment used last since start-up: 1 WeChat, 2 Alipay, 3 the channel's own; 0 none.
    int32_t lastTimePayType = 0;
    // 1: the rules apply to every player; otherwise only to those who remember a direct pay type.
    int32_t openAll = 1;
};

// The products the server sends to direct payment, and the player's cancel allowance.
struct ThirdPayProducts {
    std::vector<std::string> products;
    // Cancelled direct payments after which direct payment stops.
    int32_t cancelTimes = 0;
    // When the profile's cancel counter is cleared: 1 once a day, 2 at every start, else never.
    int32_t frequency = 0;
    // The server configuration's id; a new one clears the cancel counter.
    int32_t id = 0;
    bool Contains(const std::string& productId) const;
};

class ThirdPaymentManager : public eng::Script {
  public:
    static constexpr std::string_view URL = "/game/getGameConfirm";
    static constexpr std::string_view THIRD_PAY_URL = "/game/getSanfang";
    static constexpr int32_t FILEFORMAT_VERSION = 1;
    // One-second polls of the configuration download before it counts as failed.
    static constexpr int kMaxPolls = 20;
    // A configuration reply is a few hundred bytes; anything far larger is refused unread.
    static constexpr std::size_t kMaxReplyBytes = 256u * 1024u;
    static constexpr std::string_view kCacheName = "thirdpayment";

    // The shared records and the last pay-type code the configuration listed.
    static inline ThirdPaymentStruct mdata;
    static inline ThirdPayProducts _thirdPayData;
    static inline int32_t markTheSpecialPay = 0;

    // Makes the kept object with the manager and subscribes both downloads to the user-id event; while
    // a manager still serves it keeps that one.
    static void init();
    // The live manager; made (init) when there is none.
    static ThirdPaymentManager& instance();
    // The live manager, or none (tests).
    static ThirdPaymentManager* live();

    // The configuration and the product list; none while family mode is on. These readers, DoThirdPay
    // and SetDefaultData go through instance().
    static ThirdPaymentStruct* thirdPayment();
    static ThirdPayProducts* thirdPayData();
    // The channel's own payment the payment-method popup offers (0: none).
    static int32_t TheSpecialPay();
    static void CheckTheSpecialPay();
    // The defaults again, unless the serving manager applied a downloaded configuration; nothing in
    // family mode.
    static void SetDefaultData();
    // The player has cancelled fewer listed direct payments than the server allows.
    static bool DoThirdPay();

    // This manager applied a downloaded configuration with at least one entry: its defaults no longer
    // replace it. A new manager starts without.
    bool hasDownloadData = false;
    // This manager's once-per-start check of the cancel counter has run; shared with its product-list
    // request, whose reply may come after the manager is gone.
    std::shared_ptr<bool> hasCheckCancelTime = std::make_shared<bool>(false);

    // User-id handlers (each leaves the event when it runs).
    void DownLoadNow();
    void DownThirdPayProductsData();

    // Applies a configuration reply: answers whether it loaded (then it may be cached). Each entry is
    // read whole before any of its values is taken, so a damaged entry changes nothing of its own.
    static bool LoadData(std::string_view text);
    // The same, throwing what stops the load; the entries applied before it stay.
    static void ApplyData(std::string_view text);
    void LoadFromFile();
    static void SaveToFile(const std::string& text);
    static std::string GetSaveDataPath();
    // The cache payload: the format version and the reply text.
    static std::string CachePayload(const std::string& text);

    static void SplitProducts(std::string_view text);
    // The check flag is that of the manager that asked for the list.
    static void CheckCancelTimes(bool& hasCheckCancelTime);
    static void LoadThirdPayProductsData(const GenericNetworkManager::NetworkResult& result,
                                         bool& hasCheckCancelTime);

    void onDestroy() override;

    // Forgets the records, the manager and its subscriptions (tests simulate a restart).
    static void ResetForTests();

  private:
    // The records as they stand (none in family mode), without making a manager.
    static ThirdPaymentStruct* Config();
    static ThirdPayProducts* Products();
    static eng::Routine DownloadRoutine(eng::Ref<ThirdPaymentManager> self);
    void Finish(const std::string& error, const std::string& text);

    eng::Connection downloadId_ = 0;
    eng::Connection productsId_ = 0;
    static inline eng::Ref<eng::Node> testObj;
    static inline eng::Ref<ThirdPaymentManager> _instance;
};
