/*
 * Checks the typed key-value store: values live in memory, save writes them to a JSON file in the
 * data folder, and reload drops the memory and reads the file again, standing in for a restart.
 * Each test works in its own data folder, because the store is shared by the whole process. Log
 * captures pin how loudly each failure is reported: a warning for a bad file, an error for a
 * failed save.
 */
#include "engine/platform/Prefs.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <string>

#include "engine/platform/Application.h"
#include "testkit/LogCapture.h"
#include "testkit/TempDir.h"

using eng::Prefs;

namespace {
// Binary mode keeps the bytes exactly as given, which the comparison with the damaged copy relies
// on. The stream closes on return, so a reload right after sees the whole text.
void writeFile(const std::string& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
}
}  // namespace

TEST(Prefs, ReadingAsAnotherTypeAnswersTheDefault) {
    testkit::ScopedDataPath data;
    Prefs::setInt("i", 7);
    Prefs::setFloat("f", 2.5f);
    Prefs::setString("s", "True");
    struct Case {
        const char* key;
        int asInt;
        float asFloat;
        const char* asString;
    };
    // Each key answers only to the type it was set with; the others get the caller's default, with
    // no conversion between int and float.
    const Case cases[] = {
        {"i", 7, -1.0f, "def"},
        {"f", -1, 2.5f, "def"},
        {"s", -1, -1.0f, "True"},
        {"missing", -1, -1.0f, "def"},
    };
    for (int pass = 0; pass < 2; ++pass) {  // in memory, then after a restart
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.key) + (pass ? " after reload" : ""));
            EXPECT_EQ(Prefs::getInt(c.key, -1), c.asInt);
            EXPECT_EQ(Prefs::getFloat(c.key, -1.0f), c.asFloat);
            EXPECT_EQ(Prefs::getString(c.key, "def"), c.asString);
        }
        // The first pass saves and reloads here, so the second reads every value from the file.
        ASSERT_TRUE(Prefs::save());
        Prefs::reload();
    }
    // Setting another type replaces the value rather than keeping two.
    Prefs::setString("i", "x");
    EXPECT_EQ(Prefs::getInt("i", -1), -1);
    EXPECT_EQ(Prefs::getString("i"), "x");
}

TEST(Prefs, UnsavedWritesAreLostOnRestart) {
    testkit::ScopedDataPath data;
    Prefs::setInt("coins", 10);
    Prefs::setString("name", "old");
    ASSERT_TRUE(Prefs::save());
    Prefs::setInt("coins", 99);
    Prefs::setString("name", "new");
    // The delete is as unsaved as the writes, so the reload brings back "old", neither "new" nor a
    // missing key.
    Prefs::deleteKey("name");
    Prefs::setFloat("extra", 1.0f);
    Prefs::reload();
    EXPECT_EQ(Prefs::getInt("coins"), 10);
    EXPECT_EQ(Prefs::getString("name"), "old");
    EXPECT_FALSE(Prefs::hasKey("extra"));
}

TEST(Prefs, SavedValuesSurviveARestartExactly) {
    testkit::ScopedDataPath data;
    const float tiny = std::numeric_limits<float>::denorm_min();
    Prefs::setInt("min", std::numeric_limits<int>::min());
    Prefs::setInt("max", std::numeric_limits<int>::max());
    Prefs::setFloat("third", 1.0f / 3.0f);
    Prefs::setFloat("whole", 3.0f);  // must come back as a float, not an int
    Prefs::setFloat("tiny", tiny);
    // JSON has no number for infinity or NaN, so these two need a form of their own in the file.
    Prefs::setFloat("inf", std::numeric_limits<float>::infinity());
    Prefs::setFloat("nan", std::numeric_limits<float>::quiet_NaN());
    Prefs::setString("text", "quote \" slash \\ newline \n unicode \xE6\x97\xA5");
    Prefs::setString("", "empty key");
    ASSERT_TRUE(Prefs::save());
    Prefs::reload();
    EXPECT_EQ(Prefs::getInt("min"), std::numeric_limits<int>::min());
    EXPECT_EQ(Prefs::getInt("max"), std::numeric_limits<int>::max());
    EXPECT_EQ(Prefs::getFloat("third"), 1.0f / 3.0f);
    EXPECT_EQ(Prefs::getFloat("whole"), 3.0f);
    // Shows that 3.0 kept its type in the file: had it come back as the int 3, this would answer
    // 3.
    EXPECT_EQ(Prefs::getInt("whole", -1), -1);
    EXPECT_EQ(Prefs::getFloat("tiny"), tiny);
    EXPECT_EQ(Prefs::getFloat("inf"), std::numeric_limits<float>::infinity());
    // NaN is unequal even to itself, so an equality check could not pass.
    EXPECT_TRUE(std::isnan(Prefs::getFloat("nan")));
    EXPECT_EQ(Prefs::getString("text"), "quote \" slash \\ newline \n unicode \xE6\x97\xA5");
    EXPECT_EQ(Prefs::getString(""), "empty key");
    EXPECT_FALSE(std::ifstream(Prefs::filePath() + ".tmp").good()) << "temp file left behind";
}

TEST(Prefs, BadFilesStartEmptyWithAWarningAndAreKeptAside) {
    struct Case {
        const char* name;
        const char* content;
    };
    const Case cases[] = {
        {"garbage", "{not json"},
        {"truncated", "{\"int\": {\"a\": 1"},
        {"wrong root", "[1, 2]"},
        {"empty", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new folder for each case, so a damaged copy from one cannot satisfy the next.
        testkit::ScopedDataPath data;
        writeFile(Prefs::filePath(), c.content);
        testkit::LogCapture log;
        Prefs::reload();
        // The truncated text does hold an "a", but nothing is salvaged from a file that does not
        // parse.
        EXPECT_FALSE(Prefs::hasKey("a"));
        EXPECT_EQ(log.count(eng::LogLevel::Warning), 1);
        EXPECT_TRUE(log.contains("prefs.json"));
        // The store still works and the next save mends the file; the damaged one survives beside it.
        Prefs::setInt("a", 5);
        ASSERT_TRUE(Prefs::save());
        Prefs::reload();
        EXPECT_EQ(Prefs::getInt("a"), 5);
        std::ifstream kept(Prefs::filePath() + ".damaged", std::ios::binary);
        // The extra parentheses keep this from being read as a function declaration.
        const std::string text((std::istreambuf_iterator<char>(kept)), std::istreambuf_iterator<char>());
        EXPECT_EQ(text, c.content);
    }
}

// A missing file is normal on a first start, so it is logged but not as a warning.
TEST(Prefs, AFirstStartIsNoWarning) {
    testkit::ScopedDataPath data;
    testkit::LogCapture log;
    Prefs::reload();
    EXPECT_EQ(log.count(eng::LogLevel::Warning), 0);
    EXPECT_TRUE(log.contains("no file at"));
}

TEST(Prefs, MalformedEntriesAreSkippedAndTheRestKept) {
    testkit::ScopedDataPath data;
    writeFile(Prefs::filePath(),
              R"({"int": {"ok": 1, "big": 99999999999, "text": "x"}, "float": {"f": 0.5, "bad": []},)"
              R"( "string": {"s": "v", "n": 3}})");
    testkit::LogCapture log;
    // Bad entries are dropped one by one: 99999999999 does not fit an int, and the others have the
    // wrong type for their section. The four share a single warning.
    Prefs::reload();
    EXPECT_EQ(Prefs::getInt("ok"), 1);
    EXPECT_EQ(Prefs::getFloat("f"), 0.5f);
    EXPECT_EQ(Prefs::getString("s"), "v");
    for (const char* key : {"big", "text", "bad", "n"}) EXPECT_FALSE(Prefs::hasKey(key)) << key;
    EXPECT_EQ(log.count(eng::LogLevel::Warning), 1);
}

TEST(Prefs, DeleteKeyAndDeleteAllPersistOnlyAfterSave) {
    testkit::ScopedDataPath data;
    Prefs::setInt("a", 1);
    Prefs::setInt("b", 2);
    Prefs::setString("c", "3");
    ASSERT_TRUE(Prefs::save());

    Prefs::deleteKey("a");
    // Deleting a key that does not exist is allowed and leaves the others alone.
    Prefs::deleteKey("never-there");
    EXPECT_FALSE(Prefs::hasKey("a"));
    EXPECT_EQ(Prefs::getInt("a", -1), -1);
    EXPECT_TRUE(Prefs::hasKey("b"));
    ASSERT_TRUE(Prefs::save());
    Prefs::reload();
    EXPECT_FALSE(Prefs::hasKey("a"));
    EXPECT_EQ(Prefs::getInt("b"), 2);

    Prefs::deleteAll();
    EXPECT_FALSE(Prefs::hasKey("b"));
    EXPECT_FALSE(Prefs::hasKey("c"));
    // This works because the last save still held "b" and "c".
    Prefs::reload();  // not saved: the restart brings them back
    EXPECT_TRUE(Prefs::hasKey("c"));
    Prefs::deleteAll();
    ASSERT_TRUE(Prefs::save());
    Prefs::reload();
    EXPECT_FALSE(Prefs::hasKey("b"));
    EXPECT_FALSE(Prefs::hasKey("c"));
}

TEST(Prefs, SaveIntoAnUnwritableFolderFailsAndKeepsTheValues) {
    testkit::TempDir dir;
    writeFile(dir.file("blocker"), "a file where the data folder should be");
    testkit::ScopedDataPath data;
    // The data path now names a regular file, so no folder can be made there and the save has to
    // fail. ScopedDataPath is set up first so that this override comes after it.
    eng::Application::setPersistentDataPath(dir.file("blocker"));
    testkit::LogCapture log;
    Prefs::setInt("kept", 4);
    EXPECT_FALSE(Prefs::save());
    EXPECT_EQ(log.count(eng::LogLevel::Error), 1);
    EXPECT_EQ(Prefs::getInt("kept"), 4);
}

// What the store writes it reads back: a file read near the cap is not written back over it, and values
// too large for any file the store would read are refused, the previous file kept.
TEST(Prefs, WhatIsSavedStaysWithinTheSizeTheStoreReads) {
    testkit::ScopedDataPath data;
    // A compact file of many small entries just under the cap, as a long-played game grows it.
    std::string text = "{\"int\":{";
    int keys = 0;
    // The 64 bytes kept free hold the last entry, a little over 20 bytes, and the closing text of
    // 25.
    while (text.size() < Prefs::kMaxFileBytes - 64) {
        if (keys) text += ',';
        text += "\"seen_offer_" + std::to_string(keys++) + "\":1";
    }
    text += "},\"float\":{},\"string\":{}}";
    // If the text were over the cap, the checks below would no longer be about a file the store
    // accepts.
    ASSERT_LE(text.size(), Prefs::kMaxFileBytes);
    writeFile(Prefs::filePath(), text);
    Prefs::reload();
    ASSERT_EQ(Prefs::getInt("seen_offer_0"), 1);
    ASSERT_TRUE(Prefs::save());
    // Few bytes are spare, so the saved layout has to be about as compact as the text above; one
    // added space per entry would pass the cap.
    EXPECT_LE(std::filesystem::file_size(Prefs::filePath()), Prefs::kMaxFileBytes);
    {
        testkit::LogCapture log;
        Prefs::reload();
        EXPECT_EQ(log.count(eng::LogLevel::Warning), 0);
    }
    // The counter went up after each entry, so the last key is keys - 1. Finding it shows the file
    // was read to its end.
    EXPECT_EQ(Prefs::getInt("seen_offer_" + std::to_string(keys - 1)), 1);

    // Texts whose file would pass the cap: the save is refused with an error, the file on disk stays.
    Prefs::deleteAll();
    Prefs::setInt("kept", 3);
    ASSERT_TRUE(Prefs::save());
    // The value alone is as long as the cap, so with its key and the braces the file must be over
    // it.
    Prefs::setString("huge", std::string(Prefs::kMaxFileBytes, 'x'));
    {
        testkit::LogCapture log;
        EXPECT_FALSE(Prefs::save());
        EXPECT_EQ(log.count(eng::LogLevel::Error), 1);
    }
    EXPECT_EQ(Prefs::getString("huge").size(), Prefs::kMaxFileBytes) << "the values stay in memory";
    // Drops the oversized value from memory, so what is read now can only come from the file of
    // the earlier save.
    Prefs::reload();
    EXPECT_EQ(Prefs::getInt("kept"), 3);
    EXPECT_FALSE(Prefs::hasKey("huge"));
}
