/*
 * Checks a list that hands out its entries in a shuffled order while keeping repeats apart. An
 * entry moves from the ready list to the used list when it is picked, and once few are ready the
 * used ones are put back behind them. This order of refilling is what keeps the same entry from
 * coming twice in a row. Seeded generators drive the tests on spacing and reuse, and scripted ones
 * those on exact contents and draw counts.
 */
#include "framework/random/SemiRandomlyOrderedList.h"

#include <gtest/gtest.h>

#include <map>

#include "Pickers_support.h"
#include "framework/random/MTRandomGen.h"

using namespace NORVAK::Common::Utilities;
using pickers_test::ScriptedGen;

TEST(SemiRandomlyOrderedList, NeverHandsOutTheSameEntryTwiceInARow) {
    for (int size : {2, 3, 4, 5, 7, 10}) {
        std::vector<int> source;
        for (int i = 1; i <= size; ++i) source.push_back(i);
        MTRandomGen gen(static_cast<uint32_t>(size), 0);
        NorvakRandom random(gen);
        SemiRandomlyOrderedList<int> list;
        list.Build(source, random);
        std::vector<int> out;
        for (int i = 0; i < 400; ++i) out.push_back(list.GetNext(random));
        for (size_t i = 1; i < out.size(); ++i)
            ASSERT_NE(out[i], out[i - 1]) << "size " << size << " at " << i;
        // Seven is the first size at which a refill finds three entries still ready: after four
        // picks 3 are ready and 4 used, so the entry just picked goes back behind those three.
        // Smaller lists refill with only one or two ahead of it.
        if (size >= 7) {
            // From seven entries up an entry comes back only after at least three others.
            for (size_t i = 3; i < out.size(); ++i) {
                ASSERT_NE(out[i], out[i - 2]);
                ASSERT_NE(out[i], out[i - 3]);
            }
        }
        EXPECT_EQ(list.TotalEntries(), size);
    }
}

TEST(SemiRandomlyOrderedList, OneEntryRepeatsAndTwoAlternate) {
    MTRandomGen gen(1, 0);
    NorvakRandom random(gen);
    SemiRandomlyOrderedList<int> one;
    one.Build(std::vector<int>{9}, random);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(one.GetNext(random), 9);

    SemiRandomlyOrderedList<int> two;
    two.Build(std::vector<int>{1, 2}, random);
    const int first = two.GetNext(random);
    // The two values add up to 3, so 3 - first is the other one, expected at each odd position.
    for (int i = 1; i < 10; ++i) EXPECT_EQ(two.GetNext(random), i % 2 ? 3 - first : first);
}

TEST(SemiRandomlyOrderedList, EmptyListGivesTheEmptyValueWithoutDrawing) {
    ScriptedGen gen;
    NorvakRandom random(gen);
    SemiRandomlyOrderedList<int> list;
    // The empty value is a default-constructed entry, 0 for int, so a caller cannot tell it from a
    // stored 0 without asking IsEmpty.
    EXPECT_EQ(list.GetNext(random), 0);
    EXPECT_EQ(list.GetNextMatching(random, [](int) { return true; }), 0);
    EXPECT_EQ(gen.draws, 0);
    EXPECT_TRUE(list.IsEmpty());
}

TEST(SemiRandomlyOrderedList, RejectingEverythingConsumesNothingAndAsksOncePerDistinctEntry) {
    ScriptedGen gen;
    NorvakRandom random(gen);
    SemiRandomlyOrderedList<int> list;
    for (int v : {1, 2, 2, 3, 1}) list.Add(v);
    std::map<int, int> asked;
    // The comma operator counts the question and then answers false. The duplicates of 1 and 2
    // must not be offered again, since a predicate that refused a value once would refuse it
    // again.
    EXPECT_EQ(list.GetNextMatching(random, [&](int v) { return ++asked[v], false; }), 0);
    EXPECT_EQ(asked, (std::map<int, int>{{1, 1}, {2, 1}, {3, 1}}));
    // A failed search leaves the ready order untouched, duplicates included.
    EXPECT_EQ(list.ReadyEntries(), (std::vector<int>{1, 2, 2, 3, 1}));
    EXPECT_TRUE(list.UsedEntries().empty());
}

TEST(SemiRandomlyOrderedList, MatchingConsumesTheFirstAcceptedEntry) {
    ScriptedGen gen;
    NorvakRandom random(gen);
    SemiRandomlyOrderedList<int> list;
    for (int v : {1, 2, 3, 4, 5, 6}) list.Add(v);
    // 1, 2 and 3 are refused in turn, 2 because it is not above 2, and 4 is the first to pass.
    // Only 4 moves to the used list; the entries skipped on the way keep their places.
    EXPECT_EQ(list.GetNextMatching(random, [](int v) { return v % 2 == 0 && v > 2; }), 4);
    EXPECT_EQ(list.ReadyEntries(), (std::vector<int>{1, 2, 3, 5, 6}));
    EXPECT_EQ(list.UsedEntries(), (std::vector<int>{4}));
}

TEST(SemiRandomlyOrderedList, RefillRulesPutUsedEntriesBehindTheReadyOnes) {
    struct Case {
        int size;
        int consumed;  // GetNext calls
        size_t ready;  // ready count after them
    };
    // Refill after a consume when (ready <= 3 and used >= 4) or (ready <= 2 and used >= 3) or ready <= 1.
    const Case cases[] = {{5, 1, 4}, {5, 2, 3}, {5, 3, 5}, {8, 4, 4}, {8, 5, 8},
                          {2, 1, 2}, {3, 1, 2}, {3, 2, 3}, {4, 2, 2}, {4, 3, 4}};
    for (const auto& c : cases) {
        ScriptedGen gen;
        NorvakRandom random(gen);
        SemiRandomlyOrderedList<int> list;
        for (int i = 1; i <= c.size; ++i) list.Add(i);
        for (int i = 0; i < c.consumed; ++i) list.GetNext(random);
        EXPECT_EQ(list.ReadyEntries().size(), c.ready) << c.size << " after " << c.consumed;
        EXPECT_EQ(list.TotalEntries(), c.size);
        // Entries that were still ready come first, in their order.
        EXPECT_EQ(list.ReadyEntries().front(), c.consumed + 1);
    }
}

TEST(SemiRandomlyOrderedList, ClearEmptiesEveryList) {
    MTRandomGen gen(1, 0);
    NorvakRandom random(gen);
    SemiRandomlyOrderedList<int> list;
    list.Build(std::vector<int>{1, 2, 3}, random);
    // One pick of three meets no refill rule, so Clear finds entries in both the ready and the
    // used list.
    list.GetNext(random);
    list.Clear();
    EXPECT_TRUE(list.IsEmpty());
    EXPECT_TRUE(list.AllEntries().empty());
}

// A list reused for build after build (cleared, its room kept, or reserved ahead) hands out the very
// sequence a list made for that build would.
TEST(SemiRandomlyOrderedList, ReusedOrReservedListPicksAsAFreshOne) {
    struct Build {
        int size;
        size_t reserved;  // Reserve called before the build; 0: none
        bool matching;    // picks through GetNextMatching (odd entries only) instead of GetNext
    };
    // Larger then smaller and back: a kept list that kept entries of the last build would show.
    const Build builds[] = {{9, 0, false}, {3, 0, false}, {12, 40, true}, {1, 0, false},
                            {7, 2, true},  {5, 5, false}, {9, 0, true}};
    auto picks = [](SemiRandomlyOrderedList<int>& list, const Build& b, uint32_t seed) {
        // The generator is made anew from the seed on each call, so two calls with equal seeds see
        // the same draws and any difference comes from the list.
        MTRandomGen gen(seed, 0);
        NorvakRandom random(gen);
        std::vector<int> source;
        for (int i = 1; i <= b.size; ++i) source.push_back(i);
        if (b.reserved) list.Reserve(b.reserved);
        list.Build(source, random);
        std::vector<int> out;
        // Sixty picks are more than any size in the table, so the rows that use GetNext run
        // through refills and not just the first shuffle.
        for (int i = 0; i < 60; ++i)
            out.push_back(b.matching ? list.GetNextMatching(random, [](int v) { return v % 2 == 1; })
                                     : list.GetNext(random));
        return out;
    };
    SemiRandomlyOrderedList<int> reused;
    uint32_t seed = 11;
    for (const Build& b : builds) {
        SemiRandomlyOrderedList<int> fresh;
        // The same build without the reservation, so the expected sequence comes from a list that
        // was neither reused nor reserved.
        const Build plain{b.size, 0, b.matching};
        const std::vector<int> expected = picks(fresh, plain, seed);
        reused.Clear();
        EXPECT_EQ(picks(reused, b, seed), expected) << "size " << b.size << " reserved " << b.reserved;
        EXPECT_EQ(reused.TotalEntries(), b.size);
        // Counts from this build alone: entries surviving from the one before would make it
        // larger.
        EXPECT_EQ(reused.AllEntries().size(), static_cast<size_t>(b.size));
        ++seed;
    }
}
