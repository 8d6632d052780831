/*
 * Steps scalar and vector values toward their targets with one shared spring helper. Each Update
 * overload without an argument passes the engine's frame time to the one that takes a time, and
 * the vector versions run the helper once per axis, so the axes never influence each other.
 */
#include "framework/values/SmoothDamp.h"

#include <cmath>
#include <cstdio>
#include <limits>

#include "data/settings/MyJsonData.h"
#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"

namespace {

constexpr float Unlimited = std::numeric_limits<float>::infinity();

// Without a current engine the frame time is 0, so Update() can still be called there.
float FrameTime() {
    return eng::Engine::hasCurrent() ? eng::Time::delta() : 0.0f;
}

// One spring step of one axis; a NaN result leaves the value as it was (the velocity keeps what the
// step left in it).
void Step(float& value, float target, float& velocity, float smoothTime, float dt) {
    const float next = eng::mathf::smoothDamp(value, target, velocity, smoothTime, Unlimited, dt);
    if (!std::isnan(next)) value = next;
}

// A float's default text form (the shortest digits that read back as the value).
std::string Text(float v) {
    return MyJsonData::NumberText(v);
}

std::string Text(eng::Vec3 v) {
    char buf[96];
    std::snprintf(buf, sizeof buf, "(%.2f, %.2f, %.2f)", static_cast<double>(v.x), static_cast<double>(v.y),
                  static_cast<double>(v.z));
    return buf;
}

}  // namespace

void SmoothDampFloat::Update() {
    Update(FrameTime());
}

void SmoothDampFloat::Update(float deltaTime) {
    Step(_value, _target, valueSpeed, _smoothTime, deltaTime);
}

std::string SmoothDampFloat::ToString() const {
    return "[SmoothDampFloat: t=" + Text(_target) + ", v=" + Text(_value) + ", time=" + Text(_smoothTime) +
           "]";
}

void SmoothDampVector3::Update() {
    Update(FrameTime());
}

void SmoothDampVector3::Update(float deltaTime) {
    for (int axis = 0; axis < 3; ++axis)
        Step(_value[axis], _target[axis], _velocity[axis], _smoothTime, deltaTime);
}

std::string SmoothDampVector3::ToString() const {
    return "[SmoothDampVector3: t=" + Text(_target) + ", v=" + Text(_value) + ", time=" + Text(_smoothTime) +
           ", v=" + Text(_velocity) + "]";
}

namespace NORVAK::Common::Data {

void SmoothDampVector3B::Update() {
    Update(FrameTime());
}

void SmoothDampVector3B::Update(float deltaTime) {
    // A step of 0.002 becomes 0.005, and so does a step of 0 or a negative one.
    const float dt = deltaTime < MinimumStep ? MinimumStep : deltaTime;
    for (int axis = 0; axis < 3; ++axis) {
        // The test also keeps a zero smoothing time out of the spring step. The axis velocity is
        // left untouched, so an axis given a non-zero time later starts from that old velocity.
        if (_smoothTime[axis] == 0.0f) {
            _value[axis] = _target[axis];
            continue;
        }
        // This axis uses its own smoothing time but shares the raised step.
        Step(_value[axis], _target[axis], _velocity[axis], _smoothTime[axis], dt);
    }
}

std::string SmoothDampVector3B::ToString() const {
    return "[SmoothDamp: t=" + Text(_target) + ", v=" + Text(_value) + ", time=" + Text(_smoothTime) +
           ", v=" + Text(_velocity) + "]";
}

}  // namespace NORVAK::Common::Data
