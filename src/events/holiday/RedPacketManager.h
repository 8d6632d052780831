#pragma once
// The spring-festival red packets: each UTC day the player opens the server's number of free packets,
// then its number of paid ones. Opening draws one award by weight from the server's pool; a free packet
// pays at once, a paid packet shows its award and pays only when its product is bought before the
// opened packet expires. This object owns the configuration fetched once per process from the game
// server, the draw, the day's progress kept in the profile and the hand-over of the award to the
// celebration popup.
//
// Money and prizes: a packet is finished (index advanced) and its award granted in one write of the
// profile, so a packet pays once: a stop before the write leaves it to pay again, after it finds it
// paid. A paid packet is an order of the purchase ledger (origin kOrderOrigin): its purchase fixes the
// packet and its award in the profile before the order is opened and the platform asked, so an order
// the platform may charge always has its packet on disk; while the order runs the packet does not
// expire, and only that order's delivery pays that record, inside the delivery's own save of the goods.
//
// One process-wide object; main thread only.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "data/settings/MyJsonData.h"
#include "engine/core/Event.h"
#include "meta/catalogue/ItemData.h"
#include "online/social/client/GenericNetworkManager.h"

// One award of a pool.
struct RedPacketAwardData {
    std::string award;  // "<item name>#<amount>"
    ItemData itemData;
    std::string productId;
    int weight = 0;
    int price = 0;
    int originalPrice = 0;
    std::string payArea;  // "<min>-<max>" of the player's total payment; empty: no limit
};

class RedPacketManager {
  public:
    static constexpr std::string_view kPath = "/game/getSpringRedPackAct";
    // The preference holding the paid packet whose purchase runs, with its ledger order.
    static constexpr const char* kLockKey = "RedPacketPurchaseLock";
    // The origin a paid packet's order is opened with in the purchase ledger.
    static constexpr const char* kOrderOrigin = "RedPacket";
    static RedPacketManager& instance();

    eng::Event<> OnLoadDataComplete;
    bool IsLoadDataComplete = false;
    int FreeAwardCount = 0;
    int PayAwardCount = 0;
    int LastTime = 0;  // seconds an opened packet stays claimable
    std::string RuleContent;
    std::vector<RedPacketAwardData> FreeAwardList;
    std::vector<RedPacketAwardData> PayAwardList;

    int TotalAwardCount() const { return FreeAwardCount + PayAwardCount; }
    bool IsFree() const;

    // Waits for the platform's user id; the first one sends the configuration request. Only the first
    // call of the process does anything.
    void Init();
    void OnGetUserId();
    // The request's reply; completes the load whatever came (a failure loads nothing).
    void OnRequestRedPacket(const GenericNetworkManager::NetworkResult& result);
    // Reads the configuration out of a usable reply object (also the fuzz target).
    void LoadReply(const MyJsonData::Json& reply);

    // The award drawn for the opened packet, or none (nothing opened, or an index beyond the pool).
    const RedPacketAwardData* GetCurrentAward() const;
    // The UTC day change and the forfeit of an opened packet whose time ran out (not while its
    // purchase runs).
    void CheckGotoNextAward();
    // Finishes the current packet (saved).
    void GotoNextAward();
    // Opens the current packet and draws its award; false (nothing opened) when no award is eligible.
    bool OpenRedPacket();
    // The awards of the pool that may be drawn now, in pool order.
    std::vector<const RedPacketAwardData*> GetAvaliableAward(
        const std::vector<RedPacketAwardData>& pool) const;
    // The draw over weights with r in [0, sum of positive weights): the first weight above 0 whose
    // running sum exceeds r; -1 when no weight is above 0.
    static int Draw(const std::vector<int>& weights, int r);
    // Queues the celebration of the opened packet's award; a free award is paid before it shows.
    void ShowRedPacketAward();
    // Finishes the opened packet and grants its award when there is one, in one save; nothing when no
    // packet is open (it was paid or forfeit already).
    void DrawRedPacketAward();

    // ---- the paid packet's purchase
    // Before the order is opened: fixes the opened paid packet and its award and saves that lock with
    // the profile, naming no order yet but the ledger's newest order id, so a restart in the middle of
    // the purchase knows which packet the order pays; false (nothing saved) when nothing can be bought
    // or a purchase of a packet runs. The order is then opened with origin kOrderOrigin for the award's
    // product: the first such order after the lock is its order, named by BeginPurchase, or found by
    // its delivery, its failure or the next start when the process stopped before that. Older versions
    // kept the lock in the preference kLockKey, which RestorePurchase takes over once.
    bool PreparePurchase();
    // Names the prepared lock's order (saved); without a prepared lock, fixes the opened paid packet for
    // that order as PreparePurchase does. False when nothing can be bought or the lock holds another.
    bool BeginPurchase(const std::string& orderId);
    // After a restart: takes the saved lock back and settles it by its order in the purchase ledger
    // (delivered while the game was away: paid now; failed or gone, or never opened: dropped; still
    // open: waited for).
    void RestorePurchase();
    // The order's delivery pays its fixed record once; true when it paid. Other orders change nothing.
    bool PurchaseDelivered(const std::string& orderId);
    // The order failed: the packet may expire again and be bought again.
    void PurchaseFailed(const std::string& orderId);
    bool PurchaseInFlight() const { return purchase_.has_value(); }

    // Days are Unix seconds divided by 86400 (UTC).
    static int64_t Day(int64_t unixSeconds) { return unixSeconds / 86400; }
    static int64_t Now();
    void ResetForTests();

  private:
    struct Purchase {
        std::string orderId;
        int packetIndex = 0;
        int awardIndex = 0;
        std::string productId;
        std::string awardText;  // "<item name>#<amount>": what the order pays, pool or no pool
        // Before its order is named (orderId empty): the ledger's newest order id number when the lock
        // was made; the packet's order is the first red packet order of the product after it.
        std::uint64_t after = 0;
    };
    std::optional<Purchase> FixOpenPacket(const std::string& orderId) const;
    // The lock's order: its own id, or, while it names none, the order given when it is the first of
    // the packet's product opened after the lock (named in memory; saved with what follows).
    bool IsLockOrder(const std::string& orderId);
    // The first red packet order of the lock's product opened after it; empty when there is none.
    std::string FindLockOrder() const;
    void SaveLock();
    void ListenToPurchases();
    // Advances to the next packet, unsaved: the caller saves it with what goes with it.
    static void FinishPacket();
    const std::vector<RedPacketAwardData>& CurrentPool() const;
    static void SaveAndBackup();
    std::optional<Purchase> purchase_;
    bool started_ = false;
    bool requested_ = false;
    eng::ScopedConnection userId_, granted_, delivered_, failed_;
};
