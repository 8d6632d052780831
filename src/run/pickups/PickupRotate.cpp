#include "run/pickups/PickupRotate.h"

#include "engine/core/Time.h"
#include "engine/math/Quat.h"
#include "engine/render/MeshRenderer.h"
#include "run/routes/track/TrackObject.h"

void PickupRotate::awake() {
    if (TrackObject* t = node().get<TrackObject>()) {
        _activated = t->SubscribeActivate([this] { Activate(); });
        _deactivated = t->SubscribeDeactivate([this] { StopRotating(); });
    }
    _willRotate = false;
}

void PickupRotate::Activate() {
    _worldPosZ = node().xform().position().z;
    _willRotate = true;
}

void PickupRotate::update() {
    if (_willRotate && !_isCoin) PhasedRotate(eng::Time::time());
}

void PickupRotate::PhasedRotate(float time) {
    _localEuler.y = _speed * time + _worldPosZ * _rotatePhase;
    if (_target != nullptr && !_target->isDestroyed())
        _target->xform().setLocalRotation(eng::Quat::euler(_localEuler.x, _localEuler.y, _localEuler.z));
}

void Glow::SetVisible(bool visible) {
    _visible = visible;
    if (auto* r = node().get<eng::MeshRenderer>()) r->setEnabled(visible);
}
