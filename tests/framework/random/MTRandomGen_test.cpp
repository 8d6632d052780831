/*
 * Compares the generator draw by draw with a plain reference implementation, then checks that a
 * seed and a draw count together describe its whole position. SeedIncrement grows by one with each
 * NextUint, and the change event reports the new count. Comparisons run over several hundred draws
 * or more where the 624-word state has to be regenerated on the way.
 */
#include "framework/random/MTRandomGen.h"

#include <gtest/gtest.h>

#include <vector>

using NORVAK::Common::Utilities::MTRandomGen;

namespace {

// The 1998 reference generator in its own three-loop form, seeded by the 69069 rule.
class Reference1998 {
  public:
    explicit Reference1998(uint32_t seed) {
        mt_[0] = seed;
        // The member itself is the loop counter and ends at 624, so the first next() regenerates
        // the state before reading any word.
        for (mti_ = 1; mti_ < 624; ++mti_) mt_[mti_] = 69069u * mt_[mti_ - 1];
    }
    uint32_t next() {
        static const uint32_t mag01[2] = {0x0u, 0x9908b0dfu};
        uint32_t y;
        if (mti_ >= 624) {
            int kk;
            // Stops at 226, where kk + 397 reaches 623, the last word.
            for (kk = 0; kk < 624 - 397; kk++) {
                y = (mt_[kk] & 0x80000000u) | (mt_[kk + 1] & 0x7fffffffu);
                mt_[kk] = mt_[kk + 397] ^ (y >> 1) ^ mag01[y & 0x1];
            }
            // From 227 on the index wraps to kk - 227, a word already regenerated in this pass, so
            // the words must be filled in ascending order.
            for (; kk < 623; kk++) {
                y = (mt_[kk] & 0x80000000u) | (mt_[kk + 1] & 0x7fffffffu);
                mt_[kk] = mt_[kk + (397 - 624)] ^ (y >> 1) ^ mag01[y & 0x1];
            }
            // The last word pairs with mt_[0], which by now holds its new value.
            y = (mt_[623] & 0x80000000u) | (mt_[0] & 0x7fffffffu);
            mt_[623] = mt_[396] ^ (y >> 1) ^ mag01[y & 0x1];
            mti_ = 0;
        }
        y = mt_[mti_++];
        y ^= y >> 11;
        y ^= (y << 7) & 0x9d2c5680u;
        y ^= (y << 15) & 0xefc60000u;
        y ^= y >> 18;
        return y;
    }

  private:
    uint32_t mt_[624];
    int mti_;
};

// The generator is taken by reference, so the draws advance the caller's object and its count.
std::vector<uint32_t> Draw(MTRandomGen& gen, int n) {
    std::vector<uint32_t> out;
    for (int i = 0; i < n; ++i) out.push_back(gen.NextUint());
    return out;
}

}  // namespace

TEST(MTRandomGen, MatchesThe1998ReferenceForSeveralSeeds) {
    for (uint32_t seed : {1u, 77u, 1337u, 4357u, 0xFFFFFFFFu}) {
        MTRandomGen gen(seed, 0);
        Reference1998 ref(seed);
        for (int i = 0; i < 2000; ++i)
            ASSERT_EQ(gen.NextUint(), ref.next()) << "seed " << seed << " draw " << i;
    }
}

TEST(MTRandomGen, SeedZeroIsSeed1337) {
    MTRandomGen zero(0, 0);
    MTRandomGen named(1337, 0);
    EXPECT_EQ(zero.Seed(), 1337u);
    EXPECT_EQ(named.Seed(), 1337u);
    EXPECT_EQ(Draw(zero, 700), Draw(named, 700));
}

TEST(MTRandomGen, IncrementReachesThePositionOfThatManyDraws) {
    // The counts lie on and around one and two full blocks of 624, where an off-by-one in skipping
    // would show.
    for (int n : {0, 1, 623, 624, 625, 1248, 1249, 5000}) {
        MTRandomGen drawn(77, 0);
        Draw(drawn, n);
        MTRandomGen skipped(77, n);
        EXPECT_EQ(skipped.SeedIncrement(), n);
        EXPECT_EQ(Draw(skipped, 1500), Draw(drawn, 1500)) << "increment " << n;
    }
}

TEST(MTRandomGen, RebuildingFromSeedAndIncrementContinuesTheSequence) {
    MTRandomGen gen(9, 0);
    Draw(gen, 1000);
    MTRandomGen copy(gen.Seed(), gen.SeedIncrement());
    EXPECT_EQ(Draw(copy, 50), Draw(gen, 50));
}

TEST(MTRandomGen, NegativeIncrementStartsAtTheSeed) {
    MTRandomGen negative(5, -3);
    MTRandomGen fresh(5, 0);
    EXPECT_EQ(negative.SeedIncrement(), 0);
    EXPECT_EQ(Draw(negative, 10), Draw(fresh, 10));
}

TEST(MTRandomGen, EventReportsEachNewDrawCountInOrder) {
    MTRandomGen gen(3, 10);
    std::vector<int32_t> seen;
    const eng::Connection id = gen.AddRandomIncrementChanged([&](int32_t count) { seen.push_back(count); });
    Draw(gen, 3);
    // The count starts at the increment of 10 given to the constructor, not at zero.
    EXPECT_EQ(seen, (std::vector<int32_t>{11, 12, 13}));
    EXPECT_EQ(gen.SeedIncrement(), 13);
    gen.RemoveRandomIncrementChanged(id);
    gen.NextUint();
    EXPECT_EQ(seen.size(), 3u);
}

TEST(MTRandomGen, ScopedSubscriptionEndsWithItsObject) {
    MTRandomGen gen(3, 0);
    int calls = 0;
    {
        auto connection = gen.SubscribeRandomIncrementChanged([&](int32_t) { ++calls; });
        gen.NextUint();
    }
    gen.NextUint();
    EXPECT_EQ(calls, 1);
}

TEST(MTRandomGen, HandlerMayRemoveItselfDuringTheEvent) {
    MTRandomGen gen(3, 0);
    int calls = 0;
    eng::Connection id = 0;
    // The handler captures id by reference: it is still 0 while the handler is being registered,
    // and holds the real connection by the time a draw raises the event.
    id = gen.AddRandomIncrementChanged([&](int32_t) {
        ++calls;
        gen.RemoveRandomIncrementChanged(id);
    });
    Draw(gen, 3);
    EXPECT_EQ(calls, 1);
}
