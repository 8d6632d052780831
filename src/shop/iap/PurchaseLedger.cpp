/*
 * Keeps the purchase orders in the order they were opened, moves them through a fixed set of
 * states and turns the whole ledger into JSON text and back. Open appends an order, the Newest
 * lookups walk from the back to match a store answer to it, and Bind and Advance record what the
 * store said. Each Open also trims the oldest settled orders; their store order ids move to two
 * sorted lists, so a store order stays recognisable after its order is gone. ToText and Parse
 * carry all of this, the id counter included.
 */
#include "shop/iap/PurchaseLedger.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <climits>
#include <utility>

#include <nlohmann/json.hpp>

namespace {

// The position of a name is the numeric value of its enum constant, for ToString and ParseState
// alike, so both must keep the same order. The names are also what the saved text holds: after a
// rename, readOrder would refuse the orders saved under the old name.
constexpr std::array<std::string_view, 5> kStateNames{"Pending", "Paid", "Delivered", "Failed", "TimedOut"};
constexpr std::array<std::string_view, 3> kKindNames{"Purchase", "Redeem", "Prize"};

// A float as text that reads back to the same float.
std::string floatText(float v) {
    // The shortest digits that identify the float are written, so 4.99f becomes "4.99". Stored as
    // a JSON number it would first widen to a double and show the digits of that value instead.
    std::array<char, 32> buf{};
    const auto [end, ec] = std::to_chars(buf.data(), buf.data() + buf.size(), v);
    return ec == std::errc() ? std::string(buf.data(), end) : std::string("0");
}

std::optional<float> parseFloat(std::string_view s) {
    float v = 0.0f;
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    // The whole text must be the number: "4.99x" and an empty text both give nothing.
    if (s.empty() || ec != std::errc() || end != s.data() + s.size()) return std::nullopt;
    return v;
}

// Tells three cases apart: an absent member reads as an empty text, a text member as itself, and a
// member of another type as nothing, which readOrder treats as damage.
std::optional<std::string> textMember(const nlohmann::json& j, const char* key) {
    const auto it = j.find(key);
    if (it == j.end()) return std::string();
    if (!it->is_string()) return std::nullopt;
    return it->get<std::string>();
}

std::optional<PurchaseOrder> readOrder(const nlohmann::json& j, std::string& problem) {
    if (!j.is_object()) {
        problem = "an order that is no JSON object";
        return std::nullopt;
    }
    PurchaseOrder o;
    const auto id = textMember(j, "id");
    const auto kind = textMember(j, "kind");
    const auto state = textMember(j, "state");
    const auto product = textMember(j, "product");
    const auto platformOrder = textMember(j, "platformOrder");
    const auto price = textMember(j, "price");
    if (!id || id->empty()) {
        problem = "an order without an id";
        return std::nullopt;
    }
    o.id = *id;
    // An absent kind or state reads as an empty text, which matches no name, so the order is
    // refused. An absent or empty price counts as 0, and an absent product or store order is
    // simply left empty.
    const auto k = kind ? PurchaseLedger::ParseKind(*kind) : std::nullopt;
    const auto s = state ? PurchaseLedger::ParseState(*state) : std::nullopt;
    const auto p = price && !price->empty() ? parseFloat(*price) : std::optional<float>(0.0f);
    if (!k || !s || !product || !platformOrder || !p) {
        problem = "order " + o.id + " has a member that does not read";
        return std::nullopt;
    }
    o.kind = *k;
    o.state = *s;
    o.productId = *product;
    o.platformOrderId = *platformOrder;
    o.price = *p;
    const auto origin = textMember(j, "origin");
    if (!origin) {
        problem = "order " + o.id + " has an origin that does not read";
        return std::nullopt;
    }
    o.origin = *origin;
    // A damaged mark or opening time does not cost the order: it keeps its default, and a negative
    // time becomes 0, which DateUndatedOrders treats as undated.
    if (const auto it = j.find("gated"); it != j.end() && it->is_boolean()) o.gated = it->get<bool>();
    if (const auto it = j.find("opened"); it != j.end() && it->is_number_integer())
        o.openedAtMs = std::max<std::int64_t>(0, it->get<std::int64_t>());
    // An award entry that does not read ([name, amount above 0]) is left out; the order is kept.
    if (const auto it = j.find("award"); it != j.end() && it->is_array()) {
        for (const auto& entry : *it) {
            if (!entry.is_array() || entry.size() != 2 || !entry[0].is_string() ||
                !entry[1].is_number_integer())
                continue;
            const auto amount = entry[1].get<std::int64_t>();
            if (amount < 1 || amount > INT_MAX) continue;
            o.award.emplace_back(entry[0].get<std::string>(), static_cast<int>(amount));
        }
    }
    return o;
}

}  // namespace

// "L17" gives 17, while "L", "17", "L1x" and a number too large for 64 bits give nothing.
std::optional<std::uint64_t> PurchaseLedger::IdNumber(std::string_view id) {
    if (id.size() < 2 || id.front() != 'L') return std::nullopt;
    std::uint64_t n = 0;
    const auto [end, ec] = std::from_chars(id.data() + 1, id.data() + id.size(), n);
    if (ec != std::errc() || end != id.data() + id.size()) return std::nullopt;
    return n;
}

void PurchaseLedger::ReserveIdsThrough(std::uint64_t number) {
    // The counter only moves up: with next_ at 5, reserving through 9 makes it 10 and reserving
    // through 3 leaves it at 5. The largest value is passed over because adding 1 would wrap it to
    // 0.
    if (number != UINT64_MAX) next_ = std::max(next_, number + 1);
}

void PurchaseLedger::DateUndatedOrders(std::int64_t nowMs) {
    for (PurchaseOrder& o : orders_)
        if (o.openedAtMs == 0) o.openedAtMs = nowMs;
}

const PurchaseOrder& PurchaseLedger::Open(Kind kind, const std::string& productId, float price,
                                          const std::string& origin, std::int64_t openedAtMs) {
    PurchaseOrder o;
    // a damaged saved counter must not hand out an id that is in use
    do o.id = "L" + std::to_string(next_++);
    while (Find(o.id));
    o.kind = kind;
    o.productId = productId;
    o.price = price;
    o.origin = origin;
    o.openedAtMs = openedAtMs;
    orders_.push_back(std::move(o));
    DropOldSettled();
    // Taken again after the trim, since erasing earlier orders may move the new one. For the same
    // reason a caller should not keep the reference across a later Open.
    return orders_.back();
}

PurchaseOrder* PurchaseLedger::find(std::string_view id) {
    for (PurchaseOrder& o : orders_)
        if (o.id == id) return &o;
    return nullptr;
}

const PurchaseOrder* PurchaseLedger::Find(std::string_view id) const {
    // The cast only lets both versions share one loop; find itself changes nothing.
    return const_cast<PurchaseLedger*>(this)->find(id);
}

const PurchaseOrder* PurchaseLedger::FindByPlatformOrder(std::string_view platformOrderId) const {
    // Orders not yet bound have an empty store id, so an empty argument would match the first of
    // them.
    if (platformOrderId.empty()) return nullptr;
    for (const PurchaseOrder& o : orders_)
        if (o.platformOrderId == platformOrderId) return &o;
    return nullptr;
}

const PurchaseOrder* PurchaseLedger::NewestPending(Kind kind, std::string_view productId) const {
    for (auto it = orders_.rbegin(); it != orders_.rend(); ++it) {
        if (it->kind != kind || it->state != State::Pending || it->gated) continue;
        // A redeem may be opened before its product is known, and then it answers for any product.
        // The newest match wins even over an exact one: with L4 for "a" and a newer L5 without a
        // product, asking for "a" gives L5.
        const bool anyProduct = kind == Kind::Redeem && it->productId.empty();
        if (anyProduct || it->productId == productId) return &*it;
    }
    return nullptr;
}

// Unlike NewestPending, this wants the exact product even for a redeem and passes over orders that
// already carry a store order.
const PurchaseOrder* PurchaseLedger::NewestUnbound(Kind kind, std::string_view productId) const {
    for (auto it = orders_.rbegin(); it != orders_.rend(); ++it)
        if (it->kind == kind && it->state == State::Pending && !it->gated && it->platformOrderId.empty() &&
            it->productId == productId)
            return &*it;
    return nullptr;
}

// The state is not looked at, so the answer may be an order already delivered or failed; the
// caller has to check.
const PurchaseOrder* PurchaseLedger::NewestPurchase(std::string_view productId) const {
    for (auto it = orders_.rbegin(); it != orders_.rend(); ++it)
        if (it->kind == Kind::Purchase && !it->gated && it->productId == productId) return &*it;
    return nullptr;
}

const PurchaseOrder* PurchaseLedger::NewestUnboundTimedOut(std::string_view productId) const {
    for (auto it = orders_.rbegin(); it != orders_.rend(); ++it)
        if (it->kind == Kind::Purchase && it->state == State::TimedOut && !it->gated &&
            it->platformOrderId.empty() && it->productId == productId)
            return &*it;
    return nullptr;
}

// Gated and bound orders count here too, unlike in NewestUnboundTimedOut, and a redeem without a
// product again matches any.
const PurchaseOrder* PurchaseLedger::NewestTimedOutRedeem(std::string_view productId) const {
    for (auto it = orders_.rbegin(); it != orders_.rend(); ++it)
        if (it->kind == Kind::Redeem && it->state == State::TimedOut &&
            (it->productId.empty() || it->productId == productId))
            return &*it;
    return nullptr;
}

// Looks in the orders still held and in the ids of dropped ones. The binary search relies on
// retired_ being sorted, which Retire ensures by inserting at the lower bound.
bool PurchaseLedger::KnowsStoreOrder(std::string_view platformOrderId) const {
    if (platformOrderId.empty()) return false;
    return FindByPlatformOrder(platformOrderId) != nullptr ||
           std::binary_search(retired_.begin(), retired_.end(), platformOrderId);
}

void PurchaseLedger::Retire(const std::string& platformOrderId) {
    if (platformOrderId.empty()) return;
    const auto at = std::lower_bound(retired_.begin(), retired_.end(), platformOrderId);
    if (at == retired_.end() || *at != platformOrderId) retired_.insert(at, platformOrderId);
}

// Sorted by store order id with one entry for each; when an id comes again, the first entry stays.
// RetiredDeliveryOf searches by the same ordering, so the two comparisons must agree.
void PurchaseLedger::RetireDelivery(RetiredDelivery delivery) {
    if (delivery.platformOrderId.empty()) return;
    const auto at = std::lower_bound(
        retiredDeliveries_.begin(), retiredDeliveries_.end(), delivery.platformOrderId,
        [](const RetiredDelivery& r, const std::string& store) { return r.platformOrderId < store; });
    if (at == retiredDeliveries_.end() || at->platformOrderId != delivery.platformOrderId)
        retiredDeliveries_.insert(at, std::move(delivery));
}

const PurchaseLedger::RetiredDelivery* PurchaseLedger::RetiredDeliveryOf(
    std::string_view platformOrderId) const {
    if (platformOrderId.empty()) return nullptr;
    const auto at = std::lower_bound(
        retiredDeliveries_.begin(), retiredDeliveries_.end(), platformOrderId,
        [](const RetiredDelivery& r, std::string_view store) { return r.platformOrderId < store; });
    return at != retiredDeliveries_.end() && at->platformOrderId == platformOrderId ? &*at : nullptr;
}

bool PurchaseLedger::Advance(std::string_view id, State to) {
    PurchaseOrder* o = find(id);
    if (!o) return false;
    // Delivered is reached only through Paid, and nothing leads out of Delivered or Failed. A
    // timed-out order can go to Paid and then Delivered, each returning true; a second Delivered
    // returns false, so a repeated answer can be told from the first.
    const bool allowed =
        (o->state == State::Pending && (to == State::Paid || to == State::Failed || to == State::TimedOut)) ||
        (o->state == State::TimedOut && (to == State::Paid || to == State::Failed)) ||
        (o->state == State::Paid && to == State::Delivered);
    if (!allowed) return false;
    // settled orders are trimmed when the next one opens, so the one settled now is still there to read
    o->state = to;
    return true;
}

bool PurchaseLedger::Bind(std::string_view id, const std::string& platformOrderId) {
    PurchaseOrder* o = find(id);
    // An order takes one store order and keeps it. KnowsStoreOrder also covers dropped orders, so
    // a store order once used cannot be bound to a second order after the first was trimmed.
    if (!o || o->settled() || !o->platformOrderId.empty() || platformOrderId.empty() ||
        KnowsStoreOrder(platformOrderId))
        return false;
    o->platformOrderId = platformOrderId;
    return true;
}

// Fills in the product of a redeem opened without one, once. From then on NewestPending finds that
// order only under this product.
bool PurchaseLedger::AdoptProduct(std::string_view id, const std::string& productId) {
    PurchaseOrder* o = find(id);
    if (!o || o->kind != Kind::Redeem || o->settled() || !o->productId.empty()) return false;
    o->productId = productId;
    return true;
}

bool PurchaseLedger::Gate(std::string_view id) {
    PurchaseOrder* o = find(id);
    if (!o || o->state != State::Pending) return false;
    // A gated order is passed over by NewestPending, NewestUnbound, NewestPurchase and
    // NewestUnboundTimedOut but is still found by id, and Advance moves it as usual. Gating needs
    // a pending order; Ungate works in any state.
    o->gated = true;
    return true;
}

bool PurchaseLedger::Ungate(std::string_view id) {
    PurchaseOrder* o = find(id);
    if (!o || !o->gated) return false;
    o->gated = false;
    return true;
}

bool PurchaseLedger::SetAward(std::string_view id, std::vector<std::pair<std::string, int>> award) {
    PurchaseOrder* o = find(id);
    if (!o || !o->open()) return false;
    // Replaces the whole award rather than adding to it. Amounts are stored as given, but
    // readOrder takes back only those from 1 to INT_MAX.
    o->award = std::move(award);
    return true;
}

// Returns copies of the ids, oldest first, so the caller can advance or open orders while going
// through them.
std::vector<std::string> PurchaseLedger::IdsInState(State state) const {
    std::vector<std::string> ids;
    for (const PurchaseOrder& o : orders_)
        if (o.state == state) ids.push_back(o.id);
    return ids;
}

void PurchaseLedger::DropOldSettled() {
    std::size_t settled = 0;
    for (const PurchaseOrder& o : orders_) settled += o.settled() ? 1 : 0;
    // Goes from the oldest order and stops once kKeptSettled settled ones are left: with two too
    // many, the two oldest settled orders go. Unsettled orders are stepped over however old they
    // are.
    for (auto it = orders_.begin(); settled > kKeptSettled && it != orders_.end();) {
        if (!it->settled()) {
            ++it;
            continue;
        }
        // Must come before the erase, which destroys the order being read. An order that never got
        // a store id leaves no entry, because both calls ignore an empty one.
        Retire(it->platformOrderId);
        if (it->state == State::Delivered) RetireDelivery({it->platformOrderId, it->id, it->productId});
        it = orders_.erase(it);
        --settled;
    }
}

std::string PurchaseLedger::ToText() const {
    nlohmann::ordered_json list = nlohmann::ordered_json::array();
    for (const PurchaseOrder& o : orders_) {
        nlohmann::ordered_json j;
        j["id"] = o.id;
        j["kind"] = ToString(o.kind);
        j["state"] = ToString(o.state);
        j["product"] = o.productId;
        j["platformOrder"] = o.platformOrderId;
        j["price"] = floatText(o.price);
        // Members at their default are left out, here and below, and readOrder fills the same
        // defaults back in.
        if (!o.origin.empty()) j["origin"] = o.origin;
        if (o.openedAtMs > 0) j["opened"] = o.openedAtMs;
        if (o.gated) j["gated"] = true;
        if (!o.award.empty()) {
            nlohmann::ordered_json award = nlohmann::ordered_json::array();
            for (const auto& [name, amount] : o.award)
                award.push_back(nlohmann::ordered_json::array({name, amount}));
            j["award"] = std::move(award);
        }
        list.push_back(std::move(j));
    }
    nlohmann::ordered_json root;
    root["next"] = next_;
    root["orders"] = std::move(list);
    if (!retired_.empty()) root["retiredStoreOrders"] = retired_;
    if (!retiredDeliveries_.empty()) {
        nlohmann::ordered_json delivered = nlohmann::ordered_json::array();
        for (const RetiredDelivery& r : retiredDeliveries_)
            delivered.push_back(nlohmann::ordered_json::array({r.platformOrderId, r.id, r.productId}));
        root["retiredDeliveries"] = std::move(delivered);
    }
    // The texts must be valid UTF-8, because dump throws on anything else.
    return root.dump();
}

std::optional<PurchaseLedger> PurchaseLedger::Parse(std::string_view text, std::string* why) {
    // With exceptions off, text that is not JSON yields a discarded value, which the object test
    // below turns into a failure.
    const auto root = nlohmann::json::parse(text, nullptr, false);
    const auto fail = [why](std::string what) -> std::optional<PurchaseLedger> {
        if (why) *why = std::move(what);
        return std::nullopt;
    };
    if (!root.is_object()) return fail("the ledger is no JSON object");
    const auto orders = root.find("orders");
    if (orders == root.end() || !orders->is_array()) return fail("the ledger has no list of orders");
    PurchaseLedger ledger;
    std::string skipped;
    // Damaged entries are skipped one by one and do not fail the whole ledger. Their problems are
    // joined with "; " and handed out through why beside a valid result, so a text in why does not
    // by itself mean that Parse failed.
    const auto note = [&skipped](const std::string& what) { skipped += (skipped.empty() ? "" : "; ") + what; };
    std::uint64_t highest = 0;
    for (const auto& entry : *orders) {
        std::string problem;
        auto o = readOrder(entry, problem);
        // Of two orders with the same id the first stays, which keeps lookups by id unambiguous.
        if (o && ledger.Find(o->id)) {
            problem = "order " + o->id + " is there twice";
            o.reset();
        }
        if (!o) {
            note(problem);
            continue;
        }
        highest = std::max(highest, IdNumber(o->id).value_or(0));
        ledger.orders_.push_back(std::move(*o));
    }
    if (const auto retired = root.find("retiredStoreOrders"); retired != root.end()) {
        if (retired->is_array()) {
            for (const auto& id : *retired)
                if (id.is_string())
                    ledger.Retire(id.get<std::string>());
                else
                    note("a retired store order does not read");
        } else {
            note("the retired store orders do not read");
        }
    }
    if (const auto delivered = root.find("retiredDeliveries"); delivered != root.end()) {
        if (delivered->is_array()) {
            for (const auto& r : *delivered)
                if (r.is_array() && r.size() == 3 && r[0].is_string() && r[1].is_string() && r[2].is_string())
                    ledger.RetireDelivery(
                        {r[0].get<std::string>(), r[1].get<std::string>(), r[2].get<std::string>()});
                else
                    note("a dropped delivery does not read");
        } else {
            note("the dropped deliveries do not read");
        }
    }
    // Ids are never used twice, whatever "next" says.
    const auto next = root.find("next");
    const std::uint64_t stored =
        next != root.end() && next->is_number_unsigned() ? next->get<std::uint64_t>() : std::uint64_t{1};
    // Takes the larger of the stored counter and one past the highest id read: with L4 and L9 in
    // the list and a stored 3, the next id is L10. A missing or negative counter counts as 1.
    ledger.next_ = std::max(stored, highest == UINT64_MAX ? highest : highest + 1);
    if (why) *why = std::move(skipped);
    return ledger;
}

std::string_view PurchaseLedger::ToString(State state) {
    return kStateNames[static_cast<std::size_t>(state)];
}

std::optional<PurchaseLedger::State> PurchaseLedger::ParseState(std::string_view name) {
    for (std::size_t i = 0; i < kStateNames.size(); ++i)
        if (kStateNames[i] == name) return static_cast<State>(i);
    return std::nullopt;
}

std::string_view PurchaseLedger::ToString(Kind kind) {
    return kKindNames[static_cast<std::size_t>(kind)];
}

std::optional<PurchaseLedger::Kind> PurchaseLedger::ParseKind(std::string_view name) {
    for (std::size_t i = 0; i < kKindNames.size(); ++i)
        if (kKindNames[i] == name) return static_cast<Kind>(i);
    return std::nullopt;
}
