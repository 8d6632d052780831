// The authoring tools on files in a temporary folder: the shader-source switch both ways (whole files
// replaced, a missing file named, a second pass changing nothing), the item table dump, and the tool
// program itself on the command line.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "debug/tests/authoring/BuilderManager.h"
#include "debug/tests/authoring/WriteToExcel.h"
#include "framework/analytics/EventLog.h"
#include "meta/catalogue/Characters.h"
#include "meta/catalogue/Rovurirediz.h"
#include "testkit/LogCapture.h"
#include "testkit/TempDir.h"
#include "ui/framework/Strings.h"

namespace {

namespace fs = std::filesystem;

// Binary mode keeps every byte as stored, so comparisons are exact. A file that cannot be opened
// reads as an empty string rather than an error.
std::string ReadAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream all;
    all << in.rdbuf();
    return all.str();
}

// Creates missing parent folders and replaces old contents. The stream is a temporary, so the file
// is flushed and closed before the function returns.
void WriteAll(const std::string& path, const std::string& text) {
    fs::create_directories(fs::path(path).parent_path());
    std::ofstream(path, std::ios::binary) << text;
}

// Every listed shader under the folder, each calling the engine's transform twice.
void MakeShaders(const std::string& root) {
    // Two calls per file show whether a switch replaces every occurrence or just the first. A path
    // listed twice is simply written twice with the same text.
    for (const auto& p : BuilderManager::ShaderPaths())
        WriteAll(root + "/" + p, "o.pos = " + std::string(BuilderManager::kEngineCall) +
                                     "\nx = " + std::string(BuilderManager::kEngineCall) + "\n");
}

// Searches all subfolders, since the shaders lie in nested ones.
std::vector<std::string> LeftoverTemporaries(const std::string& root) {
    std::vector<std::string> found;
    for (const auto& e : fs::recursive_directory_iterator(root))
        if (e.path().extension() == ".tmp") found.push_back(e.path().string());
    return found;
}

TEST(BuilderManager, SwitchesEveryListedSourceBothWaysAndNamesAMissingOne) {
    testkit::TempDir dir;
    const auto& paths = BuilderManager::ShaderPaths();
    // An ASSERT, because the fixed indices below, up to 29, rely on the list being this long.
    ASSERT_EQ(paths.size(), 57u);
    EXPECT_EQ(paths[11], "Assets/Shaders/Bend" + std::string(BuilderManager::kIncludeExtension));
    EXPECT_EQ(paths[28], paths[29]) << "listed twice, switched once";
    MakeShaders(dir.path());
    const std::string sample = dir.path() + "/" + paths[0];
    testkit::LogCapture log;
    // The result lists the failures, so empty means success. True puts the bend call in, false
    // puts the engine's call back.
    EXPECT_TRUE(BuilderManager::FixShader(true, dir.path()).empty());
    EXPECT_TRUE(log.has(eng::LogLevel::Info, "FixShader to Editor State"));
    const std::string bent = "o.pos = " + std::string(BuilderManager::kBendCall) +
                             "\nx = " + std::string(BuilderManager::kBendCall) + "\n";
    EXPECT_EQ(ReadAll(sample), bent);
    EXPECT_EQ(ReadAll(dir.path() + "/" + paths[11]), bent);
    // Already switched: nothing is written again.
    const auto stamp = fs::last_write_time(sample);
    EXPECT_TRUE(BuilderManager::FixShader(true, dir.path()).empty());
    // Comparing the text could not tell an untouched file from one rewritten with the same
    // contents; the write time can.
    EXPECT_EQ(fs::last_write_time(sample), stamp);
    EXPECT_TRUE(BuilderManager::FixShader(false, dir.path()).empty());
    EXPECT_TRUE(log.has(eng::LogLevel::Info, "FixShader to Runtime State"));
    EXPECT_EQ(ReadAll(sample), "o.pos = " + std::string(BuilderManager::kEngineCall) +
                                   "\nx = " + std::string(BuilderManager::kEngineCall) + "\n");
    // A missing file is named; the others are switched all the same.
    fs::remove(dir.path() + "/" + paths[5]);
    // The pass before this put the engine's call back everywhere, so each remaining file has real
    // work to do here.
    const auto failures = BuilderManager::FixShader(true, dir.path());
    ASSERT_EQ(failures.size(), 1u);
    EXPECT_NE(failures[0].find(paths[5]), std::string::npos);
    EXPECT_EQ(ReadAll(sample), bent);
    // Checked after the pass with a failure, so the missing file must not leave a temporary behind
    // either.
    EXPECT_TRUE(LeftoverTemporaries(dir.path()).empty());
}

TEST(WriteToExcel, DumpsCharactersAndBoardsOfTheItemTableWithTheirNames) {
    Strings::SetLanguage("english");
    // The table is static state. It is emptied before filling so that earlier entries don't mix
    // in, and emptied again at the end for the tests that follow.
    EventLog::ResetPropsIdForTests();
    EventLog::fillPropsId();
    const std::string text = WriteToExcel::TableText();
    // With an empty table, the expected text and the dump could agree without a single entry being
    // checked.
    ASSERT_FALSE(EventLog::propsId().empty());
    // One line per entry named after a character or a board, in the table's order; the others none.
    std::string expected;
    for (const auto& [name, id] : EventLog::propsId()) {
        if (auto c = Tovrik::Common::EnumFromExactName<Characters::CharacterType>(name))
            expected += name + ":" + Strings::Get(std::string(Characters::characterData.Get(*c).name)) + ":" +
                        std::to_string(id) + "\n";
        if (auto b = Tovrik::Common::EnumFromExactName<Rovurirediz::BoardType>(name))
            expected += name + ":" + Strings::Get(std::string(Rovurirediz::boardData.Get(*b).name)) + ":" +
                        std::to_string(id) + "\n";
    }
    // The extra line break closes the table after its last entry.
    EXPECT_EQ(text, expected + "\n");
    // The colon and the line break pin the whole id field, so a longer number that merely contains
    // these digits does not match.
    EXPECT_NE(text.find(":10011\n"), std::string::npos) << "the first character's code";
    EXPECT_NE(text.find(":20011\n"), std::string::npos) << "the first board's code";
    EXPECT_EQ(text.find(":40000\n"), std::string::npos) << "treasures are neither";

    testkit::TempDir dir;
    // A long old file, so that a save which overwrote the start without truncating would leave a
    // tail of x's.
    WriteAll(dir.file("test.csv"), std::string(100000, 'x'));
    std::string error;
    testkit::LogCapture log;
    ASSERT_TRUE(WriteToExcel::SaveToExcel(dir.path(), error)) << error;
    EXPECT_EQ(ReadAll(dir.file("test.csv")), text) << "replaced whole";
    EXPECT_TRUE(log.has(eng::LogLevel::Info, "store data ok!"));
    // The folder does not exist, so the save must return false and give a reason in error.
    EXPECT_FALSE(WriteToExcel::SaveToExcel(dir.file("no such folder"), error));
    EXPECT_FALSE(error.empty());
    EventLog::ResetPropsIdForTests();
}

TEST(AuthoringTool, RunsFromTheCommandLineAndFailsOnWhatItCannotDo) {
    testkit::TempDir dir;
    MakeShaders(dir.path());
    fs::remove(dir.path() + "/" + BuilderManager::ShaderPaths()[0]);
    const std::string tool = VELMOR_AUTHORING_PATH;
    // Runs the tool through the shell with its output discarded; only the exit code counts.
    // std::system returns a wait status, not the code itself, so the code has to be extracted. The
    // -1 for an abnormal end matches none of the expected codes.
    const auto run = [&](const std::string& args) {
        const int status = std::system((tool + " " + args + " >/dev/null 2>&1").c_str());
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    };
    // Exit code 1 means the work ran but part of it failed; 2, below, means the command line
    // itself was not usable. The single quotes keep a path with spaces as one argument.
    EXPECT_EQ(run("fix-shaders --edit --root '" + dir.path() + "'"), 1) << "one file is missing";
    // The missing file is first in the list, so finding the second one switched shows that the
    // tool carried on past the failure.
    EXPECT_NE(ReadAll(dir.path() + "/" + BuilderManager::ShaderPaths()[1]).find(BuilderManager::kBendCall),
              std::string::npos);
    EXPECT_EQ(run("fix-shaders --root '" + dir.path() + "'"), 2) << "no direction given";
    // VELMOR_CONTENT must be set in the environment, since std::string cannot be built from the
    // null that getenv returns otherwise.
    EXPECT_EQ(run("export-items --out '" + dir.path() + "' --content '" +
                  std::string(std::getenv("VELMOR_CONTENT")) + "'"),
              0);
    EXPECT_NE(ReadAll(dir.file("test.csv")).find(":10011\n"), std::string::npos);
    EXPECT_EQ(run("paint"), 2);
}

}  // namespace
