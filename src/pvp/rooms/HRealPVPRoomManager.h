#pragma once
// Stand-in for the friend-room manager until the room subsystem lands: the member state, committed to
// the session server when it changes, the start-up step the session client calls, and whether the
// online settings enable friend rooms and matches.
#include <cstdint>
#include <string>

#include "debug/StandInTrace.h"
#include "engine/core/Event.h"

namespace rt {
class Table;
}

// The friend-room member state as the session server stores it.
enum class HMemberState : std::int32_t {
    None = 0,
    Online = 1,
    InGame = 2,
    InRoom = 3,
    Offline = 4,
    Invited = 5
};

enum class RealPVPChatType : std::int32_t { Invalid = 0, Emoji = 1, FixedWord = 2, FreeWord = 3 };

// One chat message: a room chat (session message 10006) or an in-race chat (room event 90000).
struct HChatData {
    std::string uid;
    RealPVPChatType chatType = RealPVPChatType::Invalid;
    std::int32_t chatId = 0;
    std::string content;
};

class HRealPVPRoomManager {
  public:
    static HRealPVPRoomManager& instance() {
        static HRealPVPRoomManager manager;
        return manager;
    }
    // Real-time races on and friend matches switched on.
    static bool isRealPVPFriendMatchEnable();
    // Registers the friend-room message handlers with the session client (none yet).
    void Init() { StandInTrace::Record("HRealPVPRoomManager.Init"); }

    static inline HMemberState state = HMemberState::Online;
    // Server time (seconds) before which no friend-room invitation is shown: a running purchase holds
    // them back, and its end lets them come five seconds later.
    std::int64_t lastPurchaseEndTime = 0;
    // Stores the state and, when it changed, commits it to the session server.
    static void ChangeState(HMemberState s);

    // ---- in-race chat ----
    // Every race chat message, the phone's own included (it comes back from the room), and the AI
    // racers' emojis.
    static eng::Event<const HChatData&>& onGameChat();
    // Posts the in-race chat event (90000) to every racer of the room, this phone too.
    static void CommitGameChat(RealPVPChatType type, std::int32_t chatId, const std::string& content);
    // Room event 90000 (or an AI racer's emoji) as a chat message; nothing while nobody listens. The
    // type must be a known one; free text is longer than a bubble holds and is cut.
    static void OnGameChat(const rt::Table& table);
    static constexpr std::size_t kMaxChatTextBytes = 120;
};
