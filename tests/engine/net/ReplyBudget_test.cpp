#include "engine/net/ReplyBudget.h"

#include <gtest/gtest.h>

using net::ReplyBudget;

namespace {

// Smaller bounds for the test, put back after it.
struct SmallBudget {
    ReplyBudget::Limits before;
    explicit SmallBudget(ReplyBudget::Limits limits) : before(ReplyBudget::setLimitsForTesting(limits)) {}
    ~SmallBudget() { ReplyBudget::setLimitsForTesting(before); }
};

}  // namespace

TEST(ReplyBudget, BigRepliesLeaveTheReserveToSmallOnes) {
    SmallBudget small({1000, 200, 100});
    const std::size_t base = ReplyBudget::inUse();
    ASSERT_EQ(base, 0u);
    {
        ReplyBudget::Lease big1, big2, tiny, late;
        EXPECT_TRUE(big1.grow(500));
        EXPECT_TRUE(big2.grow(300));  // 800: the most big replies may hold together
        EXPECT_FALSE(big2.grow(1));   // past a reply's first 100 bytes, the reserve is not theirs
        EXPECT_EQ(big2.held(), 300u);
        EXPECT_TRUE(tiny.grow(100));  // a small reply still gets its bytes
        EXPECT_TRUE(late.grow(100));
        EXPECT_FALSE(late.grow(1));  // the whole bound is taken
        EXPECT_EQ(ReplyBudget::inUse(), 1000u);
        EXPECT_EQ(ReplyBudget::peak(), 1000u);
        big1.release();
        EXPECT_EQ(ReplyBudget::inUse(), 500u);
        EXPECT_TRUE(big2.grow(300));  // room again once a reply is through
    }
    EXPECT_EQ(ReplyBudget::inUse(), 0u);  // leases give everything back when they go
    EXPECT_NE(ReplyBudget::refusal().find("1000 bytes"), std::string::npos);
    EXPECT_EQ(ReplyBudget::Limits{}.total, 16u << 20);
}
