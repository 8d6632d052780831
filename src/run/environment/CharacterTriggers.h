#pragma once
// Trigger volumes that react to the runner's collider, the one tagged "Player", and to nothing else.
//
// Ownership: components next to their trigger colliders; listeners hold ScopedConnections.
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Script.h"
#include "engine/physics/Colliders.h"
#include "run/routes/track/TrackObject.h"

// The tag of the runner's collider.
inline constexpr const char* kPlayerTag = "Player";

// Raised when the runner enters; starts character-triggered track events.
class CharacterPassTrigger : public TrackEventTrigger {
  public:
    CharacterPassTrigger() = default;
    CharacterPassTrigger(const CharacterPassTrigger& o) : TrackEventTrigger(o) {}
    eng::ScopedConnection Triggered(std::function<void(CharacterPassTrigger&)> h) {
        return _triggered.subscribeScoped(std::move(h));
    }
    // The world z of the box's far end (centre z + half the size z, without rotation or scale); the
    // trigger's own z without a box collider.
    float EndPosition() const;

    void awake() override;
    void onTriggerEnter(eng::Script& other) override;

  private:
    eng::Ref<eng::BoxCollider> _collider;
    eng::Event<CharacterPassTrigger&> _triggered;
};

namespace NORVAK::Velmor::Level {

class CharacterCollisionTrigger : public eng::Script {
  public:
    CharacterCollisionTrigger() = default;
    CharacterCollisionTrigger(const CharacterCollisionTrigger& o) : eng::Script(o) {}
    eng::ScopedConnection OnCharacterEnter(std::function<void(CharacterCollisionTrigger&)> h) {
        return _onCharacterEnter.subscribeScoped(std::move(h));
    }
    void onTriggerEnter(eng::Script& other) override;

  private:
    eng::Event<CharacterCollisionTrigger&> _onCharacterEnter;
};

// Tells the runner the game z of this checkpoint when the runner enters it.
class CheckpointTrigger : public eng::Script {
  public:
    CheckpointTrigger() = default;
    CheckpointTrigger(const CheckpointTrigger& o) : eng::Script(o) {}
    void awake() override;
    void Handler_OnCharacterEnter(CharacterCollisionTrigger& sender);

  private:
    eng::Ref<CharacterCollisionTrigger> _trigger;  // the collision trigger of the same object
    eng::ScopedConnection _enter;
};

}  // namespace NORVAK::Velmor::Level
