/*
 * Changes sound files on disk between loads and checks which AudioClip eng::Resources answers
 * with. The tests keep the first clip, alter its file or the content folder, and load again before
 * or after unloadUnused, the call that makes the next loadSound look at the file again. Clips are
 * compared by pointer to tell a kept object from a new one, and by value against a load made with
 * the cache dropped. The content root and the application's path are shared by the whole process,
 * so they are set back afterwards.
 */
#include <gtest/gtest.h>
#include "velmor_source_dir.h"

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/core/Resources.h"
#include "engine/platform/Application.h"
#include "testkit/LogCapture.h"
#include "testkit/TempDir.h"

namespace {

namespace fs = std::filesystem;

// A content folder of its own, so files can be rewritten between loads.
class ResourcesSoundsTest : public ::testing::Test {
  public:
    void SetUp() override { eng::Resources::setContentRoot(dir.path()); }
    void TearDown() override { eng::Resources::setContentRoot(""); }
    // Writes a file and moves its time on, so a rewrite inside the clock's resolution still shows.
    void Write(const std::string& rel, const std::string& text) {
        const std::string file = dir.file(rel);
        // An output stream creates the file but not its folders, and the table test has just
        // removed Sounds when it gets here.
        fs::create_directories(fs::path(file).parent_path());
        const bool existed = fs::exists(file);
        // The old time has to be read before the truncating write replaces it. Three writes of one
        // file carry the times t, t + 2 s and t + 4 s, however quickly they follow each other.
        const auto before = existed ? fs::last_write_time(file) : fs::file_time_type{};
        // The temporary stream closes at the end of this statement, so no late flush can overwrite
        // the time set next.
        std::ofstream(file, std::ios::binary | std::ios::trunc) << text;
        if (existed) fs::last_write_time(file, before + std::chrono::seconds(2));
    }
    // What a load answers with no cache at all.
    std::shared_ptr<const eng::AudioClip> Fresh(const std::string& path) {
        // Setting the root again, even to the same folder, is what drops the cached sounds.
        eng::Resources::setContentRoot(dir.path());
        return eng::Resources::loadSound(path);
    }
    testkit::TempDir dir;
};

TEST_F(ResourcesSoundsTest, AKeptSoundAfterUnloadIsWhatAFreshLoadGives) {
    const std::string beep = std::string(VELMOR_SOURCE_DIR) + "/tests/engine/fixtures/Sounds/beep.wav";
    struct Case {
        const char* name;
        std::function<void(ResourcesSoundsTest&)> change;  // between the first load and the next
        bool sameObject;                                   // the kept clip answered again
        float length;                                      // -1: no sound
    };
    const Case cases[] = {
        {"unchanged", [](ResourcesSoundsTest&) {}, true, 0.5f},
        {"description rewritten, same size",
         [](ResourcesSoundsTest& t) { t.Write("Sounds/hit.sound.json", R"({"length": 0.7})"); }, false, 0.7f},
        {"description rewritten, other size",
         [](ResourcesSoundsTest& t) {
             t.Write("Sounds/hit.sound.json", R"({"length": 0.25, "channels": 2})");
         },
         false, 0.25f},
        {"description removed",
         [](ResourcesSoundsTest& t) { fs::remove(t.dir.file("Sounds/hit.sound.json")); }, false, -1},
        {"a .wav put beside it",
         [&beep](ResourcesSoundsTest& t) { fs::copy_file(beep, t.dir.file("Sounds/hit.wav")); }, false, 0.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Clears what the previous case left. Write then finds no old file and leaves the new
        // one's time alone.
        fs::remove_all(dir.file("Sounds"));
        Write("Sounds/hit.sound.json", R"({"length": 0.5})");
        // Empties the cache, so that first is read from the description just written and not
        // answered from the case before.
        eng::Resources::setContentRoot(dir.path());
        const auto first = eng::Resources::loadSound("Sounds/hit");
        ASSERT_TRUE(first);
        c.change(*this);
        // The clip is still held by first, so a different object from the next load is due to the
        // changed file, not to the clip having been freed.
        eng::Resources::unloadUnused();
        testkit::LogCapture log;
        const auto again = eng::Resources::loadSound("Sounds/hit");
        // With the description removed, again is null and first is not, so the comparison gives
        // false as the table says.
        EXPECT_EQ(again == first, c.sameObject);
        const auto fresh = Fresh("Sounds/hit");
        if (c.length < 0) {
            EXPECT_FALSE(again);
            EXPECT_FALSE(fresh);
            EXPECT_TRUE(log.has(eng::LogLevel::Warning, "Sound not found: 'Sounds/hit'"));
            continue;
        }
        ASSERT_TRUE(again);
        ASSERT_TRUE(fresh);
        // The .wav is 0.5 long, like the description it is put beside, so the length cannot tell
        // those two apart. The pointer check above and the file() comparison below do.
        EXPECT_FLOAT_EQ(again->length(), c.length);
        EXPECT_EQ(again->length(), fresh->length());
        EXPECT_EQ(again->channels(), fresh->channels());
        EXPECT_EQ(again->frequency(), fresh->frequency());
        EXPECT_EQ(again->file(), fresh->file());
        EXPECT_EQ(again->name(), "hit");
    }
}

TEST_F(ResourcesSoundsTest, WithoutAnUnloadAChangedFileIsNotReadAgain) {
    Write("Sounds/hit.sound.json", R"({"length": 0.5})");
    const auto first = eng::Resources::loadSound("Sounds/hit");
    ASSERT_TRUE(first);
    Write("Sounds/hit.sound.json", R"({"length": 0.9})");
    EXPECT_EQ(eng::Resources::loadSound("Sounds/hit"), first);
    // Once checked after an unload the sound is trusted again until the next one.
    eng::Resources::unloadUnused();
    const auto reloaded = eng::Resources::loadSound("Sounds/hit");
    ASSERT_TRUE(reloaded);
    EXPECT_FLOAT_EQ(reloaded->length(), 0.9f);
    Write("Sounds/hit.sound.json", R"({"length": 0.3})");
    EXPECT_EQ(eng::Resources::loadSound("Sounds/hit"), reloaded);
}

TEST_F(ResourcesSoundsTest, AnotherContentFolderLoadsItsOwnSound) {
    Write("Sounds/hit.sound.json", R"({"length": 0.5})");
    testkit::TempDir other;
    fs::create_directories(other.file("Sounds"));
    // The same relative name as in dir but another length, so 0.8 can only come from this folder.
    std::ofstream(other.file("Sounds/hit.sound.json")) << R"({"length": 0.8})";
    // Through the application's folder (no override here).
    eng::Resources::setContentRoot("");
    const std::string before = eng::Application::contentPath();
    eng::Application::setContentPath(dir.path());
    const auto first = eng::Resources::loadSound("Sounds/hit");
    ASSERT_TRUE(first);
    eng::Application::setContentPath(other.path());
    eng::Resources::unloadUnused();
    const auto there = eng::Resources::loadSound("Sounds/hit");
    // Put back ahead of the assertions, because a failed ASSERT_TRUE leaves the test at once.
    eng::Application::setContentPath(before);
    ASSERT_TRUE(there);
    // The first clip is still held, so its address cannot have been reused and a different pointer
    // means another clip.
    EXPECT_NE(there, first);
    EXPECT_FLOAT_EQ(there->length(), 0.8f);
}

}  // namespace
