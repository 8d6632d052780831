/*
 * Runs the game from menu to run and back. One routine slot holds either a game-state routine,
 * such as the menu or the intro, or the routine of the current movement state, and LogicUpdate
 * steps it. StartNewRun prepares profile, pickups, activities and missions, then asks for an
 * intro; the normal intro ends by handing the slot to the running state. Swipes go to the current
 * movement state, power-ups to the modifier collection, and speed changes to registered handlers.
 * awake must come first, since it makes the modifiers and looks up the runner, the camera and the
 * states.
 */
#include "run/control/Game.h"

#include <exception>
#include <string>
#include <utility>

#include "data/store/EnumNames.h"
#include "engine/anim/Clip.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/RoutineFrames.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/math/Mathf.h"
#include "engine/math/Rng.h"
#include "engine/platform/Input.h"
#include "engine/render/Camera.h"
#include "events/activities/ActivityRunHooks.h"
#include "events/collection/CollectionRunHooks.h"
#include "events/festival/FestivalRunHooks.h"
#include "framework/analytics/EventLog.h"
#include "framework/analytics/TapReasonEvent.h"
#include "framework/text/ProfileClock.h"
#include "meta/catalogue/Characters.h"
#include "meta/catalogue/EffectSkillManager.h"
#include "meta/models/CharacterModel.h"
#include "meta/profile/PlayerInfo.h"
#include "meta/profile/PlayerInfoCollection.h"
#include "meta/profile/PlayerInfoDailyRecords.h"
#include "meta/profile/PlayerInfoPowerups.h"
#include "meta/profile/PlayerInfoRewards.h"
#include "meta/progression/MissionsManager.h"
#include "online/platform/Corvala.h"
#include "pvp/duel/PVPResultScreen.h"
#include "pvp/net/PVPModuleMgr.h"
#include "pvp/opponents/PropRace.h"
#include "pvp/rooms/HRealPVPRoomManager.h"
#include "run/character/AdditionManager.h"
#include "run/character/Character.h"
#include "run/character/FollowingGuard.h"
#include "run/character/Hoverboard.h"
#include "run/character/MysteryPowerup.h"
#include "run/character/modifiers/ChangeSpeed.h"
#include "run/character/modifiers/CharacterModifierCollection.h"
#include "run/character/modifiers/DoubleJump.h"
#include "run/character/modifiers/SuperSneakers.h"
#include "run/character/states/JetpackState.h"
#include "run/character/states/PogoStickState.h"
#include "run/character/states/RunningState.h"
#include "run/control/CharacterCamera.h"
#include "run/control/GameStats.h"
#include "run/control/InputEventArgs.h"
#include "run/control/InputManager.h"
#include "run/control/PvpDirector.h"
#include "run/control/SceneInstance.h"
#include "run/environment/MovingTrain.h"
#include "run/environment/animation/SafeAnimation.h"
#include "run/environment/audio/AudioStateLoop.h"
#include "run/environment/visuals/ShaderBehaviours.h"
#include "run/pickups/PickupManager.h"
#include "run/pickups/SpawnPointManager.h"
#include "run/pickups/refactored/PickupManagerController.h"
#include "run/rendering/CharacterPickupParticles.h"
#include "run/rendering/CharacterRendering.h"
#include "run/routes/RouteManager.h"
#include "shop/ads/VelmorAdManager.h"
#include "shop/vip/VIPManager.h"
#include "ui/framework/Strings.h"
#include "ui/framework/UIScreenController.h"
#include "ui/ingame/SaveMeManager.h"

using NORVAK::Velmor::Inputs::InputEventArgs;
using NORVAK::Velmor::Inputs::InputManager;
using NORVAK::Velmor::Inputs::InputType;

// Like the five events below, this is a function-local static: it is made at first use and shared
// by whichever Game is alive, so a listener can subscribe before a Game exists, and its
// subscription is not dropped when one is destroyed.
eng::Event<>& Game::OnGameStarted() {
    static eng::Event<> e;
    return e;
}
eng::Event<>& Game::OnRunStarted() {
    static eng::Event<> e;
    return e;
}
eng::Event<>& Game::OnGameRevived() {
    static eng::Event<> e;
    return e;
}
eng::Event<>& Game::OnGameEnded() {
    static eng::Event<> e;
    return e;
}
eng::Event<>& Game::OnEndScreenShown() {
    static eng::Event<> e;
    return e;
}
eng::Event<>& Game::OnMenuScreenShown() {
    static eng::Event<> e;
    return e;
}

// The run's one facade: clock-seeded, unless a replay or a test fixed the engine's draws (--seed), which
// then seed it so that the same seed lays the same track.
Game::Game()
    : Game(eng::Rng::global().fixed() ? std::optional<uint32_t>(eng::Rng::global().next()) : std::nullopt) {}

Game::Game(uint32_t seed) : Game(std::optional<uint32_t>(seed)) {}

// With a seed, the generator is built on randomSource_, so the source has to be made first.
// Without one, randomSource_ stays null and the generator is default-constructed, so other code
// cannot count on the source being there.
Game::Game(std::optional<uint32_t> seed)
    : randomSource_(seed ? std::make_unique<NORVAK::Common::Utilities::MTRandomGen>(*seed) : nullptr),
      _randomGenerator(randomSource_
                           ? std::make_unique<NORVAK::Common::Utilities::NorvakRandom>(*randomSource_)
                           : std::make_unique<NORVAK::Common::Utilities::NorvakRandom>()) {
    limitInputType = InputType::None;
    // Room for the handlers of the coin curves a laid track keeps awake: each registers at its first
    // wake, so a fresh run's first frames would otherwise grow the list a block at a time.
    _speedChangeHandlers.reserve(kSpeedChangeHandlerRoom);
    // The same for the pause: every moving train a laid track wakes listens to it.
    OnPauseChange.reserve(kSpeedChangeHandlerRoom);
}

Game::~Game() {
    // Clears the shared pointer only when it points here, so destroying another Game leaves the
    // registered one in place. onDestroy makes the same test.
    if (instance == this) instance = nullptr;
}

Game* Game::Instance() {
    return FindSceneInstance(instance);
}

// ---- wiring -------------------------------------------------------------------------------------

void Game::awake() {
    // The first Game to wake keeps the slot; a later one does not displace it.
    if (instance == nullptr) instance = this;
    pvpCoroutine_ = &node().world().create("PVPCotoutine", &node()).add<PVPCoroutine>();
    LoadFactories();
    HasLoaded = true;
    // The power-ups exist before the runner initialises: its rendering follows the sneakers' events.
    modifiers = std::make_unique<CharacterModifierCollection>(node());
    // Each scene object looked up from here on may be missing, which is why the pointers are
    // tested before use throughout the class.
    character = Character::Instance();
    if (character != nullptr) character->Initialize();
    raceStarting_ = PvpDirector::OnRaceStarting().subscribeScoped([this] { PrepareRaceStart(); });
    characterCamera = CharacterCamera::Instance();
    running = RunningState::Instance();
    jetpack = JetpackState::Instance();
    pogostick = PogoStickState::Instance();
    enemies = FollowingGuard::Instance();
    if (enemies != nullptr) {
        enemies->Initialize();
        catchPlayer_ = enemies->OnCatchPlayer.subscribeScoped(
            [this](const std::string& who, float catchUpTime, float waitTime) {
                OnCatchPlayer(who, catchUpTime, waitTime);
            });
    }
    if (characterCamera != nullptr) {
        // The camera's two subscriptions are kept as plain ids, unlike the scoped ones around
        // them, so onDestroy has to release them by hand. Both lambdas hold the camera's raw
        // pointer, so the camera must outlive them.
        cameraStateConnection_ = OnCharacterStateChanged.subscribe(
            [cam = characterCamera](const Game&, const CharacterStateChangedEventArgs& e) {
                cam->Game_OnCharacterStateChanged(e.OldCharacterState(), e.NewCharacterState());
            });
        cameraModifierConnection_ = modifiers->OnChanged.subscribe(
            [cam = characterCamera](const CharacterModifierCollection&,
                                    const CharacterModifierCollectionChangedEventArgs&) {
                cam->CharacterModifierCollection_OnChanged();
            });
    }
    if (character != nullptr) {
        // Outside real-time races a critical hit goes to the current movement state, which decides the
        // death; there the bump properties decide.
        criticalHit_ = character->OnCriticalHit.subscribeScoped(
            [this](Character::CriticalHitType type) { OnCriticalHit(type); });
        stumble_ = character->OnStumble.subscribeScoped(
            [this](const std::string& val, CharacterBase::StumbleType t,
                   CharacterBase::StumbleHorizontalHit h, CharacterBase::StumbleVerticalHit v,
                   const std::string& collider, bool safe) { OnStumble(val, t, h, v, collider, safe); });
    }
    RouteManager::Instantiate();
    inputConnection_ = InputManager::Instance().OnInputEvent.subscribe(
        [this](const InputManager&, const InputEventArgs& e) { InputManager_OnInputEvent(e); });
    __currentLevelSpeed = Speed(0.0f, currentSpeedInfo);
    stats = GameStats::Instance();
    awakeDone = true;
    __currentLevelSpeed = Speed(0.0f, currentSpeedInfo);
    // Tells the handlers registered so far the starting speed, taken at time 0; later ones hear
    // nothing until the next change.
    RegisterSpeedChange(__currentLevelSpeed);
    // The new value is ignored: the eye animations start both on entering and on leaving the top
    // menu. The model is looked up at each change because the runner's model can be rebuilt in
    // between.
    topMenuConnection_ = IsInTopMenu.OnChange.subscribe([](bool) {
        if (CharacterModel* model = CharacterModel::Runner())
            model->StartEyeAnimations(CharacterModel::ModelScreen::Character);
    });
    AwakePickupSystem();
}

void Game::AwakePickupSystem() {
    using NORVAK::Velmor::Pickups::PickupManager2;
    // When the class says that something else creates the manager, none of the subscriptions or
    // the controller below are made, and LogicUpdate skips the controller because it stays null.
    if (!PickupManager2::WillBeInstantiatedByGameClass()) return;
    PickupManager2& manager = PickupManager2::Instance();
    // Looked up on every call: the manager's node may be gone by the time a run starts.
    auto onRun = [] {
        if (PickupManager2* m = PickupManager2::Existing()) m->Game_OnRunStarted();
    };
    // A revive is handled like a run start: both events end in Game_OnRunStarted. A new run raises
    // OnGameStarted first, so the manager hears Game_OnGameStarted before Game_OnRunStarted.
    pickupRunStarted_ = OnRunStarted().subscribeScoped(onRun);
    pickupRevived_ = OnGameRevived().subscribeScoped(onRun);
    pickupGameStarted_ = OnGameStarted().subscribeScoped([] {
        if (PickupManager2* m = PickupManager2::Existing()) m->Game_OnGameStarted();
    });
    _pickupManagerController = std::make_unique<NORVAK::Velmor::Pickups::PickupManagerController>(manager);
}

void Game::start() {
    PvpBehaviour::start();
    // The kind is compared and set by hand here, as ChangeGameStateCoroutine would do. The slot is
    // then stepped at once, without waiting for the first LogicUpdate.
    if (_gameStateCoroutineType != GameStateCoroutineType::GameIntro) {
        _gameStateCoroutineType = GameStateCoroutineType::GameIntro;
        _gameStateCoroutine.set(GameIntroRoutine());
    }
    stepSlot();
}

void Game::onDestroy() {
    PvpBehaviour::onDestroy();
    // An id of 0 stands for no subscription. It is set back to 0 after the release, so running
    // this again would not unsubscribe twice.
    if (inputConnection_ != 0) {
        // The reader may already be gone with its scene; do not make a new one just to unsubscribe.
        if (InputManager::IsInstantiated())
            InputManager::Instance().OnInputEvent.unsubscribe(inputConnection_);
        inputConnection_ = 0;
    }
    OnCharacterStateChanged.unsubscribe(cameraStateConnection_);
    if (modifiers) modifiers->OnChanged.unsubscribe(cameraModifierConnection_);
    cameraStateConnection_ = cameraModifierConnection_ = 0;
    IsInTopMenu.OnChange.unsubscribe(topMenuConnection_);
    topMenuConnection_ = 0;
    ResetDuelForRun();
    if (instance == this) instance = nullptr;
}

void Game::LoadFactories() {
    if (factoriesLoaded_) return;
    factoriesLoaded_ = true;
}

// ---- the state slot -----------------------------------------------------------------------------

void Game::stepSlot() {
    // An exception from the routine ends here with a log line, so the rest of LogicUpdate still
    // runs in that step and the other systems keep going.
    try {
        _gameStateCoroutine.step();  // yielded values are not honoured here
    } catch (const std::exception& e) {
        eng::Log::error(std::string("Run state routine failed: ") + e.what());
    } catch (...) {
        eng::Log::error("Run state routine failed");
    }
}

void Game::ChangeGameStateCoroutine(GameStateCoroutineType kind) {
    // Asking for the current kind is a no-op: the routine in the slot goes on and is not
    // restarted. SetCharacterState fills the same slot without touching the kind, so
    // _gameStateCoroutineType names the last kind asked for, which need not be what the slot holds
    // now.
    if (kind == _gameStateCoroutineType) return;
    _gameStateCoroutineType = kind;
    switch (kind) {
        case GameStateCoroutineType::None:
            _gameStateCoroutine.clear();
            break;
        case GameStateCoroutineType::Intro:
            _gameStateCoroutine.set(IntroRoutine());
            break;
        case GameStateCoroutineType::GameIntro:
            _gameStateCoroutine.set(GameIntroRoutine());
            break;
        case GameStateCoroutineType::TopMenu:
            _gameStateCoroutine.set(TopMenuRoutine());
            break;
        case GameStateCoroutineType::IntroRealPVP:
            _gameStateCoroutine.set(IntroRealPVPRoutine());
            break;
        case GameStateCoroutineType::ReadyRealPVP:
            _gameStateCoroutine.set(ReadyRealPVPRoutine());
            break;
        case GameStateCoroutineType::RealPVPJieShu:
            _gameStateCoroutine.set(RealPVPJieShuRoutine());
            break;
        case GameStateCoroutineType::RealPVPDieSequence:
            _gameStateCoroutine.set(RealPVPDieSequenceRoutine());
            break;
        case GameStateCoroutineType::RealPVPDisconnected:
            _gameStateCoroutine.set(RealPVPDisconnectedRoutine());
            break;
        case GameStateCoroutineType::SwitchToDieStateWhenGrounded:
            _gameStateCoroutine.set(SwitchToDieStateWhenGrounded());
            break;
        case GameStateCoroutineType::DieSequence:
            _gameStateCoroutine.set(DieSequence());
            break;
        case GameStateCoroutineType::SkipRevive:
            _gameStateCoroutine.set(SkipRevive());
            break;
        default:
            // Every kind has its routine above; an unknown value leaves the slot empty.
            _gameStateCoroutine.clear();
            break;
    }
}

// Changes the movement state and the game-state routine together. A null state leaves the slot to
// the requested kind. With a state given, its Begin() routine enters the slot first and is then
// replaced if the kind differs from the current one. The old state is read before the switch so
// that the event can still report it.
void Game::ChangeState(CharacterState* newCharacterState, GameStateCoroutineType kind) {
    CharacterState* old = characterState;
    SetCharacterState(newCharacterState);
    ChangeGameStateCoroutine(kind);
    OnCharacterStateChanged.invoke(*this, CharacterStateChangedEventArgs(old, newCharacterState));
}

void Game::StartTopMenu() {
    ChangeState(nullptr, GameStateCoroutineType::TopMenu);
}
void Game::StartNewCompetition() {
    // Set before StartNewRun, so that listeners to the start events can already see the mode.
    // StartNewRun does not clear this flag or the challenge flag; resetGameMode clears both.
    mIsCompetitionMode = true;
    StartNewRun(GameType::Normal);
}
void Game::StartNewChallenge() {
    isChallengeMode = true;
    StartNewRun(GameType::Normal);
}
void Game::resetGameMode() {
    mIsCompetitionMode = isChallengeMode = false;
}
// Gives a top speed for the run as a whole: the highest of the current level speed and the five
// profiles' maxima, raised by the AddMaxSpeed percentage. A highest value of 30 with an addition
// of 10 gives 33. A negative addition counts as 0, so the result is never below the highest value
// found.
float Game::FastestLevelSpeed() const {
    float fastest = CurrentLevelSpeed();
    for (const SpeedInfo* s :
         {&speed, &highSpeedInfo, &hotrodSpeedInfo, &changeSpeedInfo, &selectedBoardSpeedInfo})
        fastest = std::max(fastest, s->max);
    return fastest * (1.0f + std::max(0.0f, AdditionManager::GetValue(AdditionType::AddMaxSpeed) / 100.0f));
}
// Stretches that should not count are taken out by LogicUpdate, which moves _runStartTime forward
// along with the clock.
float Game::GetDuration() const {
    return PvpBehaviour::Time::time() - _runStartTime;
}
void Game::TrackPrepare() {
    SpawnPointManager::Instance().Restart();
}

// ---- the logic step -----------------------------------------------------------------------------

void Game::LogicUpdate(int) {
    const float dt = PvpBehaviour::Time::deltaTime();
    if (IsInGame.Value()) elapsedGameTime += dt;
    // During a purchase, in the top menu and on the tutorial track both start times move with the
    // clock, so the run's age stands still: at time 10 with a start of 4 the age is 6, and a step
    // of 0.1 makes it 10.1 - 4.1, still 6. The level speed is not recomputed either, so the speed
    // ramp resumes where it stopped.
    if (SaveMeManager::IS_PURCHASE_RUNNING_INGAME || IsInTopMenu.Value() || IsRunningOnTutorialTrack) {
        _runStartTime += dt;
        _offsetRunStartTime += dt;
    } else {
        __currentLevelSpeed = Speed(OffsetGameStartTime(), currentSpeedInfo);
    }
    // The slot goes before the modifiers, so a movement state entered in this step already has its
    // modifiers updated in the same step. While no movement state is set, as in the menu and the
    // intro, the modifiers are not updated here at all.
    stepSlot();
    if (characterState != nullptr && modifiers) modifiers->Update();
    GameStats::Instance()->UpdatePowerupTimes(dt);
    if (_pickupManagerController) _pickupManagerController->DoUpdate();
    HandleTryEffectSkill();
    HandleScoreChallange();
    AdditionManager::Instance().Update(dt);
    // Real-time races are left out, as StartNewRun switches both of these skills off for them.
    if (type_ != GameType::RealPVP) CheckSuperVIPStillState();
}

void Game::LogicLateUpdate(int) {
    // The flag lasts at most until the end of the logic step: whatever sets it, its readers have
    // to look before this late update.
    HeartRefresh = false;
}

// ---- starting a run -----------------------------------------------------------------------------

void Game::StartNewRun(GameType type) {
    PlayerInfo& profile = PlayerInfo::Instance();
    const bool tutorialCompleted = profile.Get<PlayerInfo::Key::TutorialCompleted>();
    const int currentCharacter = profile.Get<PlayerInfo::Key::CurrentCharacter>();
    MissionsManager& missions = MissionsManager::Instance();
    // A duel of type PVP counts toward neither mission here; only real-time races and normal runs
    // do.
    if (type == GameType::RealPVP)
        missions.PlayerDidThis(MissionTarget::RealPvp, 1, false);
    else if (type == GameType::Normal)
        missions.PlayerDidThis(MissionTarget::Run, 1, false);

    HRealPVPRoomManager::ChangeState(HMemberState::InGame);
    VelmorAdManager::VideoFrom = VideoRequestFrom::None;

    // What the last run left behind is cleared from here on, because the same Game object serves
    // run after run.
    _isInStumbleDeathSequence = false;
    type_ = type;
    hasReviveByVideo = false;
    profile.DailyRecords().FreeReviveTimes = 0;

    // A player who has not finished the tutorial runs on its track. This flag then holds the level
    // speed and the run's age in LogicUpdate, and makes the intro reset the guard's catch-up and
    // keep the slide-in power-ups back.
    IsRunningOnTutorialTrack = !tutorialCompleted;
    if (IsRunningOnTutorialTrack && character != nullptr) character->SetLastCheckpointGamePositionZ(0.0f);

    if (character != nullptr)
        if (auto* rendering = character->Rendering()) rendering->DisableRunningEffects();
    profile.CanPickupVideoMystreybox(true);

    // The run-start order of the pickup managers is part of the contract.
    if (PickupManager* pickups = PickupManager::Instance()) pickups->SetCanSpawn();
    SpawnPointManager::Instance().SetCanSpawnMysteryBox();
    SpawnPointManager::Instance().SetJetPackProbability();

    shouldShowFirstRevive = false;
    SaveMeManager::hasRevivedThisRound = false;
    SaveMeManager::Reset5Revive();

    ResetDuelForRun();

    HCharSpeedBase standInSpeed;
    // Without a runner, or with one that has no speed object, a local object takes the calls, so
    // the spawner and power-up set-up between Init and End runs the same way. It is gone when this
    // method returns.
    HCharSpeedBase& charSpeed =
        character != nullptr && character->charSpeed() != nullptr ? *character->charSpeed() : standInSpeed;
    // The speed table is keyed by the character's member name.
    const auto memberName =
        Tovrik::Common::EnumToName(static_cast<Characters::CharacterType>(currentCharacter));
    // Falls back to the entry "nick" when the current character's number has no enum name.
    charSpeed.Init(memberName ? std::string(*memberName) : std::string("nick"));
    HSpawnerManager::Init();
    HPowerupManager::instance().Prepare();
    charSpeed.End();
    // The magnet takes its runner's trigger and clip set-up now (once per runner; again is harmless),
    // not at its first start inside a frame of play.
    if (modifiers) modifiers->CoinMagnet().Initialize();
    // So do the jetpack's parts, trails and coin line, first made at a run's first flight.
    if (character != nullptr)
        if (auto* rendering = character->Rendering()) rendering->ReadyPowerupParts();
    if (JetpackState* jetpack = JetpackState::Instance()) {
        jetpack->ReadyFlightCoins();
        jetpack->ReadyFlightRoutine();
    }
    // Room over the busiest stretch of routines so far (a flight's landing laid while the track behind
    // is dropped starts several at once).
    eng::keepRoutineFrameRoom();

    if (PickupManager* pickups = PickupManager::Instance()) pickups->ResetAllPoints();

    // The duel's scores, timers and flags go back to zero here, ahead of StartDuelRoutines near
    // the end of this method, whose first heartbeat would otherwise carry figures from the
    // previous duel.
    if (type == GameType::PVP) {
        PVPResultScreen::isGet_ = false;
        pvpIsTimeOut_ = false;
        heartCode_.reset();
        HeartRefresh = false;
        PVPScore = 0;
        OtherGrade = 0;
        PVPIsEnd = false;
        pvpElapsed_ = 0.0f;
        UIScreenController::QueueMessage(Strings::Get("UI_DUEL_START"), 2.0f, false);
        profile.Rewards().IncrementStat(Stat::PVPCount);
        EventLog::LogStr(EventLogType::PVPCount, "PVPCount",
                         std::to_string(profile.Rewards().StatCount(Stat::PVPCount)));
    }
    PvpIsFinish = false;

    // The activity hooks after the pickup rules: the gold box's count reply then decides its spawns.
    if (RorizActivityManager::Instance().IsActivityActive()) RorizActivityManager::Instance().StartNewRun();
    CollectGreatWallManager::StartNewRun();
    CollectGoldBoxManager::StartNewRun();
    ActivityDataManager::LastSubmitTime = 0;
    LuckyHolidayManager::Instance().StartNewRun();
    ScoreChallangeManager::Instance().StartNewRun();
    hasShowScoreChallangeTips = false;
    CollectActivityManager::ClearCollectActivityFragmentNoSubmit();

    clickTime = PvpBehaviour::Time::time();
    profile.Powerups().hoverboard_used_num = 0;

    // Key, coin and hoverboard counts are copied as they stand before play begins; spending or
    // collecting during the run does not change these copies by itself.
    Corvala::amountOfKeys = profile.amountOfKeys();
    Corvala::amountOfCoins = profile.amountOfCoins();
    Corvala::hoverboardNum = profile.Powerups().GetUpgradeAmount(PowerupType::hoverboard);

    Hoverboard::HardReset();

    startCharacterName = Characters::ModelName(currentCharacter);
    startCharacterTheme = profile.Collection().currentThemeIndex();

    SaveMeManager::IS_PURCHASE_RUNNING_INGAME = false;
    // The menu flag falls before the game flag rises, and TopMenuRoutine clears the game flag
    // before it raises the menu flag. Listeners to either one therefore never find both set,
    // though both are briefly false.
    IsInTopMenu.Value(false);
    IsInGame.Value(true);

    if (type == GameType::RealPVP) {
        EventLog::LogStr(EventLogType::RealPVP, "RealPVPBegin", "");
        // The movement state is null during an intro, so swipes are dropped in
        // HandleProductionInput until the intro hands over to a state.
        ChangeState(nullptr, GameStateCoroutineType::IntroRealPVP);
        const PvpDirector* director = PvpDirector::Shared();
        if (director == nullptr || director->leagueType() == NetDirectorTypes::tLeagueType::FriendRoom)
            EventLog::LogStr(EventLogType::RealPVP, "RealPVPRoom_RunBegin",
                             director == nullptr || director->m_isMasterInRun ? "Master" : "Inviter");
    } else {
        ChangeState(nullptr, GameStateCoroutineType::Intro);
    }

    // The missions enter the run when the in-run screen shows; a race's screen never takes them in, so a
    // race is not tracked.
    OnGameStarted().invoke();
    // Raised after the state change and after OnGameStarted, so a listener to this event finds the
    // intro already requested and the game-start handlers done.
    OnRunStarted().invoke();

    if (stats != nullptr) stats->set_characterDayEventActivated(false);
    StartCharacterDayAnimationForRun(tutorialCompleted);

    // A run on the tutorial track is left out of this total, while TodayPlayGameTimes below counts
    // it.
    if (tutorialCompleted) profile.playGames(profile.playGames() + 1);

    EventLog::Instance().ActivateTimes(0);
    EventLog::Instance().ActivateTimesWithMoney(0);
    EventLog::Instance().Consume_Keys(0);
    EventLog::LogStr(EventLogType::GameTimes, "GameTimes", "1");

    // Comparing the sizes before and after shows whether this character is new to the set: a
    // growth from 3 to 4 counts once for the UseRole mission, and a character already in the set
    // adds nothing.
    const std::size_t usedBefore = missions.GetUsedCharacter().size();
    missions.UpdateUsedCharacter();
    if (missions.GetUsedCharacter().size() > usedBefore)
        missions.PlayerDidThis(MissionTarget::UseRole, 1, false);

    if (!profile.HasShowRunningTips()) {
        // The flag is stored before the tip starts, so the tip is not started again on the next
        // run even if this one is cut short.
        profile.HasShowRunningTips(true);
        startRoutine(StartTip(), "StartTip");
    }

    FreeCharacterManager::CheckRestore();
    Hoverboard::CheckCurrentHoverboardLoaded();

    profile.StartGameDateTime(ProfileClock::TodayText());
    profile.TodayPlayGameTimes(profile.TodayPlayGameTimes() + 1);

    AdditionManager::StartNewRun();

    // Both skills are set on every start, on or off, so that nothing switched on in an earlier run
    // carries over into a race or into a day without the skill.
    if (type == GameType::RealPVP) {
        SuperVIPSkill(false);
        SuperVIPSkill2(false);
    } else {
        SuperVIPSkill(profile.DailyRecords().OpenSuperVIP());
        SuperVIPSkill2(profile.DailyRecords().OpenSuperVIP2());
    }

    if (type == GameType::PVP) {
        // The duel's first heartbeat goes out at once, before the intro resets the run's figures: it must
        // not report the score the last run ended with.
        GameStats::Instance()->Reset();
        StartDuelRoutines();
    }
    if (type == GameType::Normal)
        TapReasonEvent::ReportCustomEvent("GAME_START", TapReasonCustomEventResult::NEUTRAL);
}

void Game::SuperVIPSkill(bool open) {
    DoubleJump* doubleJump = DoubleJump::Instance();
    if (doubleJump == nullptr) return;
    if (open)
        doubleJump->OnlyStartDoubleJump();
    else
        doubleJump->StopDoubleJump();
}
void Game::SuperVIPSkill2(bool open) {
    // The jump flag is set even when there are no sneakers in the scene; only the magnet part
    // needs them.
    if (character != nullptr) character->IsJumpingHigher(open);
    SuperSneakers* sneakers = SuperSneakers::Instance();
    if (sneakers == nullptr) return;
    if (open)
        sneakers->ActivatelongMagnet();
    else
        sneakers->DeactivatelongMagnet();
}

// ---- game-state routines ------------------------------------------------------------------------

eng::Routine Game::GameIntroRoutine() {
    LoadFactories();
    UIScreenController::ShowMainMenu();
    // Asks for the menu from inside the routine that occupies the slot, so it has to be the last
    // thing done here.
    ChangeState(nullptr, GameStateCoroutineType::TopMenu);
    co_return;
}

eng::Routine Game::IntroRoutine() {
    // The stats are reset twice: here for the intro itself, and again when it ends, so that
    // nothing counted while it plays reaches the run's figures.
    GameStats::Instance()->Reset();
    modifiers->Stop();
    // LogicUpdate does not update the modifiers while there is no movement state, so this call
    // lets the stop take effect now and not after the intro.
    modifiers->Update();
    if (AudioStateLoop* music = AudioStateLoop::Instance()) music->ChangeLoop(AudioState::Ingame);
    if (enemies != nullptr) enemies->MuteProximityLoop();
    isDead = false;
    if (character != nullptr) character->PickupParticles().ResetCoinEffect();
    StageMenuSequence();
    // Has to follow StageMenuSequence, which disables and hides the guard and stops its routines.
    // Only the visible part comes back here; the guard is enabled again when the intro is over.
    if (enemies != nullptr) {
        enemies->ShowEnemies(true);
        enemies->PlayIntro();
    }
    __currentLevelSpeed = Speed(0.0f, currentSpeedInfo);
    // Both start times are taken again here, so time spent in StartNewRun or in the menu counts
    // neither toward GetDuration nor toward the speed ramp.
    _runStartTime = PvpBehaviour::Time::time();
    _offsetRunStartTime = PvpBehaviour::Time::time();
    if (character != nullptr) character->InitForRun();
    SpawnPointManager::Instance().Restart();
    if (characterCamera != nullptr) {
        characterCamera->animationEnabled = true;
        characterCamera->CrossFade(CharacterCamera::kStartPan, 0.2f);
    }
    // The intro lasts as long as the runner's intro clip; a runner without one takes the set length.
    float introLength = introRunClipLength;
    if (auto* rendering = character != nullptr ? character->Rendering() : nullptr) {
        NORVAK::Common::SafeAnimation& anim = rendering->CharacterSafeAnimation();
        const std::string clip = rendering->animations.IntroRun();
        // The set length stays in force when there is no runner, no rendering or no such clip.
        if (const auto c = anim.GetAnimationClip(clip)) {
            anim.CrossFade(clip, 0.2f);
            introLength = c->length();
        }
    }
    OnIntroRun.invoke();

    // The intro timer runs for the clip on the engine's scaled clock; the view widens on the run clock.
    const float timerStart = eng::Time::time();
    const float t0 = PvpBehaviour::Time::time();
    const float startFov = characterCamera != nullptr ? characterCamera->camera.fieldOfView : 60.0f;
    const float aspect = characterCamera != nullptr ? characterCamera->camera.aspect() : 1.0f;
    // Dividing by the aspect makes the target angle smaller on wider views: 60 at an aspect of 1.5
    // gives 40.
    const float endFov = (running != nullptr ? running->cameraFOV : 60.0f) / aspect;
    while (eng::Time::time() - timerStart < introLength) {
        // The blend factor grows by 0.75 per second and reaches 1 after about 1.33 s, whatever the
        // clip's length. After a clip of 1 s it stands at 0.75, which is why the end value is set
        // outright after the loop.
        if (characterCamera != nullptr)
            characterCamera->camera.fieldOfView =
                eng::mathf::lerp(startFov, endFov, (PvpBehaviour::Time::time() - t0) * 0.75f);
        co_yield nullptr;
    }
    if (characterCamera != nullptr) characterCamera->camera.fieldOfView = endFov;
    GameStats::Instance()->Reset();
    if (enemies != nullptr) {
        enemies->setEnabled(true);
        if (IsRunningOnTutorialTrack) enemies->ResetCatchUp();
    }
    isReadyForSlideinPowerups = !IsRunningOnTutorialTrack;
    // Hands the slot to the running state's Begin() routine. It stays the last step, because this
    // routine gives up its own place in the slot here.
    SetCharacterState(running);
}

eng::Routine Game::TopMenuRoutine() {
    // The distance run is the game z: the runner's local z starts again at every shift of the
    // floating origin, so it would report only the ground covered since the last shift.
    const float z = character != nullptr ? character->GamePosition().z : 0.0f;
    MissionsManager::Instance().PlayerDidThis(MissionTarget::RunDistance, static_cast<int>(z < 0 ? -z : z),
                                              false);
    // Raised only on the way back from a run, not at the first menu after loading. The check has
    // to come before the flag is cleared, and the listeners still find the modifiers, the power-up
    // stats and the route as the run left them.
    if (IsInGame.Value()) OnGameEnded().invoke();
    IsInGame.Value(false);
    IsInTopMenu.Value(true);
    if (AudioStateLoop* music = AudioStateLoop::Instance()) music->ChangeLoop(AudioState::Menu);
    if (enemies != nullptr) enemies->MuteProximityLoop();
    modifiers->StopWithNoEnding();
    // The movement state is already null in the menu, so LogicUpdate would not carry out the stop;
    // it is carried out here.
    modifiers->Update();
    GameStats::Instance()->ClearPowerups();
    RouteManager::Instance().Reset();
    if (Distort::AliveCount() > 0)
        if (Distort* distort = world().findFirst<Distort>(true)) distort->Reset();
    if (enemies != nullptr) enemies->ShowEnemies(false);
    StageMenuSequence();
    if (characterCamera != nullptr) characterCamera->CrossFade(CharacterCamera::kMenuIdle, 0.1f);
    // The events come after the reset, the camera change and the cleared stats, so the screens
    // that open on them see the menu's state and not the run's.
    OnEndScreenShown().invoke();
    OnMenuScreenShown().invoke();
    OnTopMenu.invoke();
    // Sets the speed for time 0 and tells the handlers, so that whatever follows the level speed
    // does not keep the last run's pace.
    SetGameSpeed(Speed(0.0f, currentSpeedInfo));
    TrackPrepare();
    PVPModuleMgr::ChangeIntro(false);
    HRealPVPRoomManager::ChangeState(HMemberState::Online);
    co_yield nullptr;
}

// Brings runner, guard, camera and modifiers back to their resting state. Both the menu and the
// start of the intro use it, so it must work after a finished run as well as straight from the
// menu.
void Game::StageMenuSequence() {
    LoadFactories();
    modifiers->Reset();
    if (enemies != nullptr) {
        enemies->setEnabled(false);
        enemies->ShowEnemies(false);
        enemies->stopAllRoutines();
    }
    // A lane change, stumble or checkpoint move still under way would carry the runner off the spot
    // the reset puts it on: the middle lane at z 0, landed on the floor.
    if (character != nullptr) {
        character->stopAllRoutines();
        character->Reset();
    }
    // Has to follow the runner's reset, because the camera is placed relative to where the runner
    // now stands.
    SetMenuCamera();
    OnStageMenuSequence.invoke();
    // The collection's reset leaves the sneakers' flags as they were.
    if (modifiers->SuperSneakes().isActive) {
        modifiers->SuperSneakes().StopHack();
        if (character != nullptr) character->IsJumpingHigher(false);
    }
    // Clears the head start level, which Megaheadstart reads to decide what another activation
    // does; a leftover level would change the next run's head start.
    if (jetpack != nullptr) jetpack->ResetTurboHeadstart();
    GameStats::Instance()->ClearPowerups();
}

void Game::SetMenuCamera() {
    if (characterCamera == nullptr) return;
    // The state is cleared first, so the camera stops using a movement state's settings before it
    // is given the menu placement.
    characterCamera->SetCurrentCharacterState(nullptr);
    const eng::Vec3 runnerPos = character != nullptr ? character->TransformPosition() : eng::Vec3{};
    const eng::Vec3 offset = running != nullptr ? running->cameraOffset : eng::Vec3{};
    characterCamera->SetMenuPlacement(runnerPos + offset + eng::Vec3{0.0f, 0.8f, 0.0f}, 21.50143f);
}

// ---- level speed --------------------------------------------------------------------------------

float Game::Speed(float t, const SpeedInfo& profile) const {
    const float add = AdditionManager::GetValue(AdditionType::AddMaxSpeed) / 100.0f;
    const float sub = AdditionManager::GetValue(AdditionType::SubMaxSpeed) / 100.0f;
    // The percentages apply to the speed after the ramp: a maximum of 20 with an addition of 15
    // and a subtraction of 5 gives 20 x 1.1 = 22. A large subtraction cannot push the result below
    // the profile's minimum.
    float boosted = profile.max * (add - sub + 1.0f);
    if (boosted < profile.min) boosted = profile.min;
    if (t < speed.rampUpDuration)
        return profile.min + (t / speed.rampUpDuration) * (profile.max - profile.min);
    return boosted;
}

float Game::OffsetGameStartTime() const {
    return PvpBehaviour::Time::time() - _offsetRunStartTime;
}

void Game::SetGameSpeed(float gameSpeed) {
    __currentLevelSpeed = gameSpeed;
    RegisterSpeedChange(gameSpeed);
}

void Game::RegisterSpeedChangeHandler(std::function<void(float)> handler, const eng::Object* owner) {
    // An empty function is refused, since calling one would throw while a change is being told.
    if (!handler) return;
    // Handlers of owners gone go first, so the list does not grow with every coin curve ever made
    // (not while a change is being told: that walk goes by index).
    if (!_tellingSpeedChange)
        std::erase_if(_speedChangeHandlers,
                      [](const SpeedChangeHandler& h) { return h.owned && h.owner.get() == nullptr; });
    SpeedChangeHandler h;
    h.handler = std::move(handler);
    // Tells a handler registered without an owner from one whose owner has gone: the first is kept
    // and called, the second is skipped and later dropped.
    h.owned = owner != nullptr;
    if (owner != nullptr) h.owner = eng::Ref<const eng::Object>(owner);
    _speedChangeHandlers.push_back(std::move(h));
}

void Game::RegisterSpeedChange(float newSpeed) {
    // The flag goes back on every way out, a handler's exception included: left set, no later
    // registration would drop the handlers of owners gone.
    struct TellingScope {
        // The earlier value is put back, not plain false: when a handler causes another speed
        // change, the inner call restores true and the outer walk stays protected.
        bool& flag;
        bool before;
        ~TellingScope() { flag = before; }
    } scope{_tellingSpeedChange, std::exchange(_tellingSpeedChange, true)};
    // The size is read again on each pass, so a handler added while the change is being told is
    // reached in the same walk.
    for (std::size_t i = 0; i < _speedChangeHandlers.size(); ++i) {
        const SpeedChangeHandler& h = _speedChangeHandlers[i];
        if (h.owned && h.owner.get() == nullptr) continue;
        h.handler(newSpeed);
    }
}

// Seconds the runner needs for d at the current speed: 50 at a speed of 25 gives 2. In a real-time
// race a speed below 20 counts as 20, so a runner slowed or stopped by a hit still gets a finite
// time: 100 gives 5.
float Game::EvaluatePlayerDistanceTravelTime(float d) const {
    const float current = character != nullptr ? character->CurrentSpeed() : 0.0f;
    if (type_ == GameType::RealPVP && current < 20.0f) return d / 20.0f;
    // No way left takes no time, standing or not (0 / 0 would hand the route's clock a NaN).
    if (d == 0.0f) return 0.0f;
    return d / current;
}

void Game::UpdateMeters() {
    if (character == nullptr || stats == nullptr) return;
    const float before = stats->meters;
    // Rounded to whole metres, so the comparison below sees a change only when the runner passes
    // into another metre, and the activity is not called on every step. With distancePerMeter at
    // 8, a z of 100 is 12.5 metres before rounding.
    stats->meters =
        static_cast<float>(eng::mathf::roundToInt(character->GamePosition().z / distancePerMeter));
    if (stats->meters != before || (isDebugActivityTrip && stats->meters >= 1.0f)) HandleLongMarchActivity();
}

void Game::HandleLongMarchActivity() {
    CollectGreatWallManager::HandleLongMarchActivity();
}

// The name picks the speed profile and the extra view angle. An unknown name keeps the earlier
// choice, so calling with one repeats the last boost, or does nothing if none was ever chosen.
void Game::ActivateHighSpeed(const std::string& type) {
    if (type == "highSpeedboard") {
        selectedBoardSpeedInfo = highSpeedInfo;
        selectedBoardSpeedFOV = highSpeedFOV;
        hasSelectedBoard = true;
    } else if (type == "speedboard") {
        selectedBoardSpeedInfo = hotrodSpeedInfo;
        selectedBoardSpeedFOV = hotrodSpeedFOV;
        hasSelectedBoard = true;
    } else if (type == "changeSpeed") {
        selectedBoardSpeedInfo = changeSpeedInfo;
        selectedBoardSpeedFOV = changeSpeedFOV;
        hasSelectedBoard = true;
    }
    if (!hasSelectedBoard) return;  // nothing chosen yet: nothing to tween toward
    // While the change-speed modifier is on, its profile takes precedence over the board's.
    SpeedInfo target = ChangeSpeed::changeSpeedEnabled ? changeSpeedInfo : selectedBoardSpeedInfo;
    const float startFov = characterCamera != nullptr ? characterCamera->camera.fieldOfView : 60.0f;
    const float aspect = characterCamera != nullptr ? characterCamera->camera.aspect() : 1.0f;
    // The start angle is the camera's angle right now, while the end angle is worked out from the
    // running state's, so repeated boosts do not add their extra angles on top of each other.
    const float endFov = ((running != nullptr ? running->cameraFOV : 60.0f) + selectedBoardSpeedFOV) / aspect;
    startRoutine(SpeedTween(true, speed, target, startFov, endFov));
}

void Game::DeactivateHighSpeed() {
    // The change-speed modifier still needs the raised speed, so a board that ends meanwhile does
    // not start the way back.
    if (ChangeSpeed::changeSpeedEnabled) return;
    const float startFov = characterCamera != nullptr ? characterCamera->camera.fieldOfView : 60.0f;
    const float aspect = characterCamera != nullptr ? characterCamera->camera.aspect() : 1.0f;
    const float endFov = (running != nullptr ? running->cameraFOV : 60.0f) / aspect;
    startRoutine(SpeedTween(false, selectedBoardSpeedInfo, speed, startFov, endFov));
}

eng::Routine Game::SpeedTween(bool activate, SpeedInfo from, SpeedInfo to, float startFov, float endFov) {
    const float start = eng::Time::time();
    for (;;) {
        const float elapsed = eng::Time::time() - start;
        const bool last = elapsed >= trasitionTime;
        // The last pass uses exactly 1, so the profile ends on the target values even when the
        // frame overshoots the duration. A duration of 0 finishes in the first pass and never
        // reaches the division.
        const float u = last ? 1.0f : (trasitionTime > 0.0f ? elapsed / trasitionTime : 1.0f);
        // Speeding up blends in every state. Slowing down blends only while running or flying the
        // jetpack; in other states the base profile and the end angle are set at once. The test is
        // repeated each frame, so a change of state during the tween switches the way it goes on.
        const bool blend = activate || characterState == running || characterState == jetpack;
        if (blend) {
            currentSpeedInfo.min = eng::mathf::lerp(from.min, to.min, u);
            currentSpeedInfo.max = eng::mathf::lerp(from.max, to.max, u);
            RegisterSpeedChange(Speed(OffsetGameStartTime(), currentSpeedInfo));
            if (characterCamera != nullptr)
                characterCamera->camera.fieldOfView = eng::mathf::lerp(startFov, endFov, u);
        } else {
            currentSpeedInfo.min = speed.min;
            currentSpeedInfo.max = speed.max;
            RegisterSpeedChange(Speed(0.0f, currentSpeedInfo));
            if (characterCamera != nullptr) characterCamera->camera.fieldOfView = endFov;
        }
        if (last) co_return;
        co_yield nullptr;
    }
}

// ---- movement states ----------------------------------------------------------------------------

void Game::RecreateCharacterModel() {
    if (character != nullptr) character->RecreateCharacterModel();
    // Raised after the rebuild, so listeners can fetch the new model; anything they kept from the
    // old one should be taken again here.
    OnCharacterModelRecreated.invoke();
}

void Game::CheckCharactersEffects() {
    if (character != nullptr)
        if (auto* rendering = character->Rendering()) rendering->ResetEffectSkill();
}

void Game::showHomeGG() {
    if (!isFromFrontUIToChallengeScreen) Corvala::showHomeAd();
}

// Makes value the current movement state and puts its Begin() routine in the slot, replacing
// whatever was there, the intro included. Null clears the state but leaves the slot alone, so the
// caller has to put something else there, as ChangeState does.
void Game::SetCharacterState(CharacterState* value) {
    CharacterState* old = characterState;
    characterState = value;
    if (value != nullptr) {
        // The wing effect skill does not show over the jetpack.
        constexpr int kWing = 3;
        auto* rendering = character != nullptr ? character->Rendering() : nullptr;
        if (rendering != nullptr && EffectSkillManager::HasTurnedOnEffectSkill1(kWing)) {
            // Hidden on entering the jetpack and shown again only on leaving it, so changes
            // between other states do not touch the effect.
            if (value == jetpack)
                rendering->DisableEffectSkill1(kWing);
            else if (old == jetpack)
                rendering->EnableEffectSkill1(kWing);
        }
        _gameStateCoroutine.set(value->Begin());
    }
    OnCharacterStateChanged.invoke(*this, CharacterStateChangedEventArgs(old, value));
}

void Game::ActivateJetpack() {
    // Unlike StartJetpack, this leaves a flight already under way alone, while that one begins it
    // afresh.
    if (characterState != jetpack) SetCharacterState(jetpack);
}

void Game::StartJetpack() {
    if (jetpack == nullptr) return;
    jetpack->IsHeadStart = false;
    // Set before the state change, because a head start may have left another power-up type and
    // the head start flag on the same jetpack object.
    jetpack->powerupType = PowerupType::jetpack;
    SetCharacterState(jetpack);
}

void Game::PickupJetpack() {
    StartJetpack();
    GameStats* s = GameStats::Instance();
    s->set_jetpackPickups(s->jetpackPickups() + 1);
}

void Game::StartPogostick() {
    if (pogostick == nullptr) return;
    pogostick->powerType = PowerupType::pogostick;
    SetCharacterState(pogostick);
}

void Game::PickupPogostick() {
    // The jump count is filled before the state begins, so its routine can already read it. The
    // debug key for the pogo stick tests the same count and waits until it is back at 0.
    pogoJumpsLeft = pogoLevel;
    GameStats* s = GameStats::Instance();
    s->set_powerJumperPickups(s->powerJumperPickups() + 1);
    StartPogostick();
}

void Game::Megaheadstart() {
    if (jetpack == nullptr) return;
    // The long head start is possible from level 0 or 1. The level is read again after the
    // activation, so the power-up type follows the level that the activation left: 1 gives
    // turboHeadstart1 and 2 gives turboHeadstart2.
    if (jetpack->CanActivateLongHeadstart() &&
        (jetpack->TurboHeadstart == 0 || jetpack->TurboHeadstart == 1)) {
        jetpack->ActivateLongHeadstart();
        if (jetpack->TurboHeadstart == 1) jetpack->powerupType = PowerupType::turboHeadstart1;
        if (jetpack->TurboHeadstart == 2) jetpack->powerupType = PowerupType::turboHeadstart2;
    } else if (jetpack->TurboHeadstart == 0) {
        // A dead runner gets no plain head start, and the input event below is not raised for it
        // either.
        if (isDead) return;
        jetpack->IsHeadStart = true;
        jetpack->powerupType = PowerupType::headstart;
        SetCharacterState(jetpack);
    }
    OnTurboHeadstartInput.invoke(jetpack->TurboHeadstart);
}

void Game::AddModifierSafe(CharacterModifier& m) {
    if (!modifiers) return;
    // A modifier the current route does not allow is dropped before anything is counted, so the
    // pickup stats hold only accepted ones.
    if (!RouteManager::Instance().IsModifierAllowedInCurrentRoute(m)) return;
    CharacterModifierCollection& c = *modifiers;
    GameStats* s = GameStats::Instance();
    // Compared by address: the collection owns one object of each kind, so the argument has to be
    // one of its own modifiers and not a copy.
    if (&m == &c.SuperSneakes()) {
        s->set_superSneakerPickups(s->superSneakerPickups() + 1);
    } else if (&m == &c.DoubleScoreMultiplier()) {
        s->set_doubleMultiplierPickups(s->doubleMultiplierPickups() + 1);
    } else if (&m == &c.CoinMagnet()) {
        // The long condition lists the kinds that are added without a pickup count. A new kind has
        // to be named there or get its own branch, otherwise it is logged and refused.
        s->set_coinMagnetsPickups(s->coinMagnetsPickups() + 1);
    } else if (&m != &c.Hoverboard() && &m != &c.DoubleCoins() && &m != &c.PlusMultiplier() &&
               &m != &c.DoubleJump() && &m != &c.SwapCharacter() && &m != &c.Unmatched() &&
               &m != &c.UnmatchedEx() && &m != &c.Shield()) {
        eng::Log::error("Add an 'if-else' for : " + m.ToString());
        return;
    }
    c.Add(m);
    if (character != nullptr) character->PickupParticles().PickedUpPowerUp();
}

bool Game::IsInJetpackMode() const {
    // The null test matters when no jetpack was found: without it, having no state at all would
    // compare equal to the missing jetpack.
    return characterState != nullptr && characterState == jetpack;
}
bool Game::IsInPogostickMode() const {
    return characterState != nullptr && characterState == pogostick;
}
bool Game::HasSuperSneakers() const {
    return modifiers && modifiers->IsActive(modifiers->SuperSneakes());
}

// ---- pause --------------------------------------------------------------------------------------

void Game::TriggerPause(bool pauseGame) {
    // The flag and the time scale change before the event, so listeners already see the new state.
    // Resuming sets the scale to 1 whatever it was before the pause.
    _paused = pauseGame;
    PvpBehaviour::Time::setTimeScale(pauseGame ? 0.0f : 1.0f);
    OnPauseChange.invoke(pauseGame);
}

// ---- input routing ------------------------------------------------------------------------------

void Game::InputManager_OnInputEvent(const InputEventArgs& e) {
    const int t = static_cast<int>(e.GetInputType());
    // Only input values 1 to 6 go on, and none while paused. ToHandleProductionInput does not pass
    // through here, so it is not held back by the pause.
    if (_paused || t < 1 || t > 6) return;
    HandleProductionInput(e.GetInputType());
}

void Game::HandleProductionInput(InputType inputType) {
    // Any limit other than None blocks all gestures, whichever type it names; the tutorial or
    // other code that sets one lets play go on through ToHandleProductionInput.
    if (limitInputType != InputType::None || characterState == nullptr) return;
    switch (inputType) {
        case InputType::SwipeUp:
            characterState->HandleSwipe(SwipeDir::Up);
            break;
        case InputType::SwipeDown:
            characterState->HandleSwipe(SwipeDir::Down);
            break;
        case InputType::SwipeLeft:
            characterState->HandleSwipe(SwipeDir::Left);
            break;
        case InputType::SwipeRight:
            characterState->HandleSwipe(SwipeDir::Right);
            break;
        case InputType::FingerDoubleTap:
            characterState->HandleDoubleTap();
            break;
        default:
            break;
    }
}

void Game::ToHandleProductionInput(InputType inputType) {
    // The limit is lifted first, because HandleProductionInput would otherwise drop this very
    // gesture. It stays lifted afterwards, so later input is free again.
    limitInputType = InputType::None;
    HandleProductionInput(inputType);
}

// ---- debug keys ---------------------------------------------------------------------------------

void Game::HandleDebugInput(eng::KeyCode keyCode) {
    // The guard covers every key below, so the cases can use the state and the modifiers without
    // testing them again; the camera and the runner are still tested where they are used.
    if (characterState == nullptr || !modifiers) return;
    CharacterModifierCollection& m = *modifiers;
    const bool shift =
        eng::Input::getKey(eng::KeyCode::LeftShift) || eng::Input::getKey(eng::KeyCode::RightShift);
    switch (keyCode) {
        case eng::KeyCode::A:
            // Goes through AddModifierSafe like a real pickup, so the debug keys also count in the
            // stats and obey the route's rules.
            AddModifierSafe(MysteryPowerup::GetRandomModifier(m));
            break;
        case eng::KeyCode::C:
            if (shift) DebugSetNextCameraData();
            break;
        case eng::KeyCode::D:
            AddModifierSafe(m.DoubleJump());
            break;
        case eng::KeyCode::E:
            AddModifierSafe(m.DoubleScoreMultiplier());
            break;
        case eng::KeyCode::F:
            AddModifierSafe(m.Shield());
            break;
        case eng::KeyCode::H:
            AddModifierSafe(m.Hoverboard());
            break;
        case eng::KeyCode::I:
            AddModifierSafe(m.UnmatchedEx());
            break;
        case eng::KeyCode::M:
            AddModifierSafe(m.CoinMagnet());
            break;
        case eng::KeyCode::S:
            AddModifierSafe(m.SuperSneakes());
            break;
        case eng::KeyCode::U:
            AddModifierSafe(m.Unmatched());
            break;
        case eng::KeyCode::J:
            if (!IsInJetpackMode()) StartJetpack();
            break;
        case eng::KeyCode::N:
            if (!IsInJetpackMode()) Megaheadstart();
            break;
        case eng::KeyCode::Q:
            // Needs a grounded runner with no pogo jumps left, so holding or repeating the key
            // does not restart a jump in progress.
            if (pogoJumpsLeft == 0 && character != nullptr && character->IsGrounded.Value())
                PickupPogostick();
            break;
        case eng::KeyCode::R:
            characterState->HandleDoubleTap();
            break;
        case eng::KeyCode::W:
            if (characterCamera != nullptr) characterCamera->Shake();
            break;
        case eng::KeyCode::X:
            if (shift)
                m.ExpireSoon();
            else
                m.Stop();
            break;
        case eng::KeyCode::Keypad0:
            HPowerupManager::instance().FullEnergy();
            HPowerupManager::instance().ReleaseEnergy();
            break;
        case eng::KeyCode::Keypad9:
            if (character != nullptr && character->charSpeed() != nullptr)
                character->charSpeed()->ChangeState(HCharSpeedState::Acc, 0.0f, 1);
            HPowerupManager::instance().UsePowerupProp(0);
            break;
        default:
            // Relies on the number pad's key codes being consecutive: Keypad3 gives index 2 and so
            // Peel. The eight props must match the eight keys of the range test, or the index
            // would run past the table.
            if (keyCode >= eng::KeyCode::Keypad1 && keyCode <= eng::KeyCode::Keypad8) {
                // The number pad's 1 to 8 collect the race props in this order.
                constexpr HPowerupPropType kProps[] = {
                    HPowerupPropType::Missile, HPowerupPropType::Fly,      HPowerupPropType::Peel,
                    HPowerupPropType::Shield,  HPowerupPropType::Devil,    HPowerupPropType::Bubble,
                    HPowerupPropType::Octopus, HPowerupPropType::Lightning};
                const int i = static_cast<int>(keyCode) - static_cast<int>(eng::KeyCode::Keypad1);
                HPowerupManager::instance().CollectPowerupProp(kProps[i]);
                // Used straight after it is collected, so one key press shows the prop's effect.
                HPowerupManager::instance().UsePowerupProp(0);
            }
            break;
    }
}

void Game::DebugSetNextCameraData() {
    ++_debugCameraDataIndex;
    // Wraps back to 0 at the limit, so the index always stays below _DEBUG_CAMERA_DATA_INDEX. It
    // moves on even when there is no camera.
    if (_debugCameraDataIndex >= _DEBUG_CAMERA_DATA_INDEX) _debugCameraDataIndex = 0;
    if (characterCamera == nullptr) return;
    // Index 1 shows the current movement state's camera settings; every other index shows the
    // default ones.
    if (_debugCameraDataIndex == 1) {
        characterCamera->SetCurrentCharacterState(characterState);
    } else {
        // The default record (not the menu's) at the menu's placement.
        const eng::Vec3 runnerPos = character != nullptr ? character->TransformPosition() : eng::Vec3{};
        const eng::Vec3 offset = running != nullptr ? running->cameraOffset : eng::Vec3{};
        characterCamera->SetDefaultPlacement(runnerPos + offset + eng::Vec3{0.0f, 0.8f, 0.0f}, 21.50143f);
    }
}
