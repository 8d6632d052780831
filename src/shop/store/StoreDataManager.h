#pragma once
// The server's coin-shop rows for the direct payment channels ("/game/getStore"): which coin and key
// packs the shop offers at which price, with how much extra, and under which store product each is
// delivered. Asked for once the publisher SDK reports a user id; the kept object "StoreDataManager"
// carries the download and is destroyed when it ends, and the next instance() makes a new one that
// waits for the next user id.
//
// A reply read whole replaces the rows of an earlier one; a damaged reply adds the rows it gave before
// the damage to those held, and a refused one changes nothing. Carrier and Google Play builds never
// offer the rows. Class-wide state; main thread only.
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Script.h"

// One server row of the direct-payment coin shop.
struct CoinShopForThirdpay {
    std::string appDataId;  // the catalogue product of the row; may be empty
    int goodsType = 1;      // 2 coins; anything else keys
    int payType = 1;        // the row's payment-method code, read by the coin shop
    float price = 0.0f;
    int amount = 0;
    int returnNum = 0;  // bonus amount returned
    std::string tag;
    std::string iconName;
    int xiaomiPayType = 0;
    int extraNum = 0;  // bonus amount; used up by the delivery
};

class StoreDataManager : public eng::Script {
  public:
    static constexpr std::string_view URL = "/game/getStore";
    // A store reply lists a few dozen rows; anything far larger is refused unread.
    static constexpr std::size_t kMaxReplyBytes = 256u * 1024u;

    // The rows of the last whole reply, and those a damaged reply gave before its damage.
    static inline std::vector<CoinShopForThirdpay> cData;

    // Makes the kept object with the manager and subscribes its download to the user-id event (once:
    // a manager that is still waiting is kept).
    static void init();
    // The live manager; made (init) when there is none.
    static StoreDataManager& instance();
    static StoreDataManager* live();

    // The rows, or none on carrier and Google Play builds and while there are none.
    static std::vector<CoinShopForThirdpay>* coinShopForThirdpay();
    static bool hasCoinShopForThirdPay() { return coinShopForThirdpay() != nullptr; }
    // The largest key pack of the rows, with its extra: a key row whose amount is above the value so far
    // sets it to its amount and extra, so the order of the rows counts (0 without key rows).
    int getMaxKeyProducts();

    // The user-id handler: leaves the event and starts the download.
    void DownLoadNow();
    // The delivered product of a row, by goods type and price rounded half to even; empty for others.
    static std::string productId(int goodstype, float price);
    // Reads a reply: answers whether it was read whole. A whole reply with code 0 replaces the rows;
    // one with another code changes nothing; a damaged one keeps the rows it gave before the damage
    // (added to those held) and throws.
    static bool LoadData(std::string_view data);

    void onDestroy() override;

    // Forgets the rows, the manager and its subscription (tests simulate a restart).
    static void ResetForTests();

  private:
    static eng::Routine DownloadRoutine(eng::Ref<StoreDataManager> self);
    void Finish(const std::string& error, const std::string& text);

    int maxKeys = 0;
    eng::Connection downloadId_ = 0;
    static inline eng::Ref<eng::Node> testObj;
    static inline eng::Ref<StoreDataManager> _instance;
};
