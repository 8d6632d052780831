#pragma once
// The one ledger of real-money orders. Every purchase, every redeemed code and every prize owed for a
// step taken outside the game is an order here from the moment it starts until its answer settles it;
// settled orders are kept a while, and the store's order id of every order ever settled is kept for
// good, so that a repeated answer is
// recognised and pays nothing however old it is. The purchase manager keeps it in a file of
// its own beside the profile (PurchaseLedgerFile), so a restart keeps the pending orders and the claims
// not yet paid out.
//
// An order only moves forward, and only through Advance():
//   Pending -> Paid -> Delivered        Pending -> Failed
//   Pending -> TimedOut -> Paid | Failed  (a late answer for its own store order)
// The ledger itself knows nothing of products or grants: the purchase manager (InAppManager) opens the
// orders, maps the platform's answers onto them and pays out. Main thread only.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

struct PurchaseOrder {
    enum class Kind {
        Purchase = 0,  // a product bought through the platform's payment
        Redeem = 1,    // a product the platform hands out for a redeemed code
        // A prize owed for a step taken outside the game (points spent at the offer-wall service): its
        // product names the prize, its price holds the amount owed.
        Prize = 2,
    };
    enum class State {
        // Opened and handed to the platform. Only the platform's answer, or a failure at once (family
        // mode, no payment on this device), moves it on.
        Pending = 0,
        // The platform confirmed the payment and this claim is saved. Only the delivery moves it on;
        // a start finds it here when the process ended between the claim and the grant.
        Paid = 1,
        // Granted. Final: kept to recognise a repeated answer.
        Delivered = 2,
        // Refused, cancelled or never started. Final.
        Failed = 3,
        // No answer came within the purchase time-out: it no longer holds the next purchase back and
        // its waiting screens heard a failure, but the store may still have taken the money (a carrier
        // confirmation can take that long), so the store's late answer for it still settles it once.
        TimedOut = 4,
    };

    std::string id;  // the ledger's own id: "L" and a number that is never used twice for one player
    Kind kind = Kind::Purchase;
    // The product in the catalogue's form; empty for a redeem page whose product is not known yet.
    std::string productId;
    // The platform's order id, once the platform has told it. A payment id: never written to a log.
    std::string platformOrderId;
    // What the buyer asked to pay, in the shop's currency unit; for a prize, the amount it pays.
    float price = 0.0f;
    State state = State::Pending;
    // Who asked for it: the selling feature's name as its caller gave it (an empty text: not told), or
    // "billing" for an order the phone's billing service opened itself.
    std::string origin;
    // When it was opened (UTC ms); a pending order past the purchase time-out no longer holds the next
    // purchase back and is failed. 0 in ledgers saved before the time was kept: counted from the start
    // that read it.
    std::int64_t openedAtMs = 0;
    // What the order pays besides its product when no screen that sold it is left at its delivery (a
    // double-up box's doubled coins or keys): currency names and amounts, saved with the order, so a
    // delivery after a restart pays it too. Empty for none.
    std::vector<std::pair<std::string, int>> award;
    // Opened in family mode and held by the family-mode gate: no payment of it has started, so no answer
    // of the platform belongs to it (the lookups of answers pass it over, pending or timed out) until
    // the gate is passed (Ungate).
    bool gated = false;

    bool open() const { return state == State::Pending || state == State::Paid; }
    // Still waiting for the store's answer: pending, or timed out and payable by a late answer.
    bool awaitsAnswer() const { return state == State::Pending || state == State::TimedOut; }
    // Delivered or failed: nothing moves it any more.
    bool settled() const { return state == State::Delivered || state == State::Failed; }
};

class PurchaseLedger {
  public:
    using Kind = PurchaseOrder::Kind;
    using State = PurchaseOrder::State;

    // Settled orders kept whole; beyond this the oldest settled ones go, their store order ids kept
    // (KnowsStoreOrder). Open and timed-out orders are never dropped.
    static constexpr std::size_t kKeptSettled = 64;

    // A new pending order; the reference holds until the next change of the ledger.
    const PurchaseOrder& Open(Kind kind, const std::string& productId, float price,
                              const std::string& origin = {}, std::int64_t openedAtMs = 0);
    // Gives orders of unknown opening time this one.
    void DateUndatedOrders(std::int64_t nowMs);

    const PurchaseOrder* Find(std::string_view id) const;
    // The order the platform knows by this id; nothing for an empty id.
    const PurchaseOrder* FindByPlatformOrder(std::string_view platformOrderId) const;
    // The order an answer that names only a product belongs to: the newest pending order of that kind
    // for the product. The platform answers the payment it started last; an older pending order of the
    // same product keeps waiting for its own answer. A redeem order opened without a product matches
    // any product.
    const PurchaseOrder* NewestPending(Kind kind, std::string_view productId) const;
    // Like NewestPending, among the orders the platform has given no order id yet.
    const PurchaseOrder* NewestUnbound(Kind kind, std::string_view productId) const;
    // The newest timed-out purchase of the product the store has given no order id yet (one the
    // family-mode gate held is passed over: no payment of it started).
    const PurchaseOrder* NewestUnboundTimedOut(std::string_view productId) const;
    // The newest purchase of the product the family-mode gate does not hold, whatever its state.
    const PurchaseOrder* NewestPurchase(std::string_view productId) const;
    // The newest timed-out redeem order of the product, or of no product yet.
    const PurchaseOrder* NewestTimedOutRedeem(std::string_view productId) const;
    // The store order id belongs to an order of this ledger, or to one settled long ago and dropped.
    bool KnowsStoreOrder(std::string_view platformOrderId) const;
    // Store order ids of settled orders that were dropped, sorted.
    const std::vector<std::string>& retiredStoreOrders() const { return retired_; }
    // A delivered order that was dropped: what a later refund of it needs to find its history entry.
    struct RetiredDelivery {
        std::string platformOrderId, id, productId;
    };
    // The dropped delivered order of this store order id; nothing for an empty id, an order still kept
    // or one dropped by a ledger that did not keep this yet.
    const RetiredDelivery* RetiredDeliveryOf(std::string_view platformOrderId) const;

    // Moves the order on; false, and nothing changes, for an unknown order or a step the states do not
    // allow (a settled order never moves again).
    bool Advance(std::string_view id, State to);
    // Records the platform's order id of an open order that has none; false otherwise.
    bool Bind(std::string_view id, const std::string& platformOrderId);
    // A redeem order opened without a product learns it from the answer; false for any other order.
    bool AdoptProduct(std::string_view id, const std::string& productId);
    // The family-mode gate holds the pending order (PurchaseOrder::gated); false otherwise.
    bool Gate(std::string_view id);
    // The family-mode gate lets the order's payment start: the platform's answers reach it from now on;
    // false for an order the gate does not hold.
    bool Ungate(std::string_view id);
    // Gives an open order the award it pays of itself (PurchaseOrder::award); false otherwise.
    bool SetAward(std::string_view id, std::vector<std::pair<std::string, int>> award);

    const std::vector<PurchaseOrder>& orders() const { return orders_; }
    // No order was ever opened.
    bool unused() const { return orders_.empty() && next_ == 1; }
    std::vector<std::string> IdsInState(State state) const;
    // The number of a ledger id ("L12" -> 12); nothing for another form.
    static std::optional<std::uint64_t> IdNumber(std::string_view id);
    // No id up to this number is opened again: the ids a lost or older ledger file handed out live on
    // in the profile's record of delivered orders.
    void ReserveIdsThrough(std::uint64_t number);

    // The saved form: a JSON object, orders in the order they were opened, then the retired store
    // order ids and the dropped deliveries ([store order, ledger id, product] each).
    std::string ToText() const;
    // Reads the saved form. Nothing when the text is no ledger at all; an order that does not read is
    // left out and named in `why`, and the others are kept.
    static std::optional<PurchaseLedger> Parse(std::string_view text, std::string* why = nullptr);

    static std::string_view ToString(State state);
    static std::optional<State> ParseState(std::string_view name);
    static std::string_view ToString(Kind kind);
    static std::optional<Kind> ParseKind(std::string_view name);

  private:
    PurchaseOrder* find(std::string_view id);
    void DropOldSettled();
    void Retire(const std::string& platformOrderId);
    void RetireDelivery(RetiredDelivery delivery);

    std::vector<PurchaseOrder> orders_;
    std::vector<std::string> retired_;
    std::vector<RetiredDelivery> retiredDeliveries_;  // sorted by store order id
    std::uint64_t next_ = 1;
};
