/*
 * Small components that move, turn or switch on scene nodes frame by frame, each independent of
 * the others. Those that follow another transform work in lateUpdate, after the update pass has
 * moved it; the rest work in update. Some add a step to the current pose, while others compute the
 * pose afresh from the clock, which decides whether outside changes to the node survive. Register
 * makes the types and their authored fields known to content.
 */
#include "run/environment/TransformMovers.h"

#include "engine/core/Time.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/Xform.h"
#include "engine/math/Mathf.h"
#include "run/control/CharacterCamera.h"

// Follows the master's x and z and holds y at 0: a master at (3, 5, 7) puts this node at (3, 0,
// 7). Both positions are local, so the nodes line up only if their parents do.
void PointConstraint::lateUpdate() {
    const eng::Node* master = transformCached.get();
    if (!master) return;
    const eng::Vec3 m = master->xform().localPosition();
    node().xform().setLocalPosition({m.x, 0.0f, m.z});
}

void MoveGameObject::update() {
    // Asked for again each frame until a camera exists; until then nothing moves.
    if (!characterCamera) characterCamera = CharacterCamera::Instance();
    if (!characterCamera) return;
    float cameraSpeed = characterCamera->Speed();
    // Movement uses the remembered speed, which follows the camera only when the difference
    // exceeds MinCameraSpeedDelta, so small jitter does not reach the object. Speed below reports
    // the raw value.
    if (std::fabs(cameraSpeed - _lastCameraSpeed) > MinCameraSpeedDelta) _lastCameraSpeed = cameraSpeed;
    Speed = cameraSpeed;
    // The current speed only decides whether to move. The finite test keeps a bad remembered speed
    // out of the position, which is built up by addition and could not recover from it.
    if (cameraSpeed > 0.0f && std::isfinite(_lastCameraSpeed)) {
        eng::Xform& x = node().xform();
        // With a vector of (0, 0, 1), a remembered speed of 100, a multiplier of 0.5 and a frame
        // of 0.02 s, the step is 1 along z.
        x.setLocalPosition(x.localPosition() +
                           vector * (_lastCameraSpeed * _speedMultiplier * eng::Time::delta()));
    }
}

// Update adds to the current position, so movement carries on from the point given here.
void MoveGameObject::UpdatePosition(eng::Vec3 localPos) {
    _startLocal = localPos;
    node().xform().setLocalPosition(localPos);
}

// Copies local position and rotation but not scale. Under a differently placed parent the world
// poses will differ.
void CopyTransform::lateUpdate() {
    const eng::Node* source = transformToCopy.get();
    if (!source) return;
    node().xform().setLocalPose(source->xform().localPosition(), source->xform().localRotation());
}

void HDelayer::update() {
    _time += eng::Time::delta();
    // A delay of 0 or less switches the component off instead of firing at once. Past the delay
    // the loops run every frame, so a listed node that is switched off again is switched back on.
    if (_delay <= 0.0f || _time <= _delay) return;
    for (const eng::Ref<eng::Node>& ref : _gos)
        if (eng::Node* n = ref.get(); n && !n->isActiveSelf()) n->activate(true);
    for (const eng::Ref<eng::ParticleEmitter>& ref : _particles)
        if (eng::ParticleEmitter* p = ref.get()) p->play(true);
}

void ObjRotation::update() {
    if (eng::Node* n = obj.get()) n->xform().rotate({0.0f, 0.0f, -30.0f * eng::Time::delta()}, true);
}

// Runs a triangle wave from one end to the other and back. From 10 to 50 the length is 40 and the
// period 80: v = 20 gives 40 - 20 + 10 = 30 on the way up, v = 40 gives 50, and v = 60 gives 30 on
// the way down. Equal ends return early because the period would be a zero divisor.
float Rotate::PingPongAngle(float t, float speed, float offset, float from, float to) {
    if (to == from) return 0.0f;
    // As the formula stands, also for a range that runs backwards (end below start): no clamping.
    const float length = to - from;
    const float m = 2.0f * length;
    const float v = t * speed + offset;
    // Floor rather than a plain remainder, so a negative offset wraps forwards: v = -20 with a
    // period of 80 becomes 60.
    const float repeated = v - std::floor(v / m) * m;
    return length - std::abs(repeated - length) + from;
}

void Rotate::update() {
    if (!m_trans) m_trans = &node().xform();
    // Here the angles are absolute and overwrite any other rotation of the node, with Speed
    // scaling the clock. In the other mode Rotate_X, Rotate_Y and Rotate_Z are turn rates per
    // second and Speed is not used.
    if (PingPong) {
        float t = eng::Time::time();
        m_trans->setEulerAngles({PingPongAngle(t, Speed, Rotate_X_Time_Offset, Rotate_X, Rotate_X_To),
                                 PingPongAngle(t, Speed, Rotate_Y_Time_Offset, Rotate_Y, Rotate_Y_To),
                                 PingPongAngle(t, Speed, Rotate_Z_Time_Offset, Rotate_Z, Rotate_Z_To)});
        return;
    }
    m_trans->rotate(eng::Vec3{Rotate_X, Rotate_Y, Rotate_Z} * eng::Time::delta(), false);
}

void RotateXYZ::update() {
    float dt = eng::Time::delta();
    node().xform().rotate({dt * XSpeed, dt * YSpeed, dt * ZSpeed}, false);
}

void Rotator::update() {
    node().xform().rotate({0.5f, 0.0f, 0.0f}, false);
}

void BouncerRotater::update() {
    eng::Xform& x = node().xform();
    float bounce = std::sin((eng::Time::time() + timeOffset) * yBounceSpeed) * yBounceAmp;
    // Computed from the stored base position each frame, so the bounce stays within yBounceAmp of
    // it and does not drift. Different timeOffset values keep neighbours out of step.
    x.setLocalPosition(initialTransform + eng::Vec3::up() * bounce);
    x.rotate({0.0f, eng::Time::delta() * yRotateSpeed, 0.0f}, false);
}

void Move::awake() {
    anchor = node().get<ui::Anchor>();
    if (anchor) anchor->relativeOffset.y = -1.0f;
}

void Move::start() {
    tim = eng::Time::time();
}

// Puts the slide back to its start each time the node is switched on, so it plays again.
void Move::onEnable() {
    // Woken first: onEnable of the first switch-on runs right after awake.
    if (!anchor) return;
    anchor->node().xform().setPosition({0.0f, -248.0f, 0.0f});
    anchor->relativeOffset.y = -1.0f;
    tim = eng::Time::time();
    fromy = -1.0f;
    fromx = -0.5f;
}

void Move::update() {
    // Despite its name, fromx is the y value at which the slide ends; once it is reached, nothing
    // more is written.
    if (!anchor || anchor->relativeOffset.y == fromx) return;
    // The factor 5 makes the slide last 0.2 s: after 0.1 s, y is halfway from -1 to -0.5, at
    // -0.75. The clamp holds the end value on a late frame.
    anchor->relativeOffset.y =
        eng::mathf::lerp(fromy, fromx, eng::mathf::clamp01((eng::Time::time() - tim) * 5.0f));
}

namespace NORVAK::Velmor::Level {

void TransformMovers::Register() {
    using eng::TypeRegistry;
    // Registered without fields, so its master cannot come from content.
    TypeRegistry::add<PointConstraint>("PointConstraint");
    TypeRegistry::add<MoveGameObject>(
        "MoveGameObject", {ENG_FIELD(MoveGameObject, vector), ENG_FIELD(MoveGameObject, _speedMultiplier)});
    TypeRegistry::add<CopyTransform>("CopyTransform", {ENG_FIELD(CopyTransform, transformToCopy)});
    TypeRegistry::add<HDelayer>("HDelayer", {ENG_FIELD(HDelayer, _delay), ENG_FIELD(HDelayer, _gos),
                                             ENG_FIELD(HDelayer, _particles)});
    TypeRegistry::add<ObjRotation>("ObjRotation", {ENG_FIELD(ObjRotation, obj)});
    TypeRegistry::add<Rotate>(
        "Rotate", {ENG_FIELD(Rotate, Rotate_X), ENG_FIELD(Rotate, Rotate_Y), ENG_FIELD(Rotate, Rotate_Z),
                   ENG_FIELD(Rotate, PingPong), ENG_FIELD(Rotate, Rotate_X_To),
                   ENG_FIELD(Rotate, Rotate_Y_To), ENG_FIELD(Rotate, Rotate_Z_To),
                   ENG_FIELD(Rotate, Rotate_X_Time_Offset), ENG_FIELD(Rotate, Rotate_Y_Time_Offset),
                   ENG_FIELD(Rotate, Rotate_Z_Time_Offset), ENG_FIELD(Rotate, Speed)});
    TypeRegistry::add<RotateXYZ>("RotateXYZ", {ENG_FIELD(RotateXYZ, XSpeed), ENG_FIELD(RotateXYZ, YSpeed),
                                               ENG_FIELD(RotateXYZ, ZSpeed)});
    TypeRegistry::add<Rotator>("Rotator");
    TypeRegistry::add<Move>("Move");
    TypeRegistry::add<BouncerRotater>(
        "BouncerRotater", {ENG_FIELD(BouncerRotater, yRotateSpeed), ENG_FIELD(BouncerRotater, yBounceAmp),
                           ENG_FIELD(BouncerRotater, yBounceSpeed), ENG_FIELD(BouncerRotater, timeOffset)});
}

}  // namespace NORVAK::Velmor::Level
