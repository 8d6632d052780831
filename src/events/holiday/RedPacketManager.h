#pragma once
// The spring-festival red packets: each UTC day the player opens the server's number of free packets,
// then its number of paid ones. Opening draws one award by weight from the server's pool; a free packet
// pays at once, a paid packet shows its award and pays only when its product is bought before the
// opened packet expires. This object owns the configuration fetched once per process from the game
// server, the draw, the day's progress kept in the profile and the hand-over of the award to the
// celebration popup.
//
// Money and prizes: a packet is finished (index advanced and saved) before its award is granted, so a
// packet pays at most once. A paid packet's purchase fixes the packet and its award when it starts:
// while the order runs the packet does not expire, and only that order's delivery pays that record.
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
    // Finishes the opened packet, then grants its award when there is one; nothing when no packet is
    // open (it was paid or forfeit already).
    void DrawRedPacketAward();

    // ---- the paid packet's purchase
    // Fixes the opened paid packet and its award for the order and saves that lock with the profile
    // (with the order's ledger id), so a restart in the middle of the purchase knows which packet the
    // order pays; false when nothing can be bought. Older versions kept the lock in the preference
    // kLockKey, which RestorePurchase takes over once.
    bool BeginPurchase(const std::string& orderId);
    // After a restart: takes the saved lock back and settles it by its order in the purchase ledger
    // (delivered while the game was away: paid now; failed or gone: dropped; still open: waited for).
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
    };
    void SaveLock();
    void ListenToPurchases();
    const std::vector<RedPacketAwardData>& CurrentPool() const;
    static void SaveAndBackup();
    std::optional<Purchase> purchase_;
    bool started_ = false;
    bool requested_ = false;
    eng::ScopedConnection userId_, delivered_, failed_;
};
