#pragma once
// The exit codes of the game executable, in one table: what a script or a test that starts the game
// can tell apart. The window shows the player the same conditions as messages; the codes are for the
// caller of a headless game. Each code keeps its number once shipped.
#include <array>
#include <string_view>

namespace velmor_app {

enum class ExitCode : int {
    Ok = 0,                 // played as asked (or --help)
    Failed = 1,             // could not start or play: a scene or other essential content is missing
                            // or unreadable, no window for a screenshot, a screenshot not written
    BadSetUp = 2,           // bad arguments, a data folder that is not a writable folder, an unusable
                            // keys file, a lock file that is not a file
    CannotSave = 3,         // no save can be written (every save slot's name is taken by a folder, the
                            // save folder is read-only); said before anything is played
    ProfileUnreadable = 4,  // every copy of the profile is damaged: they are kept aside (the folder is
                            // printed) and nothing was played on a new profile
    ProfileTooNew = 5,      // the profile was saved by a newer version of the game: kept aside as well
    AlreadyRunning = 6,     // another game is running on the same data folder
};

struct ExitCodeInfo {
    ExitCode code;
    std::string_view name;     // as in the enumeration
    std::string_view meaning;  // one line, for --help
};

inline constexpr std::array kExitCodes = {
    ExitCodeInfo{ExitCode::Ok, "Ok", "played as asked"},
    ExitCodeInfo{ExitCode::Failed, "Failed",
                 "could not start or play (a scene or essential content missing)"},
    ExitCodeInfo{ExitCode::BadSetUp, "BadSetUp", "bad arguments, data folder, keys file or lock file"},
    ExitCodeInfo{ExitCode::CannotSave, "CannotSave", "no save can be written; nothing was played"},
    ExitCodeInfo{ExitCode::ProfileUnreadable, "ProfileUnreadable",
                 "every copy of the profile is damaged; they are kept aside, nothing was played"},
    ExitCodeInfo{ExitCode::ProfileTooNew, "ProfileTooNew",
                 "the profile is from a newer version of the game; it is kept aside, nothing was played"},
    ExitCodeInfo{ExitCode::AlreadyRunning, "AlreadyRunning", "another game runs on the same data folder"},
};

constexpr int ToInt(ExitCode code) {
    return static_cast<int>(code);
}

}  // namespace velmor_app
