/*
 * Filters trigger contacts down to the runner and passes them on as events. The two trigger
 * classes raise their own event with themselves as the argument. CheckpointTrigger listens to the
 * collision trigger beside it and hands its own game z to the runner.
 */
#include "run/environment/CharacterTriggers.h"

#include "engine/core/Node.h"
#include "run/character/Character.h"
#include "run/routes/level/GamePositionRoot.h"

namespace {
bool IsRunner(const eng::Script& other) {
    // hasNode is asked first, as node() is then called on the other script.
    return other.hasNode() && other.node().compareTag(kPlayerTag);
}
}  // namespace

void CharacterPassTrigger::awake() {
    _collider = node().get<eng::BoxCollider>();
}

float CharacterPassTrigger::EndPosition() const {
    const float z = node().xform().position().z;
    const eng::BoxCollider* c = _collider.get();
    // A trigger at z 100 with centre z 2 and size z 10 ends at 107.
    return c ? z + c->center.z + c->size.z * 0.5f : z;
}

void CharacterPassTrigger::onTriggerEnter(eng::Script& other) {
    if (IsRunner(other)) _triggered(*this);
}

namespace NORVAK::Velmor::Level {

void CharacterCollisionTrigger::onTriggerEnter(eng::Script& other) {
    if (IsRunner(other)) _onCharacterEnter(*this);
}

void CheckpointTrigger::awake() {
    _trigger = node().get<CharacterCollisionTrigger>();
    if (CharacterCollisionTrigger* trigger = _trigger.get())
        _enter =
            trigger->OnCharacterEnter([this](CharacterCollisionTrigger& t) { Handler_OnCharacterEnter(t); });
}

void CheckpointTrigger::Handler_OnCharacterEnter(CharacterCollisionTrigger&) {
    if (Character* runner = Character::Instance())
        runner->SetLastCheckpointGamePositionZ(GamePositionRoot::Get().GetGamePosition(node()).z);
}

}  // namespace NORVAK::Velmor::Level
