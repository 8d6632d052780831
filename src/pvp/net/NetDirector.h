#pragma once
// Stand-in for the race room client until the real-time networking lands: the local player's place in
// the room, the room's shared clock, and a record of every rule message sent to the server-side room
// logic and every room call made, in order. The room's steps (players awaited, battle synchronised,
// connection lost) are driven by hand (tests, the debug menu) through the same calls the room client
// will make on the run controller.
//
// Process-wide state on the main thread; Reset() empties it.
#include <cstdint>
#include <string>
#include <vector>

class NetDirector {
  public:
    // Rule messages to the server-side room logic.
    enum class RuleType : int32_t { kNone = 0, kCurZ = 1, kPvpRank = 2, kEndGame = 3, kRankIdx = 4 };

    struct RuleMessage {
        RuleType type = RuleType::kNone;
        std::string userId;
        float z = 0.0f;  // kCurZ only
    };
    // A room call ("OnRoom_EndGame"): sent to all players, buffered by the server.
    struct RoomCall {
        std::string name;
        int playerId = 0;
        double endTime = 0.0;   // room time plus the delay
        double roomTime = 0.0;  // room time when sent
        std::string userId;
    };

    // The local player's id in the race room.
    static inline int PlayerID = 1;
    // Ids of the room's players, in the room's order.
    static inline std::vector<int> playerList{1};
    // Whether the local player is inside a race room; messages are only sent then.
    static inline bool inRoom = false;
    // The room's shared clock, seconds.
    static inline double roomTime = 0.0;

    // Index of the player in the room's list, or -1.
    static int PlayerIndexAtList(int playerId);
    static double ServerTime() { return roomTime; }

    // Each answers whether it was sent (only inside a race room).
    static bool Rule_PostZ(const std::string& userId, float z);
    static bool Post_GetRankIdx(const std::string& userId);
    static bool Post_GetPvpRank(const std::string& userId);
    static bool PostRoom_EndGame(double delaySecond, int playerID, const std::string& uid);

    static const std::vector<RuleMessage>& RuleMessages() { return rules_; }
    static const std::vector<RoomCall>& RoomCalls() { return calls_; }

    // The room's steps as the room client takes them. Players awaited: the race run starts. Battle
    // synchronised: the race clock starts and the ready countdown begins. Connection lost while the
    // local player races in the room: the slide-in, then the disconnect phase.
    static void OnWaitForPlayers();
    static void OnBattleSynchronised();
    static void OnConnectionLost();

    static void Reset();

  private:
    static inline std::vector<RuleMessage> rules_;
    static inline std::vector<RoomCall> calls_;
};
