#pragma once
// The revive: one component of the gameplay scene (on the runner's node, so its effect goes with the
// runner). SendRevive starts the revive routine ReviveNow on it, which plays the revive particles and
// sound, waits for the particles, clears the track ahead, raises OnRevive, revives the run through the
// run controller (which ends its die sequence), may start a jetpack from the run bonuses, raises
// OnSwitchToRunning, throws the runner up and lets the revive effect play for the length of its clip
// before it counts the revive. Its waits run on the engine's scaled frame time, not on the run clock.
//
// Ownership: the scene's; the scene references (particles, effect, animation, clip, music player) are
// links into the scene and may be missing, in which case that part of the effect is skipped. The
// routine runs here, not on the run controller: the controller's revive stops the controller's own
// routines, and this one must go on.
#include <memory>

#include "engine/anim/Clip.h"
#include "engine/anim/ClipPlayer.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Script.h"
#include "engine/fx/ParticleEmitter.h"

class AudioStateLoop;
class Game;
namespace NORVAK::Velmor::Characters {
class Character;
}

class Revive : public eng::Script {
  public:
    static constexpr float ReviveJumpHeight = 15.0f;

    // The run controller and the local runner, taken when the component wakes up.
    eng::Ref<Game> game;
    eng::Ref<NORVAK::Velmor::Characters::Character> character;
    // The music and loop player; the scene's one when the scene sets none.
    eng::Ref<AudioStateLoop> audioStateLoop;
    // Time the revive particles play before the runner comes back.
    float WaitForParticlesDelay = 0.144f;
    // Track cleared of obstacles ahead of a runner at the minimum speed; more when faster.
    float RemoveObstaclesDistance = 250.0f;
    // Raised when the revived runner runs again, and when a revive takes effect (before the runner is
    // revived).
    eng::Event<> OnSwitchToRunning, OnRevive;
    eng::ParticleEmitter* reviveParticle = nullptr;
    // Shown only while the revive effect plays.
    eng::Node* ReviveFX = nullptr;
    eng::ClipPlayer* ReviveAnimation = nullptr;
    // Its length is the length of the revive effect.
    std::shared_ptr<const eng::Clip> ReviveAnimationClip;

    // Raised as each of the three is asked for, before anything else happens.
    eng::Event<> OnReviveAsked, OnSkipReviveAsked, OnCancelReviveAsked;

    // The scene's revive component; null outside the gameplay scene.
    static Revive* Instance();
    // Starts ReviveNow. False when the revive is refused (one is under way, or the component is
    // switched off), so a caller that charges for it charges nothing.
    bool SendRevive();
    // The offer is declined: the run goes on to game over, on a routine of this component (skip after
    // its short wait, cancel after the die sequence's wait or the next tap). Nothing once the runner is
    // back.
    void SendSkipRevive();
    void SendCancelRevive();
    // True from SendRevive to the end of the revive effect.
    bool IsReviving() const { return reviving_; }

    void awake() override;
    void onDestroy() override;
    static void registerType();

  private:
    eng::Routine ReviveNow();
    bool reviving_ = false;
    static inline eng::Ref<Revive> instance_;
};
