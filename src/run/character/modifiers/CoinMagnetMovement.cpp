/*
 * Moves one coin along a line from where it was picked up to a target that may move. Activate
 * fixes the start point, start time and duration; each Update then recomputes the target and
 * places the coin by the share of the duration that has passed, raising OnComplete at the end.
 */
#include "run/character/modifiers/CoinMagnetMovement.h"

#include <algorithm>

#include "engine/core/Node.h"
#include "engine/core/Time.h"
#include "engine/render/MeshRenderer.h"
#include "meta/models/CharacterModel.h"
#include "run/character/Character.h"

CoinMagnetMovement::CoinMagnetMovement(eng::Node& coinTransform, eng::Vec3 endPositionOffset,
                                       bool usedForSuperSneakers)
    : _coinTransform(&coinTransform),
      _usedForSuperSneakers(usedForSuperSneakers),
      _endPositionOffset(endPositionOffset) {}

eng::Vec3 CoinMagnetMovement::TargetPosition() {
    Character* runner = Character::Instance();
    // Without a runner the target is the start point, so the coin stays where it was.
    if (runner == nullptr || !runner->hasNode()) return _startPosition;
    // The runner model's sneaker or magnet mesh, else the runner itself.
    if (CharacterModel* model = CharacterModel::Runner()) {
        eng::MeshRenderer* mesh = _usedForSuperSneakers ? model->MeshSuperSneaker() : model->MeshCoinMagnet();
        if (mesh != nullptr && mesh->hasNode()) return mesh->node().xform().position() + _endPositionOffset;
    }
    return runner->node().xform().position() + _endPositionOffset;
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
    // Written as a negation so that a NaN speed also takes the fallback; the last resort of 1
    // keeps the division below defined.
    if (!(speed > 0.0f)) speed = pullSpeed > 0.0f ? pullSpeed : 1.0f;
    // The distance is measured once, to the runner and not to the mesh. 300 units at normalised
    // speed 1.5 and pull speed 150 take 300 / 225, about 1.33 seconds.
    _duration = (_startPosition - runnerPos).magnitude() / speed;
    _active = true;
}

void CoinMagnetMovement::Update() {
    if (!_active) return;
    // A zero duration, as when the coin starts at the runner's position, counts as arrived at the
    // first Update.
    const float t = _duration > 0.0f ? (eng::Time::time() - _startTime) / _duration : 1.0f;
    // Halfway through the time the coin has covered a quarter of the way. The clamp makes a late
    // frame land on the target: t = 1.1 would give 1.21.
    const float f = std::clamp(t * t, 0.0f, 1.0f);
    const eng::Vec3 target = TargetPosition();
    _coinTransform->xform().setPosition(_startPosition + (target - _startPosition) * f);
    if (t >= 1.0f) {
        // The flight still counts as active while the handlers run; it is switched off once they
        // return.
        OnComplete.invoke();
        _active = false;
    }
}
