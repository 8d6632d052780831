#pragma once
// The runner's look and motion: builds the avatar from its template, keeps the table of clip names each
// action draws from, and turns the events of the runner, its movement states, the power-ups, the game
// and the route manager into cross-fades on the avatar's clip player (and on the ridden board's).
// Every runner on the track carries one; a race opponent listens to its own runner's events only.
//
// Clips: the clip arrays are template content; when the template leaves them empty they are read from
// the clip table at `clipTable` (names, lengths, frame rates and wraps per action). Each clip is added
// to the avatar's player once, however many arrays or modes name it.
//
// Ownership: a component on the runner's node. It owns nothing but its tables: the avatar, the run
// effects, the warp object and the board are nodes of the world, held by weak handles; the scene
// services (game, states, guard, camera, route manager) are links found at initialisation. Its
// routines (roll, catch, teleport, tweens) all run on this component, so stopping its routines stops
// them all. Main thread, per-frame callbacks on engine time.
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/anim/Clip.h"
#include "engine/anim/ClipPlayer.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Script.h"
#include "engine/fx/ParticleEmitter.h"
#include "engine/math/Curve.h"
#include "engine/math/Quat.h"
#include "engine/math/Vec3.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "meta/models/CharacterRenderingEffects.h"
#include "meta/models/HoverboardRendering.h"
#include "pvp/opponents/PropRace.h"
#include "run/character/CharacterBase.h"
#include "run/character/Hoverboard.h"
#include "run/environment/animation/SafeAnimation.h"
#include "run/rendering/CharacterEffectSkills.h"

class CharacterModel;
class JetpackState;
class PogoStickState;
class FollowingGuard;
namespace NORVAK::Velmor::Cameras {
class CharacterCamera;
}
using NORVAK::Velmor::Cameras::CharacterCamera;
class SuperSneakers;
class Game;

namespace NORVAK::Velmor::Routes {
class RouteManager;
class Route;
}  // namespace NORVAK::Velmor::Routes

namespace NORVAK::Velmor::Characters {

using ClipArray = std::vector<std::shared_ptr<const eng::Clip>>;

// The clip arrays of running and of every single action.
struct AnimationClipLists {
    ClipArray topMenu, introRun, run, jump, hangtime, doubleJump, doubleHangtime, landing, dodgeLeft,
        dodgeRight, roll, hitMid, hitUpper, hitLower, hitMoving, stumble, stumbleMix, stumbleDeath,
        stumbleLeftSide, stumbleRightSide, stumbleLeftCorner, stumbleRightCorner, holdMagnet, slip, boom,
        bumpObstacle, waterPolo, kaiChang, kaiChangIdle, jieShu, qingZhu_ZD, qingZhu_LJ;
};
struct JetpackClips {
    ClipArray run, dodgeLeft, dodgeRight, turboHeadstart1, turboHeadstart2;
};
struct PogostickClips {
    ClipArray run, hangtime, dodgeLeft, dodgeRight;
};
struct SuperSneaksClips {
    ClipArray run;
};

class CharacterRendering : public eng::Script {
  public:
    static constexpr int GrindIndexCornerGrindLeft = 0;
    static constexpr int GrindIndexOnRail = 1;
    static constexpr int GrindIndexCornerGrindRight = 2;
    static constexpr float FaceLengthJumpAnimation = 0.15f;
    static constexpr float FadeLengthJumpAnimationAfterTuck = 1.0f;
    static constexpr float CameraShakeAmountForTurboHeadstart = 20.0f;
    static inline float _DEFAULT_SPEED_RUN_ANIMATION = 1.0f;

    using Names = std::vector<std::string>;

    // The clip-name table: one list of names per action; each getter draws one name at random with
    // the engine's generator (never the run's seeded one).
    class Animations {
      public:
        Names TOP_MENU{"topMenu"}, INTRO_RUN{"introRun"}, RUN{"run"}, LAND{"land"}, BIG_LAND{"land"},
            SMALL_LAND{"land"}, JUMP{"jump"}, SMALL_JUMP{"jump"}, TUCK{"tuck"}, HANGTIME{"hangtime"},
            DOUBLEJUMP{"jump"}, DOUBLEHANGTIME{"hangtime"}, ROLL{"roll"}, DODGE_LEFT{"dodgeLeft"},
            DODGE_RIGHT{"dodgeRight"}, TURBO_HEADSTART1{"dodgeRight"}, TURBO_HEADSTART2{"dodgeRight"},
            STARTGRIND{"grind"}, GRIND{"grind"}, GET_ON_BOARD{"getOnBoard"}, HIT_MID{"hitMid"},
            HIT_UPPER{"hitUpper"}, HIT_LOWER{"hitLower"}, HIT_MOVING{"hitMoving"}, STUMBLE{"stumble_low"},
            STUMBLEDEATH{"stumbleFall"}, STUMBLE_MIX{"stumble"}, STUMBLE_LEFT_SIDE{"stumbleLeftSide"},
            STUMBLE_RIGHT_SIDE{"stumbleRightSide"}, STUMBLE_LEFT_CORNER{"stumbleLeftCorner"},
            STUMBLE_RIGHT_CORNER{"stumbleRightCorner"}, HOLDMAGNET{"hold_magnet"}, WALLRIDELEFT{"grind"},
            WALLRIDELEFTEXIT{"grind"}, WALLRIDERIGHT{"grind"}, WALLRIDERIGHTEXIT{"grind"},
            WALLGRINDLEFT{"grind"}, WALLGRINDLEFTEXIT{"grind"}, WALLGRINDRIGHT{"grind"},
            WALLGRINDRIGHTEXIT{"grind"}, ROUTE_CELEBRATE{"routeCelebrate"}, BIG_AIR_TRICK{"bigAirTrick"},
            ROUTE_ENTER{"routeEnter"}, ROUTE_EXIT{"routeExit"}, SLIP{"Slip01"}, BOOM{"Boom01"},
            BUMP_OBSTACLE{"BumpObstacle01"}, WATER_POLO{"Shuiqiu01"}, KAI_CHANG{"Kaichang"},
            KAI_CHANG_IDLE{"Kaichangidle"}, JIE_SHU{"jieshu"}, QINGZHU_ZD{"Qingzhu_zd"},
            QINGZHU_LJ{"Qingzhu_lj"};
        // The ridden board's default clip; empty while none is set.
        std::string DEFAULT_HOVERBOARD_ANIMATION;

        std::string TopMenu() { return GetRandomAnimationName(TOP_MENU); }
        std::string IntroRun() { return GetRandomAnimationName(INTRO_RUN); }
        std::string Run() { return GetRandomAnimationName(RUN); }
        std::string Land() { return GetRandomAnimationName(LAND); }
        std::string BigLand() { return GetRandomAnimationName(BIG_LAND); }
        std::string SmallLand() { return GetRandomAnimationName(SMALL_LAND); }
        std::string Jump() { return GetRandomAnimationName(JUMP); }
        std::string SmallJump() { return GetRandomAnimationName(SMALL_JUMP); }
        std::string Tuck() { return GetRandomAnimationName(TUCK); }
        std::string Hangtime() { return GetRandomAnimationName(HANGTIME); }
        std::string DoubleJump() { return GetRandomAnimationName(DOUBLEJUMP); }
        std::string DoubleHangtime() { return GetRandomAnimationName(DOUBLEHANGTIME); }
        std::string Roll() { return GetRandomAnimationName(ROLL); }
        std::string DodgeLeft() { return GetRandomAnimationName(DODGE_LEFT); }
        std::string DodgeRight() { return GetRandomAnimationName(DODGE_RIGHT); }
        std::string TurboHeadstart1() { return GetRandomAnimationName(TURBO_HEADSTART1); }
        std::string TurboHeadstart2() { return GetRandomAnimationName(TURBO_HEADSTART2); }
        std::string StartGrind() { return GetRandomAnimationName(STARTGRIND); }
        std::string Grind(const std::string& lastAnimationName) {
            return GetRandomAnimationNameExcluding(GRIND, lastAnimationName);
        }
        std::string GetOnBoard() { return GetRandomAnimationName(GET_ON_BOARD); }
        std::string HitMid() { return GetRandomAnimationName(HIT_MID); }
        std::string HitUpper() { return GetRandomAnimationName(HIT_UPPER); }
        std::string HitLower() { return GetRandomAnimationName(HIT_LOWER); }
        std::string HitMoving() { return GetRandomAnimationName(HIT_MOVING); }
        std::string Stumble() { return GetRandomAnimationName(STUMBLE); }
        std::string StumbleDeath() { return GetRandomAnimationName(STUMBLEDEATH); }
        std::string StumbleMix() { return GetRandomAnimationName(STUMBLE_MIX); }
        std::string StumbleLeftSide() { return GetRandomAnimationName(STUMBLE_LEFT_SIDE); }
        std::string StumbleRightSide() { return GetRandomAnimationName(STUMBLE_RIGHT_SIDE); }
        std::string StumbleLeftCorner() { return GetRandomAnimationName(STUMBLE_LEFT_CORNER); }
        std::string StumbleRightCorner() { return GetRandomAnimationName(STUMBLE_RIGHT_CORNER); }
        std::string WallRideLeft() { return GetRandomAnimationName(WALLRIDELEFT); }
        std::string WallRideLeftExit() { return GetRandomAnimationName(WALLRIDELEFTEXIT); }
        std::string WallRideRight() { return GetRandomAnimationName(WALLRIDERIGHT); }
        std::string WallRideRightExit() { return GetRandomAnimationName(WALLRIDERIGHTEXIT); }
        std::string WallGrindLeft() { return GetRandomAnimationName(WALLGRINDLEFT); }
        std::string WallGrindLeftExit() { return GetRandomAnimationName(WALLGRINDLEFTEXIT); }
        std::string WallGrindRight() { return GetRandomAnimationName(WALLGRINDRIGHT); }
        std::string WallGrindRightExit() { return GetRandomAnimationName(WALLGRINDRIGHTEXIT); }
        std::string RouteCelebrate() { return GetRandomAnimationName(ROUTE_CELEBRATE); }
        std::string BigAirTrick() { return GetRandomAnimationName(BIG_AIR_TRICK); }
        std::string RouteEnter() { return GetRandomAnimationName(ROUTE_ENTER); }
        std::string RouteExit() { return GetRandomAnimationName(ROUTE_EXIT); }
        std::string Slip() { return GetRandomAnimationName(SLIP); }
        std::string Boom() { return GetRandomAnimationName(BOOM); }
        std::string BumpObstale() { return GetRandomAnimationName(BUMP_OBSTACLE); }
        std::string WaterPolo() { return GetRandomAnimationName(WATER_POLO); }
        std::string KaiChang() { return GetRandomAnimationName(KAI_CHANG); }
        std::string KaiChangIdle() { return GetRandomAnimationName(KAI_CHANG_IDLE); }
        std::string JieShu() { return GetRandomAnimationName(JIE_SHU); }
        std::string QingZhu_ZD() { return GetRandomAnimationName(QINGZHU_ZD); }
        std::string QingZhu_LJ() { return GetRandomAnimationName(QINGZHU_LJ); }
        // A board jump and the hangtime at the same position, so the two always belong together.
        Names HoverboardJump() { return GetRandomHoverJumps(JUMP, HANGTIME); }

        // One name drawn uniformly; an empty list has no name to draw and answers the empty name.
        static std::string GetRandomAnimationName(const Names& animationsNames);
        // The same draw, answering the list's own name (valid while the list is unchanged): a caller
        // that only passes the name on copies nothing.
        static const std::string& PickRandomAnimationName(const Names& animationsNames);
        // A list of exactly one name answers it even when excluded.
        std::string GetRandomAnimationNameExcluding(const Names& animationNames,
                                                    const std::string& excludeAnimationName);
        std::string GetRandomAnimationNameExcluding(const Names& animationNames,
                                                    const Names& excludeAnimationNames);
        static Names GetRandomHoverJumps(const Names& hoverboardJump, const Names& hoverboardHangtime);

      private:
        Names _animationNamesFiltered, _animationNamesExcluded;
    };

    CharacterRendering() = default;
    CharacterRendering(const CharacterRendering& o);
    ~CharacterRendering() override;

    // ---- configuration (template content) ----
    AnimationClipLists defaultAnimations;
    JetpackClips jetpackAnimations;
    SuperSneaksClips SuperSneaksAnimations;
    PogostickClips pogostickClips;
    // The clip table read when the arrays above are left empty.
    std::string clipTable = "Characters/RunnerClips";
    // The clip table's on-foot lists ("defaultAnimations": "run", "jump", "stumbleLeftSide", ...) by key,
    // each with its clips: for an avatar that moves without a rendering of its own (a race's other
    // racers). Empty, logged, when the table is missing or malformed.
    using ClipList = std::pair<std::string, ClipArray>;
    static std::vector<ClipList> ReadOnFootClipLists(const std::string& table = "Characters/RunnerClips");
    std::string characterModelPrefab = "Prefabs/Characters/RunnerModel";
    // The asset bundle whose character part is the runner's model; empty, or not available: the
    // template above.
    std::string characterModelBundle = "runnermodel";
    // Empty or missing: the run effects are not made.
    std::string characterRenderingEffectsPrefab = "Prefabs/Characters/CharacterRenderingEffects";
    std::string teleboardWarpPrefab = "Prefabs/Characters/TeleboardWarp";
    std::string teleboardFXMaterialPath = "Materials/teleboardFX";
    std::string _grindSparksPrefab = "Prefabs/Characters/GrindSparks";
    // The effect skills' templates by catalogue index, for the runner's model and for the preview
    // models; handed to the effect skills when they are built.
    std::vector<EffectsSkillStruct> effectsSkillList, effectsSkillUIList;
    // Fly-ahead ratio to the tilt of the jetpack particles.
    eng::Curve jetpackParticleOffsetCurve = eng::Curve::linear(0, 0, 1, 1);

    // ---- properties ----
    CharacterModel* GetCharacterModel() const { return _characterModel.get(); }
    eng::ClipPlayer* CharacterAnimation() const { return _characterSafeAnimation.Animation(); }
    NORVAK::Common::SafeAnimation& CharacterSafeAnimation() { return _characterSafeAnimation; }
    NORVAK::Common::SafeAnimation& RovurirediZafeAnimation() { return _rovurirediZafeAnimation; }
    // The run effects made from their template, or null.
    CharacterRenderingEffects* RenderingEffects() const { return _characterRenderingEffects.get(); }
    CharacterEffectSkills* EffectSkills() const { return _effectSkills.get(); }
    Animations animations;
    bool IsTeleportFxActive() const { return _isTeleportFxActive; }
    bool IsRolling() const { return _isRolling; }
    bool IsDeath() const { return _isDeath; }
    bool QueuedHangtime() const { return _queuedHangtime; }
    eng::Node* TeleboardWarp() const { return _teleboardWarpGameObject.get(); }
    const std::shared_ptr<eng::Material>& TeleboardFXMaterial() const { return teleboardFXMaterial; }
    eng::Node* BoundHoverboard() const { return _cachedHoverboardGameObject.get(); }

    // ---- operations called from outside ----
    void Initialize(CharacterBase& chb);
    void InitHoverboardRendering();
    CharacterModel* RecreateCharacterModel();
    void ResetTeleportFx();
    void OnSwitchToHoverboard(eng::Node* hoverBoard, std::vector<::Hoverboard::BoardAbility> abilities);
    void CrossFade(HPowerupPropType type, float duration);
    void CrossFadePVPCompleteT(int animIndex);
    void CrossFadePVPComplete(int rankIndex);
    void AddRealPVPClip(std::shared_ptr<const eng::Clip> clip, const std::string& name);
    void RemoveRealPVPClip(const std::string& name);
    void HandleRun();
    void CrossFadeQueuedRun();
    void SafeTryAddAnimationEvent(eng::ClipPlayer& animationInstance, const std::string& animationName,
                                  const eng::ClipEvent& animationEvent);
    // The clips of an array, registered with the avatar's player once each; the names, in order, of
    // those not excluded.
    Names InitializeClips(const ClipArray& clips, const Names* excludedAnimationNames = nullptr);
    // The same into a list in place: its names and room are reused, so a mode switch in play (the
    // jetpack, the pogo stick, back to running) takes nothing from the heap.
    void AssignClips(Names& out, const ClipArray& clips, const Names* excludedAnimationNames = nullptr);
    // The power-ups' clips registered with the player and room in the lists they switch, at load.
    void ReadyPowerupClips();
    // The clip names the avatar's current outfit leaves out; none before an outfit has arrived.
    const Names* OutfitExcludedAnimations() const;

    // ---- effect skills (the skill objects around the runner) ----
    void DisableRunningEffects();
    // The jetpack's and the coin magnet's parts and the power-up trails made ready at a run's start: their
    // first use in play then finds them made.
    void ReadyPowerupParts();
    void EnableRunningEffects();
    void ResetEffectSkill();
    void ResetEffectSkill(const std::vector<int>& listEffect);
    void EnableEffectSkill1(int index);
    void DisableEffectSkill1(int index);

    // ---- handlers (public where other runs parts or tests drive them) ----
    void OnRun();
    void OnChangeTrack(CharacterBase::OnChangeTrackDirection direction);
    void OnJump();
    void OnJump(float jumpHeight, bool willPlaySound);
    void OnJump(int intensity);
    void OnDoubleJump();
    void Character_OnHangtime();
    void OnLanding(CharacterBase& character);
    void OnRoll();
    void EndRollAnimation();
    void OverrideRollTransition();
    void OnStumble(const std::string& strAniType, CharacterBase::StumbleType stumbleType,
                   CharacterBase::StumbleHorizontalHit horizontalHit,
                   CharacterBase::StumbleVerticalHit verticalHit, const std::string& colliderName,
                   bool safeStumble);
    void HandleOnDeath();
    void OnRevive();
    void OnHitByTrain();
    void OnChangeIsGrounded(bool isGrounded);
    void OnCatchPlayer(const std::string& currentCharacterCaught, float catchUpTime,
                       float waitTimeBeforeScreen);
    void OnTutorialMoveBackToCheckPoint(float duration);
    void OnTutorialStartFromCheckPoint();
    void ToggleDust(bool active);
    void HandleOnScorebooster(int tier);
    void OnStageMenuSequence();
    void OnIntroRun();
    void OnSwitchToRunning();
    void OnSwitchToRunningAfterAlternateRoute();
    void OnSwitchToJetpack(bool isHeadStart);
    void JetpackOnFlyAheadStart();
    void JetpackOnFlyAheadUpdate(float ratio);
    void JetpackOnStop(bool isHeadstart);
    void HandleOnTurboHeadstart(int version);
    void ResetJetpackTrusters();
    void OnSwitchToSuperSneakers();
    void SuperSneakersOnStop();
    void PogostickOnStart();
    void PogostickOnHangtime();
    void PogostickOnStop();
    void IsInGame_OnChange(bool isInGame);
    void SwitchToAlternateRoute();
    void SwitchFromAlternateRoute(bool isExitingFromAir);
    void OnRouteDone(bool isRouteDestructing);
    void Character_OnEnterRouteEnd();
    // Kept with the component; nothing subscribes these yet.
    eng::Routine RouteCelebrate_Coroutine();
    void SetPieceTransitionTriggerState_OnHangtime();
    void SetPieceTransitionTriggerState_OnEnd();
    void StartGrind(int side);
    void EndGrind();
    void OnGrindExit(int side);
    void StartWallRide(int side);
    void StopWallRide(int side);
    void HandleOnTeleboardStart(float duration, eng::Vec3 offset, float gameSpeed);
    void ResetCharacterTeleportFX();
    void RouteManager_OnRouteCreated(NORVAK::Velmor::Routes::Route& route);

    void onDestroy() override;
    void onApplicationPause(bool paused) override;

    static void registerType();

  private:
    void InitializeCharacterModel();
    // The runner's model copied out of its bundle, under this node; null when it is not available.
    eng::Node* LoadCharacterModelFromBundle();
    void InitializeAnimations();
    void InitializeCharacterRenderingEffects();
    void LayerUpperBodyStumbles();
    void ToggleCustomHoverboard(eng::Node* newHoverboard, std::vector<::Hoverboard::BoardAbility> abilities);
    void HandleOnTeleboardEnd(float duration, float gameSpeed);
    void LoadClipTable();
    std::string GetHoverboardAnimationName(const std::string& animationName) const;
    bool HasHoverboardAnimation(const std::string& animationToCheck) const;
    void SetEffectSkill1();
    void SetEffectSkillUI(CharacterModel* model, const std::vector<int>& showEffect);
    void followRouteManager();
    void subscribeRunner();
    void subscribeLocal();

    // Word helpers of the handlers.
    bool OnBoard() const;
    bool JetpackActive() const;
    bool PogoActive() const;
    bool SuperSneakersActive() const;
    bool IsRealPvp() const;
    bool IsLocalRunner() const;
    float RunnerSpeed() const;
    void SetSpeed(const std::string& name, float speed) { _characterSafeAnimation.SetSpeed(name, speed); }
    bool BoardHasAnimation() const { return _rovurirediZafeAnimation.HasAnimation(); }
    void BoardCrossFade(const std::string& name, float fade);
    void BoardCrossFade(const std::string& name);
    void BoardCrossFadeQueued(const std::string& name, float fade);
    void BoardCrossFadeQueued(const std::string& name);
    void SetMaterialOf(eng::MeshRenderer* r, std::shared_ptr<const eng::Material>& cache);

    eng::Routine OnRollPlayAnimation();
    eng::Routine CatchPlayerAnimStarter(std::string caught, float delay);
    eng::Routine CrossFadeRunAfter(float duration);
    eng::Routine CrossFadePVPCompleteLoop();
    eng::Routine TeleboardStartScale(float duration, float gameSpeed);
    eng::Routine TeleboardEndScale(float duration);

    bool _initialized = false;
    eng::Ref<CharacterModel> _characterModel;
    // The particle systems of the model as it was built, stopped when a run's intro starts; what is
    // parented into the model later (effect skills, a carried board) keeps playing.
    std::vector<eng::Ref<eng::ParticleEmitter>> _killParticleSystem;
    void CollectKillParticleSystems();
    Game* _game = nullptr;
    eng::Ref<CharacterBase> _character;
    eng::Ref<SuperSneakers> _superSneakers;
    eng::Ref<JetpackState> _jetpackState;
    eng::Ref<PogoStickState> _pogoStickState;
    eng::Ref<FollowingGuard> _followingGuard;
    eng::Ref<CharacterCamera> _characterCamera;
    eng::Ref<NORVAK::Velmor::Routes::RouteManager> _routeManager;
    eng::Ref<eng::MeshRenderer> _shadowMeshRenderer;
    eng::Ref<CharacterRenderingEffects> _characterRenderingEffects;
    std::unique_ptr<CharacterEffectSkills> _effectSkills;
    NORVAK::Common::SafeAnimation _characterSafeAnimation{nullptr, false};
    NORVAK::Common::SafeAnimation _rovurirediZafeAnimation{nullptr, false};
    eng::Ref<HoverboardRendering> _hoverboardRendering;
    HoverboardRendering::AbilityAnimationList _defaultHoverboardAnimationList;
    std::unique_ptr<HoverboardRendering> _defaultHoverboardRendering;
    bool _defaultHoverboardTaken = false;
    eng::Ref<eng::Node> _teleboardWarpGameObject;
    eng::Ref<eng::MeshRenderer> _telewarpRenderer;
    eng::ClipState* _teleboardAnimation = nullptr;  // owned by the warp's player
    ClipArray _addedAnimClipsNames;
    eng::Ref<eng::Node> _cachedHoverboardGameObject;
    std::vector<::Hoverboard::BoardAbility> _currentBoardAbilities;
    eng::Vec3 _initRot = eng::Vec3::zero();
    eng::Vec3 _initScale = eng::Vec3::one();
    std::string _caughtAnimationState;
    std::shared_ptr<eng::Material> teleboardFXMaterial;
    std::shared_ptr<const eng::Material> _cachedModelMaterial, _cachedCustomizationMaterial,
        _cachedSupersneakersMaterial, _cachedDoubleJumperMaterial, _currentHoverboardMaterial;
    std::vector<std::shared_ptr<const eng::Material>> _cachedHeadMaterials;
    std::vector<std::shared_ptr<const eng::Material>> _currentCustomHoverboardModelMaterials;
    eng::Ref<eng::Node> _extraTeleportFX;
    bool _isTeleportFxActive = false;
    bool _isCachedCustomizationState = true;
    bool _isDoublejump = false;
    bool _isRolling = false;
    bool _isDeath = false;
    std::string _lastGrindAnimation;
    eng::Ref<eng::Node> _grindSparks;
    Names _realPvpClips;
    bool _queuedHangtime = false;
    // The train hit's carry toward the camera line, from and to (game positions): kept here so the
    // carry's step captures the component alone and a crash allocates nothing.
    eng::Vec3 _hitByTrainFrom, _hitByTrainTo;
    bool _clipTableRead = false;

  public:
    std::string jumpAnimation, hangtimeAnimation;

  private:
    std::vector<eng::ScopedConnection> _connections;
    // Alternate routes followed until they are destroyed.
    struct RouteLinks {
        eng::Ref<eng::Script> route;
        eng::ScopedConnection exited, destructing, entryStarted, entrySkipped;
    };
    std::vector<RouteLinks> _alternateRoutes;
    eng::ScopedConnection _afterRouteHangtime;
    eng::ScopedConnection _routeCreated;
};

}  // namespace NORVAK::Velmor::Characters

using NORVAK::Velmor::Characters::CharacterRendering;
