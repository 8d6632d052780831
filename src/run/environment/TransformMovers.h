#pragma once
// Small scenery components that move, turn, pin or switch on the node they sit on. They run on the
// engine's frame clock, not the run clock, so they keep moving while a run is paused.
#include <cmath>
#include <limits>
#include <vector>

#include "engine/core/Node.h"
#include "engine/core/Ref.h"
#include "engine/core/Script.h"
#include "engine/fx/ParticleEmitter.h"
#include "engine/math/Vec3.h"
#include "engine/ui/Anchor.h"
#include "run/control/CharacterCamera.h"

// Pins the node to its master's ground position; the height stays 0 whatever the master's.
class PointConstraint : public eng::Script {
  public:
    // The object whose local x and z this one takes (none: it stays where it is).
    void master(eng::Node* m) { transformCached = m; }
    void lateUpdate() override;
    eng::Ref<eng::Node> transformCached;
};

// Slides the node along `vector` at the run camera's speed. The speed is taken over only when it
// changed by more than MinCameraSpeedDelta, so the scenery's pace changes in steps, not every frame.
class MoveGameObject : public eng::Script {
  public:
    static constexpr float MinCameraSpeedDelta = 0.15f;
    void update() override;
    void UpdatePosition(eng::Vec3 localPos);
    float SpeedMultiplier() const { return _speedMultiplier; }
    void SpeedMultiplier(float m) { _speedMultiplier = m; }

    eng::Vec3 vector{0, 0, 0};
    float Speed = 1.0f;
    CharacterCamera* characterCamera = nullptr;
    float _speedMultiplier = 1.0f;
    float _lastCameraSpeed = 0.0f;
    eng::Vec3 _startLocal{0, 0, 0};
};

class CopyTransform : public eng::Script {
  public:
    void lateUpdate() override;
    eng::Ref<eng::Node> transformToCopy;  // the object whose transform is copied
};

// Switches effects on once its delay has passed since it was switched on; the play request is
// repeated every frame after that, which restarts nothing on emitters already playing.
class HDelayer : public eng::Script {
  public:
    void onEnable() override { _time = 0.0f; }
    void update() override;
    float _delay = 2.0f;
    std::vector<eng::Ref<eng::Node>> _gos;
    std::vector<eng::Ref<eng::ParticleEmitter>> _particles;
    float _time = 0.0f;
};

class ObjRotation : public eng::Script {
  public:
    void update() override;
    eng::Ref<eng::Node> obj;
};

class Rotate : public eng::Script {
  public:
    void start() override { m_trans = &node().xform(); }
    void update() override;
    // The angle of one axis in ping-pong mode at engine time t.
    static float PingPongAngle(float t, float speed, float offset, float from, float to);

    eng::Xform* m_trans = nullptr;
    float Rotate_X = 0, Rotate_Y = 0, Rotate_Z = 0;
    bool PingPong = false;
    float Rotate_X_To = 0, Rotate_Y_To = 0, Rotate_Z_To = 0;
    float Rotate_X_Time_Offset = 0, Rotate_Y_Time_Offset = 0, Rotate_Z_Time_Offset = 0;
    float Speed = 100.0f;
};

class RotateXYZ : public eng::Script {
  public:
    void update() override;
    float XSpeed = 0, YSpeed = 0, ZSpeed = 0;
};

// Turns by a fixed step each frame, whatever the frame time.
class Rotator : public eng::Script {
  public:
    void update() override;
};

class BouncerRotater : public eng::Script {
  public:
    void awake() override { initialTransform = node().xform().localPosition(); }
    void update() override;
    float yRotateSpeed = 0.1f, yBounceAmp = 0.1f, yBounceSpeed = 0.1f, timeOffset = 0.0f;
    eng::Vec3 initialTransform{0, 0, 0};
};

// Slides an interface banner in from below the screen: the anchor's relative offset y goes from -1 to
// -0.5 over 0.2 s of engine time each time the banner is switched on, then stays. Without an anchor on
// its node it does nothing.
class Move : public eng::Script {
  public:
    void awake() override;
    void start() override;
    void onEnable() override;
    void update() override;

    float fromy = -1.0f;
    float fromx = -0.5f;
    eng::Ref<ui::Anchor> anchor;
    float tim = 0.0f;
    bool flag = true;
};

namespace NORVAK::Velmor::Level {
struct TransformMovers {
    static void Register();
};
}  // namespace NORVAK::Velmor::Level
