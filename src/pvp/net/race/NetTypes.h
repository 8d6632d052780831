#pragma once
// The race room's enumerations, values exact: they travel in room properties and rule messages.
#include <cstdint>

namespace NetDirectorTypes {

// Where the director stands in matching. Only kNone lets an enter sequence start.
enum class tMatchState : int32_t {
    kNone = 0,            // idle; EnterPVP may start
    kStartMatch = 1,      // enter sequence connecting
    kJoiningRoom = 2,     // join request being issued
    kWaitingPlayers = 4,  // join accepted; waiting for the room logic's announcement
    kMatchSucceed = 5,    // announced; racers being built
    kWaitOtherReady = 6,  // never entered
    kBattle = 7,          // waiting for the agreed start
};

enum class tEnterReturnCode : uint8_t {
    kNone = 0,
    kConnectToMasterFailed = 1,
    kConnectSucceed = 2,
    kMatchFailed = 3,
    kMatchTimeOut = 4,
    kMatchSucceed = 5,
    kResLoad = 6,
    kWaitForPlayers = 7,
    kSynBattle = 8,
};
const char* ToString(tEnterReturnCode c);

// Human seats of a race room.
enum class tRoomType : uint8_t { KP1 = 1, KP2 = 2, KP3 = 3 };

// The race kind.
enum class tLeagueType : int32_t { FriendRoom = -1, None = 0, League = 1 };

enum class tNetAssets : uint8_t { kPlayer = 0 };

// Rule messages to the room's server-side logic (key 0 of every rule table).
enum class RuleType : uint8_t {
    kInit = 0,         // a racer's init packet; the room logic's race announcement
    kCurZ = 1,         // a racer's distance along the route
    kRankList = 2,     // request for the room's rank list
    kTimerAction = 3,  // a power-up use to be timed by the server
    kRankIdx = 4,      // request for the sender's own rank
    kSurrender = 5,    // the racer gives up
};

}  // namespace NetDirectorTypes
