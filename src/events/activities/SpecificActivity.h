#pragma once
// One running activity of the server's list, and the channel-activity switch, as far as the profile and
// the pushed notices read them. Stand-in until the activity framework lands.
#include <optional>
#include <string>
#include <vector>

// The reward item of the running server activity for the selected character (activity type 1) or
// board (activity type 3).
struct SpecificActivityItem {
    int itemId = 0;
    int activityType = 0;
    std::string roleName;   // the character's name
    std::string boardName;  // the board's name
    int scoreRequire = 0;
    int prizeType = 0;  // 1 keys, 2 hoverboards, 3 coins
    int prizeAmount = 0;
    bool hasFinished = false;
};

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
    // The reward item of the current character or board; none when the activity names none.
    std::optional<SpecificActivityItem> activeItem = std::nullopt;
    SpecificActivityItem* GetActiveActivityItem() { return activeItem ? &*activeItem : nullptr; }
};

// Defined after the class: a member of the class's own type needs the class complete.
inline std::optional<std::vector<SpecificActivity>> SpecificActivity::listActivitySystem;
