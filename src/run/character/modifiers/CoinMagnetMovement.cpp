#include "run/character/modifiers/CoinMagnetMovement.h"

#include <algorithm>

#include "engine/core/Node.h"
#include "engine/core/Time.h"
#include "run/character/Character.h"

CoinMagnetMovement::CoinMagnetMovement(eng::Node& coinTransform, eng::Vec3 endPositionOffset,
                                       bool usedForSuperSneakers)
    : _coinTransform(&coinTransform),
      _usedForSuperSneakers(usedForSuperSneakers),
      _endPositionOffset(endPositionOffset) {}

eng::Vec3 CoinMagnetMovement::TargetPosition() {
    Character* runner = Character::Instance();
    if (runner == nullptr || !runner->hasNode()) return _startPosition;
    // The model's mesh when the scene gives one, else the runner itself.
    eng::Node& from = runner->node();
    if (&from != _meshFrom || from.childrenStamp() != _meshStamp) {
        _meshFrom = &from;
        _meshStamp = from.childrenStamp();
        _mesh = from.findChild(_usedForSuperSneakers ? "SuperSneakers" : "CoinMagnet");
    }
    if (_mesh) return _mesh->xform().position() + _endPositionOffset;
    return from.xform().position() + _endPositionOffset;
}

void CoinMagnetMovement::Activate(float pullSpeed) {
    _startPosition = _coinTransform->xform().position();
    _startTime = eng::Time::time();
    Character* runner = Character::Instance();
    const eng::Vec3 runnerPos =
        runner != nullptr && runner->hasNode() ? runner->node().xform().position() : _startPosition;
    // A standing runner (normalised speed 0) would make the flight endless or undefined: it then flies
    // at the plain pull speed.
    float speed = runner != nullptr ? runner->CurrentSpeedNormalized() * pullSpeed : pullSpeed;
    if (!(speed > 0.0f)) speed = pullSpeed > 0.0f ? pullSpeed : 1.0f;
    _duration = (_startPosition - runnerPos).magnitude() / speed;
    _active = true;
}

void CoinMagnetMovement::Update() {
    if (!_active) return;
    const float t = _duration > 0.0f ? (eng::Time::time() - _startTime) / _duration : 1.0f;
    const float f = std::clamp(t * t, 0.0f, 1.0f);
    const eng::Vec3 target = TargetPosition();
    _coinTransform->xform().setPosition(_startPosition + (target - _startPosition) * f);
    if (t >= 1.0f) {
        _active = false;
        OnComplete.invoke();
    }
}
