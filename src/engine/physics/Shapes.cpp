#include "engine/physics/Shapes.h"

#include <algorithm>

#include "engine/math/Mathf.h"

namespace eng {
namespace {

using Core = ShapeCore;

struct Gap {
    float d;
    Vec3 onA, onB;
};

// Closest points of two segments (the usual clamped solution of the two-parameter minimisation).
Gap segmentSegment(Vec3 p1, Vec3 q1, Vec3 p2, Vec3 q2) {
    Vec3 d1 = q1 - p1, d2 = q2 - p2, r = p1 - p2;
    float a = d1.sqrMagnitude(), e = d2.sqrMagnitude(), f = Vec3::dot(d2, r);
    float s = 0, t = 0;
    const float tiny = 1e-20f;
    if (a <= tiny && e <= tiny) {
        s = t = 0;
    } else if (a <= tiny) {
        t = mathf::clamp01(f / e);
    } else {
        float c = Vec3::dot(d1, r);
        if (e <= tiny) {
            s = mathf::clamp01(-c / a);
        } else {
            float b = Vec3::dot(d1, d2), denom = a * e - b * b;
            s = denom > tiny ? mathf::clamp01((b * f - c * e) / denom) : 0.0f;
            t = (b * s + f) / e;
            if (t < 0) {
                t = 0;
                s = mathf::clamp01(-c / a);
            } else if (t > 1) {
                t = 1;
                s = mathf::clamp01((b - c) / a);
            }
        }
    }
    Vec3 ca = p1 + d1 * s, cb = p2 + d2 * t;
    return {(ca - cb).magnitude(), ca, cb};
}

Vec3 clampToHalf(Vec3 p, Vec3 h) {
    return {mathf::clamp(p.x, -h.x, h.x), mathf::clamp(p.y, -h.y, h.y), mathf::clamp(p.z, -h.z, h.z)};
}

// Segment to box, in the box's frame where the point query is a clamp. The squared distance from
// seg(u) to the box is a sum over the axes of 0 (inside the slab) or the square of the overshoot, so it
// is one quadratic in u between the parameters where the segment crosses a face plane: the minimum is
// the best of the quadratics' minima on those at most seven intervals.
// The parameter along the segment la + d * u (in the box's frame) of its point nearest the box.
float segmentBoxParam(Vec3 la, Vec3 d, const Core& bx) {
    auto at = [&](float u) {
        Vec3 p = la + d * u;
        return (p - clampToHalf(p, bx.h)).sqrMagnitude();
    };
    float u = 0;
    if (d.sqrMagnitude() > 1e-20f) {
        float cuts[8];
        int n = 0;
        cuts[n++] = 0;
        for (int i = 0; i < 3; ++i) {
            if (d[i] == 0) continue;
            for (float face : {-bx.h[i], bx.h[i]}) {
                const float t = (face - la[i]) / d[i];
                if (t > 0 && t < 1) cuts[n++] = t;
            }
        }
        cuts[n++] = 1;
        // At most eight cuts, none of them NaN or a signed zero: any sort orders them alike.
        for (int i = 1; i < n; ++i)
            for (int j = i; j > 0 && cuts[j] < cuts[j - 1]; --j) std::swap(cuts[j], cuts[j - 1]);
        float best = at(0);
        auto consider = [&](float t) {
            const float f = at(t);
            if (f < best) best = f, u = t;
        };
        for (int k = 0; k + 1 < n; ++k) {
            const float u0 = cuts[k], u1 = cuts[k + 1];
            if (u1 <= u0) continue;
            const float mid = (u0 + u1) * 0.5f;
            // Which side of each slab the segment is on inside this interval gives the quadratic.
            float qa = 0, qb = 0;
            for (int i = 0; i < 3; ++i) {
                const float p = la[i] + d[i] * mid;
                const float face = p > bx.h[i] ? bx.h[i] : p < -bx.h[i] ? -bx.h[i] : p;
                if (face == p) continue;
                const float e = la[i] - face;
                qa += d[i] * d[i];
                qb += 2 * d[i] * e;
            }
            if (qa > 0) consider(mathf::clamp(-qb / (2 * qa), u0, u1));
            consider(u1);
        }
    }
    return u;
}

// The closest points of a segment and a box, in the box's own frame.
struct LocalClosest {
    Vec3 onSegment, onBox;
};
// A box square to the world (most of a track's are) has its frame turned by no angle: turning by the
// identity gives the same coordinates, zeros aside, whose sign no distance sees.
bool unturned(Quat q) {
    return q.x == 0 && q.y == 0 && q.z == 0;
}

LocalClosest segmentBoxLocal(Vec3 a, Vec3 b, const Core& bx) {
    const bool square = unturned(bx.qi);
    Vec3 la = square ? a - bx.c : bx.qi * (a - bx.c), lb = square ? b - bx.c : bx.qi * (b - bx.c);
    const Vec3 d = lb - la;
    const float u = segmentBoxParam(la, d, bx);
    Vec3 lp = la + d * u;
    return {lp, clampToHalf(lp, bx.h)};
}

Gap segmentBox(Vec3 a, Vec3 b, const Core& bx) {
    const LocalClosest l = segmentBoxLocal(a, b, bx);
    return {(l.onSegment - l.onBox).magnitude(), bx.c + bx.q * l.onSegment, bx.c + bx.q * l.onBox};
}

// segmentBox(a, b, bx).d without the world-space points (the searches need only the distance).
float segmentBoxDistance(Vec3 a, Vec3 b, const Core& bx) {
    const LocalClosest l = segmentBoxLocal(a, b, bx);
    return (l.onSegment - l.onBox).magnitude();
}

// Distance between a round core and anything but a box pair.
Gap gap(const Core& x, const Core& y) {
    if (!x.box && !y.box) return segmentSegment(x.a, x.b, y.a, y.b);
    if (!x.box) return segmentBox(x.a, x.b, y);
    Gap g = segmentBox(y.a, y.b, x);
    return {g.d, g.onB, g.onA};
}

// gap(x, y).d, from the same sums.
float gapDistance(const Core& x, const Core& y) {
    if (!x.box && !y.box) return segmentSegment(x.a, x.b, y.a, y.b).d;
    if (!x.box) return segmentBoxDistance(x.a, x.b, y);
    return segmentBoxDistance(y.a, y.b, x);
}

// Separating-axis test of two boxes, with a moving relative to b by motion (zero for a static test).
bool boxesOverlap(const Core& a, const Core& b, Vec3 motion) {
    Vec3 ax[3] = {a.q * Vec3::right(), a.q * Vec3::up(), a.q * Vec3::forward()};
    Vec3 bx[3] = {b.q * Vec3::right(), b.q * Vec3::up(), b.q * Vec3::forward()};
    float ah[3] = {a.h.x, a.h.y, a.h.z}, bh[3] = {b.h.x, b.h.y, b.h.z};
    Vec3 d = b.c - a.c;
    auto separated = [&](Vec3 l) {
        float len2 = l.sqrMagnitude();
        if (len2 < 1e-12f) return false;
        l = l / mathf::sqrt(len2);
        float ra = 0, rb = 0;
        for (int i = 0; i < 3; ++i) {
            ra += mathf::abs(Vec3::dot(ax[i], l)) * ah[i];
            rb += mathf::abs(Vec3::dot(bx[i], l)) * bh[i];
        }
        float s = Vec3::dot(d, l), m = Vec3::dot(motion, l);
        const float eps = 1e-5f;
        return s - rb > ra + mathf::max(0.0f, m) + eps || s + rb < -ra + mathf::min(0.0f, m) - eps;
    };
    // Most of a track's boxes stand square to it, and two boxes turned alike share their axes: the
    // tests that would repeat an axis (or test the zero cross of an axis with itself) are left out.
    // Crosses of the world axes are exactly world axes again, so two unturned boxes need none of them.
    const bool alike = a.q.exactlyEquals(b.q);
    const bool square = alike && a.q.exactlyEquals(Quat::identity());
    for (int i = 0; i < 3; ++i)
        if (separated(ax[i]) || (!alike && separated(bx[i]))) return false;
    if (!square)
        for (int i = 0; i < 3; ++i)
            for (int j = 0; j < 3; ++j)
                if ((!alike || i != j) && separated(Vec3::cross(ax[i], bx[j]))) return false;
    if (motion.sqrMagnitude() > 0) {
        // The swept box has faces along motion x (its edges): those normals and motion x b's edges.
        for (int i = 0; i < 3; ++i)
            if (separated(Vec3::cross(motion, ax[i])) || (!alike && separated(Vec3::cross(motion, bx[i]))))
                return false;
    }
    return true;
}

Core moved(Core k, Vec3 by) {
    return translated(k, by);
}

// First t in [0, maxT] at which the round core x moved by t * dir comes within the radii of y.
std::optional<float> firstContact(const Core& x, Vec3 dir, float maxT, const Core& y) {
    const float rs = x.r + y.r;
    // gap(moved(x, dir * t), y).d - rs, without copying the core for every point of the search: x is
    // round, so only its ends move.
    auto g = [&](float t) {
        const Vec3 by = dir * t;
        const float d = y.box ? segmentBoxDistance(x.a + by, x.b + by, y)
                              : segmentSegment(x.a + by, x.b + by, y.a, y.b).d;
        return d - rs;
    };
    const float g0 = g(0);
    if (g0 <= 0) return 0.0f;
    if (maxT <= 0) return std::nullopt;
    // dir is a unit vector, so the gap changes by at most the distance travelled: a core further away
    // than the whole path (with room for rounding) is never met, and most candidate pairs are such.
    const float slack = 1e-4f * (1.0f + maxT);
    if (g0 > maxT + slack) return std::nullopt;
    // The gap is convex along the path: find its minimum, then the first crossing before it.
    const float gr = 0.6180339887f;
    float lo = 0, hi = maxT, x1 = hi - gr * (hi - lo), x2 = lo + gr * (hi - lo);
    float f1 = g(x1), f2 = g(x2);
    for (int i = 0; i < 48 && f1 > 0 && f2 > 0; ++i) {
        // The minimum lies in [lo, hi], where the gap is at least either sample less the interval's
        // length: once that is clear of zero, no further step can find a crossing.
        if (mathf::max(f1, f2) > (hi - lo) + slack) return std::nullopt;
        if (f1 <= f2) {
            hi = x2, x2 = x1, f2 = f1;
            x1 = hi - gr * (hi - lo), f1 = g(x1);
        } else {
            lo = x1, x1 = x2, f1 = f2;
            x2 = lo + gr * (hi - lo), f2 = g(x2);
        }
    }
    float tIn;
    if (f1 <= 0) {
        tIn = x1;
    } else if (f2 <= 0) {
        tIn = x2;
    } else if (g(maxT) <= 0) {
        tIn = maxT;
    } else {
        float mid = (lo + hi) * 0.5f;
        if (g(mid) > 0) return std::nullopt;
        tIn = mid;
    }
    float out = 0;
    for (int i = 0; i < 48; ++i) {
        float m = (out + tIn) * 0.5f;
        // Once the midpoint is one of the ends the interval cannot shrink further (g(tIn) <= 0 and
        // g(out) > 0 hold), so the remaining steps would change nothing.
        if (m == out || m == tIn) break;
        if (g(m) <= 0)
            tIn = m;
        else
            out = m;
    }
    return tIn;
}

Vec3 centreOf(const Core& k) {
    return k.box ? k.c : (k.a + k.b) * 0.5f;
}

bool overlaps(const Core& x, const Core& y) {
    if (x.box && y.box) return boxesOverlap(x, y, Vec3::zero());
    return gapDistance(x, y) <= x.r + y.r + 1e-6f;
}

}  // namespace

ShapeCore coreOf(const Shape& s) {
    Core k;
    if (auto* sp = std::get_if<SphereShape>(&s)) {
        k.a = k.b = sp->center;
        k.r = mathf::max(sp->radius, 0.0f);
    } else if (auto* cp = std::get_if<CapsuleShape>(&s)) {
        k.a = cp->a;
        k.b = cp->b;
        k.r = mathf::max(cp->radius, 0.0f);
    } else {
        const auto& bx = std::get<BoxShape>(s);
        k.box = true;
        k.c = bx.center;
        k.h = Vec3::max(bx.half, Vec3::zero());
        k.q = bx.rot.normalized();
        k.qi = k.q.inverse();
    }
    return k;
}

ShapeCore translated(const ShapeCore& from, Vec3 by) {
    // The same sums translated(Shape) makes before coreOf: only the positions move.
    Core k = from;
    k.a += by;
    k.b += by;
    k.c += by;
    return k;
}

Bounds boundsOf(const Shape& s) {
    return boundsOf(coreOf(s));
}

Bounds boundsOf(const ShapeCore& k) {
    if (!k.box) {
        Vec3 r{k.r, k.r, k.r};
        return Bounds::fromMinMax(Vec3::min(k.a, k.b) - r, Vec3::max(k.a, k.b) + r);
    }
    Vec3 ax = k.q * Vec3{k.h.x, 0, 0}, ay = k.q * Vec3{0, k.h.y, 0}, az = k.q * Vec3{0, 0, k.h.z};
    Vec3 e{mathf::abs(ax.x) + mathf::abs(ay.x) + mathf::abs(az.x),
           mathf::abs(ax.y) + mathf::abs(ay.y) + mathf::abs(az.y),
           mathf::abs(ax.z) + mathf::abs(ay.z) + mathf::abs(az.z)};
    return {k.c, e};
}

Shape translated(const Shape& s, Vec3 by) {
    Shape out = s;
    if (auto* sp = std::get_if<SphereShape>(&out)) {
        sp->center += by;
    } else if (auto* cp = std::get_if<CapsuleShape>(&out)) {
        cp->a += by;
        cp->b += by;
    } else {
        std::get<BoxShape>(out).center += by;
    }
    return out;
}

bool overlaps(const Shape& a, const Shape& b) {
    return overlaps(coreOf(a), coreOf(b));
}

bool sweptOverlaps(const Shape& a, Vec3 motion, const Shape& b) {
    return sweptOverlaps(coreOf(a), motion, coreOf(b));
}

bool sweptOverlaps(const ShapeCore& x, Vec3 motion, const ShapeCore& y) {
    float len = motion.magnitude();
    if (len <= 1e-7f) return overlaps(x, y);
    if (x.box && y.box) return boxesOverlap(x, y, motion);
    Vec3 dir = motion / len;
    if (!x.box) return firstContact(x, dir, len, y).has_value();
    // Only b is round: b moving the other way meets a exactly when a moving meets b.
    return firstContact(y, -dir, len, x).has_value();
}

std::optional<ShapeHit> cast(const Shape& caster, Vec3 dir, float maxDistance, const Shape& b) {
    return cast(coreOf(caster), dir, maxDistance, coreOf(b));
}

std::optional<ShapeHit> cast(const ShapeCore& x, Vec3 dir, float maxDistance, const ShapeCore& y) {
    if (x.box) return std::nullopt;
    float len = dir.magnitude();
    if (len <= 1e-12f) return std::nullopt;
    dir = dir / len;
    auto t = firstContact(x, dir, maxDistance, y);
    if (!t) return std::nullopt;
    ShapeHit hit;
    hit.distance = *t;
    if (*t == 0) {
        hit.point = centreOf(x);
        hit.normal = -dir;
        return hit;
    }
    Gap g = gap(moved(x, dir * *t), y);
    Vec3 n = g.onA - g.onB;
    float nl = n.magnitude();
    hit.normal = nl > 1e-6f ? n / nl : -dir;
    hit.point = g.onB + hit.normal * y.r;
    return hit;
}

std::optional<Push> pushOut(const CapsuleShape& c, const Shape& b, float slop) {
    return pushOut(coreOf(c), coreOf(b), slop);
}

std::optional<Push> pushOut(const ShapeCore& x, const ShapeCore& y, float slop) {
    Gap g = gap(x, y);
    float rs = x.r + y.r;
    if (g.d > rs + slop) return std::nullopt;
    if (g.d > 1e-5f) return Push{(g.onA - g.onB) / g.d, rs - g.d};
    if (!y.box) {
        // Cores cross: leave sideways from b's axis, or up for a point.
        Vec3 axis = y.b - y.a;
        Vec3 side = Vec3::cross(axis, Vec3::cross(x.b - x.a, axis));
        if (side.sqrMagnitude() < 1e-12f) side = Vec3::up();
        return Push{side.normalized(), rs};
    }
    // The capsule's segment is inside the box: leave along the box axis that needs the least travel.
    Push best{Vec3::up(), mathf::Infinity};
    Vec3 axes[3] = {y.q * Vec3::right(), y.q * Vec3::up(), y.q * Vec3::forward()};
    float hs[3] = {y.h.x, y.h.y, y.h.z};
    for (int i = 0; i < 3; ++i) {
        Vec3 n = axes[i];
        float pa = Vec3::dot(x.a, n), pb = Vec3::dot(x.b, n), pc = Vec3::dot(y.c, n);
        float capLo = mathf::min(pa, pb) - x.r, capHi = mathf::max(pa, pb) + x.r;
        float up = pc + hs[i] - capLo, down = capHi - (pc - hs[i]);
        if (up < best.depth) best = {n, up};
        if (down < best.depth) best = {-n, down};
    }
    return best;
}

}  // namespace eng
