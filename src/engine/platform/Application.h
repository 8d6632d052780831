#pragma once
// Process-wide facts about the running application: its folders, platform kind, version and frame rate.
// Static state, main thread by convention; the path getters are also safe from worker threads.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace eng {

// IPhone is never the build's own kind: tests and the desktop's simulated devices set it to run the
// iOS-only paths (the Game Center bridge) against scripted native answers.
enum class PlatformKind { Desktop, Android, IPhone };

const char* ToString(PlatformKind kind);

class Application {
  public:
    // The folder that keeps saves and preferences across runs; created on first use when missing.
    // Chosen by, first to last: setPersistentDataPath, option --data, env VELMOR_DATA, then the per-user
    // default ($XDG_DATA_HOME/velmor, else ~/.local/share/velmor).
    static std::string persistentDataPath();
    // An empty path drops the override and falls back to the option, env and default in that order.
    static void setPersistentDataPath(const std::string& path);
    // Changes whenever setPersistentDataPath or the --data option may have changed the folder, so that a
    // caller can keep a path made from it (the environment is taken as fixed for the process).
    static std::uint64_t persistentDataPathVersion();

    // A folder as the getters would answer it, with what chose it, and nothing created: for telling the
    // user where things are kept (`velmor --help`) without making the folder by asking.
    struct PathChoice {
        std::string path;
        std::string chosenBy;  // "set by the program", "--data", "VELMOR_DATA", "XDG_DATA_HOME", "HOME", ...
    };
    static PathChoice persistentDataPathChoice();
    static PathChoice temporaryCachePathChoice();
    static PathChoice contentPathChoice();

    // A folder for throw-away downloads; created on first use. When the data folder is overridden (tests,
    // portable installs) the cache lives inside it as "<data>/cache" so that nothing leaks outside;
    // otherwise $XDG_CACHE_HOME/velmor or ~/.cache/velmor.
    static std::string temporaryCachePath();
    static void setTemporaryCachePath(const std::string& path);

    // Read-only game content. setContentPath, option --content, env VELMOR_CONTENT, then the source tree's
    // "content" folder.
    static std::string contentPath();
    static void setContentPath(const std::string& path);
    // Changes whenever setContentPath or the --content option may have changed the folder (the
    // environment is taken as fixed for the process), so a caller can keep what it found there.
    static std::uint64_t contentPathVersion();

    // Takes the engine's own options (--data PATH, --data=PATH, --content PATH, --content=PATH) out of
    // the command line and answers the remaining arguments (without argv[0]) in order. An option without
    // its value is left in the remainder, so the caller can report it.
    static std::vector<std::string> parseArgs(int argc, const char* const* argv);

    static PlatformKind platform();
    static void setPlatform(PlatformKind kind);

    static std::string version();
    static void setVersion(const std::string& version);

    // -1 means the platform's default rate.
    static int targetFrameRate();
    static void setTargetFrameRate(int fps);

    // True while the game runs (the default); the frame loop clears it on quit.
    static bool isPlaying();
    static void setPlaying(bool playing);

    // Hands a web address to the system browser. Only "http://" and "https://" addresses go out (an
    // address from outside may not start a local program); false for any other, or an empty one.
    // Without an opener (headless) the address is only remembered.
    static bool openURL(const std::string& url);
    // The addresses openURL let through, oldest first (until resetForTests).
    static std::vector<std::string> openedURLs();
    // The backend's way to the browser (the window backend installs one); empty for none.
    static void setURLOpener(std::function<void(const std::string&)> opener);

    // Back to the start-up state: no overrides, no parsed options, desktop, defaults. For tests.
    static void resetForTests();
};

}  // namespace eng
