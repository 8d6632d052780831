// Enumerations by name, nested records, arrays of records, delegates and asset paths in templates.
#include "velmor_source_dir.h"
#include <gtest/gtest.h>

#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/Resources.h"
#include "engine/core/Template.h"
#include "testkit/LogCapture.h"

namespace {

// The values given here are what a template gets for fields it leaves out, so changing a default
// changes what expectAuthored must expect.
struct SoundInfo {
    std::shared_ptr<const eng::AudioClip> Clip;
    float minPitch = 0.8f;
    float maxPitch = 1.1f;
    float minVolume = 0.5f;
    eng::AudioRolloffMode Rollof = eng::AudioRolloffMode::Linear;
    ENG_RECORD(SoundInfo, ENG_FIELD(SoundInfo, Clip), ENG_FIELD(SoundInfo, minPitch),
               ENG_FIELD(SoundInfo, maxPitch), ENG_FIELD(SoundInfo, minVolume), ENG_FIELD(SoundInfo, Rollof))
};

struct TestSoundTable : eng::Script {
    ENG_MESSAGES(TestSoundTable, M("Done", &TestSoundTable::done))
  public:
    SoundInfo hit;
    std::vector<SoundInfo> steps;
    eng::Delegate onDone;
    int dones = 0;
    void done() { ++dones; }
};

// Serves as a data object: it is loaded from a file by path and is not put on a node.
struct TestSpeedTable : eng::Script {
    std::vector<float> speeds;
    eng::AudioRolloffMode mode = eng::AudioRolloffMode::Logarithmic;
};

class TemplateFields : public ::testing::Test {
  protected:
    void SetUp() override {
        // Types have to be registered before a template that names them is loaded. The registry is
        // not part of the engine and outlives the test, so TearDown removes both again.
        eng::TypeRegistry::add<TestSoundTable>(
            "TestSoundTable", {ENG_FIELD(TestSoundTable, hit), ENG_FIELD(TestSoundTable, steps),
                               ENG_FIELD(TestSoundTable, onDone)});
        eng::TypeRegistry::add<TestSpeedTable>(
            "TestSpeedTable", {ENG_FIELD(TestSpeedTable, speeds), ENG_FIELD(TestSpeedTable, mode)});
        // The two strings are joined by the compiler, so the macro has to be a string literal.
        eng::Resources::setContentRoot(VELMOR_SOURCE_DIR "/tests/engine/fixtures");
    }
    void TearDown() override {
        eng::Resources::setContentRoot("");
        eng::TypeRegistry::remove("TestSoundTable");
        eng::TypeRegistry::remove("TestSpeedTable");
    }
    eng::Engine engine;
};

// Shared by the clone of a template and the copy of a live node. A failed ASSERT leaves this
// function but not the test that called it.
void expectAuthored(const TestSoundTable& t) {
    ASSERT_TRUE(t.hit.Clip);
    EXPECT_EQ(t.hit.Clip->name(), "coin");
    EXPECT_FLOAT_EQ(t.hit.minPitch, 0.9f);
    EXPECT_FLOAT_EQ(t.hit.maxPitch, 1.1f);  // left out: the record's default
    EXPECT_EQ(t.hit.Rollof, eng::AudioRolloffMode::Custom);
    // Guards the indexing below, which would read outside the vector if an element were missing.
    ASSERT_EQ(t.steps.size(), 2u);
    EXPECT_FLOAT_EQ(t.steps[0].minVolume, 0.1f);
    EXPECT_EQ(t.steps[0].Rollof, eng::AudioRolloffMode::Linear);
    EXPECT_EQ(t.steps[1].Rollof, eng::AudioRolloffMode::Logarithmic);
    EXPECT_FLOAT_EQ(t.steps[1].maxPitch, 1.5f);
}

TEST_F(TemplateFields, EnumNamesRecordsAndDelegatesSurviveClones) {
    auto tpl = eng::Resources::loadTemplate("Prefabs/Speaker");
    ASSERT_TRUE(tpl);
    // Two clones of one template, so that a delegate still bound to the template or to the other
    // clone would show up.
    eng::Node& a = engine.world().clone(*tpl);
    eng::Node& b = engine.world().clone(*tpl);
    auto* ta = a.get<TestSoundTable>();
    ASSERT_NE(ta, nullptr);
    expectAuthored(*ta);
    // The delegate points at the copy's own child, not at another clone's.
    auto* buttonA = a.findChild("Button")->get<TestSoundTable>();
    auto* buttonB = b.findChild("Button")->get<TestSoundTable>();
    EXPECT_EQ(ta->onDone.target.get(), buttonA);
    // The call goes by name to the target's "Done" operation. The counts prove that it reached
    // this clone's button and left the other clone's at 0.
    EXPECT_TRUE(ta->onDone.invoke());
    EXPECT_EQ(buttonA->dones, 1);
    EXPECT_EQ(buttonB->dones, 0);

    eng::Node& live = engine.world().clone(a);  // a live copy keeps the values
    expectAuthored(*live.get<TestSoundTable>());

    testkit::LogCapture log;
    // Destroyed at once and not deferred, so the target is already gone when the delegate is
    // invoked. The delegate notices this, logs an error and answers false in place of calling a
    // dead object.
    engine.world().destroyNow(*a.findChild("Button"));
    EXPECT_FALSE(ta->onDone.invoke());
    EXPECT_TRUE(log.has(eng::LogLevel::Error, "Delegate 'Done' called without a live target"));
}

TEST_F(TemplateFields, UnknownNamesFailAtLoad) {
    // One row for a wrong value in an enumeration, in a nested record and in a delegate. For the
    // record the message names the outer field, "hit", and not the member inside it.
    const struct {
        const char* path;
        const char* message;
    } table[] = {
        {"Prefabs/BadEnum", "field \"rolloffMode\" of type AudioSource has a value that does not fit"},
        {"Prefabs/BadRecord", "field \"hit\" of type TestSoundTable has a value that does not fit"},
        {"Prefabs/BadDelegate", "field \"onDone\" of type TestSoundTable has a value that does not fit"},
    };
    for (const auto& row : table) {
        testkit::LogCapture log;
        // One value that does not fit fails the whole template; no partly filled one is handed
        // out.
        EXPECT_EQ(eng::Resources::loadTemplate(row.path), nullptr) << row.path;
        EXPECT_TRUE(log.contains(row.message)) << row.path;
    }
}

TEST_F(TemplateFields, DataObjectsLoadOnceWithTheirFields) {
    auto table = eng::Resources::loadData<TestSpeedTable>("Data/Speeds");
    ASSERT_TRUE(table);
    EXPECT_EQ(table->speeds, (std::vector<float>{1.5f, 2.5f}));
    EXPECT_EQ(table->mode, eng::AudioRolloffMode::Linear);
    // The same pointer from the general load shows that both ways of loading share one object.
    EXPECT_EQ(eng::Resources::load<TestSpeedTable>("Data/Speeds"), table);
    // Finds the one table of this type in the folder, by type and not by file name.
    EXPECT_EQ(eng::Resources::loadAll<TestSpeedTable>("Data").size(), 1u);
    testkit::LogCapture log;
    // Asks without a type; a missing file gives null and an error naming the path.
    EXPECT_EQ(eng::Resources::loadData("Data/Missing"), nullptr);
    EXPECT_TRUE(log.has(eng::LogLevel::Error, "Data object not found: 'Data/Missing'"));
}

}  // namespace
