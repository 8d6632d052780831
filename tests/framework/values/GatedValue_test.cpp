/*
 * Checks a number held within a range and sorted into bands by two boundaries: setting it clamps
 * it, picks its gate and notifies subscribers if the stored value changed.
 */
#include "framework/values/GatedValue.h"

#include <gtest/gtest.h>

using namespace NORVAK::Common::Data;

TEST(GatedValue, SortsBoundariesAndClassifiesBands) {
    GatedValue value(0, 100, 50, {40, 20});
    EXPECT_EQ(value.GateValues(), (std::vector<float>{20, 40}));
    // A boundary belongs to the band above it: 20 is already Med and 40 High. Empty and Full are
    // the exact ends of the range.
    const std::pair<float, Gate> cases[] = {{0, Gate::Empty},   {10, Gate::Low},  {20, Gate::Med},
                                            {39.9f, Gate::Med}, {40, Gate::High}, {99, Gate::High},
                                            {100, Gate::Full}};
    for (const auto& [v, gate] : cases) {
        value.SetValue(v);
        EXPECT_EQ(value.Gate(), gate) << v;
    }
}

TEST(GatedValue, ClampsAndFiresOnlyOnChange) {
    GatedValue value(0, 100, 50, {20, 40});
    std::vector<ValueChangedEventArgs> seen;
    auto c = value.SubscribeValueChanged([&](const ValueChangedEventArgs& e) { seen.push_back(e); });
    value.SetValue(150);
    // 150 was stored as 100, so this is no change and must not fire.
    value.SetValue(100);
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].NewValue(), 100);
    EXPECT_EQ(seen[0].OldValue(), 50);
    EXPECT_EQ(seen[0].DeltaValue(), 50);
    // Here the minimum 10 lies above the maximum 5.
    GatedValue inverted(10, 5, 7, {6, 8});
    inverted.SetValue(7);
    EXPECT_EQ(inverted.Value(), 10);  // the minimum wins
}

TEST(GatedValue, WrongBoundaryCountThrowsWithItsMessage) {
    try {
        GatedValue value(0, 100, 50, {1, 2, 3});
        FAIL();
    } catch (const std::invalid_argument& e) {
        EXPECT_STREQ(e.what(), "GatedValue.GatedValue() gatePercentages.Length of '3' must be '2'");
    }
}
