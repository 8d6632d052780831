#pragma once
// The race dummies: one runner on this phone for every other racer of a race, keyed by room player id
// (the phone's own AI racers take -1, -2, ...). A dummy stands on the shared track in game
// coordinates, changes lane, jumps, rolls and stumbles as its racer's logical operations arrive, moves
// forward by its own speed model (streamed from the racer's phone, or run here for an AI racer), is
// pulled smoothly towards the position its racer's view streams, and ends its race in PVPEnd. In a
// window each dummy shows the racer's character model in its outfit, placed on the floating origin.
//
// DummyMgr is the race scene's component (one per scene); it owns the dummies and their models and
// steps them on the race clock. Without one in the scene (a test, a headless tool) a manager without a
// node stands in, and nothing is drawn. Callers keep Dummy pointers only until the next ClearDummy.
// Main thread only.
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/math/Vec3.h"
#include "pvp/net/PVPModuleMgr.h"
#include "pvp/opponents/HCharSpeed.h"
#include "run/control/PvpBehaviour.h"
#include "run/rendering/CharacterEffectSkills.h"

class CharacterModel;
class DummyAI;
namespace eng {
class Node;
}

enum class DummyStateType : int32_t { None = 0, PVPReady = 1, DummyRunning = 2, PVPEnd = 3 };

// One player of a match as the match reply gives it.
struct RealPvpRankPlayer {
    std::string uid;
    int rank = 0;   // rank value
    int skids = 0;  // board type
    int role = 0;   // character type
    int theme = 0;  // outfit
    std::string hoverboardData;
    std::string nickName;
    std::string webChat;  // avatar name or picture address
    int aiLevel = 0;      // a robot's behaviour row
    bool isSuperVip = false;
    int treasureID = -1;
    // Nationwide and regional list places and the region (0: not listed).
    int allRank = 0, areaRank = 0, areaIndex = 0;
    // The switched-on effect skills (empty: none, or not read on this device).
    std::vector<int> EffectList;
};

class Dummy;

// A movement state of a dummy. Begin answers a fresh routine of the state, which its dummy keeps as its
// current routine and steps once per logic tick (the base one ends at once). Input and critical hits
// never reach a dummy's state, so those slots stay neutral.
//
// A state lives as long as its dummy, which owns it; its routine works on that dummy and on the state,
// and goes before both.
class DummyState {
  public:
    virtual ~DummyState() = default;
    DummyStateType Type = DummyStateType::None;
    virtual eng::Routine Begin(Dummy& d);
    void Reset() {}
    float LaneChangeJumpHeight() const { return 0.0f; }
    bool WillPauseActiveModifiers() const { return false; }
};

// Moves the dummy forward every logic tick until it finishes, then ends the dummy's race.
class DummyRunningState : public DummyState {
  public:
    DummyRunningState() { Type = DummyStateType::DummyRunning; }
    eng::Routine Begin(Dummy& d) override;
};

// The finish: a short run-out, the cheer, then the end idles facing back along the track.
class DummyPVPEndState : public DummyState {
  public:
    DummyPVPEndState() { Type = DummyStateType::PVPEnd; }
    // Draws the run-out's length as the state is entered; the routine plays the rest.
    eng::Routine Begin(Dummy& d) override;
    // The run-out's length, drawn when the routine starts (0.1 to 0.35 s).
    float runOutSeconds() const { return runOut_; }

    enum class Phase { RunOut, Cheer, Idle, Done };
    Phase phase() const { return phase_; }

  private:
    eng::Routine Run(Dummy& d);
    Phase phase_ = Phase::RunOut;
    float runOut_ = 0.0f;
    float elapsed_ = 0.0f;
};

class Dummy {
  public:
    static constexpr float kTeleportDistance = 10.0f;
    // A streamed position is carried forward by its racer's speed over the time since it was sent (at
    // most this long: past it the racer's view has gone quiet, or its stamp is not to be trusted) and
    // the connection's round-trip time.
    static constexpr double kMaxExtrapolationSeconds = 0.5;
    // Bounds of a streamed read, far beyond any race track and any racer's pace: a read past them
    // comes from no racer, and would run the dummy, its tag and its place off every scale.
    static constexpr float kMostStreamedCoordinate = 1.0e6f;
    static constexpr float kMostStreamedSpeed = 1.0e4f;
    static constexpr float kStumbleSeconds = 0.6f;
    static constexpr float kRollSeconds = 0.8f;

    Dummy();
    ~Dummy();
    Dummy(const Dummy&) = delete;
    Dummy& operator=(const Dummy&) = delete;

    // Stores who the dummy stands for and (re)initialises it on its starting lane, idle.
    void CreateDummy(int playerID, int characterID, int hoverboardID, int customizedVersion,
                     const std::string& name, bool isAIMode, const std::string& uid,
                     const std::string& hoverboardData);
    void Initialize();

    // ---- who it is ----
    // Each is read through the accessor of its name without the underscore.
    int _playerID = 0;  // the room player id, or the negative id of an AI racer
    int _characterID = 0;
    int _hoverboardID = 0;
    int _customizedVersion = 0;
    std::vector<int> EffectList;
    std::string _nickName;
    std::string _uid;  // the racer's user id; empty without its match record
    std::string hoverboardData;
    bool _isAIMode = false;
    int aiLevel = 0;
    int PlayerID() const { return _playerID; }
    int playerID() const { return _playerID; }
    int characterID() const { return _characterID; }
    int hoverboardID() const { return _hoverboardID; }
    int customizedVersion() const { return _customizedVersion; }
    const std::string& nickName() const { return _nickName; }
    const std::string& UID() const { return _uid; }
    bool isAIMode() const { return _isAIMode; }
    // The character type's member name (the speed table's key).
    std::string characterName() const;
    // The AI level of an AI racer: its driver takes the level's row.
    void InitAILevel(int level);
    // The driver (every dummy has one once created: the AI of an AI racer, the contacts of any racer).
    DummyAI* ai() const { return _dummyAI.get(); }
    DummyAI* dummyAI() const { return _dummyAI.get(); }

    // ---- states ----
    DummyStateType characterState() const {
        return _characterState != nullptr ? _characterState->Type : DummyStateType::None;
    }
    DummyState* CheckCharacterState(DummyStateType type);
    // Enters the state and makes a fresh routine of it the current one (entering a state again
    // restarts its routine); a type without a state changes nothing. Called from inside the current
    // routine (a finish), the new routine takes over once that routine's step is over.
    void ChangeCharacterState(DummyStateType type);
    // One logic tick: the speed model, then one step of the current routine (a finished routine
    // stays in place and its steps do nothing).
    void LogicUpdate(int fpsCount);
    // Whether the current routine has run to its end (true without one).
    bool currentRoutineDone() const { return _currentEnumerator.done(); }
    // One displayed frame: the lane change, the pull towards the streamed path, the model.
    void RenderUpdate(float deltaTime, double now);

    // ---- speed ----
    HCharSpeedDummy& charSpeedDummy() { return _charSpeed; }
    const HCharSpeedDummy& charSpeedDummy() const { return _charSpeed; }
    HCharSpeedDummy& charSpeed() { return _charSpeed; }
    const HCharSpeedDummy& charSpeed() const { return _charSpeed; }
    // Forward speed in game units per second.
    float CurrentSpeed() const { return _charSpeed.speedNormal(); }

    // ---- lanes ----
    int currentLane = 1;
    int _initialTrackIndex = 1;
    int trackIndexTarget = 1;
    float trackIndexPosition = 1.0f;
    int _trackMovement = 0;
    int _trackMovementNext = 0;
    float x = 0.0f;
    float characterRotation = 0.0f;
    float maxCharacterAngle = 45.0f;
    void InitialTrackIndex(int lane);
    // Starts a lane change of one step taking d seconds per lane, or queues it behind the same step.
    void ChangeTrackBy(int step, float d);
    bool laneChanging() const { return tween_.active; }

    // ---- movement ----
    eng::Vec3 gamePosition;
    float verticalSpeed = 0.0f;
    float gravity = 200.0f;
    float jumpHeightNormal = 20.0f;
    float JumpHeight = 20.0f;
    bool isJumping = false;
    bool isRolling = false;
    float runningTime = 0.0f;
    float lastGroundedY = 0.0f;
    // Race props holding the dummy still or making it drop, by prop kind (one entry per hold).
    std::vector<int> stopRunningProps;
    std::vector<int> dropMovingProps;
    bool isStopRunning() const { return !stopRunningProps.empty(); }
    bool isDropMoving() const { return !dropMovingProps.empty(); }
    bool grounded() const { return gamePosition.y <= 0.0f && verticalSpeed <= 0.0f; }
    void MoveForward(float dt);
    void ApplyGravity(float dt);
    void MoveDrop(float dt);
    void Jump();
    void Roll();
    void EndRoll();

    // ---- operations replayed from the racer ----
    void ChangeAniState(LogicalOperationType op);
    LogicalOperationType lastAniState = LogicalOperationType::None;
    int replayedOperations = 0;
    // The clip the model plays (run, jump, roll, a stumble by name, the race idle and finish clips).
    std::string animation;
    float stumbleLeft = 0.0f;
    // A prop's hit on the model: the clip of the list `clipList` ("boom", "slip", "waterPolo"; "run"
    // runs again), and the run's clip once `seconds` have gone, or once that clip has played through
    // when `seconds` is negative.
    void PlayHitClip(const std::string& clipList, float seconds);
    bool onHoverboard() const { return hoverboard_.has_value(); }
    std::optional<int> hoverboard_;
    void OnHoverboard(int boardType) { hoverboard_ = boardType; }
    void DisHoverboard() { hoverboard_.reset(); }

    // ---- the racer's view ----
    struct NetView {
        int m_viewId = 0;
        int m_ownId = 0;
        // The last state read from the view's stream.
        PVPStateInfo m_tmpStateInfo;
    };
    std::optional<NetView> netPlayerBehavior;
    // Sets up the view of the racer's stream and logs it, as the runner's own view does.
    void InitPhotonModule(int viewId, int ownId);
    void FreePhotonModule() { netPlayerBehavior.reset(); }
    // One streamed position (game coordinates) sent at server time sentAt with the racer's forward
    // speed; now is this phone's server time and roundTrip the room connection's round-trip time. A
    // sample not newer than the last one taken (repeated, or overtaken by a later one; times compare
    // across the service clock's wrap) is dropped: it would pull the dummy back along its path. One farther
    // than the teleport distance (in all three axes) from where the dummy is moves it there at once, lane and
    // all; otherwise the dummy moves towards the path the samples give at the speed they show (the distance
    // between the last two samples at the views' serialisation rate).
    bool TakeStreamedPosition(eng::Vec3 position, double sentAt, float forwardSpeed, double now,
                              double roundTrip = 0.0);
    // Where the racer is now by its last sample, carried forward by its speed.
    std::optional<eng::Vec3> StreamedPositionAt(double now) const;

    // ---- AI ----
    bool aiBegun = false;
    // This phone reported the AI racer's finish (once).
    bool aiFinishPosted = false;

    // ---- the model (window only) ----
    eng::Node* model() const;
    // The character model under it; none before AttachModel or without the model template.
    CharacterModel* body() const { return body_.get(); }
    // Makes the model and gives its clip player the run's on-foot clips (the runner's clip table): the
    // model has no rendering of its own, and without them it would glide through every barrier its racer
    // jumps, rolls under or stumbles at in one standing pose.
    void AttachModel(eng::Node& parent);
    // Shows the listed effect skills on the model and hides the others; nothing for an empty list or
    // without a model. The effect objects are built with the model from the runner's templates.
    void ResetEffectSkill(const std::vector<int>& listEffect);
    // The model's effect skills; none without a model.
    const CharacterEffectSkills* effectSkills() const { return effectSkills_.get(); }
    // Places the model and starts the clip of `animation` once it changes: the first clip of the clip
    // table's list of that name with a lower first letter ("StumbleLeftCorner": "stumbleCornerLeft"),
    // else the clip of that name. A name with neither leaves the playing clip (the race idles).
    // The figure is not drawn while it stands inside the local runner (`StandsInRunner`, the local
    // runner's game position taken from the run, or `runner`): the camera behind the runner would
    // show the two bodies through each other. The racer runs on as before, and shows again once they
    // part.
    void PlaceModel();
    void PlaceModel(std::optional<eng::Vec3> runner);
    // Whether a racer at game position `racer` stands inside a runner at `runner`: closer across than
    // a body's width and along the track than a body's depth with its swinging limbs.
    static bool StandsInRunner(eng::Vec3 racer, eng::Vec3 runner);
    static constexpr float kBodyWidth = 6.0f, kBodyDepth = 6.0f;
    // Whether the figure is drawn (false while it stands inside the local runner).
    bool bodyShown() const;
    // The clip `animation` starts on the model; empty when it starts none.
    const std::string& ClipOf(const std::string& animationName) const;

  private:
    friend class DummyRunningState;
    friend class DummyPVPEndState;
    struct Tween {
        bool active = false;
        float t = 0.0f;
        float duration = 0.0f;
        float startPosition = 0.0f, startX = 0.0f, targetX = 0.0f, startRotation = 0.0f;
        int newLane = 0;
        float direction = 0.0f;
        float perLane = 0.0f;
    };
    void StepTween(float dt);
    // Puts a routine in place as the current one, or, while the current one is being stepped, once
    // that step is over.
    void SetCurrentRoutine(eng::Routine routine);

    DummyState* _characterState = nullptr;
    std::unique_ptr<DummyAI> _dummyAI;
    std::map<DummyStateType, std::unique_ptr<DummyState>> dicCharacterState;
    // The current state's routine. Declared after the states it works on, so it goes before them.
    eng::Routine _currentEnumerator;
    // The routine that replaces the current one once its step is over (a routine cannot be destroyed
    // from inside its own body).
    std::optional<eng::Routine> nextEnumerator_;
    bool steppingEnumerator_ = false;
    HCharSpeedDummy _charSpeed;
    Tween tween_;
    struct StreamSample {
        eng::Vec3 position;
        double sentAt = 0.0;
        float forwardSpeed = 0.0f;
        double roundTrip = 0.0;
        // The speed the last two samples show; 0 after the first.
        float estimatedSpeed = 0.0f;
    };
    std::optional<StreamSample> stream_;
    eng::Ref<eng::Node> model_;
    eng::Ref<CharacterModel> body_;
    std::unique_ptr<CharacterEffectSkills> effectSkills_;
    std::string shownAnimation_;
    std::string hitClip_;       // the prop hit's clip list while it shows
    float hitClipLeft_ = 0.0f;  // seconds until the run's clip takes over from it
    // The clip table's lists the model's player holds: a list's key and its first clip's name.
    std::vector<std::pair<std::string, std::string>> clipOfList_;
};

class DummyMgr : public PvpBehaviour {
  public:
    // The player-id step of the phone's AI racers.
    static constexpr int AIId = -1;

    DummyMgr();
    ~DummyMgr() override;
    void awake() override;
    void onDestroy() override;
    void LogicUpdate(int fpsCount) override;
    void RenderUpdate(float deltaTime) override;

    // The scene's manager, found once and cached; a manager without a node when the scene has none.
    static DummyMgr& Instance();

    // Creates (or reuses, for a known id) the dummy of a player id.
    static Dummy& CreateDummy(int playerID, const RealPvpRankPlayer& matchPlayer, bool isAIMode);
    static Dummy& CreateDummy(int playerID, int characterID, int hoverboardID, int customizedVersion,
                              const std::string& name, bool isAIMode, const std::string& uid,
                              const std::string& hoverboardData);
    static Dummy* GetDummyByID(int playerID);
    static Dummy* GetDummyByUID(const std::string& uid);
    using Table = std::vector<std::pair<int, std::unique_ptr<Dummy>>>;
    // In creation order (the order of markers, tags and ties).
    static const Table& allDummy() { return Instance().dicDummys; }
    static void ClearDummy();

    // Starting lanes: in a one-player room the i-th dummy gets lane (2 + i) mod 3, elsewhere
    // (index in the room's player list + 1) mod 3.
    static void InitialTrackIndex();
    // The starting lane of the dummy at tableIndex whose id stands at listIndex of the room's player list
    // (-1 when absent).
    static int StartingLane(bool onePlayerRoom, int tableIndex, int listIndex) {
        return onePlayerRoom ? (2 + tableIndex) % 3 : (listIndex + 1) % 3;
    }
    static void StartKaiChang();
    static void StartRunning();
    static void OnHoverboard();
    // The nearest dummy ahead of the local runner's game z, and the leader when it is ahead of it.
    static Dummy* GetNearestFrontDummy(float localZ);
    static Dummy* GetFrontestDummy(float localZ);

    // Steps every dummy (the scene's manager does so on the race clock by itself).
    static void StepDummies(int fpsCount);
    static void RenderDummies(float deltaTime, double now);

  private:
    Table dicDummys;
    static inline eng::Ref<DummyMgr> _instance;
};
