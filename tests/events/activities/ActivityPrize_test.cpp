// A prize step is reached at exactly its count: the pickups ask on every item, so a larger count means
// the step was passed in an earlier call, and the flag, once set, stays.
#include "events/activities/ActivityPrize.h"

#include <gtest/gtest.h>

#include "meta/profile/PlayerInfoCollect.h"
#include "testkit/TempDir.h"

TEST(ActivityPrize, AStepIsMarkedAtExactlyItsCountAndStaysMarked) {
    testkit::ScopedDataPath data;
    const struct {
        int count;
        bool marked;
    } cases[] = {{4, false}, {6, false}, {5, true}};
    for (const auto& c : cases) {
        ActivityPrize step;
        step._ModelsNum = 5;
        PlayerInfo::Instance().Collect().curActivityItemNum(c.count);
        step.CalculateIfFinish();
        EXPECT_EQ(step.hasFinished, c.marked) << c.count;
        PlayerInfo::Instance().Collect().curActivityItemNum(0);
        step.CalculateIfFinish();
        EXPECT_EQ(step.hasFinished, c.marked) << "never cleared by the step itself";
    }
}
