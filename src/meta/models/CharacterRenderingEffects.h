#pragma once
// The runner's own run effects: the jetpack and pogo-stick particle trails, the double-jump thrusters
// at the feet, the score-booster effect and the dust at the feet. It also steps the current theme's
// effects and the roofed-block culling once per frame, for every runner it sits on (race opponents
// included), since nothing else drives them.
//
// The run rendering of each runner makes the effects object from its template as a child of the
// runner's node, calls Initialize, and then calls the operations below on run events.
//
// Ownership: a component; it owns its roofed-block culling. The effect parts (thrusters, trails,
// clouds, score-booster parts, the dust instance) are nodes of the runner's template or made under
// the avatar, held by weak handles; the runner, avatar and camera are links that must outlive it or
// read as gone. The trail fades and the thruster burst are routines of this component. Main thread.
#include <array>
#include <initializer_list>
#include <memory>
#include <vector>

#include "engine/anim/ClipPlayer.h"
#include "engine/core/Event.h"
#include "engine/core/Node.h"
#include "engine/core/Ref.h"
#include "engine/core/Script.h"
#include "engine/fx/ParticleEmitter.h"
#include "engine/math/Quat.h"
#include "engine/math/Vec3.h"
#include "engine/render/MeshRenderer.h"
#include "run/character/Character.h"
#include "run/control/CharacterCamera.h"

class CharacterModel;
class ParticleFollow;
namespace NORVAK::Velmor::Visuals {
class RoofedCulling;
}

class CharacterRenderingEffects : public eng::Script {
  public:
    static constexpr const char* ThrusterClip = "POOF";
    static constexpr const char* ScoreBoosterFirstClip = "ScoreBoosterFirst";
    static constexpr const char* ScoreBoosterClip = "ScoreBooster";
    static constexpr float TrailFadeSeconds = 0.15f;

    CharacterRenderingEffects();
    CharacterRenderingEffects(const CharacterRenderingEffects& o);
    ~CharacterRenderingEffects() override;
    void remapReferences(const eng::CloneMap& m) override;
    // Registers the type with its template fields (again: the fields replace a bare registration).
    static void registerType();

    // Keeps the runner, the avatar and the run camera, attaches the thrusters to the avatar's feet,
    // puts the score-booster root under the runner, and (for the local runner only, not a race
    // opponent) initialises every effect of the current theme under this component's node.
    void Initialize(CharacterModel& characterModel, CharacterBase& cb);
    // The avatar was rebuilt: keeps the new one and re-attaches the thrusters.
    void RecreateModel(CharacterModel& characterModel);
    // The jetpack trail (both clouds): on at once; off by a 0.15 s drift, then deactivated.
    void SetRightAndLeftParticlesActive(bool active);
    // The pogo-stick trail (one cloud), likewise.
    void SetPogostickParticlesActive(bool active);
    // Score-booster tiers 1 to 3; any other value does nothing.
    void PlayScoreboostFX(int version);
    // Both foot thrusters burst for thrusterPlayTime seconds, unless the hoverboard is ridden (then
    // OnDoubleJump is raised instead).
    void PlayDoubleJumpThruster();
    // The dust at the feet, made under the avatar on first use.
    void ToggleDust(bool active);

    eng::Node* JetpackParticles() const { return jetpackParticles.get(); }
    eng::Node* PogostickParticles() const { return pogostickParticles.get(); }
    eng::ScopedConnection SubscribeOnDoubleJump(std::function<void()> h) {
        return OnDoubleJump.subscribeScoped(std::move(h));
    }
    NORVAK::Velmor::Visuals::RoofedCulling& EnvironmentCulling() { return *_environmentCulling; }
    eng::ParticleEmitter* DustParticles() const { return dustParticles.get(); }

    // Template parts.
    eng::Ref<eng::MeshRenderer> leftJumpThruster, rightJumpThruster;
    float thrusterPlayTime = 0.2f;
    eng::Ref<eng::Node> _scoreBoosterRoot;
    eng::Ref<eng::ClipPlayer> _scoreBoostAnimation;
    eng::Ref<eng::ParticleEmitter> _scoreBoostParticle;
    eng::Ref<eng::Node> jetpackParticles, pogostickParticles;
    eng::Ref<ParticleFollow> pogostickParticleCloud, jetpackParticleCloudL, jetpackParticleCloudR;
    eng::Ref<eng::Node> dustPrefab;

    void awake() override;
    void update() override;

    // What the power-up trails' first switch-on and switch-off made inside a frame of play, made
    // ahead: their emitters' particle room and the liveness tokens of their clouds and targets.
    void ReadyTrails();

  private:
    // Where each trail sits under this object: a fade drifts a trail away, the next switch-on puts
    // it back.
    struct Pose {
        bool kept = false;
        eng::Vec3 position;
        eng::Quat rotation;
    };

    void InitializeModel(CharacterModel& characterModel);
    void SetupDoubleJumpThrusters(eng::Node* leftFoot, eng::Node* rightFoot);
    void SetupScoorboosterFX();
    bool HoverboardActive() const;
    eng::Routine ThrusterBurst();
    // What a trail's fade-out works on, kept with the trail rather than copied into each fade: a
    // jetpack's end then takes nothing from the heap.
    struct TrailFade {
        eng::Ref<eng::Node> trail;
        eng::Vec3 drift;
        std::array<eng::Ref<eng::Node>, 2> clouds;
        eng::Ref<CharacterCamera> camera;
    };
    void SetTrailActive(bool active, eng::Ref<eng::Node>& trail,
                        std::initializer_list<ParticleFollow*> clouds, eng::Vec3 drift, eng::RoutineId& fade,
                        TrailFade& fading, const Pose& home);
    void KeepTrailHomes();
    eng::Routine FadeTrail(const TrailFade& fading);

    eng::Event<> OnDoubleJump;
    eng::Ref<eng::ParticleEmitter> dustParticles;
    eng::Ref<eng::Node> _dustInstance;
    // The thrusters' players; their "POOF" states are looked up by name at each use, since a state
    // lives only as long as its player.
    eng::Ref<eng::ClipPlayer> _leftThrusterPlayer, _rightThrusterPlayer;
    eng::Ref<CharacterBase> _character;
    eng::Ref<CharacterModel> _characterModel;
    eng::Ref<CharacterCamera> characterCamera;
    std::unique_ptr<NORVAK::Velmor::Visuals::RoofedCulling> _environmentCulling;
    eng::RoutineId _jetpackFade = 0, _pogoFade = 0;
    Pose _jetpackHome, _pogoHome;
    TrailFade _jetpackFading, _pogoFading;
};
