#pragma once
// The run controller: wires the run's singletons when it wakes, keeps the run type, holds the single
// state slot advanced once per logic step, ticks the run's services in a fixed order, starts runs of
// the three run types, ramps the level speed, switches movement states, pauses and routes input.
//
// A scene component (the node owns it). The runner, its movement states, the guard and the camera are
// scene components of their own (among the controller's children in the run scene); the controller
// keeps non-owning links to them, taken in its wake-up step, and owns the modifier collection and the
// run's random generator.
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/RoutineSlot.h"
#include "engine/core/TypeRegistry.h"
#include "engine/platform/KeyCode.h"
#include "framework/events/Variable.h"
#include "framework/random/MTRandomGen.h"
#include "framework/random/NorvakRandom.h"
#include "run/control/CharacterStateChangedEventArgs.h"
#include "run/control/GameType.h"
#include "run/control/PVPCoroutineHost.h"
#include "run/control/PvpBehaviour.h"
#include "run/control/SceneInstance.h"
#include "run/environment/audio/AudioClipInfo.h"

#include "run/character/Character.h"

namespace NORVAK::Velmor::Characters {
namespace States {
class CharacterState;
class RunningState;
}  // namespace States
}  // namespace NORVAK::Velmor::Characters
namespace NORVAK::Velmor::Cameras {
class CharacterCamera;
}
using NORVAK::Velmor::Cameras::CharacterCamera;
using NORVAK::Velmor::Characters::Character;
using NORVAK::Velmor::Characters::States::CharacterState;
using NORVAK::Velmor::Characters::States::RunningState;
class CharacterModifier;
class CharacterModifierCollection;
class FollowingGuard;
class GameStats;
class JetpackState;
class PogoStickState;
namespace NORVAK::Velmor::Pickups {
class PickupManagerController;
}
namespace NORVAK::Velmor::Inputs {
class InputManager;
class InputEventArgs;
enum class InputType : int32_t;
}  // namespace NORVAK::Velmor::Inputs

class Game : public PvpBehaviour, private SceneInstanceCount<Game> {
  public:
    enum class GameStateCoroutineType : int32_t {
        None = 0,
        Intro = 1,
        GameIntro = 2,
        TopMenu = 3,
        DieSequence = 4,
        SwitchToDieStateWhenGrounded = 5,
        SkipRevive = 6,
        IntroRealPVP = 7,
        RealPVPDieSequence = 8,
        RealPVPJieShu = 9,
        ReadyRealPVP = 10,
        RealPVPDisconnected = 11,
    };

    struct SpeedInfo {
        float min = 110.0f;
        float max = 220.0f;
        float rampUpDuration = 200.0f;
        ENG_RECORD(SpeedInfo, ENG_FIELD(SpeedInfo, min), ENG_FIELD(SpeedInfo, max),
                   ENG_FIELD(SpeedInfo, rampUpDuration))
    };

    struct SwipeInfo {
        float distanceMin = 0.1f;
        float doubleTapDuration = 0.3f;
        ENG_RECORD(SwipeInfo, ENG_FIELD(SwipeInfo, distanceMin), ENG_FIELD(SwipeInfo, doubleTapDuration))
    };

    // `seed` seeds the run's random generator, so a replay gives the same run. A controller made
    // from a scene draws its seed from the engine's shared generator: a fresh track each start, and
    // the same track for the same `--seed`.
    Game();
    explicit Game(uint32_t seed);
    ~Game() override;

    // The cached controller; when none is cached, the first one in the scene, which is then cached.
    static Game* Instance();
    static bool IsInstantiated() { return instance != nullptr; }

    // Engine hooks.
    void awake() override;
    void start() override;
    void onDestroy() override;

    // The newer pickup system's controller, or null (the shipped case).
    NORVAK::Velmor::Pickups::PickupManagerController* PickupManagerController() const {
        return _pickupManagerController.get();
    }
    void LogicUpdate(int fpsCount) override;
    void LogicLateUpdate(int fpsCount) override;

    // Runs.
    void StartNewRun(GameType type);
    void StartNewCompetition();
    void StartNewChallenge();
    void resetGameMode();
    void StartTopMenu();
    // The runner rebuilds its avatar; then OnCharacterModelRecreated.
    void RecreateCharacterModel();
    // The runner's effect-skill visuals follow the profile again (after an effect item is granted).
    void CheckCharactersEffects();
    // The platform's home-screen advert, unless the player came from the front screen to the challenge.
    void showHomeGG();
    void ChangeState(CharacterState* newCharacterState, GameStateCoroutineType kind);
    float GetDuration() const;
    // ---- death, revive and game over ----
    // The crash entry: a second call within 0.4 s of run clock (one collision, several hits) is ignored.
    void Die();
    // The same without the time guard (the duel clock's time limit).
    void _Die();
    void OnCriticalHit(Character::CriticalHitType type);
    void OnStumble(const std::string& val, CharacterBase::StumbleType stumbleType,
                   CharacterBase::StumbleHorizontalHit horizontalHit,
                   CharacterBase::StumbleVerticalHit verticalHit, const std::string& colliderName,
                   bool safeStumble);
    void OnCatchPlayer(const std::string& currentCharacterCaught, float catchUpTime, float waitTime);
    bool isInStumbleDeathSequence() const { return _isInStumbleDeathSequence; }
    // True in a normal run, else while the duel has time left.
    bool CanSaveMe() const;
    // The player declined the revive: end the run (engine routines on the caller's object, or a slot
    // routine where each wait shrinks to one tick).
    eng::Routine SkipRevive();
    eng::Routine CancelRevive();
    // Revives the runner: the guard reset, the board reset, the running state back in the slot.
    void gameRevive();
    void ResetEnemy();
    void EnableEnemy() { ResetEnemy(); }
    // Acts only for "GameOverAdPopup" (the shape of a popup-closed handler).
    void showGameOverScreen(const std::string& strPopName);
    bool GoingBackToCheckpoint() const { return goingBackToCheckpoint; }
    int AmountOfKeysToSaveMe() const { return amountOfKeysToSaveMe; }
    // The largest key pack the last death's revive could offer.
    int LargestReviveKeyPack() const { return largestReviveKeyPack_; }
    float DieTime() const { return dieTime; }
    float ElapsedGameDuration() const { return elapsedGameTime; }
    void TrackPrepare();

    // Level speed.
    float CurrentLevelSpeed() const { return __currentLevelSpeed; }
    // The fastest the level can go in this run (its speed tables' tops, with the max-speed bonus): what
    // room taken ahead for a flight's or a jump's coins is measured by.
    float FastestLevelSpeed() const;
    void SetCurrentLevelSpeed(float levelSpeed) { __currentLevelSpeed = levelSpeed; }
    void SetGameSpeed(float gameSpeed);
    float GetSpeedAtTime(float t) const { return Speed(t, currentSpeedInfo); }
    float EvaluatePlayerDistanceTravelTime(float distanceFromCharacter) const;
    float OffsetGameStartTime() const;
    void ChangeCurrentSpeed(float timeOffset) { _offsetRunStartTime -= timeOffset; }
    // Calls handler on every speed change from now on, in registration order. With an owner the
    // handler is called only while the owner lives and is dropped after it is gone, so a handler may
    // capture its owner's address alone (small enough to be kept without an allocation).
    void RegisterSpeedChangeHandler(std::function<void(float)> handler, const eng::Object* owner = nullptr);
    void ActivateHighSpeed(const std::string& type);
    void DeactivateHighSpeed();
    float HighSpeedFOV() const { return highSpeedFOV; }
    float SpeedFOV() const { return speedFOV; }
    void UpdateMeters();
    // A score ranking counts every metre run.
    void HandleLongMarchActivity();
    static float WorldToMeters(float units) { return units * 0.125f; }

    // Movement states and power-up starts.
    CharacterState* GetCharacterState() const { return characterState; }
    CharacterState* curCharacterState() const { return characterState; }
    void SetCharacterState(CharacterState* value);
    void ActivateJetpack();
    void StartJetpack();
    void PickupJetpack();
    void StartPogostick();
    void PickupPogostick();
    void Megaheadstart();
    void AddModifierSafe(CharacterModifier& characterModifier);
    bool IsInJetpackMode() const;
    bool IsInPogostickMode() const;
    bool HasSuperSneakers() const;

    // Super-VIP perks, switched at each run start from the player's tiers (off in real-time races).
    void SuperVIPSkill(bool open);
    void SuperVIPSkill2(bool open);

    // Pause.
    void TriggerPause(bool pauseGame);
    bool IsPaused() const { return _paused; }
    bool isPaused() const { return _paused; }

    // Input routing.
    void InputManager_OnInputEvent(const NORVAK::Velmor::Inputs::InputEventArgs& e);
    void HandleProductionInput(NORVAK::Velmor::Inputs::InputType inputType);
    void ToHandleProductionInput(NORVAK::Velmor::Inputs::InputType inputType);
    // Debug key commands (debug setups only; production builds never call it). Acts only while a
    // movement state is current; keys without a command do nothing. The number pad drives the race
    // props: 0 fills and releases the energy, 1 to 8 collect a prop and use slot 0, 9 accelerates the
    // racer and uses slot 0.
    void HandleDebugInput(eng::KeyCode keyCode);
    // Cycles the camera between the menu placement (0) and following the movement state (1).
    void DebugSetNextCameraData();
    int DebugCameraDataIndex() const { return _debugCameraDataIndex; }

    // Accessors.
    Character* GetCharacter() const { return character; }
    CharacterModifierCollection* Modifiers() const { return modifiers.get(); }
    RunningState* Running() const { return running; }
    JetpackState* GetJetpackState() const { return jetpack; }
    PogoStickState* GetPogoStickState() const { return pogostick; }
    CharacterCamera* Camera() const { return characterCamera; }
    FollowingGuard* Enemies() const { return enemies; }
    NORVAK::Common::Utilities::NorvakRandom& RandomGenerator() { return *_randomGenerator; }
    GameStateCoroutineType StateKind() const { return _gameStateCoroutineType; }
    // Host of the duel's engine routines; none before the controller wakes.
    PVPCoroutine* DuelRoutineHost() const { return pvpCoroutine_.get(); }
    bool HasSlotRoutine() const { return _gameStateCoroutine.holds(); }

    // ---- real-time race phases ----
    // Submits the local player's end of race to the room. Once per race for this player.
    void RealPVPGameOver();
    // Leaves the race and returns to the race menus; also the race HUD's quit button and the
    // disconnect popup's close button. A second call before the menu stage has started is ignored.
    void RealPVPDisconnectedEnd();
    // Raised when the race starts running; and when the local player's race ends (game over, leave).
    static eng::Event<>& OnRealPvpReady();
    static eng::Event<>& OnRealPvpGameEnded();
    // The lane of the local racer: (index in the room's player list + 1) mod 3.
    static int RealPVPLaneIndex();

    // ---- trophy duel ----
    // Seconds of duel time left: max(180 - elapsed, 0).
    float PVPLeftTime() const;
    // Handler of the duel heartbeat event: keeps the latest code for the opponent display.
    void OnHeart(int code);
    // Ends the local player's duel: the final heartbeat, then the result.
    void PVPComplete2();
    void onApplicationPause(bool paused) override;

    // ---- in-run feature hooks (per logic tick) ----
    void HandleTryEffectSkill();
    void HandleScoreChallange();
    void CheckSuperVIPStillState();

    // The current run is the trial of a character effect skill.
    static inline bool isTryEffectSkill = false;
    static constexpr float kTryEffectSkillSeconds = 30.0f;
    static constexpr float kDuelSeconds = 180.0f;
    // Result code of the latest heartbeat reply not yet taken by the opponent display.
    std::optional<int> heartCode_;
    // The race intro's length when the camera has no clip "camera_startscenes_z_1" to take it from.
    float realPvpIntroClipLength = 3.0f;

    // Run type of the current (or last) run.
    GameType type_ = GameType::Normal;

    Variable<bool> IsInGame{false};
    Variable<bool> IsInTopMenu{false};
    bool IsRunningOnTutorialTrack = false;
    bool isReadyForSlideinPowerups = false;
    bool awakeDone = false;
    bool isDead = false;
    bool mIsCompetitionMode = false;
    bool isChallengeMode = false;
    bool hasShowScoreChallangeTips = false;
    bool hasReviveByVideo = false;
    // Whether the current run may offer a revive; cleared when a race is torn down.
    bool canRevive = false;
    bool _isInStumbleDeathSequence = false;
    bool PvpIsFinish = false;
    bool HeartRefresh = false;
    int PVPScore = 0;
    int OtherGrade = 0;
    bool PVPIsEnd = false;
    bool pvpIsTimeOut_ = false;
    float pvpElapsed_ = 0.0f;
    std::string startCharacterName;
    int startCharacterTheme = 0;
    float clickTime = 0.0f;
    float reviveWaitTime = 3.0f;
    float waitTimeBeforeScreen = 3.0f;
    float backToCheckpointDelayTime = 0.7f;
    float backToCheckpointZoomTime = 1.0f;
    AudioClipInfo DieSound;
    float lastTapTime = std::numeric_limits<float>::lowest();
    int pogoJumpsLeft = 0;
    int pogoLevel = 3;
    NORVAK::Velmor::Inputs::InputType limitInputType{};
    // Length of the run intro, seconds, for a runner without an "introRun" clip (the clip's own length
    // otherwise).
    float introRunClipLength = 2.0f;

    SpeedInfo speed;
    SpeedInfo currentSpeedInfo;
    SpeedInfo highSpeedInfo{};
    float highSpeedFOV = 10.0f;
    SpeedInfo hotrodSpeedInfo{};
    float hotrodSpeedFOV = 5.0f;
    SpeedInfo changeSpeedInfo{60.0f, 60.0f, 200.0f};
    float changeSpeedFOV = 1.0f;
    SpeedInfo selectedBoardSpeedInfo;
    float selectedBoardSpeedFOV = 0.0f;
    bool hasSelectedBoard = false;
    float speedFOV = 5.0f;
    float trasitionTime = 1.0f;
    float distancePerMeter = 8.0f;

    static inline bool HasLoaded = false;
    static inline bool shouldShowFirstRevive = false;
    // Whether a declined revive offers the month card ("GameOverAdPopup") before the game-over screen:
    // never.
    static bool shouldShowMonthAd() { return false; }
    // The next game over is the first of this process (it shows the settlement sign).
    static inline bool firstTimeDelay = true;
    static inline bool isFromFrontUIToChallengeScreen = false;
    // The debug panel's long-march test: every update of a normal run past its first metre counts an
    // item, instead of each new metre.
    static inline bool isDebugActivityTrip = false;

    eng::Event<> OnDeath, OnStageMenuSequence, OnTopMenu, OnIntroRun, OnCharacterModelRecreated;
    eng::Event<const Game&, const CharacterStateChangedEventArgs&> OnCharacterStateChanged;
    eng::Event<bool> OnPauseChange;
    eng::Event<int> OnTurboHeadstartInput;
    eng::Event<const GameStats&> OnGameOver;
    static eng::Event<>& OnGameStarted();
    static eng::Event<>& OnRunStarted();
    static eng::Event<>& OnGameRevived();
    static eng::Event<>& OnGameEnded();
    static eng::Event<>& OnEndScreenShown();
    static eng::Event<>& OnMenuScreenShown();

  private:
    explicit Game(std::optional<uint32_t> seed);
    // The wake-up step's last part: the newer pickup system, only when it is switched on.
    void AwakePickupSystem();
    float Speed(float t, const SpeedInfo& profile) const;
    void RegisterSpeedChange(float newSpeed);
    void ChangeGameStateCoroutine(GameStateCoroutineType kind);
    void stepSlot();
    void LoadFactories();
    void StageMenuSequence();
    void SetMenuCamera();
    eng::Routine GameIntroRoutine();
    eng::Routine IntroRoutine();
    eng::Routine TopMenuRoutine();
    eng::Routine StumbleDeathSequence();
    eng::Routine SwitchToDieStateWhenGrounded();
    eng::Routine DieSequence();
    eng::Routine BackToCheckPointSequence();
    eng::Routine DelayGameOverScreen();
    // Step 6 of the die sequence: a release of mouse button 0 or the end of the first touch.
    static bool TapEnded();
    // Which revive offer this death gets; true when an offer popup or a purchase was started.
    bool BuildReviveOffer(int icurrentMiss, bool& revivedByBonus);
    void EndRunAfterDecline();
    // Runs on the engine's scheduler (scaled clock, one step per frame), not on the run clock.
    eng::Routine SpeedTween(bool activate, SpeedInfo from, SpeedInfo to, float startFov, float endFov);

    // Race phases, trophy duel and feature hooks (their own source files).
    eng::Routine IntroRealPVPRoutine();
    eng::Routine ReadyRealPVPRoutine();
    eng::Routine RealPVPJieShuRoutine();
    eng::Routine RealPVPDieSequenceRoutine();
    eng::Routine RealPVPDisconnectedRoutine();
    eng::Routine StartTopMenuLater(float seconds);
    eng::Routine CountDownTask();
    eng::Routine SendHeartTask();
    eng::Routine HeartCallbackTask();
    eng::Routine DelayPVPOverScreen();
    eng::Routine EnableCharacterDayEventAnimation();
    eng::Routine StartTip();
    void StartDuelRoutines();
    void SendHeartbeat(bool isEnd);
    void SetRunnerFacingCamera(bool facing);
    // Run-start part of the duel and the hooks (called from StartNewRun).
    void ResetDuelForRun();
    void StartCharacterDayAnimationForRun(bool tutorialCompleted);
    eng::Connection heartConnection_ = 0;
    bool realPvpLeaving_ = false;

    static inline eng::Ref<Game> instance;
    static constexpr int _DEBUG_CAMERA_DATA_INDEX = 2;
    int _debugCameraDataIndex = 0;

    Character* character = nullptr;
    eng::Ref<PVPCoroutine> pvpCoroutine_;
    CharacterCamera* characterCamera = nullptr;
    RunningState* running = nullptr;
    JetpackState* jetpack = nullptr;
    PogoStickState* pogostick = nullptr;
    FollowingGuard* enemies = nullptr;
    std::unique_ptr<CharacterModifierCollection> modifiers;
    GameStats* stats = nullptr;
    std::unique_ptr<NORVAK::Common::Utilities::MTRandomGen> randomSource_;
    std::unique_ptr<NORVAK::Common::Utilities::NorvakRandom> _randomGenerator;

    // A state routine that replaces itself runs on to the end of its step (see eng::RoutineSlot).
    eng::RoutineSlot _gameStateCoroutine;
    GameStateCoroutineType _gameStateCoroutineType = GameStateCoroutineType::None;
    CharacterState* characterState = nullptr;

    struct SpeedChangeHandler {
        std::function<void(float)> handler;
        eng::Ref<const eng::Object> owner;
        bool owned = false;
    };
    static constexpr std::size_t kSpeedChangeHandlerRoom = 256;
    std::vector<SpeedChangeHandler> _speedChangeHandlers;
    bool _tellingSpeedChange = false;

    float dieTime = 0.0f;
    bool dieTimeSet_ = false;
    int amountOfKeysToSaveMe = 0;
    int largestReviveKeyPack_ = 0;
    bool goingBackToCheckpoint = false;

    float _runStartTime = 0.0f;
    float _offsetRunStartTime = 0.0f;
    float elapsedGameTime = 0.0f;
    float __currentLevelSpeed = 30.0f;
    bool _paused = false;
    bool factoriesLoaded_ = false;

    eng::Connection inputConnection_ = 0;
    eng::Connection cameraStateConnection_ = 0;
    eng::Connection cameraModifierConnection_ = 0;
    eng::Connection topMenuConnection_ = 0;
    eng::ScopedConnection criticalHit_, stumble_, catchPlayer_, gameOverPopup_;
    // A race's start, before its frames: what the race's first steps and its end would otherwise read
    // or make inside them.
    eng::ScopedConnection raceStarting_;
    void PrepareRaceStart();
    // The newer pickup system, made in the wake-up step only when it is switched on.
    std::unique_ptr<NORVAK::Velmor::Pickups::PickupManagerController> _pickupManagerController;
    eng::ScopedConnection pickupRunStarted_, pickupRevived_, pickupGameStarted_;
};
