/*
 * Drives the helper through whole engine frames and reads the outcome from the nodes, the log and
 * the enabled flag. Two tests wire the node pointers by hand; the last gets them from a JSON
 * template. Each builds its own engine, so no nodes carry over between tests.
 */
#include "pvp/net/race/SyncPositionHelper.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/core/Engine.h"
#include "engine/core/Template.h"
#include "engine/core/World.h"
#include "run/control/RunScene.h"
#include "testkit/LogCapture.h"

TEST(SyncPositionHelper, TheTargetFollowsTheSourceSidewaysOnly) {
    eng::Engine engine;
    eng::World& world = engine.world();
    eng::Node& from = world.create("From");
    eng::Node& to = world.create("To");
    // Height 4 and depth 9 differ from the source's 1 and 300, so copying more than x would fail
    // the checks below.
    to.xform().setPosition({0, 4, 9});
    SyncPositionHelper& h = world.create("Helper").add<SyncPositionHelper>();
    h.fromObject = &from;
    h.toObject = &to;
    from.xform().setPosition({12, 1, 300});
    engine.runFrame(1.0f / 60.0f);
    const eng::Vec3 p = to.xform().position();
    EXPECT_FLOAT_EQ(p.x, 12.0f);
    EXPECT_FLOAT_EQ(p.y, 4.0f);
    EXPECT_FLOAT_EQ(p.z, 9.0f);
}

TEST(SyncPositionHelper, WithoutATargetItSaysSoOnceAndStaysOff) {
    eng::Engine engine;
    eng::World& world = engine.world();
    eng::Node& from = world.create("From");
    testkit::LogCapture logs;
    SyncPositionHelper& h = world.create("Helper").add<SyncPositionHelper>();
    h.fromObject = &from;
    // Three frames, since an error logged on every update would count 3 instead of 1.
    for (int i = 0; i < 3; ++i) engine.runFrame(1.0f / 60.0f);
    EXPECT_EQ(logs.count(eng::LogLevel::Error), 1);
    EXPECT_TRUE(
        logs.has(eng::LogLevel::Error, "SyncPositionHelper: Both from and to must be set. Disabling self"));
    EXPECT_FALSE(h.enabled());
}

// A scene names the helper and its two objects by their paths.
TEST(SyncPositionHelper, ASceneSetsItUpByName) {
    RunScene::RegisterTypes();
    const auto tpl = eng::Template::fromJson(nlohmann::json::parse(R"({"name": "Aligned", "components": [
        {"type": "SyncPositionHelper", "fields": {"fromObject": {"ref": "From"}, "toObject": {"ref": "To"}}}],
        "children": [{"name": "From"}, {"name": "To"}]})"),
                                             "Aligned.node.json");
    ASSERT_NE(tpl, nullptr);
    eng::Engine engine;
    // Both refs name children of the node that holds the helper, so they must resolve within the
    // instantiated tree.
    eng::Node& n = tpl->instantiate(engine.world(), nullptr, "Aligned", nullptr, nullptr);
    // Moved only after instantiation, so the 7 has to reach To through the frame's update.
    n.findChild("From")->xform().setPosition({7, 1, 2});
    engine.runFrame(1.0f / 60.0f);
    EXPECT_FLOAT_EQ(n.findChild("To")->xform().position().x, 7.0f);
}
