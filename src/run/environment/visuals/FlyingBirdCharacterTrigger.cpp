/*
 * Switches a bird flock between waiting and flying: onEnable resets the parts, and the trigger
 * event wired in awake starts them. The turn to world forward waits for the first update after
 * enabling, so it overrides a rotation given in between.
 */
#include "run/environment/visuals/FlyingBirdCharacterTrigger.h"

#include "engine/core/Node.h"

namespace NORVAK::Velmor::Visuals {

void FlyingBirdCharacterTrigger::awake() {
    _enter = OnCharacterEnter([this](NORVAK::Velmor::Level::CharacterCollisionTrigger&) {
        FlyingBirdCharacterTrigger_OnCharacterEnter();
    });
}

void FlyingBirdCharacterTrigger::onEnable() {
    _setDirection = true;
    if (_renderer) _renderer->setEnabled(false);
    if (_meshMorpher) {
        _meshMorpher->Animate(false);
        _meshMorpher->Reset();
    }
    if (_animation) {
        _animation->stop();
        // Each clip state is rewound so the next flight starts at its beginning, from the local
        // origin restored below.
        for (const auto& s : _animation->states()) s->setTime(0);
        _animation->node().xform().setLocalPosition(eng::Vec3::zero());
        _animation->node().xform().setLocalRotation(eng::Quat::identity());
    }
}

void FlyingBirdCharacterTrigger::update() {
    if (!_setDirection) return;
    node().xform().setRotation(eng::Quat::identity());
    _setDirection = false;
}

void FlyingBirdCharacterTrigger::FlyingBirdCharacterTrigger_OnCharacterEnter() {
    if (_renderer) _renderer->setEnabled(true);
    if (_meshMorpher) _meshMorpher->Animate(true);
    if (_animation) _animation->play();
}

}  // namespace NORVAK::Velmor::Visuals
