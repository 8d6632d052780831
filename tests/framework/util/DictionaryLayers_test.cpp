/*
 * Checks lookups through stacked dictionary layers, a read-only view of a map, and a handle that
 * turns null when its object dies. Indexing a collection asks its active layers from the last
 * added back to the first and throws when none has the key. Layers are switched on after Add, so
 * the collection must refer to the caller's layer objects, not to copies.
 */
#include "framework/util/DictionaryLayers.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

#include "engine/core/Engine.h"
#include "framework/util/Disposable.h"
#include "framework/util/ReadOnlyDictionary.h"

using Map = std::unordered_map<std::string, int>;

TEST(DictionaryLayerCollection, NewestActiveLayerAnswers) {
    const Map base{{"a", 1}, {"b", 2}}, over{{"a", 10}}, hidden{{"c", 3}};
    DictionaryLayer<std::string, int> l1(base), l2(over), l3(hidden);
    DictionaryLayerCollection<std::string, int> c;
    c.Add(l1);
    c.Add(l2);
    c.Add(l3);
    l1.Active(true);
    l2.Active(true);
    // Both active layers hold "a" and the later l2 wins; "b" is absent from l2, so the lookup
    // falls through to l1.
    EXPECT_EQ(c["a"], 10);
    EXPECT_EQ(c["b"], 2);
    l2.Active(false);
    EXPECT_EQ(c["a"], 1);
    try {
        (void)c["c"];
        FAIL() << "an inactive layer must not answer";
    } catch (const std::out_of_range& e) {
        EXPECT_STREQ(e.what(), "could not find key = c");
    }
    // Int keys must give a readable message too. The inner catch tests the text and rethrows,
    // because EXPECT_THROW sees only an exception that leaves the block.
    DictionaryLayerCollection<int, int> numbers;
    EXPECT_THROW(
        {
            try {
                (void)numbers[42];
            } catch (const std::out_of_range& e) {
                EXPECT_STREQ(e.what(), "could not find key = 42");
                throw;
            }
        },
        std::out_of_range);
}

TEST(RandomDictionaryLayer, PicksEveryCandidateAndPassesOnEmptyLists) {
    const Map base{{"k", -1}};
    const std::unordered_map<std::string, std::vector<int>> candidates{{"k", {1, 2, 3}}, {"e", {}}};
    const std::unordered_map<std::string, std::vector<int>> empty{{"k", {}}};
    DictionaryLayer<std::string, int> older(base);
    RandomDictionaryLayer<std::string, int> random(candidates), none(empty);
    DictionaryLayerCollection<std::string, int> c;
    c.Add(older);
    c.Add(random);
    older.Active(true);
    random.Active(true);
    std::set<int> seen;
    // With equal odds, 100 draws miss one of the three values with a chance below 1e-16. A -1 in
    // the set would mean the older layer had answered.
    for (int i = 0; i < 100; ++i) seen.insert(c["k"]);
    EXPECT_EQ(seen, (std::set<int>{1, 2, 3}));
    c.Add(none);
    none.Active(true);
    random.Active(false);
    EXPECT_EQ(c["k"], -1) << "an empty candidate list goes on to older layers";
    // Starting at 5 shows that a failed Lookup overwrites the output with 0.
    int v = 5;
    EXPECT_FALSE(random.Lookup("e", v));
    EXPECT_EQ(v, 0);
}

TEST(ReadOnlyDictionary, ShowsLaterChangesAndRefusesWrites) {
    std::map<std::string, int> m{{"a", 1}};
    ReadOnlyDictionary view(m);
    m["b"] = 2;
    EXPECT_EQ(view.Count(), 2);
    EXPECT_TRUE(view.ContainsKey("b"));
    EXPECT_TRUE(view.Contains({"b", 2}));
    EXPECT_FALSE(view.Contains({"b", 3}));
    EXPECT_EQ(view.Keys(), (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(view["a"], 1);
    EXPECT_THROW((void)view["z"], std::out_of_range);
    // Three slots for two entries: copying from index 1 fills slots 1 and 2, while index 2 leaves
    // room for one and must throw.
    std::vector<std::pair<std::string, int>> out(3);
    view.CopyTo(out, 1);
    EXPECT_EQ(out[2], (std::pair<std::string, int>{"b", 2}));
    EXPECT_THROW(view.CopyTo(out, 2), std::out_of_range);
    EXPECT_THROW(view.Add("c", 3), std::logic_error);
    EXPECT_THROW(view.Remove("a"), std::logic_error);
    EXPECT_THROW(view.Clear(), std::logic_error);
    EXPECT_EQ(m.size(), 2u) << "the wrapped map is not touched";
}

TEST(Disposable, ReadsNullOnceTheObjectIsDestroyed) {
    eng::Engine engine;
    auto& node = engine.world().create("n");
    std::vector<Disposable<eng::Node>> held{Disposable<eng::Node>(&node)};
    EXPECT_TRUE(held[0].ReferencedObject);
    engine.world().destroyNow(node);
    std::erase_if(held, [](const auto& d) { return !d.ReferencedObject; });
    EXPECT_TRUE(held.empty());
}
