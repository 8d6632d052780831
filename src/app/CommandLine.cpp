/*
 * Turns command line arguments into an Options record and writes the help and version texts.
 * ParseOptions looks up each argument with find, fetches the following one when the row names a
 * value, and calls the row's apply, which either writes its field or answers with the reason for
 * refusing. HelpText walks the same rows and lays them out through row and wrap, then adds the
 * environment, controls, folders and exit codes. Rows check only their own value; how options
 * combine is not checked here.
 */
#include "app/CommandLine.h"

#include <array>
#include <cctype>
#include <charconv>
#include <cstdlib>
#include <string>
#include <system_error>

#include "engine/platform/Application.h"

#ifndef VELMOR_BUILD_TYPE
// Used when the build defines no type, so that VersionText still compiles; the version line then
// ends in "(unknown build)".
#define VELMOR_BUILD_TYPE "unknown"
#endif

namespace velmor_app {

namespace {

// Reads a whole decimal number and checks it against lo and hi, both included. It writes out even
// when it then returns false, so the rows parse into a local and copy it into Options only on
// success.
bool parseCount(std::string_view v, long lo, long hi, long& out) {
    if (v.empty()) return false;
    // strtol reads up to a terminator, which a view into a longer text lacks: the width part of
    // "960x540" is followed directly by the x. The copy supplies one.
    const std::string text(v);
    char* end = nullptr;
    out = std::strtol(text.c_str(), &end, 10);
    // The end test refuses trailing text: "12a" stops at the a. A number too large for long comes
    // back as the largest long, which the upper limit refuses where long has 64 bits. Leading
    // spaces and a plus sign get through, since strtol accepts them.
    return *end == '\0' && out >= lo && out <= hi;
}

// Answers with `what` as the error for an empty value and leaves the field as it was. Any other
// text is accepted; whether a screen, scene or file of that name exists is not looked at here.
std::string needsName(std::string_view v, std::string& field, std::string_view what) {
    if (v.empty()) return std::string(what);
    field = std::string(v);
    return {};
}

// Each row's parser. A missing value arrives as an empty text, which every option with a value refuses.
constexpr std::array kOptions{
    OptionInfo{"--headless", "",
               "Runs without a window: boots the game, plays one run with the stand-in player dodging until "
               "the runner crashes, and prints the run's statistics.",
               "a window when there is a display (DISPLAY or WAYLAND_DISPLAY), headless without one", "",
               [](Options& o, std::string_view) -> std::string {
                   // A switch gets an empty value and ignores it. The lambdas in this table must
                   // stay without captures, because apply is a plain function pointer. The return
                   // type is spelled out because {} gives the compiler nothing to deduce it from.
                   o.headless = true;
                   return {};
               }},
    OptionInfo{"--frames", "N",
               "Stops after N frames (1 to 10000000); with --screenshot or --open, the frame that is "
               "captured.",
               "headless, until the run ends (at most 36000 frames, 10 simulated minutes); in the window, "
               "until it is closed; 600 for --screenshot, 30 for --open",
               "120",
               [](Options& o, std::string_view v) -> std::string {
                   long n = 0;
                   if (!parseCount(v, 1, 10'000'000, n)) return "--frames needs a count from 1 to 10000000";
                   o.frames = static_cast<int>(n);
                   // Kept apart from the count, because frames starts at 600 and a typed 600 would
                   // otherwise look the same as no option at all.
                   o.framesGiven = true;
                   return {};
               }},
    OptionInfo{"--runs", "N",
               "Headless: after each crash the stand-in player taps play again on the game-over screen, "
               "until N runs are played (1 to 1000).",
               "1", "3",
               [](Options& o, std::string_view v) -> std::string {
                   long n = 0;
                   if (!parseCount(v, 1, 1000, n)) return "--runs needs a count from 1 to 1000";
                   o.runs = static_cast<int>(n);
                   return {};
               }},
    OptionInfo{"--player", "stand-in|random",
               "Who plays headless: stand-in, the stand-in player (taps start, dodges until the crash); "
               "random, the random player, which taps buttons, swipes, presses back, opens screens and "
               "popups, buys through its own store and moves the clock on, every choice drawn from "
               "--seed, until --frames frames have run (always headless).",
               "stand-in", "random",
               [](Options& o, std::string_view v) -> std::string {
                   // The comparison is exact and case-sensitive, and it refuses an empty value
                   // without a test of its own.
                   if (v != "stand-in" && v != "random") return "--player is stand-in or random";
                   o.player = std::string(v);
                   return {};
               }},
    OptionInfo{"--seed", "N",
               "Seeds the game's random generator (0 to 4294967295): the same seed and input play the "
               "same run.",
               "a new seed at every start", "7",
               [](Options& o, std::string_view v) -> std::string {
                   long n = 0;
                   if (!parseCount(v, 0, 4'294'967'295L, n))
                       return "--seed needs a number from 0 to 4294967295";
                   // The upper limit is the largest 32-bit unsigned value, so the cast loses
                   // nothing. A seed of 0 is a real choice and differs from no seed, because the
                   // field is optional.
                   o.seed = static_cast<std::uint32_t>(n);
                   return {};
               }},
    OptionInfo{"--open", "NAME",
               "Opens a screen or popup on a fresh profile in a throw-away data folder: a layout under "
               "content/Prefabs/Screens or "
               "content/Prefabs/Popups, or MenuUI for the front screen as the game starts.",
               "", "MenuUI",
               [](Options& o, std::string_view v) {
                   return needsName(v, o.open, "--open needs a screen or popup name");
               }},
    OptionInfo{"--screenshot", "FILE",
               "Renders --frames frames on the fixed clock and writes the last one to FILE as a PNG (with "
               "--open, a picture of that screen).",
               "", "shot.png",
               [](Options& o, std::string_view v) {
                   return needsName(v, o.screenshot, "--screenshot needs a file name");
               }},
    OptionInfo{"--presenter", "soft|gl",
               "What draws a screenshot: soft, the software rasteriser (no display needed), or gl, the "
               "OpenGL window.",
               "soft", "gl",
               [](Options& o, std::string_view v) -> std::string {
                   if (v != "soft" && v != "gl") return "--presenter is soft or gl";
                   o.presenter = std::string(v);
                   return {};
               }},
    OptionInfo{"--size", "WxH", "Window or screenshot size in pixels, 16 to 8192 each.", "1280x720",
               "960x540",
               [](Options& o, std::string_view v) -> std::string {
                   const std::size_t x = v.find('x');
                   long w = 0, h = 0;
                   // The test for a missing x has to come first: npos + 1 wraps to 0, so "640"
                   // would otherwise be read whole as both width and height. The split is at the
                   // first x, and a second one stays in the height part, where parseCount refuses
                   // it.
                   if (x == std::string_view::npos || !parseCount(v.substr(0, x), 16, 8192, w) ||
                       !parseCount(v.substr(x + 1), 16, 8192, h))
                       return "--size needs WIDTHxHEIGHT, 16 to 8192 each";
                   // Written only once both halves have passed, so a refused size leaves width and
                   // height as they were.
                   o.width = static_cast<int>(w);
                   o.height = static_cast<int>(h);
                   return {};
               }},
    OptionInfo{"--no-vsync", "", "Window: draws without waiting for the display's refresh.",
               "waits for the refresh", "",
               [](Options& o, std::string_view) -> std::string {
                   o.vsync = false;
                   return {};
               }},
    OptionInfo{"--autoplay", "", "Window: the stand-in player runs in your place.", "you play", "",
               [](Options& o, std::string_view) -> std::string {
                   o.autoplay = true;
                   return {};
               }},
    OptionInfo{"--autopilot", "",
               "Debug, window: the lane-weighing autopilot drives the runner by swipes (it logs every key).",
               "you play", "",
               [](Options& o, std::string_view) -> std::string {
                   o.autopilot = true;
                   return {};
               }},
    OptionInfo{"--overlay", "",
               "Shows the debug overlay (frame time, score, speed) from the start; F1 "
               "switches it.",
               "hidden", "",
               [](Options& o, std::string_view) -> std::string {
                   o.overlay = true;
                   return {};
               }},
    OptionInfo{
        "--crawl", "",
        "Crawls the menus from boot, a fresh, a seasoned and a veteran profile, offline and with --online "
        "local also against the local services: every button a finger reaches on every screen, "
        "the back key, a run to its crash; prints the reach map (each screen's shortest tap path, "
        "the screens not reached, refused requests, warnings and errors, back keys that differ "
        "from the screen's close button) and exits 1 on a fault its exception list does not know.",
        "", "",
        [](Options& o, std::string_view) -> std::string {
            o.crawl = true;
            return {};
        }},
    OptionInfo{"--json", "", "With --crawl: prints the reach map as one JSON object.", "the text map", "",
               [](Options& o, std::string_view) -> std::string {
                   o.json = true;
                   return {};
               }},
    OptionInfo{"--jobs", "N", "With --crawl: runs N steps of the crawl side by side (1 to 256).",
               "one a core", "4",
               [](Options& o, std::string_view v) -> std::string {
                   long n = 0;
                   // Starts at 1, so the 0 that stands for one step a core in Options can come
                   // only from leaving the option out.
                   if (!parseCount(v, 1, 256, n)) return "--jobs needs a count from 1 to 256";
                   o.jobs = static_cast<int>(n);
                   return {};
               }},
    OptionInfo{"--crawl-step", "STEP",
               "One step of a crawl, which --crawl runs in a process of its own (headless): the profile, "
               "the tap path replayed from boot and the tries of the state it reaches.",
               "", "fresh",
               [](Options& o, std::string_view v) {
                   return needsName(v, o.crawlStep, "--crawl-step needs the step the crawl made");
               }},
    OptionInfo{"--online", "off|local|production",
               "Which servers the online features play against: off, none (nothing is sent or looked "
               "up); local, the local services on this machine (scripts/services starts them; their "
               "certificate is trusted only then); production, the built-in hosts. Off the phone, local "
               "and production log in as the data folder's own player.",
               "VELMOR_ONLINE, else off", "local",
               [](Options& o, std::string_view v) -> std::string {
                   // An empty value is refused as well, which keeps the empty field free to mean
                   // that the option was not given.
                   if (v != "off" && v != "local" && v != "production")
                       return "--online is off, local or production";
                   o.online = std::string(v);
                   return {};
               }},
    OptionInfo{"--race", "",
               "Starts a ranked prop race against two robot racers on the local services' race room once "
               "the front screen is up (with --online local; scripts/services starts the services). "
               "Keys 1 and 2 fire the props in the two slots, E releases a full energy bar; with "
               "--autoplay (and headless, and for --screenshot) the stand-in player races and fires "
               "them itself.",
               "the front screen", "",
               [](Options& o, std::string_view) -> std::string {
                   // Only notes the wish; that the race needs --online local is not checked at
                   // this point, since the options may come in either order.
                   o.race = true;
                   return {};
               }},
    OptionInfo{"--room", "create|NUMBER",
               "Plays a friend-room race through the room screens once the front screen is up (with "
               "--online local): create makes a room and prints its number, a number joins that room. The "
               "master starts as soon as another member is in; after the race's placings the game quits.",
               "no room", "create",
               [](Options& o, std::string_view v) -> std::string {
                   if (v.empty() || v.size() > 16) return "--room is create or a room number";
                   // Letters pass as well as digits, so "create" needs no case of its own and
                   // "12-3" is refused. The cast matters because isalnum is undefined for negative
                   // values, which a plain char can hold for bytes outside ASCII.
                   for (const char c : v)
                       if (!std::isalnum(static_cast<unsigned char>(c)))
                           return "--room is create or a room number";
                   o.room = std::string(v);
                   return {};
               }},
    OptionInfo{"--race-length", "Z",
               "With --race or --room: the race route ends Z units after the start instead of at the full "
               "length (every game of one race gives the same Z).",
               "the full route", "1200",
               [](Options& o, std::string_view v) -> std::string {
                   float z = 0.0f;
                   // from_chars works on the view directly, needs no terminator and ignores the
                   // locale, so the decimal sign is a point everywhere. Unlike strtol it takes no
                   // leading spaces or plus sign, and an empty value comes back as an error.
                   const auto [end, ec] = std::from_chars(v.data(), v.data() + v.size(), z);
                   // The end test refuses leftovers such as the m of "1200m". The limits are
                   // written as negated comparisons because from_chars also reads "nan": each
                   // comparison with it is false, so z < 100 would let it through while !(z >=
                   // 100) refuses it.
                   if (ec != std::errc() || end != v.data() + v.size() || !(z >= 100.0f) || !(z <= 17640.0f))
                       return "--race-length is a length from 100 to 17640";
                   o.raceLength = z;
                   return {};
               }},
    OptionInfo{"--store", "pay|refuse|cancel",
               "Off the phone, a simulated store answers every purchase: pay (the goods are granted), "
               "refuse, or cancel (as the player closing the payment page).",
               "purchases fail at once", "pay",
               [](Options& o, std::string_view v) -> std::string {
                   if (v != "pay" && v != "refuse" && v != "cancel")
                       return "--store is pay, refuse or cancel";
                   o.store = std::string(v);
                   return {};
               }},
    OptionInfo{
        "--scene", "NAME", "The start-up scene (a scene under content/Scenes).", "Boot", "Boot",
        [](Options& o, std::string_view v) { return needsName(v, o.scene, "--scene needs a scene name"); }},
    // Taken by eng::Application::parseArgs when they carry a value (also as --data=DIR): reaching the
    // parser means the value is missing.
    OptionInfo{"--data", "DIR",
               "Keeps the profile, settings and caches in DIR (the same as VELMOR_DATA; --data=DIR also "
               "works).",
               "$XDG_DATA_HOME/velmor, else ~/.local/share/velmor", "/tmp/velmor-data",
               [](Options&, std::string_view) -> std::string { return "--data needs a folder"; }},
    OptionInfo{"--content", "DIR",
               "Reads the game's content from DIR (the same as VELMOR_CONTENT; --content=DIR also works).",
               "the content folder of the source tree", "/tmp/velmor-content",
               [](Options&, std::string_view) -> std::string { return "--content needs a folder"; }},
    OptionInfo{"--version", "", "Prints the version and the build type, then ends.", "", "",
               [](Options& o, std::string_view) -> std::string {
                   // Only sets a flag, as --help does; parsing goes on, so an unknown option later
                   // in the line is still reported as an error.
                   o.version = true;
                   return {};
               }},
    OptionInfo{"--help", "", "Prints this help, then ends.", "", "",
               [](Options& o, std::string_view) -> std::string {
                   o.help = true;
                   return {};
               }},
};

const OptionInfo* find(std::string_view name) {
    // The short form has no row in the table, so it is mapped to the long name here, and HelpText
    // adds it to the label by hand.
    if (name == "-h") name = "--help";
    for (const OptionInfo& o : kOptions)
        if (o.name == name) return &o;
    // Null tells ParseOptions that the option is unknown. A found row points into the static table
    // and stays valid for the whole run.
    return nullptr;
}

// Appends text to out, broken at spaces so no line passes `width`; every line after the first starts
// with `indent` spaces (the first continues wherever out stands, at column `column`).
void wrap(std::string& out, std::string_view text, std::size_t column, std::size_t indent,
          std::size_t width = 100) {
    while (!text.empty()) {
        // Falls back to 1 when the column is at or past the width, since the unsigned subtraction
        // would wrap to a huge number. With the help's indent of 24 and width of 100, a line has
        // room for 76 characters.
        std::size_t room = width > column ? width - column : 1;
        std::size_t cut = text.size();
        if (cut > room) {
            // Searching back from index `room` itself, not from one before it, lets a line fill
            // the width exactly when the space comes right after it.
            cut = text.rfind(' ', room);
            // No usable space within reach: the line takes the whole next word and runs past the
            // width rather than splitting it, which matters for long paths.
            if (cut == std::string_view::npos || cut == 0) cut = text.find(' ');
            if (cut == std::string_view::npos) cut = text.size();
        }
        out.append(text.substr(0, cut));
        text.remove_prefix(cut);
        while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
        // The spaces at the break are already gone, so a text ending in spaces does not leave an
        // indented empty line behind.
        if (!text.empty()) {
            out += '\n';
            out.append(indent, ' ');
            // From the second line on, the text starts at the indent, wherever the first line
            // began.
            column = indent;
        }
    }
    // Ends the last line, and for an empty text the line the caller had begun.
    out += '\n';
}

// Writes one help entry: the label two spaces in, the text in a column starting at `indent`.
// Widths are counted in bytes, so labels should stay ASCII to line up.
void row(std::string& out, std::string_view left, std::string_view text, std::size_t indent = 24) {
    out += "  ";
    out.append(left);
    std::size_t column = 2 + left.size();
    // A label too long for its column gets a line of its own. "--online off|local|production" has
    // 29 characters and ends at column 31, past 24, so its text starts on the next line. A label
    // of 20 characters still fits, with two spaces after it. The check also keeps the subtraction
    // below from wrapping.
    if (column + 1 >= indent) {
        out += '\n';
        column = 0;
    }
    out.append(indent - column, ' ');
    wrap(out, text, indent, indent);
}

std::string where(const eng::Application::PathChoice& c) {
    return c.path + "  (chosen by " + c.chosenBy + ")";
}

}  // namespace

std::span<const OptionInfo> OptionTable() {
    return kOptions;
}

std::span<const ExitCodeInfo> ExitCodeTable() {
    return kExitCodes;
}

// Options are applied as they are read, so after a false return those before the refused one are
// already in `out`. An option given twice keeps its last value.
bool ParseOptions(const std::vector<std::string>& args, Options& out, std::string& error) {
    for (std::size_t i = 0; i < args.size(); ++i) {
        const OptionInfo* option = find(args[i]);
        if (!option) {
            error = "unknown option " + args[i] + " (velmor --help lists them)";
            return false;
        }
        std::string_view value;
        // Advancing i here keeps the value from being looked up as an option itself. The next
        // argument is taken whatever it looks like: in "--open --json" the screen name becomes
        // "--json". At the end of the line the value stays empty, and the row refuses it.
        if (!option->value.empty() && i + 1 < args.size()) value = args[++i];
        // The view points into args, so a row that keeps the text has to copy it into a string, as
        // these rows do. An empty answer means the option was accepted.
        error = option->apply(out, value);
        if (!error.empty()) return false;
    }
    return true;
}

std::string HelpText() {
    std::string out =
        "usage: velmor [OPTION]...\n"
        "Velmor, an endless runner on three railway lanes. With a display it opens a window; without one\n"
        "(or with --headless) it plays one run with a stand-in player and prints how it went.\n"
        "\nOptions:\n";
    for (const OptionInfo& o : kOptions) {
        std::string left(o.name);
        if (o.name == "--help") left = "-h, --help";
        if (!o.value.empty()) left += " " + std::string(o.value);
        std::string text(o.help);
        // The period is added here and after the example, so neither text should end in one in the
        // table.
        if (!o.fallback.empty()) text += " Default: " + std::string(o.fallback) + ".";
        if (!o.example.empty())
            text += " Example: " + std::string(o.name) + " " + std::string(o.example) + ".";
        row(out, left, text);
    }
    out += "\nEnvironment:\n";
    row(out, "VELMOR_DATA=DIR", "Where the profile, settings and caches are kept (--data wins over it).");
    row(out, "VELMOR_CONTENT=DIR", "Where the game's content is read from (--content wins over it).");
    row(out, "VELMOR_ONLINE=MODE", "off, local or production, as --online (which wins over it).");
    row(out, "VELMOR_SERVICES=DIR",
        "The local services' data folder, whose endpoints.json --online local reads; else "
        "$XDG_DATA_HOME/velmor-services, else ~/.local/share/velmor-services.");
    row(out, "VELMOR_AUDIO=0",
        "Mutes the window's sound and music (headless runs and screenshots are silent).");
    row(out, "VELMOR_SHOT_PROBES=1",
        "A screenshot also prints where the runner, trains and coins are in it, and its texts.");
    row(out, "VELMOR_GL=2.1", "The window uses OpenGL 2.1 without trying 3.3 first.");
    row(out, "VELMOR_FONT=FILE",
        "The window's font (a TrueType file); else WenQuanYi or DejaVu from /usr/share/fonts.");

    out += "\nControls (in the window):\n";
    row(out, "Left, A / Right, D", "change lane (a swipe left or right)");
    row(out, "Up, W", "jump (a swipe up)");
    row(out, "Down, S", "roll (a swipe down)");
    row(out, "Space", "a tap in the middle of the screen: starts a run on the front screen");
    row(out, "Space twice", "a double tap: rides a hoverboard, which takes one crash");
    row(out, "mouse", "a finger: a drag is a swipe, a click is a tap (buttons, the pause button in a run)");
    row(out, "Esc", "back: pauses a run and resumes it, closes a popup, asks to quit on the front screen");
    row(out, "F1", "shows or hides the debug overlay");
    row(out, "close, Ctrl-C", "quits; the profile is saved first");

    // The one lookup serves the three rows that follow, so the profile and settings paths agree
    // with the folder shown.
    const eng::Application::PathChoice data = eng::Application::persistentDataPathChoice();
    out += "\nFiles on this machine:\n";
    row(out, "data folder", where(data));
    row(out, "profile", data.path + "/playerdata.0 .. playerdata.4 (checksummed copies)");
    row(out, "settings", data.path + "/prefs.json");
    row(out, "cache", where(eng::Application::temporaryCachePathChoice()));
    row(out, "content", where(eng::Application::contentPathChoice()));

    out += "\nExit codes:\n";
    // The numbers come from the same table that ExitCodeTable hands out, so a new code needs no
    // change here.
    for (const ExitCodeInfo& e : kExitCodes) row(out, std::to_string(ToInt(e.code)), e.meaning);
    return out;
}

std::string VersionText() {
    std::string build = VELMOR_BUILD_TYPE;
#if defined(__SANITIZE_ADDRESS__)
    // Compilers announce the sanitizer in two ways, by this macro or through __has_feature. The
    // branches exclude each other, so the note is added at most once.
    build += ", AddressSanitizer + UBSan";
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
    // The feature test sits in an #if of its own because a preprocessor without __has_feature
    // could not parse the call if it shared a line with the defined check.
    build += ", AddressSanitizer + UBSan";
#endif
#endif
    return "velmor " + eng::Application::version() + " (" + build + " build)\n";
}

}  // namespace velmor_app
