#pragma once
// The guard and his dog chasing the local runner: they run a set distance behind it (10 units close,
// 50 far), follow its lane and ground height smoothly, repeat its jumps when they reach the take-off
// point, close in when it stumbles, fall back and vanish when the stumble has worn off, play the intro,
// and at a fatal crash catch it (or run up after a moving-train hit). A looping proximity sound fades in
// while the guard is close. An ordinary engine component: it moves in the late frame step on the
// engine's scaled clock, not on the run clock; in real-time races it never shows or follows.
//
// Ownership: a scene component (the node owns it). Dog and guard are child nodes it adds when missing
// ("Dog", "GuardModel") with their clip players; the proximity loop is an AudioSource on its node.
// Clips are content found by name under clipFolder; the catch sets' runner clips go onto the
// runner's clip player (disabled, layer 4) at set-up and whenever the runner model is re-created.
// The runner and the controller are non-owning links looked up again after every wait.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Script.h"
#include "engine/math/Vec3.h"
#include "framework/values/SmoothDamp.h"
#include "run/control/SceneInstance.h"

namespace eng {
class AudioSource;
class Clip;
class ClipPlayer;
class Node;
}  // namespace eng

class FollowingGuard : public eng::Script {
  public:
    struct CatchAnimationSet {
        std::string avatar, guard, dog;
        float catchAvatarAnimationPlayOffset = 0.0f;  // frames at 25 per second
        float waitTimeBeforeScreen = 1.0f;
    };
    struct DefaultAnimations {
        std::vector<std::string> introGuard{"Guard_Intro"}, introDog{"Dog_Intro"}, runGuard{"Guard_Run"},
            runDog{"Dog_Run"}, jumpGuard{"Guard_Jump"}, jumpDog{"Dog_Jump"}, hangtimeGuard{"Guard_Hangtime"},
            hangtimeDog{"Dog_Hangtime"}, landingGuard{"Guard_Landing"}, landingDog{"Dog_Landing"},
            dodgeLeftGuard{"Guard_DodgeLeft"}, dodgeLeftDog{"Dog_DodgeLeft"},
            dodgeRigthGuard{"Guard_DodgeRight"}, dodgeRightDog{"Dog_DodgeRight"}, rollGuard{"Guard_Roll"},
            rollDog{"Dog_Roll"}, catchupGuard{"Guard_Catchup"}, deathByTrainGuard{"Guard_DeathByTrain"},
            deathByTrainDog{"Dog_DeathByTrain"};
    };

    FollowingGuard();
    ~FollowingGuard() override;
    FollowingGuard(const FollowingGuard&) = delete;
    FollowingGuard& operator=(const FollowingGuard&) = delete;
    static FollowingGuard* Instance() { return FindSceneInstance(instance_); }
    void awake() override;
    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;
    void lateUpdate() override;

    void Initialize();
    void Restart(bool closeToCharacter);
    void CatchUp() { CatchUp(catchUpDuration); }
    void CatchUp(float duration);
    void ResetCatchUp() { ResetCatchUp(resetCatchUpDuration); }
    void ResetCatchUp(float duration);
    void ShowEnemies(bool vis);
    void MuteProximityLoop();
    void PlayIntro();
    void CatchPlayer(float pos);
    void HitByTrainSequence();
    void ResetModelRootPosition();
    void HandleOnPauseChange(bool pause);
    // The runner's catch clips for a new runner model.
    void Game_OnCharacterModelRecreated();
    // One random clip of each list (uniform); the empty name for an empty list. The names are the
    // lists' own (no copy made on every dodge): valid while the lists stay as they are.
    std::pair<const std::string&, const std::string&> ReturnRandomAnimations(
        const std::vector<std::string>& guardClips, const std::vector<std::string>& dogClips);

    // Reactions to the runner.
    void OnJump(float jumpHeight, bool willPlaySound);
    void OnRollNoAnimation();
    void OnRoll();
    void OnChangeTrack(int direction);  // 0 left, 1 right

    eng::Event<const std::string&, float, float> OnCatchPlayer;

    DefaultAnimations defaultAnimations;
    std::vector<CatchAnimationSet> caughtLeft{
        {"caught_left", "Guard_Catch_Left", "Dog_Catch_Left", 10.0f, 1.5f}};
    std::vector<CatchAnimationSet> caughtRight{
        {"caught_right", "Guard_Catch_Right", "Dog_Catch_Right", 10.0f, 1.5f}};
    float distanceToCharacterMin = 10.0f;
    float distanceToCharacterMax = 50.0f;
    float catchUpDuration = 0.7f;
    float resetCatchUpDuration = 1.5f;
    float lastGroundedSmoothTime = 0.3f;
    float xSmoothTime = 0.1f;
    float gravity = 200.0f;
    int debugCatchAnimationToPlay = -1;
    float guardProximityLoopVolume = 0.9f;
    // Where the catch brings guard and dog, from the runner: the guard a body's width to the side the
    // catch comes from and a step behind, the dog on the other side (x mirrored for a catch from the left).
    eng::Vec3 guardStandOff{6.5f, 0.0f, -2.0f};
    eng::Vec3 dogStandOff{6.0f, 0.0f, -3.0f};
    // Where the clips of the lists and catch sets are found by name ("<folder>/<name>.clip.json").
    std::string clipFolder = "Animations/Enemies";

    // Observable state.
    bool isShowing = false;
    bool closeToCharacter = false;
    bool caught = false;
    float y = 0.0f;
    float distanceToCharacter = 0.0f;
    float verticalSpeed = 0.0f;
    float lastGroundedSmooth = 0.0f;
    eng::ClipPlayer* guardAnimation = nullptr;
    eng::ClipPlayer* dogAnimation = nullptr;
    eng::AudioSource* proximityLoop = nullptr;
    eng::Node* enemies[2] = {nullptr, nullptr};  // dog, guard
    // Every renderer below the guard's object: showing and hiding switches their objects.
    std::vector<eng::Script*> enemyRenderers;
    static constexpr std::size_t kClipNameRoom = 48;
    // Queued copies each of the pair's players holds: quick lane changes keep five at once, live or
    // fading out, with a chase clip beside them.
    static constexpr std::size_t kQueuedCopiesHeld = 8;
    std::string lastGuardClip, lastDogClip;
    int lastCatchIndex = -1;
    bool lastCatchFromLeft = true;

  private:
    void playPair(const std::string& guardClip, const std::string& dogClip, float fade);
    void queueRun(float fade);
    eng::Routine Tween(float duration, float from, float to, bool volume);
    eng::Routine FallBack(float duration);
    eng::Routine Delayed(float delay, bool jump);
    eng::Routine CatchMove(float seconds);
    eng::Routine TrainSequence();
    eng::Routine SlideRunnerDown(float seconds);
    std::shared_ptr<const eng::Clip> FindClip(const std::string& name) const;
    // Adds the named clip unless the player has one of that name; false, logged, when there is none.
    bool AddClip(eng::ClipPlayer& player, const std::string& name);
    eng::ClipPlayer* RunnerAnimation() const;
    void AddCatchClipsToRunner();
    void CollectEnemyRenderers();
    bool inRealTimeRace() const;

    static inline eng::Ref<FollowingGuard> instance_;
    float lastGroundedVelocity = 0.0f;
    // The lateral position follows the runner's x.
    ::SmoothDampFloat x_;
    // World positions of dog and guard when set up.
    eng::Vec3 enemiesStartPos[2];
    // Their positions in the guard's frame when set up (the intro's).
    eng::Vec3 enemiesIntroPos_[2];
    bool initialized_ = false;
    eng::ScopedConnection jump_, roll_, rollGuard_, lane_, pause_, modelRecreated_;
};
