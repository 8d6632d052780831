#pragma once
// Stand-in for the race module manager of the race scene until the real-time networking lands: the
// race route's length, the room's end-game stage, the racers' finish state, the animation set of each
// character, and a record of the race operations posted to the other racers (room event "CMD" 11000).
//
// Process-wide state on the main thread; Reset() empties it.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "debug/StandInTrace.h"

enum class LogicalOperationType : uint8_t {
    None = 0,
    Run = 1,
    DodgeLeft = 2,
    DodgeRight = 3,
    Jump = 4,
    Roll = 5,
    EndRoll = 6,
    Landing = 7,
    Stumble = 8,
    StumbleMix = 9,
    StumbleLeftSide = 10,
    StumbleLeftCorner = 11,
    StumbleRightSide = 12,
    StumbleRightCorner = 13,
    HitMid = 14,
    HitUpper = 15,
    OnHoverboard = 16,
    DisHoverboard = 17,
};

class PVPModuleMgr {
  public:
    static constexpr int kLogicalOperationCmd = 11000;

    struct RoomEvent {
        int cmd = kLogicalOperationCmd;
        LogicalOperationType op = LogicalOperationType::None;
        std::string param1, param2;
    };

    // Length of the race route in game z; a racer whose game z reaches it has finished.
    static inline float ROUTE_LEGNGTH = 17640.0f;
    static inline bool isEnterEndGameStage = false;
    // Room time at which the race entered its end-game stage.
    static inline double enterEndGameTime = 0.0;
    // Whether the local racer and every dummy have finished.
    static inline bool allFinished = false;
    // Animation-set number by character type (the config table); unlisted characters have 0.
    static inline std::map<int, int> sexualAnim;

    static bool IsAllFinishGame() { return allFinished; }
    static int GetsexualAnim(int characterType) {
        auto it = sexualAnim.find(characterType);
        return it == sexualAnim.end() ? 0 : it->second;
    }
    static void ChangeIntro(bool isRealPVP) {
        StandInTrace::Record(std::string("PVPModuleMgr.ChangeIntro:") + (isRealPVP ? "true" : "false"));
    }
    // Posts the local racer's operation to the other racers (room event "CMD" 11000) and records it.
    static void SendPVPLogicalOperation(LogicalOperationType op, const std::string& param1,
                                        const std::string& param2);
    static const std::vector<RoomEvent>& SentOperations() { return events_; }

    static void Reset() {
        ROUTE_LEGNGTH = 17640.0f;
        isEnterEndGameStage = false;
        enterEndGameTime = 0.0;
        allFinished = false;
        sexualAnim.clear();
        events_.clear();
    }

  private:
    static inline std::vector<RoomEvent> events_;
};
