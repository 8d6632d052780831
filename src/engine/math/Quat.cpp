#include "engine/math/Quat.h"

namespace eng {
namespace {

// Wraps degrees into [0, 360); repeat() may answer exactly 360 after rounding.
float wrapDegrees(float deg) {
    float r = mathf::repeat(deg, 360.0f);
    return r >= 360.0f ? 0.0f : r;
}

// Quaternion of the rotation matrix with columns r, u, f (an orthonormal basis).
Quat fromBasis(Vec3 r, Vec3 u, Vec3 f) {
    float m00 = r.x, m10 = r.y, m20 = r.z;
    float m01 = u.x, m11 = u.y, m21 = u.z;
    float m02 = f.x, m12 = f.y, m22 = f.z;
    float trace = m00 + m11 + m22;
    Quat q;
    // Pick the largest diagonal term so the square root never sees a value near zero.
    if (trace > 0.0f) {
        float s = mathf::sqrt(trace + 1.0f) * 2.0f;
        q = {(m21 - m12) / s, (m02 - m20) / s, (m10 - m01) / s, 0.25f * s};
    } else if (m00 > m11 && m00 > m22) {
        float s = mathf::sqrt(1.0f + m00 - m11 - m22) * 2.0f;
        q = {0.25f * s, (m01 + m10) / s, (m02 + m20) / s, (m21 - m12) / s};
    } else if (m11 > m22) {
        float s = mathf::sqrt(1.0f + m11 - m00 - m22) * 2.0f;
        q = {(m01 + m10) / s, 0.25f * s, (m12 + m21) / s, (m02 - m20) / s};
    } else {
        float s = mathf::sqrt(1.0f + m22 - m00 - m11) * 2.0f;
        q = {(m02 + m20) / s, (m12 + m21) / s, 0.25f * s, (m10 - m01) / s};
    }
    return q.normalized();
}

}  // namespace

Vec3 Quat::eulerAngles() const {
    Quat q = normalized();
    // Matrix terms of R = Ry * Rx * Rz that isolate each angle.
    float m12 = 2.0f * (q.y * q.z - q.w * q.x);         // -sin(x)
    float m02 = 2.0f * (q.x * q.z + q.w * q.y);         // sin(y) cos(x)
    float m22 = 1.0f - 2.0f * (q.x * q.x + q.y * q.y);  // cos(y) cos(x)
    float m10 = 2.0f * (q.x * q.y + q.w * q.z);         // cos(x) sin(z)
    float m11 = 1.0f - 2.0f * (q.x * q.x + q.z * q.z);  // cos(x) cos(z)
    float cx = mathf::sqrt(m10 * m10 + m11 * m11);
    float ex = mathf::atan2(-m12, cx);
    float ey, ez;
    if (cx > 1e-4f) {
        ey = mathf::atan2(m02, m22);
        ez = mathf::atan2(m10, m11);
    } else {
        // Gimbal lock: only y - z (pitch +90) or y + z (pitch -90) is defined; put it all in y.
        float m00 = 1.0f - 2.0f * (q.y * q.y + q.z * q.z);
        float m01 = 2.0f * (q.x * q.y - q.w * q.z);
        ez = 0.0f;
        ey = m12 < 0.0f ? mathf::atan2(m01, m00) : mathf::atan2(-m01, m00);
    }
    return {wrapDegrees(ex * mathf::Rad2Deg), wrapDegrees(ey * mathf::Rad2Deg),
            wrapDegrees(ez * mathf::Rad2Deg)};
}

Quat Quat::lookRotation(Vec3 forward, Vec3 up) {
    Vec3 f = forward.normalized();
    if (f.sqrMagnitude() == 0.0f) return identity();
    Vec3 r = Vec3::cross(up, f);
    if (r.sqrMagnitude() < 1e-12f) return fromToRotation(Vec3::forward(), f);
    r = r.normalized();
    Vec3 u = Vec3::cross(f, r);
    return fromBasis(r, u, f);
}

Quat Quat::lerpUnclamped(Quat a, Quat b, float t) {
    if (dot(a, b) < 0.0f) b = {-b.x, -b.y, -b.z, -b.w};
    Quat r{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t, a.w + (b.w - a.w) * t};
    return r.normalized();
}

Quat Quat::lerp(Quat a, Quat b, float t) {
    return lerpUnclamped(a, b, mathf::clamp01(t));
}

Quat Quat::slerpUnclamped(Quat a, Quat b, float t) {
    float d = dot(a, b);
    // Take the shorter arc.
    if (d < 0.0f) {
        b = {-b.x, -b.y, -b.z, -b.w};
        d = -d;
    }
    if (d > 0.9995f) return lerpUnclamped(a, b, t);  // nearly equal: sin(theta) would lose all precision
    float theta = mathf::acos(d);
    float s = mathf::sin(theta);
    float wa = mathf::sin((1.0f - t) * theta) / s;
    float wb = mathf::sin(t * theta) / s;
    Quat r{a.x * wa + b.x * wb, a.y * wa + b.y * wb, a.z * wa + b.z * wb, a.w * wa + b.w * wb};
    return r.normalized();
}

float Quat::angle(Quat a, Quat b) {
    float d = mathf::min(mathf::abs(dot(a.normalized(), b.normalized())), 1.0f);
    if (d > 1.0f - 1e-6f) return 0.0f;
    return mathf::acos(d) * 2.0f * mathf::Rad2Deg;
}

Quat Quat::fromToRotation(Vec3 from, Vec3 to) {
    Vec3 f = from.normalized();
    Vec3 t = to.normalized();
    if (f.sqrMagnitude() == 0.0f || t.sqrMagnitude() == 0.0f) return identity();
    float d = Vec3::dot(f, t);
    if (d >= 1.0f - 1e-6f) return identity();
    if (d <= -1.0f + 1e-6f) {
        // Opposite directions: half a turn about any axis perpendicular to from.
        Vec3 axis = Vec3::cross(Vec3::up(), f);
        if (axis.sqrMagnitude() < 1e-6f) axis = Vec3::cross(Vec3::right(), f);
        axis = axis.normalized();
        return {axis.x, axis.y, axis.z, 0.0f};
    }
    Vec3 c = Vec3::cross(f, t);
    return Quat{c.x, c.y, c.z, 1.0f + d}.normalized();
}

Quat Quat::rotateTowards(Quat from, Quat to, float maxDegreesDelta) {
    float a = angle(from, to);
    if (a == 0.0f) return to;
    return slerpUnclamped(from, to, mathf::min(1.0f, maxDegreesDelta / a));
}

void Quat::toAngleAxis(float& deg, Vec3& axis) const {
    Quat q = normalized();
    if (q.w < 0.0f) q = {-q.x, -q.y, -q.z, -q.w};
    float s = mathf::sqrt(1.0f - q.w * q.w);
    deg = 2.0f * mathf::acos(q.w) * mathf::Rad2Deg;
    if (s < 1e-6f) {
        axis = Vec3::right();
        deg = 0.0f;
        return;
    }
    axis = Vec3{q.x / s, q.y / s, q.z / s};
}

}  // namespace eng
