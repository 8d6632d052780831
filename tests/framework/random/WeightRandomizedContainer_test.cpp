/*
 * Fixes how the weighted container turns one random draw into an entry, edge weights included.
 * Scripted generators feed chosen draws through NorvakRandom to pin single picks, while a real
 * seeded generator checks the long-run shares. The last test reads weighted objects from JSON.
 */
#include "framework/random/WeightRandomizedContainer.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <vector>

#include "Pickers_support.h"
#include "engine/core/TypeRegistry.h"
#include "framework/random/MTRandomGen.h"
#include "framework/random/WeightedObject.h"

using namespace NORVAK::Common::Utilities;
using pickers_test::ScriptedGen;

namespace {
// Answers are compared as pointers, not as text, so each item needs one named pointer that is used
// throughout.
const char* const A = "A";
const char* const B = "B";
}  // namespace

TEST(WeightRandomizedContainer, DrawSpansTotalPlusOneSoTheFirstEntryWinsOneMore) {
    struct Case {
        int wA, wB;
        uint32_t draw;  // the draw x; the range value is x % (total + 1)
        const char* expected;
    };
    // With weights 3 and 1 the total is 4 and the range is 0 to 4. Draws 0 to 3 give A and only 4
    // gives B, so A wins four values for its weight of three.
    const Case cases[] = {
        {1, 1, 0, A}, {1, 1, 1, A}, {1, 1, 2, B}, {3, 1, 3, A}, {3, 1, 4, B}, {3, 1, 0, A},
    };
    for (const auto& c : cases) {
        WeightRandomizedContainer<const char*> container;
        container.Add(A, c.wA);
        container.Add(B, c.wB);
        ScriptedGen gen({c.draw});
        NorvakRandom random(gen);
        EXPECT_EQ(container.GetRandom(random), c.expected) << c.wA << "/" << c.wB << " draw " << c.draw;
        EXPECT_EQ(gen.draws, 1);
    }
}

TEST(WeightRandomizedContainer, FrequenciesFollowTheExtraValue) {
    WeightRandomizedContainer<const char*> container;
    container.Add(A, 3);
    container.Add(B, 1);
    MTRandomGen gen(42, 0);
    NorvakRandom random(gen);
    int as = 0;
    const int n = 50000;
    for (int i = 0; i < n; ++i) as += container.GetRandom(random) == A;
    // A owns 4 of 5 values, hence 0.8. The tolerance is tight enough to refuse the plain 3/4
    // share.
    EXPECT_NEAR(static_cast<double>(as) / n, 0.8, 0.01);
}

TEST(WeightRandomizedContainer, ZeroWeightIsIgnoredAndEmptyStillDraws) {
    WeightRandomizedContainer<const char*> container;
    container.Add(A, 0);
    EXPECT_TRUE(container.IsEmpty());
    ScriptedGen gen;
    NorvakRandom random(gen);
    EXPECT_EQ(container.GetRandom(random), nullptr);
    // The draw is consumed even though nothing can be picked, so the generator moves on by one
    // step either way.
    EXPECT_EQ(gen.draws, 1);
}

TEST(WeightRandomizedContainer, NegativeWeightCanLeaveADrawWithoutAnswer) {
    WeightRandomizedContainer<const char*> container;
    container.Add(A, 2);
    container.Add(B, -1);  // totals 2, 1; the draw spans [0, 1]
    ScriptedGen gen({1});
    NorvakRandom random(gen);
    EXPECT_EQ(container.GetRandom(random), A);
    // A negative weight is stored as an entry, unlike the zero weight in the test above.
    EXPECT_EQ(container.Count(), 2);
    container.Clear();
    EXPECT_TRUE(container.IsEmpty());
}

// Lists of weighted objects are filled as scene data.
TEST(WeightedObject, ListsAreFilledAsSceneData) {
    eng::CheckOnlyResolver refs;
    std::vector<WeightedObject<int>> list;
    ASSERT_TRUE(eng::FieldCodec<std::vector<WeightedObject<int>>>::read(
        nlohmann::json::parse(R"([{"_weight": 3, "_object": 7}, {"_object": 9}])"), list, refs));
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0].Weight(), 3);
    EXPECT_EQ(list[0].Object(), 7);
    EXPECT_EQ(list[1].Weight(), 1);  // left out: the default weight
}
