/*
 * Steps simulated frames to check that score-change explosions expire on their own clocks, first
 * with two overlapping clones made from the content directory, then with a content root where
 * creation fails and must return null and log something.
 */
#include "velmor_source_dir.h"
#include "run/routes/RouteScoreChangeExplosion.h"

#include "RouteFixture.h"
#include "engine/core/Node.h"

using namespace NORVAK::Velmor::Routes;

namespace {
class RouteScoreChangeExplosionTest : public RouteFixture {
  protected:
    RouteScoreChangeExplosionTest() {
        eng::Resources::setContentRoot(std::string(VELMOR_SOURCE_DIR) + "/content");
    }
};
}  // namespace

// Each call makes its own clone at the position, destroyed 0.1 s after it was made.
TEST_F(RouteScoreChangeExplosionTest, EachExplosionLivesATenthOfASecond) {
    RouteScoreChangeExplosion* a = RouteScoreChangeExplosion::CreateAtPosition({0, 5, 100});
    ASSERT_NE(a, nullptr);
    // The ref reads null once its node is destroyed, whereas the raw pointer a would dangle.
    eng::Ref<eng::Node> first(&a->node());
    EXPECT_EQ(a->node().xform().position().z, 100.0f);
    EXPECT_TRUE(a->node().isActiveInTree());
    frames(3, 0.04);  // 0.08 s
    RouteScoreChangeExplosion* b = RouteScoreChangeExplosion::CreateAtPosition({20, 5, 200});
    ASSERT_NE(b, nullptr);
    eng::Ref<eng::Node> second(&b->node());
    EXPECT_NE(first.get(), second.get());
    frames(2, 0.02);  // 0.12 s: the first is gone, the second 0.04 s old
    EXPECT_EQ(first.get(), nullptr);
    EXPECT_NE(second.get(), nullptr);
    // Four more steps bring the second to 0.04 + 0.08 = 0.12 s, past its limit.
    frames(4, 0.02);
    EXPECT_EQ(second.get(), nullptr);
    EXPECT_TRUE(logs.lines().empty());
}

TEST_F(RouteScoreChangeExplosionTest, MissingTemplateIsLoggedNotFatal) {
    // Overrides the root the constructor set.
    eng::Resources::setContentRoot(std::string(VELMOR_SOURCE_DIR) + "/tests/run/routes/fixtures");
    EXPECT_EQ(RouteScoreChangeExplosion::CreateAtPosition({}), nullptr);
    EXPECT_FALSE(logs.lines().empty());
}
