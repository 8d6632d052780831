#include "run/pickups/PickupRotate.h"

#include <bit>
#include <cstdint>

#include "data/device/DeviceInfo.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/math/Quat.h"
#include "engine/render/MeshRenderer.h"
#include "run/pickups/coins/Coin.h"
#include "run/routes/track/TrackObject.h"

void PickupRotate::awake() {
    if (TrackObject* t = node().get<TrackObject>()) {
        _activated = t->SubscribeActivate([this] { Activate(); });
        _deactivated = t->SubscribeDeactivate([this] { StopRotating(); });
    }
    _willRotate = false;
    // A coin's spinner is turned by the coin's renderer; its own update would do nothing every frame.
    if (_isCoin) skipUpdates();
}

void PickupRotate::Activate() {
    _worldPosZ = node().xform().position().z;
    _willRotate = true;
}

void PickupRotate::update() {
    if (_willRotate && !_isCoin) PhasedRotate(eng::Time::time());
}

namespace {
// The last angles turned into a rotation and that rotation. Pickups placed at one z (a row across the
// lanes) turn through the same angles in a frame, so their rotations are worked out once; the key is
// the angles' bits, so a hit gives exactly what Quat::euler would.
struct LastEuler {
    bool known = false;
    std::uint32_t x = 0, y = 0, z = 0;
    eng::Quat q;
};
LastEuler lastEuler;

eng::Quat EulerOf(eng::Vec3 deg) {
    const auto x = std::bit_cast<std::uint32_t>(deg.x), y = std::bit_cast<std::uint32_t>(deg.y),
               z = std::bit_cast<std::uint32_t>(deg.z);
    if (!lastEuler.known || y != lastEuler.y || x != lastEuler.x || z != lastEuler.z) {
        lastEuler.q = eng::Quat::euler(deg.x, deg.y, deg.z);
        lastEuler.known = true;
        lastEuler.x = x, lastEuler.y = y, lastEuler.z = z;
    }
    return lastEuler.q;
}
}  // namespace

void PickupRotate::PhasedRotate(float time) {
    const bool target = _target != nullptr && !_target->isDestroyed();
    _localEuler.y = _speed * time + _worldPosZ * _rotatePhase;
    if (!target) return;
    _target->xform().setLocalRotation(EulerOf(_localEuler));
}

void Glow::awake() {
    const bool onCoin = node().findInParents<NORVAK::Velmor::Coins::Coin>(true) != nullptr;
    if (DeviceInfo::Instance().performanceLevel == DeviceInfo::PerformanceLevel::Low && onCoin) {
        // Weak devices draw coins without their glow.
        for (int i = node().childCount() - 1; i >= 0; --i) world().destroy(*node().child(i));
        if (auto* r = node().findInTree<eng::MeshRenderer>(true)) {
            r->setEnabled(false);
            setEnabled(false);
            world().destroy(*r);
        }
        meshRenderer = nullptr;
        return;
    }
    meshRenderer = node().findInTree<eng::MeshRenderer>(true);
}

void Glow::SetVisible(bool visible) {
    if (!meshRenderer) return;
    _visible = visible;
    meshRenderer->setEnabled(visible);
    setEnabled(visible);
}

namespace {
void ScaleActive(eng::Node& n, eng::Vec3 scale) {
    if (!n.isActiveInTree()) return;
    n.xform().setLocalScale(scale);
    for (int i = 0; i < n.childCount(); ++i) ScaleActive(*n.child(i), scale);
}
}  // namespace

void Glow::IsDebugGlowEnabled(bool enabled) {
    _isDebugGlowEnabled = enabled;
    ScaleActive(node(), enabled ? eng::Vec3::one() : eng::Vec3::zero());
}
