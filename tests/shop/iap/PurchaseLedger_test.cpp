// The order ledger on its own: orders only move forward, answers find their order, and the saved
// form reads back (a damaged order costs only itself).
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "shop/iap/PurchaseLedger.h"

namespace {

using Kind = PurchaseOrder::Kind;
using State = PurchaseOrder::State;

// Open gives a Pending order, and the steps of a row run on that same order, so each answer of
// Advance depends on the steps before it.
TEST(PurchaseLedger, OrdersMoveOnlyForward) {
    struct Case {
        std::vector<State> path;  // steps tried in turn from a new order
        std::vector<bool> taken;
    };
    // In the row Paid, Delivered, Paid the first two steps are taken and the third is refused,
    // because a delivered order has no step left. Pending is refused even for a new order: it is
    // the state the order is already in.
    const std::vector<Case> cases = {
        {{State::Paid, State::Delivered}, {true, true}},
        {{State::Failed}, {true}},
        {{State::Delivered}, {false}},                  // no grant without its claim
        {{State::Paid, State::Failed}, {true, false}},  // a saved claim is paid, never failed
        {{State::Failed, State::Paid}, {true, false}},  // a late success cannot revive it
        {{State::Paid, State::Delivered, State::Paid}, {true, true, false}},
        {{State::Pending}, {false}},
    };
    for (const Case& c : cases) {
        PurchaseLedger ledger;
        const std::string id = ledger.Open(Kind::Purchase, "p", 1.0f).id;
        for (std::size_t i = 0; i < c.path.size(); ++i)
            EXPECT_EQ(ledger.Advance(id, c.path[i]), c.taken[i])
                << "step " << i << " to " << PurchaseLedger::ToString(c.path[i]);
    }
    PurchaseLedger ledger;
    EXPECT_FALSE(ledger.Advance("L9", State::Paid)) << "an unknown order";
}

TEST(PurchaseLedger, AnswersFindTheNewestPendingOrderOfTheirProduct) {
    PurchaseLedger ledger;
    // The ids are kept as strings of their own and looked up again later, so no check depends on
    // what Open answered staying valid while more orders are opened.
    const std::string a1 = ledger.Open(Kind::Purchase, "a", 1.0f).id;
    const std::string b = ledger.Open(Kind::Purchase, "b", 1.0f).id;
    const std::string a2 = ledger.Open(Kind::Purchase, "a", 1.0f).id;
    const std::string redeem = ledger.Open(Kind::Redeem, "", 0.0f).id;
    EXPECT_EQ(ledger.NewestPending(Kind::Purchase, "a")->id, a2);
    EXPECT_EQ(ledger.NewestPending(Kind::Purchase, "b")->id, b);
    EXPECT_EQ(ledger.NewestPending(Kind::Purchase, "c"), nullptr);
    EXPECT_EQ(ledger.NewestPending(Kind::Redeem, "any")->id, redeem) << "a redeem page matches any product";
    EXPECT_EQ(ledger.NewestPending(Kind::Redeem, "a")->id, redeem);

    // The platform's order id belongs to one order for good.
    EXPECT_TRUE(ledger.Bind(a2, "P-1"));
    // The second id is refused and the first one stays, which is why the lookup of P-1 still finds
    // a2.
    EXPECT_FALSE(ledger.Bind(a2, "P-2"));
    EXPECT_EQ(ledger.FindByPlatformOrder("P-1")->id, a2);
    // The orders a1, b and redeem have no platform id here, so a search for the empty text must
    // not pick one of them.
    EXPECT_EQ(ledger.FindByPlatformOrder(""), nullptr);
    // a2 is newer but bound to P-1, so the search for an unbound order goes back to a1.
    EXPECT_EQ(ledger.NewestUnbound(Kind::Purchase, "a")->id, a1);

    // Settled orders answer nothing new.
    ledger.Advance(a2, State::Failed);
    EXPECT_EQ(ledger.NewestPending(Kind::Purchase, "a")->id, a1);
    EXPECT_FALSE(ledger.Bind(a2, "P-3"));
    EXPECT_TRUE(ledger.AdoptProduct(redeem, "r"));
    EXPECT_FALSE(ledger.AdoptProduct(redeem, "s")) << "a redeem order learns its product once";
    EXPECT_FALSE(ledger.AdoptProduct(a1, "x")) << "a purchase never changes its product";
}

TEST(PurchaseLedger, SavedFormReadsBackAndADamagedOrderCostsOnlyItself) {
    PurchaseLedger ledger;
    // 0.1f has no exact binary value. A saved text with too few digits would read back as a
    // neighbouring float, and the exact comparison below would fail.
    const std::string a = ledger.Open(Kind::Purchase, "com.x.keys.7", 0.1f).id;
    ledger.Bind(a, "GPA.1234");
    const std::vector<std::pair<std::string, int>> award = {{"coin", 500}, {"key", 2}};
    ASSERT_TRUE(ledger.SetAward(a, award));
    const std::string r = ledger.Open(Kind::Redeem, "", 0.0f).id;
    ledger.Advance(r, State::Failed);
    // The text starts as something other than empty, so the later check shows that a full read
    // leaves no complaint behind.
    std::string why = "?";
    const auto back = PurchaseLedger::Parse(ledger.ToText(), &why);
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(why, "");
    ASSERT_EQ(back->orders().size(), 2u);
    const PurchaseOrder& o = back->orders()[0];
    EXPECT_EQ(o.id, a);
    EXPECT_EQ(o.productId, "com.x.keys.7");
    EXPECT_EQ(o.platformOrderId, "GPA.1234");
    EXPECT_EQ(o.price, 0.1f) << "the price stays the same float";
    EXPECT_EQ(o.award, award) << "the award is kept in its order";
    EXPECT_TRUE(back->orders()[1].award.empty());
    EXPECT_EQ(back->orders()[1].kind, Kind::Redeem);
    EXPECT_EQ(back->orders()[1].state, State::Failed);
    // Writing the read ledger out again gives the same text, which also covers saved fields that
    // have no check of their own here.
    EXPECT_EQ(back->ToText(), ledger.ToText());

    struct Bad {
        const char* text;
        std::size_t kept;  // orders read; npos: no ledger at all
    };
    const std::size_t none = std::string::npos;
    // A text without a list of orders gives no ledger. With a list, bad entries are left out one
    // by one: the fourth row holds a whole order, the number 7 and an entry with only a kind, so
    // one order remains. A repeated id also costs only the repeat.
    const std::vector<Bad> bad = {
        {"", none},
        {"[]", none},
        {R"({"next":3})", none},
        {R"({"orders":[{"id":"L1","kind":"Purchase","state":"Paid","product":"p"},7,{"kind":"Purchase"}]})",
         1},
        {R"({"orders":[{"id":"L1","kind":"Purchase","state":"Gone","product":"p"}]})", 0},
        {R"({"orders":[{"id":"L1","kind":"Purchase","state":"Paid","price":"x"}]})", 0},
        {R"({"orders":[{"id":"L1","kind":"Purchase","state":"Paid"},{"id":"L1","kind":"Redeem","state":"Paid"}]})",
         1},
    };
    for (const Bad& b : bad) {
        SCOPED_TRACE(b.text);
        // Cleared for each row, or the complaint of an earlier row would satisfy the check that
        // this one left a text.
        why.clear();
        const auto read = PurchaseLedger::Parse(b.text, &why);
        if (b.kept == none) {
            EXPECT_FALSE(read.has_value());
            continue;
        }
        ASSERT_TRUE(read.has_value());
        EXPECT_EQ(read->orders().size(), b.kept);
        EXPECT_FALSE(why.empty()) << "the orders left out are named";
    }

    // An id is never handed out twice, whatever the saved counter says.
    auto stale =
        PurchaseLedger::Parse(R"({"next":1,"orders":[{"id":"L5","kind":"Purchase","state":"Paid"}]})");
    ASSERT_TRUE(stale.has_value());
    // The saved counter says 1, but L5 is in the list, so the next number is 5 + 1.
    EXPECT_EQ(stale->Open(Kind::Purchase, "p", 0.0f).id, "L6");
    ASSERT_TRUE(stale->Advance("L5", State::Delivered));
    EXPECT_FALSE(stale->SetAward("L5", award)) << "a settled order takes no award";

    // An award entry that does not read is left out; its order and the other entries stay.
    const auto odd = PurchaseLedger::Parse(
        R"({"orders":[{"id":"L1","kind":"Purchase","state":"Paid","award":[["coin",5],["key",0],)"
        R"(["key","x"],[3,3],["coin"],7,["key",99999999999],["key",4]]},)"
        R"({"id":"L2","kind":"Purchase","state":"Paid","award":"coin"}]})",
        &why);
    ASSERT_TRUE(odd.has_value());
    ASSERT_EQ(odd->orders().size(), 2u);
    // Eight entries go in and two come out. Left out are a zero amount, an amount that is text, a
    // name that is a number, an entry without an amount, a bare 7 and an amount too large for an
    // int.
    EXPECT_EQ(odd->orders()[0].award, (std::vector<std::pair<std::string, int>>{{"coin", 5}, {"key", 4}}));
    EXPECT_TRUE(odd->orders()[1].award.empty());
}

TEST(PurchaseLedger, OpenOrdersStayAndOnlyTheOldestSettledOnesGo) {
    PurchaseLedger ledger;
    const std::string first = ledger.Open(Kind::Purchase, "kept", 1.0f).id;
    std::string oldestSettled;
    for (std::size_t i = 0; i < PurchaseLedger::kKeptSettled + 3; ++i) {
        const std::string id = ledger.Open(Kind::Purchase, "p", 1.0f).id;
        if (i == 0) oldestSettled = id;
        ledger.Advance(id, State::Failed);
    }
    // The loop's last order settles after the loop's last Open, so one more Open follows before
    // the counts are checked.
    ledger.Open(Kind::Purchase, "next", 1.0f);
    EXPECT_NE(ledger.Find(first), nullptr) << "a pending order is never dropped";
    EXPECT_EQ(ledger.Find(oldestSettled), nullptr);
    // Of kKeptSettled + 3 failed orders the three oldest are gone; the two pending orders do not
    // count towards the limit.
    EXPECT_EQ(ledger.IdsInState(State::Failed).size(), PurchaseLedger::kKeptSettled);
}

TEST(PurchaseLedger, ADroppedDeliveryKeepsItsIdAndProductThroughTheSavedForm) {
    PurchaseLedger ledger;
    const std::string delivered = ledger.Open(Kind::Purchase, "board", 1.0f).id;
    ledger.Bind(delivered, "GPA.board");
    ledger.Advance(delivered, State::Paid);
    ledger.Advance(delivered, State::Delivered);
    const std::string failed = ledger.Open(Kind::Purchase, "coins", 1.0f).id;
    ledger.Bind(failed, "GPA.failed");
    ledger.Advance(failed, State::Failed);
    // One more failed order than the ledger keeps pushes out both older ones, the delivered and
    // the failed.
    for (std::size_t i = 0; i < PurchaseLedger::kKeptSettled + 1; ++i)
        ledger.Advance(ledger.Open(Kind::Purchase, "p", 1.0f).id, State::Failed);
    ledger.Open(Kind::Purchase, "next", 1.0f);
    ASSERT_EQ(ledger.Find(delivered), nullptr);
    const auto read = PurchaseLedger::Parse(ledger.ToText());
    ASSERT_TRUE(read.has_value());
    const PurchaseLedger::RetiredDelivery* r = read->RetiredDeliveryOf("GPA.board");
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->id, delivered);
    EXPECT_EQ(r->productId, "board");
    EXPECT_EQ(read->RetiredDeliveryOf("GPA.failed"), nullptr) << "a failed order delivered nothing";
    // A dropped failed order leaves its store id known, so a late answer for it can still be
    // recognised, but it has no delivery record.
    EXPECT_TRUE(read->KnowsStoreOrder("GPA.failed"));
    EXPECT_EQ(read->RetiredDeliveryOf(""), nullptr);
    // a bad entry among good ones costs only itself
    std::string why;
    const auto old = PurchaseLedger::Parse(
        R"({"next":3,"orders":[],"retiredDeliveries":[["GPA.a","L1","x"],["GPA.b",2,"y"]]})", &why);
    // The second entry has the number 2 where the order id must be text, so it alone is skipped
    // and named in the message.
    ASSERT_TRUE(old.has_value());
    EXPECT_NE(old->RetiredDeliveryOf("GPA.a"), nullptr);
    EXPECT_EQ(old->RetiredDeliveryOf("GPA.b"), nullptr);
    EXPECT_NE(why.find("dropped delivery"), std::string::npos);
}

}  // namespace
