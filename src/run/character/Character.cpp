#include "run/character/Character.h"

#include "run/control/SceneInstance.h"

Character::~Character() {
    if (instance_ == this) instance_ = nullptr;
}
Character* Character::Instance() {
    return FindSceneInstance(instance_);
}
void Character::awake() {
    if (instance_ == nullptr) instance_ = this;
}
void Character::onDestroy() {
    if (instance_ == this) instance_ = nullptr;
}

void Character::InitForRun() {
    ++runsInitialized;
    lane = 1;
    IsGrounded = true;
}

void Character::Reset() {
    lane = 1;
    gamePosition = eng::Vec3{0.0f, 0.0f, 0.0f};
    CurrentSpeed = 0.0f;
    IsGrounded = true;
}

void Character::ChangeLane(int direction) {
    const int next = lane + direction;
    if (next < 0 || next > 2) return;
    lane = next;
    gamePosition.x = 20.0f * static_cast<float>(lane) - 20.0f;
    OnChangeTrack.invoke();
}

void Character::Jump() {
    OnJump.invoke();
}
void Character::Roll() {
    OnRoll.invoke();
}
