/*
 * Checks a static store that trades a value for a numbered ticket and gives the value back once.
 * Tickets come from a counter that rises by one with each accepted deposit and is not reset when
 * the store is emptied, so an old ticket cannot match a newer value. Since the store is shared,
 * tests empty it first.
 */
#include "framework/events/Depository.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

using Tovrik::Common::Depository;

TEST(Depository, TicketsCheckOutExactlyOnceAndEmptyDepositsTakeNone) {
    Depository::RemoveAll();
    int ctx = 0;
    // Ticket 0 means nothing was stored, and checking it out later gives an empty value.
    EXPECT_EQ(Depository::CheckIn(std::any{}, &ctx), 0);
    const int32_t a = Depository::CheckIn(std::string("a"), &ctx);
    const int32_t b = Depository::CheckIn(std::string("b"), &ctx);
    EXPECT_GT(a, 0);
    EXPECT_EQ(b, a + 1) << "an empty check-in must not advance the counter";
    EXPECT_EQ(std::any_cast<std::string>(Depository::CheckOut(a)), "a");
    EXPECT_FALSE(Depository::CheckOut(a).has_value());
    EXPECT_FALSE(Depository::CheckOut(0).has_value());
    EXPECT_FALSE(Depository::CheckOut(b + 100).has_value());
    Depository::RemoveAll();
    EXPECT_FALSE(Depository::CheckOut(b).has_value());
    EXPECT_GT(Depository::CheckIn(1, nullptr), b) << "the counter keeps counting after RemoveAll";
    Depository::RemoveAll();
}

TEST(Depository, RemoveByContextTakesOnlyThatContext) {
    Depository::RemoveAll();
    int c = 0, d = 0;
    const int32_t t1 = Depository::CheckIn(1, &c);
    const int32_t t2 = Depository::CheckIn(2, &d);
    const int32_t t3 = Depository::CheckIn(3, &c);
    // Removal hands back the values keyed by ticket, so the caller can still use them.
    auto removed = Depository::RemoveByContext(&c);
    ASSERT_EQ(removed.size(), 2u);
    EXPECT_EQ(std::any_cast<int>(removed.at(t1)), 1);
    EXPECT_EQ(std::any_cast<int>(removed.at(t3)), 3);
    EXPECT_FALSE(Depository::CheckOut(t1).has_value());
    EXPECT_EQ(std::any_cast<int>(Depository::CheckOut(t2)), 2);
}

TEST(Depository, TicketsStayUniqueAcrossThreads) {
    Depository::RemoveAll();
    std::vector<std::vector<int32_t>> got(4);
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t)
        threads.emplace_back([&, t] {
            // Each thread writes only to its own list, so the test needs no lock; the store's
            // counter is what they compete for.
            for (int i = 0; i < 200; ++i) got[t].push_back(Depository::CheckIn(i, nullptr));
        });
    for (auto& t : threads) t.join();
    std::vector<int32_t> all;
    for (auto& g : got) all.insert(all.end(), g.begin(), g.end());
    std::sort(all.begin(), all.end());
    // Sorting brings equal tickets together, so no equal neighbours means all 4 x 200 = 800 are
    // different.
    EXPECT_EQ(std::adjacent_find(all.begin(), all.end()), all.end());
    EXPECT_EQ(Depository::Count(), 800u);
    Depository::RemoveAll();
}
