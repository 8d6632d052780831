// The command line: the help lists exactly the options the parser takes, each with what it does, and the
// executable's --help and --version answer without starting the game.
#include "app/CommandLine.h"

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <regex>
#include <set>
#include <string>
#include <vector>
#include "velmor_source_dir.h"

#include <gtest/gtest.h>

#include "engine/platform/Application.h"
#include "testkit/AppShots.h"
#include "testkit/TempDir.h"

namespace {

using velmor_app::OptionInfo;

// The arguments as main hands them over: the platform layer takes --data and --content first.
bool parseCommandLine(std::vector<std::string> args, velmor_app::Options& out, std::string& error) {
    std::vector<const char*> argv{"velmor"};
    for (const std::string& a : args) argv.push_back(a.c_str());
    // Only ParseOptions fills error, so a --data or --content without its folder has to come back
    // in rest for its message to appear.
    const std::vector<std::string> rest =
        eng::Application::parseArgs(static_cast<int>(argv.size()), argv.data());
    const bool ok = velmor_app::ParseOptions(rest, out, error);
    eng::Application::resetForTests();  // an accepted --data must not outlive the case
    return ok;
}

// The option names the help's "Options:" section lists, in order.
std::vector<std::string> optionsInHelp(const std::string& help) {
    // Without the heading, from is npos and the substr below throws std::out_of_range, which fails
    // the calling test rather than giving an empty list.
    const std::size_t from = help.find("\nOptions:\n");
    // The section ends at its first blank line. If none follows, to is npos and substr simply runs
    // to the end of the text.
    const std::size_t to = help.find("\n\n", from + 1);
    std::vector<std::string> names;
    // An option line starts with exactly two spaces, so "  -h, --help" yields "--help", while
    // deeper-indented lines and options named inside a description are passed over.
    const std::regex line("\n  (?:-h, )?(--[a-z-]+)");
    // Kept in a variable because the regex iterators point into this string for the whole loop.
    const std::string section = help.substr(from, to - from);
    for (auto it = std::sregex_iterator(section.begin(), section.end(), line); it != std::sregex_iterator();
         ++it)
        names.push_back((*it)[1]);
    return names;
}

}  // namespace

TEST(CommandLine, TheHelpListsExactlyTheOptionsTheParserAccepts) {
    std::vector<std::string> table;
    for (const OptionInfo& o : velmor_app::OptionTable()) {
        table.emplace_back(o.name);
        EXPECT_FALSE(o.help.empty()) << o.name;
        // Fresh options for each entry, so that every option has to be accepted alone, not thanks
        // to one parsed before it.
        velmor_app::Options options;
        std::string error;
        std::vector<std::string> args{std::string(o.name)};
        // An empty value marks a plain switch. Any other option is given the table's own example,
        // so an example the parser would refuse fails here.
        if (!o.value.empty()) args.emplace_back(o.example);
        EXPECT_TRUE(parseCommandLine(args, options, error)) << o.name << ": " << error;
    }
    // Vector equality covers order and repeats as well: a line moved, doubled or missing in the
    // help fails.
    EXPECT_EQ(optionsInHelp(velmor_app::HelpText()), table);
    // Whatever the table leaves out, the parser refuses.
    velmor_app::Options options;
    std::string error;
    EXPECT_FALSE(parseCommandLine({"--fullscreen"}, options, error));
    EXPECT_EQ(error, "unknown option --fullscreen (velmor --help lists them)");
}

TEST(CommandLine, ValuesLandInTheOptions) {
    velmor_app::Options o;
    std::string error;
    // The list mixes switches with options that take the next argument, so one that took too few
    // or too many would upset those after it. --data=/tmp/x is the joined form and has no field to
    // check below; -h comes last and must not undo the values before it.
    ASSERT_TRUE(parseCommandLine({"--headless", "--frames",      "90",          "--seed", "4294967295",
                                  "--size",     "640x360",       "--presenter", "gl",     "--open",
                                  "PauseUI",    "--screenshot",  "a.png",       "--runs", "3",
                                  "--no-vsync", "--data=/tmp/x", "--player",    "random", "-h"},
                                 o, error))
        << error;
    EXPECT_TRUE(o.headless);
    EXPECT_EQ(o.frames, 90);
    EXPECT_TRUE(o.framesGiven);
    // The largest 32-bit unsigned value, which a parse through a signed 32-bit integer could not
    // hold.
    EXPECT_EQ(o.seed, 4294967295u);
    EXPECT_EQ(o.width, 640);
    EXPECT_EQ(o.height, 360);
    EXPECT_EQ(o.presenter, "gl");
    EXPECT_EQ(o.open, "PauseUI");
    EXPECT_EQ(o.screenshot, "a.png");
    EXPECT_EQ(o.runs, 3);
    EXPECT_FALSE(o.vsync);
    EXPECT_EQ(o.player, "random");
    EXPECT_TRUE(o.help);
}

TEST(CommandLine, RefusesMissingAndOutOfRangeValuesNamingTheOption) {
    // Most rows sit just outside a limit: 0 frames, 1001 runs, a width of 15, a delay of 0.5 or 9.
    // "12x" must not pass as 12, and an empty file name is refused like a missing value.
    const struct {
        std::vector<std::string> args;
        const char* error;
    } cases[] = {
        {{"--frames"}, "--frames needs a count from 1 to 10000000"},
        {{"--frames", "0"}, "--frames needs a count from 1 to 10000000"},
        {{"--frames", "12x"}, "--frames needs a count from 1 to 10000000"},
        {{"--runs", "1001"}, "--runs needs a count from 1 to 1000"},
        {{"--seed", "-1"}, "--seed needs a number from 0 to 4294967295"},
        {{"--size", "15x720"}, "--size needs WIDTHxHEIGHT, 16 to 8192 each"},
        {{"--size", "1280"}, "--size needs WIDTHxHEIGHT, 16 to 8192 each"},
        {{"--presenter", "vulkan"}, "--presenter is soft or gl"},
        {{"--player", "monkey"}, "--player is stand-in or random"},
        {{"--open"}, "--open needs a screen or popup name"},
        {{"--screenshot", ""}, "--screenshot needs a file name"},
        {{"--data"}, "--data needs a folder"},
        {{"--content"}, "--content needs a folder"},
        {{"--race-delay", "0.5"}, "--race-delay is a number of seconds from 1 to 8"},
        {{"--race-delay", "9"}, "--race-delay is a number of seconds from 1 to 8"},
    };
    for (const auto& c : cases) {
        velmor_app::Options options;
        std::string error;
        EXPECT_FALSE(parseCommandLine(c.args, options, error)) << c.args[0];
        EXPECT_EQ(error, c.error);
    }
}

TEST(CommandLine, HelpNamesTheFoldersOfThisMachineWithoutMakingThem) {
    testkit::TempDir dir;
    // This only names a path inside the temporary folder; the check that it does not exist relies
    // on nothing here creating it.
    const std::string data = dir.file("not-made");
    eng::Application::setPersistentDataPath(data);
    const std::string help = velmor_app::HelpText();
    eng::Application::setPersistentDataPath("");
    // The words after "chosen by" say where the path came from: here the setter, in the
    // executable's test below the VELMOR_DATA variable.
    EXPECT_NE(help.find(data + "  (chosen by set by the program)"), std::string::npos) << help;
    EXPECT_NE(help.find(data + "/prefs.json"), std::string::npos);
    EXPECT_NE(help.find(data + "/cache"), std::string::npos);
    EXPECT_FALSE(std::filesystem::exists(data)) << "asking where the saves go must not make the folder";
    for (const char* part : {"Controls", "Esc", "double tap", "Exit codes:", "VELMOR_AUDIO=0"})
        EXPECT_NE(help.find(part), std::string::npos) << part;
    // The line start before the number and the space after it make it match whole: code 1 is not
    // found in a line for 10.
    for (const velmor_app::ExitCodeInfo& e : velmor_app::ExitCodeTable())
        EXPECT_NE(help.find("\n  " + std::to_string(velmor_app::ToInt(e.code)) + " "), std::string::npos)
            << e.name;
}

TEST(CommandLine, TheExecutableAnswersHelpAndVersionWithoutStarting) {
    testkit::TempDir dir;
    const std::string data = dir.file("data");
    const auto run = [&](const std::string& args, int& rc) {
        // Both output streams go to one file, which each run overwrites, so the returned text
        // holds errors too and belongs to that run alone.
        const std::string cmd = "env VELMOR_DATA=" + data + " " + VELMOR_APP_PATH + " " + args + " > " +
                                dir.file("out.txt") + " 2>&1";
        // rc is the raw wait status, not the exit code: 0 means a clean exit with 0, anything else
        // needs WEXITSTATUS.
        rc = std::system(cmd.c_str());
        return testkit::slurp(dir.file("out.txt"));
    };
    int rc = -1;
    const std::string help = run("--help", rc);
    EXPECT_EQ(rc, 0) << help;
    EXPECT_EQ(optionsInHelp(help), optionsInHelp(velmor_app::HelpText()));
    EXPECT_NE(help.find(data + "  (chosen by VELMOR_DATA)"), std::string::npos) << help;
    EXPECT_EQ(help.find("velmor start-up"), std::string::npos) << "the game did not start";
    EXPECT_FALSE(std::filesystem::exists(data));

    const std::string version = run("--version", rc);
    EXPECT_EQ(rc, 0) << version;
    // regex_match has to cover the whole output, such as "velmor 1.2 (Debug build)" and its
    // newline, so one extra log line fails it.
    EXPECT_TRUE(std::regex_match(version, std::regex("velmor [0-9.]+ \\([A-Za-z]+[^)]* build\\)\n")))
        << version;

    const std::string bad = run("--frames", rc);
    EXPECT_EQ(WEXITSTATUS(rc), velmor_app::ToInt(velmor_app::ExitCode::BadSetUp)) << bad;
    // The executable puts "velmor: " before the parser's message, which itself starts at the
    // option's name.
    EXPECT_NE(bad.find("velmor: --frames needs a count"), std::string::npos) << bad;
}
