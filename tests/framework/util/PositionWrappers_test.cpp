/*
 * Checks that the position wrappers store a copy of the position at construction, while their
 * object and component handles still lead to the live originals.
 */
#include "framework/util/PositionWrappers.h"

#include <gtest/gtest.h>

#include "engine/core/Engine.h"

using namespace NORVAK::Common::Utilities;

namespace {
struct Mesh : eng::Script {};
}  // namespace

TEST(PositionWrappers, KeepThePositionOfTheMomentTheyWereMade) {
    eng::Engine engine;
    auto& node = engine.world().create("n");
    node.xform().setPosition({1, 2, 3});
    auto& mesh = node.add<Mesh>();
    const GameObjectPositionWrapper byNode(node, true);
    const GameObjectPositionWrapper byComponent(mesh, false);
    const ComponentPositionWrapper<Mesh> component(mesh);
    // Moving the node after all three wrappers exist separates a stored position from one read on
    // demand, which would now give 9, 9, 9.
    node.xform().setPosition({9, 9, 9});
    for (const auto& p : {byNode.Position, byComponent.Position, component.Position})
        EXPECT_EQ(p, eng::Vec3(1, 2, 3));
    EXPECT_EQ(byComponent.GameObject.get(), &node);
    EXPECT_TRUE(byNode.ParentIsSelector);
    EXPECT_EQ(component.Component.get(), &mesh);
}
