/*
 * Feeds the random helper from generators whose output is known, so that both the results and the
 * number of draws can be checked. Draws count because a helper that takes one more or one fewer
 * shifts everything that follows from the same seed. Integer ranges reduce a draw by remainder
 * after rejecting the highest ones, and float ranges scale a unit value made from a draw. Picking
 * and shuffling build on the integer range.
 */
#include "framework/random/NorvakRandom.h"

#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <vector>

#include "framework/random/MTRandomGen.h"

using namespace NORVAK::Common::Utilities;

namespace {

// Hands out a scripted sequence of draws, then zeros.
class ScriptedRandomGen : public IRandomGen {
  public:
    explicit ScriptedRandomGen(std::deque<uint32_t> values) : values_(std::move(values)) {}
    uint32_t NextUint() override {
        // Counted before the script is looked at, so the zeros handed out after its end count too.
        ++draws;
        if (values_.empty()) return 0;
        const uint32_t v = values_.front();
        values_.pop_front();
        return v;
    }
    int draws = 0;

  private:
    std::deque<uint32_t> values_;
};

}  // namespace

TEST(NorvakRandom, RangeOfTheFreshSeed1337GeneratorGivesTheKnownSequence) {
    MTRandomGen gen(1337, 0);
    NorvakRandom random(gen);
    std::vector<int> got;
    for (int i = 0; i < 10; ++i) got.push_back(random.Range(0, 10));
    EXPECT_EQ(got, (std::vector<int>{3, 9, 3, 6, 7, 5, 5, 4, 6, 6}));
}

TEST(NorvakRandom, UnitFloatRoundsToSinglePrecisionFirst) {
    struct Case {
        uint32_t draw;
        float unit;
    };
    // Just below 2^32 single-precision values are 256 apart. 0xFFFFFF80 is 2^32 - 128, exactly
    // halfway, and the tie goes up to 2^32; one less falls back to 2^32 - 256, which divided by
    // 2^32 is 1 - 2^-24.
    const Case cases[] = {
        {0u, 0.0f},
        {0x80000000u, 0.5f},
        {0xFFFFFFFFu, 1.0f},                  // rounds to 2^32
        {0xFFFFFF80u, 1.0f},                  // the smallest of the 128 that round up
        {0xFFFFFF7Fu, 0.99999994039535522f},  // just below: 2^32 - 256
        {1u, 2.3283064365386963e-10f},
    };
    for (const auto& c : cases) EXPECT_EQ(NorvakRandom::UnitFloat(c.draw), c.unit) << std::hex << c.draw;
}

TEST(NorvakRandom, BoolIsTrueStrictlyAboveOneHalf) {
    // 0x80000000 gives exactly 0.5 and is false. 0x80000100 is the next value a float can hold
    // above it, so it is the smallest step that survives the rounding.
    ScriptedRandomGen gen({0x80000000u, 0x80000100u, 0u});
    NorvakRandom random(gen);
    EXPECT_FALSE(random.Bool());
    EXPECT_TRUE(random.Bool());
    EXPECT_FALSE(random.Bool());
}

TEST(NorvakRandom, EmptyAndReversedRangesReturnTheFirstBoundWithoutDrawing) {
    ScriptedRandomGen gen({});
    NorvakRandom random(gen);
    EXPECT_EQ(random.Range(5, 5), 5);
    EXPECT_EQ(random.Range(7, 3), 7);
    EXPECT_EQ(random.Range(2.0f, 2.0f), 2.0f);
    EXPECT_EQ(random.Range(3.0f, 1.0f), 3.0f);
    EXPECT_EQ(gen.draws, 0);
    // Only one result is possible, yet a draw is used; just the empty and reversed ranges leave
    // the generator alone.
    EXPECT_EQ(random.Range(0, 1), 0);
    EXPECT_EQ(gen.draws, 1);
}

TEST(NorvakRandom, RangeRejectsDrawsAboveTheLastWholeSpan) {
    // span 10: limit = 0xFFFFFFFF - (0xFFFFFFFF % 10) = 0xFFFFFFFF - 5
    ScriptedRandomGen gen({0xFFFFFFFFu, 0xFFFFFFFAu, 0xFFFFFFFBu});
    NorvakRandom random(gen);
    // The first draw lies above the limit and is thrown away. The second equals the limit,
    // 4294967290, and is accepted: its remainder by 10 is 0, so the result is 100 and the third is
    // never asked for.
    EXPECT_EQ(random.Range(100, 110), 100 + static_cast<int>(0xFFFFFFFAu % 10));
    EXPECT_EQ(gen.draws, 2);
}

TEST(NorvakRandom, RangeOfAWideSpanDoesNotOverflow) {
    ScriptedRandomGen gen({0xFFFFFFFEu});
    NorvakRandom random(gen);
    // The span is 2^32 - 1, too wide for an int, so it has to be computed unsigned. The draw
    // 4294967294 is its own remainder, and added to the lowest int it gives 2147483646.
    const int v = random.Range(std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
    EXPECT_EQ(v, std::numeric_limits<int>::max() - 1);
}

TEST(NorvakRandom, FloatRangeCanReachItsUpperBound) {
    ScriptedRandomGen gen({0xFFFFFFFFu});
    NorvakRandom random(gen);
    // The highest draw becomes a unit value of 1, so the top is reachable here, unlike in the
    // integer range.
    EXPECT_EQ(random.Range(0.0f, 10.0f), 10.0f);
}

TEST(NorvakRandom, ShuffleSwapsFromTheTopDown) {
    // Draws for Range(0,4), Range(0,3), Range(0,2): 0x80000000 % 4 = 0, 1 % 3 = 1, 1 % 2 = 1.
    ScriptedRandomGen gen({0x80000000u, 1u, 1u});
    NorvakRandom random(gen);
    std::vector<std::string> list{"a", "b", "c", "d"};
    random.Shuffle(list);
    // swap(0,3) -> d b c a; swap(1,2) -> d c b a; swap(1,1) -> d c b a
    EXPECT_EQ(list, (std::vector<std::string>{"d", "c", "b", "a"}));
    EXPECT_EQ(gen.draws, 3);
}

TEST(NorvakRandom, SingleElementPicksAndShufflesDrawNothing) {
    ScriptedRandomGen gen({});
    NorvakRandom random(gen);
    std::vector<int> one{7};
    random.Shuffle(one);
    // With nothing else to choose, the last pick is returned again.
    EXPECT_EQ(random.RandomElementNoRepeats(one, 7), 7);
    EXPECT_EQ(gen.draws, 0);
}

TEST(NorvakRandom, NoRepeatsGivesUpAfterTwiceTheCount) {
    ScriptedRandomGen gen({});
    NorvakRandom random(gen);
    // Both elements equal the last pick, so each try is refused; after 2 * 2 = 4 draws the repeat
    // is accepted, which keeps the search from running forever.
    std::vector<char> same{'A', 'A'};
    EXPECT_EQ(random.RandomElementNoRepeats(same, 'A'), 'A');
    EXPECT_EQ(gen.draws, 4);
}

TEST(NorvakRandom, NoRepeatsSkipsTheLastPick) {
    ScriptedRandomGen gen({0u, 0u, 1u});
    NorvakRandom random(gen);
    std::vector<char> items{'A', 'B'};
    EXPECT_EQ(random.RandomElementNoRepeats(items, 'A'), 'B');
    EXPECT_EQ(gen.draws, 3);
}

TEST(NorvakRandom, PickingFromAnEmptyCollectionIsAnIndexError) {
    NorvakRandom random;
    std::vector<int> empty;
    EXPECT_THROW(random.RandomElement(empty), std::out_of_range);
    EXPECT_THROW(random.RandomElementNoRepeats(empty, 1), std::out_of_range);
    // The index query answers 0 instead of throwing, though no element has that index; a caller
    // has to check for emptiness before using it.
    EXPECT_EQ(random.RandomElementIndex(empty), 0);
}

TEST(NorvakRandom, ClockSeedIsTheTickCountModuloTwoToThe32MinusOne) {
    EXPECT_EQ(NorvakRandom::ClockSeed(0), 0u);
    // The modulus is 2^32 - 1, not 2^32: this input gives 0 and the next one 1, where keeping the
    // low 32 bits would give 0xFFFFFFFF and 0.
    EXPECT_EQ(NorvakRandom::ClockSeed(0xFFFFFFFFll), 0u);
    EXPECT_EQ(NorvakRandom::ClockSeed(0x100000000ll), 1u);
    // 2015-06-01 12:00 local: 635687280000000000 ticks
    EXPECT_EQ(NorvakRandom::ClockSeed(635687280000000000ll),
              static_cast<uint32_t>(635687280000000000ull % 0xFFFFFFFFull));
}
