#pragma once
// A train on the track that drives toward the runner. The anchor (this object) carries the box
// collider the runner can hit and a track object; its first child is the body, which is not moved by
// physics: every frame its offset from the anchor is speed x the runner's distance to the anchor, and
// the collider is squeezed along z by 1 / (speed + 1) so that the runner meets it exactly where it
// meets the moving body. One updater drives all trains once per engine frame and lends the three
// nearest a passing voice. At the runner's death, trains close ahead of it drive on by themselves.
//
// Ownership: a component of the anchor; the body, collider and track object belong to the anchor's
// object. The updater is a scene object made by the first train that initialises; trains hold only a
// weak handle to it. The updater is the one subscriber to the run controller's pause and passes it on
// to the active trains (a subscription per train grew the event's list with every train ever woken).
// A copy holds its own passing voice, made with it, until its first wake attaches it.
#include <memory>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Script.h"
#include "engine/math/Vec3.h"
#include "engine/physics/Colliders.h"

class TrackObject;
namespace NORVAK::Velmor::Level {
class MovingTrainUpdater;
}

class MovingTrain : public eng::Script {
  public:
    static constexpr float autoPilotActivationDistance = 200;
    static constexpr float CarLength = 30;

    MovingTrain() = default;
    MovingTrain(const MovingTrain& o)
        : eng::Script(o), speed(o.speed), trainCount(o.trainCount), trianPassClip(o.trianPassClip) {}
    ~MovingTrain() override;

    float Speed() const { return speed; }
    // A new value is stored and, while the game plays, initialises and re-squeezes the collider.
    void Speed(float value);
    bool Active() const { return _active; }
    bool AutoPilot() const { return _autoPilot; }
    float DistanceToCameraZ() const { return _distanceToCameraZ; }
    eng::Vec3 GetTrainModelPosition() const;
    eng::AudioSource* OwnSource() const { return _trainPassSource.get(); }
    eng::BoxCollider* Collider() const { return _trainCollider.get(); }

    // The per-frame step; called only by the updater.
    void UpdateMovingTrain(float gameSpeed, float characterPositionZ, float cameraPositionZ);
    // Called by the death handling when the runner is not saved: every active train whose collider
    // starts less than 200 ahead of the runner switches its collider off and drives on by itself.
    static void ActivateAutoPilot();
    static const std::vector<eng::Ref<MovingTrain>>& ActiveTrains() { return _activeTrains; }
    static NORVAK::Velmor::Level::MovingTrainUpdater* Updater();

    void OnActivate();
    void OnDeactivate();
    // The run controller's pause (each train hears it itself); acts only while active.
    void HandleOnPauseChange(bool pause);

    void awake() override;
    void onDestroy() override;
    // A copy (a pool's instance, often made ahead of use) first wakes in a frame of play: the voice its
    // wake adds is made now, with its handle's token and room in the node's script list.
    void remapReferences(const eng::CloneMap& map) override;

    // Authored.
    float speed = 1;
    float trainCount = 3;
    std::shared_ptr<const eng::AudioClip> trianPassClip;

  private:
    void CheckInitialize();
    void UpdateTrainCollider();
    static void SetupSource(eng::AudioSource& s);
    friend class NORVAK::Velmor::Level::MovingTrainUpdater;

    inline static eng::Ref<NORVAK::Velmor::Level::MovingTrainUpdater> _updater;
    inline static std::vector<eng::Ref<MovingTrain>> _activeTrains;

    eng::Ref<eng::Node> _train;
    eng::Ref<eng::BoxCollider> _trainCollider;
    eng::Vec3 _trainColliderInitialSize;
    eng::Ref<TrackObject> _trackObject;
    eng::Ref<eng::AudioSource> _trainPassSource;
    std::unique_ptr<eng::AudioSource> _heldPassSource;  // made with a copy, attached at its first wake
    eng::ScopedConnection _onActivate, _onDeactivate, _onPauseChange;
    bool _startSound = false;
    bool _isPaused = false;
    bool _active = false;
    bool _autoPilot = false;
    bool _initalized = false;
    float _distanceToCameraZ = 0;
};
