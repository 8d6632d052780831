#pragma once
// Spins a pickup or coin model about its vertical axis. The angle adds a phase from the world z the
// object had when it was placed, so a row of pickups turns like a wave instead of in lockstep.
//
// Ownership: a component of the pickup's node; the target is a node of the same template.
#include "engine/core/Event.h"
#include "engine/core/Node.h"
#include "engine/core/Ref.h"
#include "engine/core/Script.h"
#include "engine/math/Quat.h"
#include "engine/math/Vec3.h"
#include "engine/render/MeshRenderer.h"

class PickupRotate : public eng::Script {
  public:
    PickupRotate() = default;
    PickupRotate(const PickupRotate& o)
        : eng::Script(o),
          _target(o._target),
          _speed(o._speed),
          _rotatePhase(o._rotatePhase),
          _isCoin(o._isCoin) {}
    void remapReferences(const eng::CloneMap& m) override { _target = m.map(_target); }

    // y angle = _speed * time + _worldPosZ * _rotatePhase.
    void PhasedRotate(float time);
    void Activate();
    void PickupController_OnActivate() { Activate(); }
    void StopRotating() { _willRotate = false; }
    bool WillRotate() const { return _willRotate; }
    float LocalYAngle() const { return _localEuler.y; }

    void awake() override;
    void update() override;
    void onDestroy() override { _willRotate = false; }

    eng::Node* _target = nullptr;
    float _speed = 180.0f;
    float _rotatePhase = 0.9f;
    // Coins are turned by the coin renderer, never by this component's own frame step (read when the
    // component wakes: a coin's spinner leaves the update dispatch then).
    bool _isCoin = false;
    float _worldPosZ = 0.0f;
    // The local angles written to the target on every turn; only y changes, so x and z stay as the
    // template sets them (zero unless it says otherwise).
    eng::Vec3 _localEuler{0, 1, 0};

  private:
    bool _willRotate = true;
    eng::ScopedConnection _activated, _deactivated;
};

// A glow mesh shown with a pickup: the first renderer in its object or children follows SetVisible.
// On a Low device a glow under a coin is stripped when it wakes (children and renderer destroyed), so
// coins carry no glow there and SetVisible does nothing.
class Glow : public eng::Script {
  public:
    Glow() = default;
    Glow(const Glow& o) : eng::Script(o), _isDebugGlowEnabled(o._isDebugGlowEnabled) {}
    void awake() override;
    // With a renderer: it and this component go on or off; without one, nothing.
    void SetVisible(bool visible);
    bool IsVisible() const { return _visible; }
    bool IsDebugGlowEnabled() const { return _isDebugGlowEnabled; }
    // Shows (scale 1) or hides (scale 0) every active node of the glow, itself included.
    void IsDebugGlowEnabled(bool enabled);
    eng::MeshRenderer* Renderer() const { return meshRenderer.get(); }

    eng::Ref<eng::MeshRenderer> meshRenderer;
    bool _isDebugGlowEnabled = false;

  private:
    bool _visible = true;
};
