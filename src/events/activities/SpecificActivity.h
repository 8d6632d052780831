#pragma once
// One running activity of the server's list, and the channel-activity switch, as far as the profile and
// the pushed notices read them. Stand-in until the activity framework lands.
#include <optional>
#include <vector>

struct SpecificActivity {
    int gameId = 0;
    // The fields the track's collectibles read of an entry.
    int sortId = 0;
    int activityId = 0;
    bool bshowGetPrize = false;

    // The running activities; absent before the list was read.
    static std::optional<std::vector<SpecificActivity>> listActivitySystem;

    static SpecificActivity& Instance() {
        static SpecificActivity a;
        return a;
    }
    // Whether a channel activity is running (set by the activity list once it exists).
    bool hasActivity = false;
    bool HasActivity() const { return hasActivity; }
    // The current server activity is marked finished.
    bool IsActivityFinished = false;
};

// Defined after the class: a member of the class's own type needs the class complete.
inline std::optional<std::vector<SpecificActivity>> SpecificActivity::listActivitySystem;
