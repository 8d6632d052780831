#pragma once
// The executable's command line: what it accepts, how it reads it and how it describes it. One table
// (OptionTable) drives both the parser and `velmor --help`, so the help cannot name an option the parser
// refuses or leave out one it takes. A new option is one row of that table.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "app/ExitCodes.h"

namespace velmor_app {

// What the command line asked for.
struct Options {
    bool headless = false;
    int frames = 600;
    bool framesGiven = false;
    std::string scene = "Boot";
    std::string screenshot;
    std::string presenter = "soft";
    int width = 1280;
    int height = 720;
    bool vsync = true;
    bool autoplay = false;
    // Debug: the lane-weighing autopilot drives the runner in the window (in place of the player).
    bool autopilot = false;
    bool overlay = false;
    // The shared random generator's seed: the same seed and input play the same run.
    std::optional<std::uint32_t> seed;
    std::string open;
    int runs = 1;  // headless runs played one after another in the one process
    // Who plays headless: "stand-in" (HeadlessRun) or "random" (RandomPlayer, which plays headless
    // with or without a display).
    std::string player = "stand-in";
    // The crawl of the menus (app/Crawler.h): its map as JSON, the steps run side by side (0: one a core),
    // and one step of it, run by the crawl in a process of its own.
    bool crawl = false;
    bool json = false;
    int jobs = 0;
    std::string crawlStep;
    // "off", "local" or "production" (app/OnlineMode.h); empty: VELMOR_ONLINE, else off.
    std::string online;
    // Starts a ranked race against two robot racers on the local services' race room as soon as the
    // front screen is up (needs --online local).
    bool race = false;
    // A friend-room race: "create" makes a room, a room number joins that room (needs --online local).
    std::string room;
    // The race route's length in game units (0: the full route), for short races by hand and in tests;
    // every game of one race or room is given the same.
    float raceLength = 0.0f;
    // The window's store simulator: "pay", "refuse" or "cancel"; empty: no store off the phone.
    std::string store;
    bool help = false;
    bool version = false;
};

// One option of the command line. `value` names its argument ("N", "DIR"), empty for a switch.
struct OptionInfo {
    std::string_view name;
    std::string_view value;
    std::string_view help;
    std::string_view fallback;  // what holds without the option; empty when nothing does
    std::string_view example;   // a value it accepts, shown in the help (empty for a switch)
    // Takes the option (with its value, when it has one) into the options; answers why the value was
    // refused, or an empty text.
    std::string (*apply)(Options& out, std::string_view value);
};

// Every option, in the order the help lists them. Includes the platform layer's --data and --content,
// which eng::Application::parseArgs takes out of the command line before ParseOptions sees it.
std::span<const OptionInfo> OptionTable();

// How the process ends (app/ExitCodes.h); `velmor --help` lists them.
std::span<const ExitCodeInfo> ExitCodeTable();

// Reads what is left after eng::Application::parseArgs. Returns false with the reason (one line, without
// the program's name) for an unknown option, a missing value or a value out of range.
bool ParseOptions(const std::vector<std::string>& args, Options& out, std::string& error);

// The help: usage, every option with its default, the controls, where this machine keeps the profile,
// settings and caches (resolved now, without creating any folder) and the exit codes.
std::string HelpText();
// "velmor VERSION (BUILD TYPE build...)" on one line.
std::string VersionText();

}  // namespace velmor_app
