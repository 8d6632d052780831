#pragma once
// Values that follow a target like a critically damped spring, one step per Update. The spring's
// velocity is kept between steps; setting the value or the target does not reset it. Update() steps
// by the engine's frame time; Update(dt) steps by a given time (a caller's own clock, or a test).
#include <string>

#include "engine/core/TypeRegistry.h"
#include "engine/math/Vec3.h"

class SmoothDampFloat {
  public:
    SmoothDampFloat() = default;
    SmoothDampFloat(float value, float smoothTime) : _target(value), _smoothTime(smoothTime), _value(value) {}

    float Target() const { return _target; }
    void Target(float v) { _target = v; }
    float SmoothTime() const { return _smoothTime; }
    void SmoothTime(float v) { _smoothTime = v; }
    float Value() const { return _value; }
    void Value(float v) { _value = v; }

    void Update();
    void Update(float deltaTime);
    std::string ToString() const;

    // The spring's current speed; open like the other fields so scene data can set it.
    float valueSpeed = 0;

  private:
    float _target = 0;
    float _smoothTime = 0;
    float _value = 0;

  public:
    // Scene data may set every field.
    ENG_RECORD(SmoothDampFloat, ENG_FIELD(SmoothDampFloat, _target), ENG_FIELD(SmoothDampFloat, _smoothTime),
               ENG_FIELD(SmoothDampFloat, _value), ENG_FIELD(SmoothDampFloat, valueSpeed))
};

// One smoothing time for all three axes.
class SmoothDampVector3 {
  public:
    SmoothDampVector3() = default;
    SmoothDampVector3(eng::Vec3 value, float smoothTime)
        : _target(value), _smoothTime(smoothTime), _value(value) {}

    eng::Vec3 Target() const { return _target; }
    void Target(eng::Vec3 v) { _target = v; }
    float SmoothTime() const { return _smoothTime; }
    void SmoothTime(float v) { _smoothTime = v; }
    eng::Vec3 Value() const { return _value; }
    void Value(eng::Vec3 v) { _value = v; }
    eng::Vec3 Velocity() const { return _velocity; }
    void Velocity(eng::Vec3 v) { _velocity = v; }

    void Update();
    void Update(float deltaTime);
    std::string ToString() const;

  private:
    eng::Vec3 _target;
    float _smoothTime = 0;
    eng::Vec3 _value;
    eng::Vec3 _velocity;

  public:
    // Scene data may set every field.
    ENG_RECORD(SmoothDampVector3, ENG_FIELD(SmoothDampVector3, _target),
               ENG_FIELD(SmoothDampVector3, _smoothTime), ENG_FIELD(SmoothDampVector3, _value),
               ENG_FIELD(SmoothDampVector3, _velocity))
};

namespace NORVAK::Common::Data {

// A smoothing time per axis. An axis whose time is exactly 0 snaps to the target; the others never
// step by less than 5 ms, so very short frames do not stall the camera.
class SmoothDampVector3B {
  public:
    static constexpr float MinimumStep = 0.005f;

    SmoothDampVector3B() = default;
    SmoothDampVector3B(eng::Vec3 value, eng::Vec3 smoothTime)
        : _target(value), _smoothTime(smoothTime), _value(value) {}

    eng::Vec3 Target() const { return _target; }
    void Target(eng::Vec3 v) { _target = v; }
    float TargetX() const { return _target.x; }
    void TargetX(float v) { _target.x = v; }
    float TargetY() const { return _target.y; }
    void TargetY(float v) { _target.y = v; }
    float TargetZ() const { return _target.z; }
    void TargetZ(float v) { _target.z = v; }
    eng::Vec3 SmoothTime() const { return _smoothTime; }
    void SmoothTime(eng::Vec3 v) { _smoothTime = v; }
    eng::Vec3 Value() const { return _value; }
    void Value(eng::Vec3 v) { _value = v; }
    eng::Vec3 Velocity() const { return _velocity; }

    void Update();
    void Update(float deltaTime);
    std::string ToString() const;

  private:
    eng::Vec3 _target;
    eng::Vec3 _smoothTime;
    eng::Vec3 _value;
    eng::Vec3 _velocity;

  public:
    // Scene data may set every field.
    ENG_RECORD(SmoothDampVector3B, ENG_FIELD(SmoothDampVector3B, _target),
               ENG_FIELD(SmoothDampVector3B, _smoothTime), ENG_FIELD(SmoothDampVector3B, _value),
               ENG_FIELD(SmoothDampVector3B, _velocity))
};

}  // namespace NORVAK::Common::Data
