/*
 * Covers the container that hands out objects either in a semi-random order or by a direct
 * weighted pick. The semi-random path moves entries from a ready list to a used list and refills
 * as it runs low, while an evaluator can refuse candidates on both paths. Slots may be empty,
 * which affects the count but not the enumeration. The final test fills slots and name from JSON.
 */
#include "framework/random/WeightRandomizedOrderedContainter.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <map>

#include "Pickers_support.h"
#include "engine/core/TypeRegistry.h"
#include "framework/random/MTRandomGen.h"
#include "framework/random/WeightedObject.h"

using namespace NORVAK::Common::Utilities;

namespace {
// Objects are identified by the address of these strings, which leaves null free to mean that
// nothing was picked.
const std::string kItemA = "A", kItemB = "B", kItemC = "C";
using Weighted = WeightedObject<const std::string*>;
using Container = WeightRandomizedOrderedContainter<Weighted, const std::string*>;
}  // namespace

TEST(WeightRandomizedOrderedContainter, SemiRandomOrderHoldsEachObjectAsOftenAsItsWeight) {
    Container container;
    container.Add(Weighted(&kItemA, 3));
    container.Add(Weighted(&kItemB, 0));
    container.Add(Weighted(&kItemC, 1));
    // A null object must add nothing to the order despite its weight. Were it counted, the total
    // would be 9 instead of 4 and the shares below would be wrong.
    container.Add(Weighted(nullptr, 5));
    MTRandomGen gen(3, 0);
    NorvakRandom random(gen);
    std::map<const std::string*, int> counts;
    for (int i = 0; i < 400; ++i) ++counts[container.PickSemiRandomlyOrdered(random)];
    // Refills keep the proportions over time, not exactly per window.
    EXPECT_NEAR(counts[&kItemA], 300, 20);
    // The weights 3 and 1 split 400 picks into 300 and 100.
    EXPECT_NEAR(counts[&kItemC], 100, 20);
    EXPECT_EQ(counts.count(&kItemB), 0u);
    EXPECT_EQ(counts.count(nullptr), 0u);
}

TEST(WeightRandomizedOrderedContainter, RefusedReadyEntriesFallBackToAnAcceptedUsedOne) {
    Container container;
    container.Add(Weighted(&kItemA, 1));
    container.Add(Weighted(&kItemB, 1));
    container.Add(Weighted(&kItemC, 1));
    MTRandomGen gen(5, 0);
    NorvakRandom random(gen);
    const std::string* first = container.PickSemiRandomlyOrdered(random);  // now in the used list
    // The evaluator now accepts just the object already handed out, so no entry in the ready list
    // qualifies.
    container.SetPickEvaluator([first](const std::string* o) { return o == first; });
    // Only a refilled list could offer `first` again; a 3-entry list refills at ready <= 1, so
    // after one pick it is ready 2, used 1: the fallback answers from the used list.
    EXPECT_EQ(container.PickSemiRandomlyOrdered(random), first);
    container.SetPickEvaluator([](const std::string*) { return false; });
    // When every entry in both lists is refused, the answer is null.
    EXPECT_EQ(container.PickSemiRandomlyOrdered(random), nullptr);
}

TEST(WeightRandomizedOrderedContainter, PickByWeightHonoursTheEvaluatorAndSkipsZeroWeights) {
    Container container;
    container.Add(Weighted(&kItemA, 0));
    container.Add(Weighted(&kItemB, 2));
    container.Add(Weighted(&kItemC, 2));
    container.SetPickEvaluator([](const std::string* o) { return o != &kItemC; });
    MTRandomGen gen(8, 0);
    NorvakRandom random(gen);
    // A has no weight and C is refused, so B is the one possible answer whatever the generator
    // draws.
    for (int i = 0; i < 50; ++i) EXPECT_EQ(container.PickRandomPrefab(random), &kItemB);
}

TEST(WeightRandomizedOrderedContainter, CountIncludesEmptySlotsWhileEmptinessAndEnumerationSkipThem) {
    Container container;
    container.Name = "A";
    EXPECT_EQ(container.ToString(), "[WeightRandomizedContainter: Name=A, Empty=True]");
    container.AddEmptySlot();
    EXPECT_EQ(container.Count(), 1);
    EXPECT_TRUE(container.IsEmpty());
    container.Add(Weighted(&kItemB, 4));
    EXPECT_EQ(container.Count(), 2);
    EXPECT_FALSE(container.IsEmpty());
    // Two slots exist, but the enumeration gives just the filled one.
    EXPECT_EQ(container.WeightedObjects().size(), 1u);
    EXPECT_EQ(container.ToString(), "[WeightRandomizedContainter: Name=A, Empty=False]");
    // The predicate reads the weight directly, so the empty slot in front has to be passed over
    // first.
    const Weighted* found = container.Find([](const Weighted& w) { return w.Weight() == 4; });
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(found->Object(), &kItemB);
    container.Clear();
    EXPECT_EQ(container.Count(), 0);
}

TEST(WeightRandomizedOrderedContainter, OrderIsBuiltOnceUntilClear) {
    Container container;
    container.Add(Weighted(&kItemA, 1));
    MTRandomGen gen(2, 0);
    NorvakRandom random(gen);
    EXPECT_EQ(container.PickSemiRandomlyOrdered(random), &kItemA);
    // The order was fixed by the pick above. B is stored, yet five more picks still give A.
    container.Add(Weighted(&kItemB, 1));  // not in the order until Clear
    for (int i = 0; i < 5; ++i) EXPECT_EQ(container.PickSemiRandomlyOrdered(random), &kItemA);
}

// Scene data fills the slots, an empty one among them, and the name.
TEST(WeightRandomizedOrderedContainter, SlotsAndNameAreFilledAsSceneData) {
    using Ints = WeightRandomizedOrderedContainter<WeightedObject<int>, int>;
    Ints container;
    eng::CheckOnlyResolver refs;
    ASSERT_TRUE(eng::FieldCodec<Ints>::read(
        nlohmann::json::parse(
            R"({"Name": "alternates", "_weightedObjects": [{"_weight": 2, "_object": 5}, null]})"),
        container, refs));
    EXPECT_EQ(container.Name, "alternates");
    ASSERT_EQ(container.Count(), 2);
    ASSERT_TRUE(container[0].has_value());
    EXPECT_EQ(container[0]->Object(), 5);
    EXPECT_EQ(container[0]->Weight(), 2);
    // A JSON null becomes a slot without a value and keeps its position, so indices match the
    // scene data.
    EXPECT_FALSE(container[1].has_value());
}
