#pragma once
// The race module manager's race-wide facts: the race route's length, the finishes in arrival order
// (each racer ranked once), the room's end-game stage and its close time, the receiving side of the
// room events (the logical operations of other racers replayed on their dummies, their streamed speed
// states and positions), whether every racer has finished, the race-finish animation set of each
// character (the "sexualAnim" table, keyed by character member name), the run intro's set-up, and a
// record of the race operations posted to the other racers (room event "CMD" 11000).
//
// Process-wide state on the main thread; Reset() empties it.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "data/store/DataConfigReader.h"
#include "engine/core/Ref.h"
#include "engine/math/Vec3.h"
#include "engine/rt/Value.h"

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

// The operation's declared name (the stumble clips are named after it); "" for a code outside the list.
const char* LogicalOperationName(LogicalOperationType op);

// One row of the "sexualAnim" table: a character's member name and its race-finish animation set.
struct sexualAnim {
    std::string id;
    std::string anim;  // checked as a whole number when the table is read
    const std::string& GetID() const { return id; }
};
template <>
struct CsvRecord<sexualAnim> {
    static constexpr std::string_view kTypeName = "sexualAnim";
    static void Describe(CsvFieldTable<sexualAnim>& t) {
        t.field("id", &sexualAnim::id).field("anim", &sexualAnim::anim);
    }
};

namespace eng {
class Node;
}

// The payload of a racer view's stream: a racer's speed state, acceleration level and speed.
struct PVPStateInfo {
    uint8_t speedState = 0;
    uint8_t speedAccLevel = 0;
    float speed = 0.0f;
};

class PVPModuleMgr {
  public:
    static constexpr int kLogicalOperationCmd = 11000;

    // One racer's end of race, in arrival order.
    struct PVPRankItem {
        int id = 0;         // room player id (negative for the phone's AI racers)
        float time = 0.0f;  // race time in seconds
        int pos = 0;
        std::string uID;
        bool isFinsh = false;
        int rankIndex = 0;  // 1 + the items before it
    };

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
    // The run intro's scene objects (found by these names when not set): the normal intro set and the
    // in-run high-score marker.
    static inline eng::Ref<eng::Node> normalIntro;
    static inline eng::Ref<eng::Node> ingameHighScore;

    // The local racer and every race dummy (AI racers included) have a finished rank item.
    static bool IsAllFinishGame();

    // An "OnRoom_EndGame" call: the first one of a racer ranks it; the first one of the race opens the
    // end-game stage with its close time and starts the race screen's countdown. Repeats change nothing.
    static void OnGameEndCallBack(int playerID, double endTime, double postMsgTime,
                                  const std::string& userId);
    static const std::vector<PVPRankItem>& Ranks() { return _ranks; }
    static void UpdateRanks(std::vector<PVPRankItem> list) { _ranks = std::move(list); }
    static bool ExistRankItem(int playerID);
    static bool IsFinishGame(int playerID);
    // The item, or an all-zero one.
    static PVPRankItem GetGameEndRankItem(int playerID);
    static int GetGameEndRankIndex(int playerID);  // -1 when none
    static PVPRankItem GetRank(const std::string& uid);
    static int GetRankIndex(const std::string& uid);
    // The race-finish animation set of a character type: the table "Config/sexualAnim" is read on
    // first use; a row whose id is no character's member name, or whose anim is not a whole number, is
    // refused with a log. 0 for a character without a row.
    static int GetsexualAnim(int characterType);
    // Prepares the run start: the end-game stage off, the normal intro set moved out of the way for a
    // race (back to the origin otherwise), the high-score marker shown only outside races, the rank
    // list cleared.
    static void ChangeIntro(bool isRealPVP);
    // Posts the local racer's operation to the other racers (room event "CMD" 11000) and records it.
    static void SendPVPLogicalOperation(LogicalOperationType op, const std::string& param1,
                                        const std::string& param2);
    static const std::vector<RoomEvent>& SentOperations() { return events_; }

    // A room event from another phone (checked by the network director): dispatched by its "CMD".
    static void OnPvpRoomEvent(int senderPlayerId, const rt::Table& table);
    // Replays a logical operation (CMD 11000) on the sender's dummy; none on this phone: dropped.
    static void _DoLogicalOperation(int senderPlayerId, const rt::Table& table);

    // The racer views' speed state: the local runner's, and a remote racer's taken by its dummy.
    // From the local runner's speed component and its current speed; all zero without a runner.
    static PVPStateInfo GetCharacterPVPStateInfo();
    static void UpdateDummyPVPStateInfo(int playerID, const PVPStateInfo& info);
    // One read of a racer view's stream from its owner: the dummy streaming that view takes the state
    // and the position; a view no dummy of this phone streams is ignored.
    // The position is in game coordinates, sent at the owner's server time sentAt.
    static void OnRacerView(int ownerId, int viewId, const PVPStateInfo& info, eng::Vec3 position,
                            double sentAt);

    static void Reset() {
        ROUTE_LEGNGTH = 17640.0f;
        isEnterEndGameStage = false;
        enterEndGameTime = 0.0;
        sexualAnimConfigDic.clear();
        sexualAnimLoaded_ = false;
        normalIntro = nullptr;
        ingameHighScore = nullptr;
        events_.clear();
        _ranks.clear();
    }

  private:
    static inline std::vector<RoomEvent> events_;
    static constexpr std::size_t kKeptRoomEvents = 256;
    static inline std::vector<PVPRankItem> _ranks;
    // The operation being posted, refilled in place for each (a racer posts one per move).
    static inline rt::Table operation_;
    // Finish-animation sets by character member name, the refused rows left out.
    static inline std::map<std::string, int, std::less<>> sexualAnimConfigDic;
    static inline bool sexualAnimLoaded_ = false;
};
