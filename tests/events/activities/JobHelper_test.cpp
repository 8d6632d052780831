// The heart ladder's rows: each shows its step's hearts and keys (the last one the grand prize with its
// keys) and checks off once the collected hearts reach it, staying complete afterwards.
#include "events/activities/JobHelper.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/core/Engine.h"
#include "engine/ui/Label.h"
#include "testkit/TempDir.h"

namespace {

struct HeartRow {
    eng::Node* node = nullptr;
    ui::Label* hearts = nullptr;
    ui::Label* keys = nullptr;
    eng::Node* check = nullptr;
};

HeartRow MakeRow(eng::World& world) {
    HeartRow r;
    r.node = &world.create("Step");
    r.hearts = &world.create("Hearts", r.node).add<ui::Label>();
    r.keys = &world.create("Keys", r.node).add<ui::Label>();
    r.check = &world.create("Check", r.node);
    return r;
}

TEST(JobHelperTest, RowsShowTheirStepAndCheckOffOnceReached) {
    testkit::ScopedDataPath data;
    eng::Engine engine;
    ActivityData::ActivityPrize = {{{2, 1}, {4, 2}, {6, 3}, {8, 4}, {10, 5}}};
    PlayerInfo::Instance().Collect().curActivityItemNum(6);
    struct Case {
        int row;
        std::string hearts;
        std::string keys;
        bool checked;
    };
    const Case cases[] = {
        {1, "2", "x1", true},
        {3, "6", "x3", true},  // exactly the step's hearts
        {4, "8", "x4", false},
        {5, "10", Strings::Get("VALENVTINE_REWARD", {"5"}), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.row);
        HeartRow row = MakeRow(engine.world());
        JobHelper job;
        job.activeHeartIndexItem = c.row;
        job.Wake(*row.node);
        job.RefreshJob(*row.node);
        EXPECT_EQ(row.hearts->text, c.hearts);
        EXPECT_EQ(row.keys->text, c.keys);
        EXPECT_EQ(row.check->isActiveSelf(), c.checked);
        EXPECT_EQ(job.hasValenvtineFinished(), c.checked);
    }
    EXPECT_NE(Strings::Get("VALENVTINE_REWARD", {"5"}).find('5'), std::string::npos);

    // A reached step stays complete when the count later falls below it (a new activity's start), and
    // the flag is never cleared from outside; the check mark follows the count.
    HeartRow row = MakeRow(engine.world());
    JobHelper job;
    job.activeHeartIndexItem = 2;
    job.RefreshJob(*row.node);
    ASSERT_TRUE(job.hasValenvtineFinished());
    PlayerInfo::Instance().Collect().curActivityItemNum(0);
    job.RefreshJob(*row.node);
    job.hasValenvtineFinished(false);
    EXPECT_TRUE(job.hasValenvtineFinished());
    EXPECT_FALSE(row.check->isActiveSelf());

    // A row outside the ladder's five writes nothing.
    HeartRow outside = MakeRow(engine.world());
    outside.hearts->text = "layout";
    JobHelper none;
    none.activeHeartIndexItem = 6;
    none.Wake(*outside.node);
    none.RefreshJob(*outside.node);
    EXPECT_EQ(outside.hearts->text, "layout");
    EXPECT_FALSE(none.hasValenvtineFinished());
    ActivityData::ActivityPrize.fill({});
}

}  // namespace
