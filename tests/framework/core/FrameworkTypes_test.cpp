/*
 * Places a designer's template holding the framework's small components and checks that their
 * fields arrive and that the stack builder does its work. The JSON text is parsed into a template,
 * cloned into the world, and the clone's nodes are searched by name. Registration comes first,
 * parsing second, cloning third, and one frame must pass before the built pieces can be looked
 * for.
 */
#include "framework/core/FrameworkTypes.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/core/Template.h"
#include "framework/EngineFixture.h"
#include "framework/builders/StackablePrefabBuilderComponent.h"
#include "framework/components/HRecycler.h"
#include "framework/components/SetActiveComponent.h"
#include "framework/components/TimeDelays.h"
#include "framework/pools/PreRuntimePoolItem.h"

namespace {

// A pillar a designer places: its pieces and its stack component, with the other small components
// beside it, every field written in the template.
const char* const kPlacedPillar = R"({
  "name": "Pillar",
  "children": [
    { "name": "Start" }, { "name": "Mid" }, { "name": "End" },
    { "name": "Stack", "components": [
        { "type": "StackablePrefabBuilderComponent", "fields": { "_stackablePrefabData": {
            "_prefabs": [ { "ref": "Start" }, { "ref": "Mid" }, { "ref": "End" } ],
            "_stackableBuildDirection": "YDownToFloor" } } } ] },
    { "name": "Small", "components": [
        { "type": "ResetValuesOnDisable", "fields": { "_positionSpaceType": "Local" } },
        { "type": "RandomTimeDelay", "fields": { "_minTimeDelay": 1.5, "_maxTimeDelay": 2.5 } },
        { "type": "HRecycler", "fields": { "_duration": 4, "_isPoolObject": true } },
        { "type": "InstantiatePrefabComponent", "fields": { "_willInstantiateOnWakeUp": false } },
        { "type": "SetActiveComponent", "fields": { "_toggleActiveValue": true, "_toggleActiveTiming": "WakeUp" } },
        { "type": "PreRuntimePoolItem", "fields": { "poolName": "Props", "prefabName": "Pillar" } } ] }
  ]
})";

}  // namespace

TEST_F(EngineFixture, FrameworkComponentsArePlacedFromTemplatesWithTheirFields) {
    // Templates name component types and fields as text, so these names have to be registered
    // before the parse.
    NORVAK::Common::FrameworkTypes::Register();
    const auto tpl = eng::Template::fromJson(nlohmann::json::parse(kPlacedPillar), "PlacedPillar");
    ASSERT_TRUE(tpl) << "every framework component and field is known to templates";
    eng::Node& pillar = world.clone(*tpl);
    const eng::Node& small = *pillar.findChild("Small");
    ASSERT_NE(small.get<Tovrik::RandomTimeDelay>(), nullptr);
    EXPECT_FLOAT_EQ(small.get<Tovrik::RandomTimeDelay>()->_minTimeDelay, 1.5f);
    ASSERT_NE(small.get<HRecycler>(), nullptr);
    EXPECT_TRUE(small.get<HRecycler>()->_isPoolObject);
    // Presence is enough here: a template with an unknown type or field would already have failed
    // the check after parsing.
    ASSERT_NE(small.get<NORVAK::Common::Components::SetActiveComponent>(), nullptr);
    ASSERT_NE(small.get<NORVAK::Components::Utilities::PreRuntimePoolItem>(), nullptr);
    EXPECT_EQ(small.get<NORVAK::Components::Utilities::PreRuntimePoolItem>()->poolName, "Props");

    // The stack builds when its object starts: on the floor already, only the start and end pieces.
    eng::Node& stack = *pillar.findChild("Stack");
    const auto* builder = stack.get<NORVAK::Common::Components::StackablePrefabBuilderComponent>();
    ASSERT_NE(builder, nullptr);
    // The three refs name siblings of Stack, and each becomes one entry.
    EXPECT_EQ(builder->_stackablePrefabData.Prefabs().size(), 3u);
    // Building happens on start, not while cloning, so the box is looked for after a frame.
    frames(1);
    const eng::Node* box = stack.findChild("StackablePrefabBuilder");
    ASSERT_NE(box, nullptr);
    // Three pieces were given but two are built: with no distance down to the floor, no middle
    // piece is needed.
    EXPECT_EQ(box->childCount(), 2);
}
