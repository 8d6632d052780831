/*
 * Checks generic helpers that work on standard containers: sorted and distinct insertion, random
 * choice, index checks, conversion between maps and pair lists, and lookups that answer through
 * callbacks. The insertion helpers change the container passed in, so the tests look at its
 * contents as well as the return value. Edge input is handled per helper: a bad index or a null
 * map is ignored, while an empty list or a repeated key throws.
 */
#include "framework/util/CollectionExtensions.h"

#include <gtest/gtest.h>

#include <list>
#include <map>
#include <set>
#include <string>

#include "framework/util/DictionaryExt.h"

using namespace Tovrik::Common::Extensions;

TEST(CollectionExtensions, AddSortedKeepsAscendingOrder) {
    struct Case {
        std::vector<int> list;
        int item;
        std::vector<int> result;
    };
    // The list must already be ascending. Equal items are kept rather than merged, so adding 3 to
    // {1, 3} gives {1, 3, 3}; the other rows insert at the front, in the middle and into an empty
    // list.
    const Case cases[] = {
        {{}, 5, {5}},
        {{1, 3}, 2, {1, 2, 3}},
        {{1, 3}, 0, {0, 1, 3}},
        {{1, 3}, 3, {1, 3, 3}},
        {{1, 3}, 1, {1, 1, 3}},
        {{1, 2, 4, 4, 7, 9}, 4, {1, 2, 4, 4, 4, 7, 9}},
        {{1, 2, 4, 4, 7, 9}, 8, {1, 2, 4, 4, 7, 8, 9}},
    };
    // Copied on purpose, since the rows are const and AddSorted changes the list in place.
    for (auto c : cases) {
        CollectionExtensions::AddSorted(c.list, c.item);
        EXPECT_EQ(c.list, c.result) << c.item;
    }
}

TEST(CollectionExtensions, RandomPicksAndShufflesKeepTheElements) {
    std::vector<int> v{1, 2, 3, 4, 5, 6, 7, 8};
    // A std::list has no index access, so this covers picking from a plain sequence as well as
    // from a vector.
    const std::list<int> seq(v.begin(), v.end());
    std::set<int> seen;
    for (int i = 0; i < 200; ++i) {
        seen.insert(CollectionExtensions::GetRandomElement(v));
        EXPECT_TRUE(CollectionExtensions::ContainsValue(v, CollectionExtensions::GetRandomElement(seq)));
    }
    // With an even choice among 8 values, the chance that 200 draws miss one is about 8 ×
    // (7/8)^200, roughly 2 in 100 billion. Far fewer draws would make the test fail at random.
    EXPECT_EQ(seen.size(), v.size()) << "every index is reachable";
    auto shuffled = v;
    CollectionExtensions::Shuffle(shuffled);
    // The order after shuffling is unpredictable, so sorting first checks just that no element was
    // lost or duplicated.
    std::sort(shuffled.begin(), shuffled.end());
    EXPECT_EQ(shuffled, v);
    std::vector<int> empty;
    EXPECT_THROW(CollectionExtensions::GetRandomElement(empty), std::out_of_range);
}

TEST(CollectionExtensions, IndexChecksAndSwitchPlaces) {
    struct Case {
        int i, j;
        std::vector<int> result;
    };
    // Both indexes must be valid or nothing moves: 3 is one past the end and -1 is before the
    // start. Swapping a position with itself is harmless.
    const Case cases[] = {{0, 2, {3, 2, 1}}, {1, 1, {1, 2, 3}}, {0, 3, {1, 2, 3}}, {-1, 0, {1, 2, 3}}};
    for (const auto& c : cases) {
        std::vector<int> v{1, 2, 3};
        CollectionExtensions::SwitchPlaces(v, c.i, c.j);
        EXPECT_EQ(v, c.result) << c.i << "," << c.j;
    }
    const std::vector<int> v{1, 2, 3};
    EXPECT_TRUE(CollectionExtensions::ValidIndex(v, 2));
    EXPECT_FALSE(CollectionExtensions::ValidIndex(v, 3));
    EXPECT_FALSE(CollectionExtensions::ValidIndex(v, -1));
}

TEST(CollectionExtensions, DistinctAddsReportWhetherEverythingWasNew) {
    std::vector<std::string> v{"a"};
    EXPECT_FALSE(CollectionExtensions::AddDistinct(v, std::string("a")));
    EXPECT_TRUE(CollectionExtensions::AddDistinct(v, std::string("b")));
    auto caseless = [](const std::string& x, const std::string& y) {
        // The sizes are compared first because this form of std::equal reads as many characters
        // from y as x has. The casts are needed as tolower is undefined for negative char values.
        return x.size() == y.size() && std::equal(x.begin(), x.end(), y.begin(), [](char p, char q) {
                   return std::tolower(static_cast<unsigned char>(p)) ==
                          std::tolower(static_cast<unsigned char>(q));
               });
    };
    EXPECT_FALSE(CollectionExtensions::AddDistinct(v, std::string("B"), caseless));
    // One known item makes the result false but does not stop the call: "a" is skipped, while "c"
    // and "d" are added.
    EXPECT_FALSE(CollectionExtensions::AddRangeDistinct(v, std::vector<std::string>{"c", "a", "d"}));
    EXPECT_EQ(v, (std::vector<std::string>{"a", "b", "c", "d"})) << "the new ones are still added";
    EXPECT_TRUE(CollectionExtensions::AddRangeDistinct(v, std::vector<std::string>{"e", "f"}));
    EXPECT_TRUE(CollectionExtensions::ContainsValue(v, std::string("F"), caseless));
}

TEST(CollectionExtensions, MapsAndPairListsConvertBothWays) {
    const std::map<std::string, int> m{{"a", 1}, {"b", 2}};
    const auto list = CollectionExtensions::ToKeyValueList(m);
    EXPECT_EQ(list, (std::vector<std::pair<std::string, int>>{{"a", 1}, {"b", 2}}));
    const auto back = CollectionExtensions::ToDictionary(list);
    EXPECT_EQ(back.size(), 2u);
    EXPECT_EQ(back.at("b"), 2);
    // A repeated key is an error, even with a different value, instead of the later pair replacing
    // the earlier one.
    EXPECT_THROW(CollectionExtensions::ToDictionary(std::vector<std::pair<int, int>>{{1, 1}, {1, 2}}),
                 std::invalid_argument);
}

TEST(DictionaryExt, CallbacksSayWhetherTheKeyWasFound) {
    const std::map<std::string, int> m{{"a", 1}};
    std::vector<std::string> log;
    auto found = [&](int v) { log.push_back("found " + std::to_string(v)); };
    auto missing = [&] { log.push_back("missing"); };
    FuncExtension::DictionaryExt::Find(&m, "a", found, missing);
    FuncExtension::DictionaryExt::Find(&m, "z", found, missing);
    // A null map calls neither callback, not even the one for a missing key. The map type is
    // spelled out because it can't be deduced from nullptr.
    FuncExtension::DictionaryExt::Find<std::map<std::string, int>>(nullptr, "a", found, missing);
    FuncExtension::DictionaryExt::TryFind(&m, "z", 7, found);
    FuncExtension::DictionaryExt::TryFind(&m, "a", 7, found);
    FuncExtension::DictionaryExt::TryFind<std::map<std::string, int>>(nullptr, "a", 7, found);
    // Six calls leave four entries, as the two on a null map log nothing. TryFind passes its
    // default of 7 to the same callback when the key is absent, so that callback can't tell a
    // default from a stored value.
    EXPECT_EQ(log, (std::vector<std::string>{"found 1", "missing", "found 7", "found 1"}));
    const FuncExtension::Tupple<int, std::string> t(3, "x");
    EXPECT_EQ(t.v1, 3);
    EXPECT_EQ(t.v2, "x");
}
