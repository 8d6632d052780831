#pragma once
// The race dummies: one per remote or AI racer of a race, keyed by room player id (AI racers take -1,
// -2, ...). A dummy carries what the race code reads and replays of its racer: who it is (user id,
// nickname, character, board, outfit, effect skills), its lane, its speed state as the racer's view
// streams it, the logical operations replayed on it, and whether its race has ended. Models and
// animation belong to the prop race and are not made here.
//
// Process-wide on the main thread; ClearDummy empties it. Dummies are owned by the manager; callers
// keep pointers only until the next ClearDummy.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "debug/StandInTrace.h"
#include "engine/math/Vec3.h"
#include "pvp/net/PVPModuleMgr.h"

enum class HCharSpeedState { Idle = 0, Normal = 1, Acc = 2, Dec = 3, Bump = 4, Energy = 5 };

enum class DummyStateType { None = 0, Start = 1, Running = 2, PVPEnd = 3 };

// One player of a match as the match reply gives it.
struct RealPvpRankPlayer {
    std::string uid;
    std::string nickName;
    int role = 0;   // character type
    int skids = 0;  // board type
    int theme = 0;  // outfit
    std::string hoverboardData;
    int aiLevel = 0;
    std::vector<int> EffectList;
    int rank = 0;  // rank value
    std::string webChat;
    bool isSuperVip = false;
    int treasureID = -1;
    int allRank = 0, areaRank = 0, areaIndex = 0;
};

// A human racer's dummy takes the streamed speed state; an AI racer's keeps its own.
struct HCharSpeedDummy {
    HCharSpeedState state = HCharSpeedState::Idle;
    int accLevel = 0;
    float speed = 0.0f;
    bool isAI = false;
    void UpdateState(HCharSpeedState s, int level, float v) {
        if (isAI) return;
        state = s;
        accLevel = level;
        speed = v;
    }
};

class Dummy {
  public:
    int PlayerID = 0;
    std::string UID;
    std::string nickName;
    int characterID = 0;
    int hoverboardID = 0;
    int customizedVersion = 0;
    std::string hoverboardData;
    bool isAIMode = false;
    int aiLevel = 0;
    std::vector<int> EffectList;
    int trackIndexTarget = 1;
    float trackIndexPosition = 0.0f;
    HCharSpeedDummy charSpeedDummy;
    DummyStateType characterState = DummyStateType::None;
    // The board started by a replayed hoverboard operation; empty when none.
    std::string hoverboard;
    // The logical operations replayed on this dummy, in order.
    std::vector<LogicalOperationType> aniStates;

    // The racer's view: its view id and owner while it streams.
    struct NetView {
        int viewId = 0;
        int ownId = 0;
    };
    std::optional<NetView> netPlayerBehavior;
    void InitPhotonModule(int viewId, int ownId) { netPlayerBehavior = NetView{viewId, ownId}; }
    // The racer's position as its view streams it: a jump of more than 10 units is taken at once,
    // a smaller step is moved towards.
    static constexpr float kTeleportDistance = 10.0f;
    eng::Vec3 position;
    eng::Vec3 targetPosition;
    void TakeStreamedPosition(eng::Vec3 p) {
        if (eng::Vec3::distance(p, position) > kTeleportDistance) position = p;
        targetPosition = p;
    }
    void FreePhotonModule() { netPlayerBehavior.reset(); }
    void ChangeCharacterState(DummyStateType t) { characterState = t; }
    void ChangeAniState(LogicalOperationType op) { aniStates.push_back(op); }
    void InitAILevel(int level) { aiLevel = level; }
};

class DummyMgr {
  public:
    // The player-id step of the phone's AI racers.
    static constexpr int AIId = -1;

    // Creates (or reuses, for a known id) the dummy of a player id.
    static Dummy& CreateDummy(int playerID, const RealPvpRankPlayer& matchPlayer, bool isAIMode);
    static Dummy& CreateDummy(int playerID, int characterID, int hoverboardID, int customizedVersion,
                              const std::string& name, bool isAIMode, const std::string& uid,
                              const std::string& hoverboardData);
    static Dummy* GetDummyByID(int playerID);
    static Dummy* GetDummyByUID(const std::string& uid);
    // In creation order (the order of markers and tags).
    static const std::vector<std::unique_ptr<Dummy>>& allDummy() { return dummies_; }
    static void ClearDummy() {
        StandInTrace::Record("DummyMgr.ClearDummy");
        dummies_.clear();
    }

    // Still standing in for the prop race's dummy runs.
    static void InitialTrackIndex() { StandInTrace::Record("DummyMgr.InitialTrackIndex"); }
    static void StartKaiChang() { StandInTrace::Record("DummyMgr.StartKaiChang"); }
    static void StartRunning() { StandInTrace::Record("DummyMgr.StartRunning"); }

  private:
    static inline std::vector<std::unique_ptr<Dummy>> dummies_;
};
