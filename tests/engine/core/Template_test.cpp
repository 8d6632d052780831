/*
 * Loads templates from the fixture directory and checks what cloning makes of them: field values,
 * references remapped into the copy, names, ids and wake-ups. Live nodes are cloned as well, and
 * resources that are missing, broken or refused must give an empty result and a log entry. The
 * last test needs neither files nor an engine and works on the json values of a component alone.
 */
#include "engine/core/Template.h"

#include <gtest/gtest.h>

#include "TemplateFixture.h"
#include "engine/core/Engine.h"
#include "engine/core/Resources.h"
#include "engine/core/Scenes.h"
#include "testkit/LogCapture.h"

using enginetest::TestChunk;
using enginetest::TestSelector;
using Template = enginetest::Fixture;

TEST_F(Template, CloneSetsFieldsAndRemapsReferencesIntoTheCopy) {
    auto tpl = eng::Resources::loadTemplate("Prefabs/Chunk");
    ASSERT_TRUE(tpl);
    auto& parent = engine.world().create("Track");
    eng::Node& a = engine.world().clone(*tpl, &parent);
    eng::Node& b = engine.world().clone(*tpl, eng::Vec3{0, 0, 100}, eng::Quat::identity());
    EXPECT_EQ(a.name(), "Chunk(Clone)");
    EXPECT_EQ(a.parent(), &parent);
    auto* chunk = a.get<TestChunk>();
    ASSERT_NE(chunk, nullptr);
    EXPECT_EQ(chunk->_blockCount, 2);
    EXPECT_FLOAT_EQ(chunk->_speed, 1.5f);
    EXPECT_EQ(chunk->_label, "Barriers");
    EXPECT_TRUE(chunk->_offset.exactlyEquals({1, 2, 3}));
    ASSERT_EQ(chunk->_selectors.size(), 2u);
    EXPECT_EQ(chunk->selectorsAtAwake, 2u);
    // The references point into this copy, not into the other clone.
    EXPECT_EQ(chunk->_selectors[0].get(), a.findChild("Sel1")->get<TestSelector>());
    EXPECT_EQ(chunk->_selectors[1].get(), a.findChild("Sel2")->get<TestSelector>());
    EXPECT_EQ(chunk->_barrier, a.findChild("Barrier"));
    EXPECT_EQ(b.get<TestChunk>()->_barrier, b.findChild("Barrier"));
    EXPECT_EQ(a.findChild("Sel1")->get<TestSelector>()->_weight, 3);
    EXPECT_EQ(a.findChild("Barrier")->tag(), "HitBarrier");
    // The clone was placed at z 100, so 140 leaves 40 for the barrier's own offset, which must be
    // applied on top of the clone's position.
    EXPECT_TRUE(b.findChild("Barrier")->xform().position().exactlyEquals({0, 0, 140}));
    // An inactive child of the template is built inactive and not woken.
    EXPECT_FALSE(a.findChild("Sel2")->isActiveInTree());
    EXPECT_EQ(a.findChild("Sel2")->get<TestSelector>()->wakes, 0);
    EXPECT_EQ(a.findChild("Sel1")->get<TestSelector>()->wakes, 1);
    // Destroyed targets read as none through the remapped Ref.
    engine.world().destroyNow(*a.findChild("Sel1"));
    EXPECT_TRUE(chunk->_selectors[0] == nullptr);
}

TEST_F(Template, LiveCloneCopiesRegisteredScriptsAndNames) {
    auto tpl = eng::Resources::loadTemplate("Prefabs/Chunk");
    ASSERT_TRUE(tpl);
    eng::Node& a = engine.world().clone(*tpl);
    // The live node now differs from the template's 2, so a 9 in the copy can only come from the
    // node itself.
    a.get<TestChunk>()->_blockCount = 9;
    eng::Node& copy = engine.world().clone(a);
    EXPECT_EQ(copy.name(), "Chunk(Clone)(Clone)");
    EXPECT_EQ(copy.get<TestChunk>()->_blockCount, 9);
    EXPECT_NE(copy.id(), a.id());
    EXPECT_NE(copy.get<TestChunk>()->id(), a.get<TestChunk>()->id());
    // These are the three children the first test finds by name, so the inactive Sel2 is copied
    // too.
    EXPECT_EQ(copy.childCount(), 3);
}

TEST_F(Template, BrokenOrMissingResourcesAnswerNullAndLog) {
    struct Case {
        const char* path;
        const char* logFragment;
    };
    // The content root ends in fixtures, so the path with .. leads back to the same Chunk that
    // loads above. It is refused for its form and not because nothing is there.
    const Case cases[] = {
        {"Prefabs/Missing", "Template not found: 'Prefabs/Missing'"},
        {"Prefabs/BadField", "unknown field \"_blockCuont\" of type TestChunk"},
        {"Prefabs/BadType", "unknown type \"NoSuchType\""},
        {"../fixtures/Prefabs/Chunk", "Resource path refused"},
        {"/etc/passwd", "Resource path refused"},
    };
    for (const Case& c : cases) {
        // Made anew for each path, so that a message logged for an earlier one cannot satisfy the
        // check below.
        testkit::LogCapture logs;
        EXPECT_EQ(eng::Resources::loadTemplate(c.path), nullptr) << c.path;
        EXPECT_TRUE(logs.contains(c.logFragment)) << c.path;
    }
    testkit::LogCapture logs;
    EXPECT_FALSE(eng::Resources::loadText("Config/Nope"));
    EXPECT_EQ(logs.count(eng::LogLevel::Error), 1);
    // A failed load would give the empty text here and show up as a mismatch, without reading an
    // empty optional.
    EXPECT_EQ(eng::Resources::loadText("Config/Table").value_or(""), "header\nid,value\n1,one\n");
}

// A component's field values are emptied from the inside when it goes (so nothing is allocated
// while a template is let go of): copies and moves keep whole values, whatever mix of texts,
// numbers, arrays and objects they hold and however deep.
TEST(TemplateComponent, CopiesAndMovesKeepTheirFieldsWhateverTheirShape) {
    nlohmann::json deep = 7;
    // Wraps the 7 in 300 layers by turns: i = 0 gives {"k": 7}, i = 1 gives [{"k": 7}, 1, "x"],
    // and so on, ending in an array at i = 299.
    for (int i = 0; i < 300; ++i)
        deep = i % 2 ? nlohmann::json::array({deep, i, "x"}) : nlohmann::json{{"k", deep}};
    const nlohmann::json shapes[] = {
        nlohmann::json::object(),
        {{"_blockCount", 2}, {"name", "a text past any short string"}},
        {{"pos", {0, 0, 40}}, {"curve", {{{"t", 0}, {"v", 1}}, {{"t", 1}, {"v", {1, 2, {3, {}}}}}}}},
        {{"deep", deep}, {"empty", nlohmann::json::array()}, {"none", nullptr}},
    };
    for (const nlohmann::json& fields : shapes) {
        eng::TemplateComponent original;
        original.fields = fields;
        {
            eng::TemplateComponent copy = original;
            EXPECT_EQ(copy.fields, fields);
        }
        EXPECT_EQ(original.fields, fields) << "a copy going leaves the original whole";
        // No capacity is reserved, so elements already in the list may be relocated while it grows
        // to five.
        std::vector<eng::TemplateComponent> list;
        for (int i = 0; i < 5; ++i) list.push_back(original);  // moved as the list grows
        for (const auto& c : list) EXPECT_EQ(c.fields, fields);
        eng::TemplateComponent moved = std::move(list.back());
        // Destroys the moved-from element before the check, so the values in moved must not depend
        // on it.
        list.pop_back();
        EXPECT_EQ(moved.fields, fields);
    }
}
