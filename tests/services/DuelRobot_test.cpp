// The local services' duel robot: a search that has waited once is paired, the robot's score runs on
// with the clock until its run ends, the player's reports are kept, and the history lists the duels.
#include <gtest/gtest.h>

#include "services/DuelRobot.h"

namespace {

TEST(DuelRobot, PairsTheSecondRequestAndRunsOnUntilItsEnd) {
    services::DuelRobot robot;
    EXPECT_TRUE(robot.match("u1", "slick_0_17|25", "Me", 1, 1000).is_null()) << "the first request waits";
    const auto paired = robot.match("u1", "slick_0_17|25", "Me", 2, 1000);
    ASSERT_TRUE(paired.is_object());
    const std::string id = paired["pvpId"];
    EXPECT_EQ(paired["fromId"], "u1");
    EXPECT_EQ(paired["fromNick"], "Me");
    EXPECT_EQ(paired["toScore"], 0);
    EXPECT_EQ(paired["toEnd"], 0);
    const std::string role = paired["toRole"];
    EXPECT_NE(role.find("_0_17|25"), std::string::npos) << "the robot holds the player's cups: " << role;

    const auto mid = robot.heart(id, "u1", 5000, false, 1060);
    ASSERT_TRUE(mid.is_object());
    EXPECT_GT(mid["toScore"].get<int>(), 0);
    EXPECT_EQ(mid["toEnd"], 0);
    EXPECT_EQ(mid["fromScore"], 5000);
    EXPECT_TRUE(robot.heart(id, "someone else", 1, true, 1061).is_null()) << "only the duel's player";
    EXPECT_TRUE(robot.heart("no such duel", "u1", 1, true, 1061).is_null());

    const auto end = robot.heart(id, "u1", 7000, true, 1000 + services::DuelRobot::kRunSeconds);
    EXPECT_EQ(end["toEnd"], 1);
    EXPECT_EQ(end["fromEnd"], 1);
    const int final = end["toScore"];
    EXPECT_EQ(robot.heart(id, "u1", 1, false, 5000)["toScore"], final)
        << "the robot's score stops at its end";
    EXPECT_EQ(robot.heart(id, "u1", 1, false, 5000)["fromScore"], 7000) << "an ended run keeps its score";

    robot.match("u1", "slick_0_19|25", "Me", 2, 2000);
    const auto list = robot.history("u1", 2010);
    ASSERT_EQ(list.size(), 2u);
    EXPECT_NE(list[0]["pvpId"], id) << "newest first";
    EXPECT_EQ(list[1]["pvpId"], id);
    EXPECT_TRUE(robot.history("u2", 2010).empty());
}

}  // namespace
