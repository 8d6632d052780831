// What the window tells the player about the profile's load comes from the text tables in the
// player's language; the console keeps its English for the caller of a headless game.
#include "app/ProfileNotice.h"

#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include "ui/framework/Strings.h"
#include "velmor_source_dir.h"

namespace {

using State = PlayerInfo::LoadReport::State;

// An empty `kept` stands for no copy set aside and an empty `cannotSave` for a profile that can be
// saved; the notice then leaves out the sentence about it.
PlayerInfo::LoadReport report(State state, std::string kept, std::string cannotSave) {
    PlayerInfo::LoadReport r;
    r.state = state;
    r.keptAside = std::move(kept);
    r.cannotSave = std::move(cannotSave);
    return r;
}

// The loader and the language belong to static Strings calls, so whatever a test sets outlives it;
// the fixture puts its own loader in before each test and takes it out afterwards.
class ShippedTables : public ::testing::Test {
  protected:
    void SetUp() override {
        // The language name picks the file: "chinese" reads content/text/chinese_locale.txt. A
        // file that can't be opened gives nullopt rather than an empty table.
        Strings::SetLoader([](const std::string& language) -> std::optional<std::string> {
            // Binary mode keeps the bytes as shipped, since the test compares UTF-8 text byte for
            // byte.
            std::ifstream in(std::string(VELMOR_SOURCE_DIR) + "/content/text/" + language + "_locale.txt",
                             std::ios::binary);
            if (!in) return std::nullopt;
            return std::string(std::istreambuf_iterator<char>(in), {});
        });
        // Comes after SetLoader, so that texts an earlier loader brought in don't answer for the
        // shipped ones.
        Strings::Unload();
    }
    void TearDown() override {
        Strings::SetLoader(nullptr);
        Strings::Unload();
    }
};

TEST_F(ShippedTables, TheWindowTellsTheProfilesLoadInThePlayersLanguage) {
    struct Case {
        PlayerInfo::LoadReport report;
        const char* chinese;  // a sentence the Chinese notice holds
        const char* english;
    };
    // Each unreadable state comes with and without a kept copy. The last row has two troubles at
    // once: the load sentence comes first, then a newline, then the saving one.
    const Case cases[] = {
        {report(State::Unreadable, "/d/playerdata-damaged-1", ""),
         "你的存档无法读取，损坏的存档已另存于 /d/playerdata-damaged-1。",
         "The damaged copies are kept in /d/playerdata-damaged-1. You start again from the beginning."},
        {report(State::Unreadable, "", ""), "你的存档无法读取，游戏将从头开始。",
         "Your saved progress could not be read. You start again from the beginning."},
        {report(State::NewerVersion, "/d/playerdata-newer-1", ""), "存档已另存于 /d/playerdata-newer-1。",
         "cannot be read here. It is kept in /d/playerdata-newer-1."},
        {report(State::NewerVersion, "", ""), "你的存档来自更新版本的游戏，此版本无法读取。",
         "is from a newer version of the game and cannot be read here."},
        {report(State::Loaded, "", "/d is not a folder"), "你的进度无法保存：/d is not a folder。",
         "Your progress cannot be saved: /d is not a folder."},
        {report(State::Unreadable, "", "/d is not a folder"), "游戏将从头开始。\n你的进度无法保存：",
         "the beginning.\nYour progress cannot be saved:"},
    };
    for (const Case& c : cases) {
        Strings::SetLanguage("chinese");
        const std::string zh = velmor_app::ProfileNotice::WindowMessageFor(c.report);
        // the last sentence whole: a table's last entry once lost its last byte
        EXPECT_NE(zh.find(c.chinese), std::string::npos) << zh;
        // None of the reports' own values contains "Your", so finding it would mean an English
        // sentence in the Chinese notice.
        EXPECT_EQ(zh.find("Your"), std::string::npos) << zh;
        // A bracketed key in the notice would be a text the table lacks.
        EXPECT_EQ(zh.find("[PROFILE_"), std::string::npos) << zh;
        Strings::SetLanguage("english");
        const std::string en = velmor_app::ProfileNotice::WindowMessageFor(c.report);
        EXPECT_NE(en.find(c.english), std::string::npos) << en;
        // Whole strings are compared here, so a change to the English table must be matched in
        // MessageFor.
        EXPECT_EQ(en, velmor_app::ProfileNotice::MessageFor(c.report))
            << "the console says the same in English";
    }
    // With nothing to tell, the message is empty, not a greeting or a blank line.
    EXPECT_EQ(velmor_app::ProfileNotice::WindowMessageFor(report(State::Loaded, "", "")), "");
    EXPECT_EQ(velmor_app::ProfileNotice::WindowMessageFor(report(State::NewPlayer, "", "")), "");
}

}  // namespace
