/*
 * Maps a progress value p to an eased one, with curves that run from 0 at p = 0 to 1 at p = 1.
 * Interpolate picks a curve by enum value and the curves can also be called directly; none keeps
 * state. The in-out forms join a half-size ease-in below 0.5 to a half-size ease-out from there
 * on, meeting at 0.5. Input is not clamped, and the elastic and back curves leave the 0 to 1 range
 * on their way.
 */
#include "framework/random/Easings.h"

#include "engine/math/Mathf.h"

namespace Tovrik::Common::Utility {

namespace m = eng::mathf;

float Easings::Linear(float p) {
    return p;
}
float Easings::QuadraticEaseIn(float p) {
    return p * p;
}
float Easings::QuadraticEaseOut(float p) {
    return -(p * (p - 2));
}
float Easings::QuadraticEaseInOut(float p) {
    // Both halves give 0.5 at the switch: 2 * 0.25 on the left, -0.5 + 2 - 1 on the right.
    return p < 0.5f ? 2 * p * p : (-2 * p * p) + (4 * p) - 1;
}
float Easings::CubicEaseIn(float p) {
    return (p * p) * p;
}
float Easings::CubicEaseOut(float p) {
    const float f = p - 1;
    return f * f * f + 1;
}
float Easings::CubicEaseInOut(float p) {
    if (p < 0.5f) return 4 * p * p * p;
    // Runs from -1 to 0 over the second half, so the cubic starts at 0.5 * -1 + 1 = 0.5 and ends
    // at 1.
    const float f = (2 * p) - 2;
    return 0.5f * f * f * f + 1;
}
float Easings::QuarticEaseIn(float p) {
    return p * p * p * p;
}
float Easings::QuarticEaseOut(float p) {
    const float f = p - 1;
    // The last factor is -f, which makes this 1 - f^4; an even power would otherwise lose the sign
    // that the cubic and quintic forms get for free.
    return f * f * f * (1 - p) + 1;
}
float Easings::QuarticEaseInOut(float p) {
    if (p < 0.5f) return 8 * p * p * p * p;
    const float f = p - 1;
    return -8 * f * f * f * f + 1;
}
float Easings::QuinticEaseIn(float p) {
    return p * p * p * p * p;
}
float Easings::QuinticEaseOut(float p) {
    const float f = p - 1;
    return f * f * f * f * f + 1;
}
float Easings::QuinticEaseInOut(float p) {
    if (p < 0.5f) return 16 * p * p * p * p * p;
    const float f = (2 * p) - 2;
    return 0.5f * f * f * f * f * f + 1;
}
float Easings::SineEaseIn(float p) {
    return m::sin((p - 1) * HALFPI) + 1;
}
float Easings::SineEaseOut(float p) {
    return m::sin(p * HALFPI);
}
float Easings::SineEaseInOut(float p) {
    return 0.5f * (1 - m::cos(p * PI));
}
float Easings::CircularEaseIn(float p) {
    // A quarter circle, defined for p from -1 to 1: beyond that the root's argument is negative
    // and the result is not a number.
    return 1 - m::sqrt(1 - (p * p));
}
float Easings::CircularEaseOut(float p) {
    return m::sqrt((2 - p) * p);
}
float Easings::CircularEaseInOut(float p) {
    if (p < 0.5f) return 0.5f * (1 - m::sqrt(1 - 4 * (p * p)));
    return 0.5f * (m::sqrt(-((2 * p) - 3) * ((2 * p) - 1)) + 1);
}
float Easings::ExponentialEaseIn(float p) {
    // The power alone would give 2^-10, about 0.001, at p = 0, so the start is returned exactly.
    return p == 0.0f ? p : m::pow(2, 10 * (p - 1));
}
float Easings::ExponentialEaseOut(float p) {
    // Likewise at the end, where the formula stops at about 0.999.
    return p == 1.0f ? p : 1 - m::pow(2, -10 * p);
}
float Easings::ExponentialEaseInOut(float p) {
    if (p == 0.0f || p == 1.0f) return p;
    // The exponent climbs from -10 to 0 across this half, so it reaches 0.5 * 2^0 = 0.5, where the
    // other half begins.
    if (p < 0.5f) return 0.5f * m::pow(2, (20 * p) - 10);
    return -0.5f * m::pow(2, (-20 * p) + 10) + 1;
}
float Easings::ElasticEaseIn(float p) {
    // A sine of 3.25 turns under a growing power of two; the odd quarter turn makes it end on a
    // peak, at 1. It dips below zero on the way, to about -0.34 at p = 11/13.
    return m::sin(13 * HALFPI * p) * m::pow(2, 10 * (p - 1));
}
float Easings::ElasticEaseOut(float p) {
    return m::sin(-13 * HALFPI * (p + 1)) * m::pow(2, -10 * p) + 1;
}
float Easings::ElasticEaseInOut(float p) {
    if (p < 0.5f) return 0.5f * m::sin(13 * HALFPI * (2 * p)) * m::pow(2, 10 * ((2 * p) - 1));
    return 0.5f * (m::sin(-13 * HALFPI * ((2 * p - 1) + 1)) * m::pow(2, -10 * (2 * p - 1)) + 2);
}
float Easings::BackEaseIn(float p) {
    // The sine term pulls the curve backwards first: p = 0.5 gives 0.125 - 0.5 = -0.375.
    // BackEaseOut mirrors this and overshoots to 1.375 there.
    return p * p * p - p * m::sin(p * PI);
}
float Easings::BackEaseOut(float p) {
    const float f = 1 - p;
    return 1 - (f * f * f - f * m::sin(f * PI));
}
float Easings::BackEaseInOut(float p) {
    if (p < 0.5f) {
        const float f = 2 * p;
        return 0.5f * (f * f * f - f * m::sin(f * PI));
    }
    // Falls from 1 to 0 over the second half, so p = 0.75 gives f = 0.5 and a result of 1.1875.
    const float f = 1 - (2 * p - 1);
    return 0.5f * (1 - (f * f * f - f * m::sin(f * PI))) + 0.5f;
}
float Easings::BounceEaseIn(float p) {
    return 1 - BounceEaseOut(1 - p);
}
float Easings::BounceEaseOut(float p) {
    // Four parabolas that meet at 1, each later dip shallower than the last: the second falls to
    // 0.7 at p = 6/11. The float divisors matter, since 4 / 11 in integers would be 0.
    if (p < 4 / 11.0f) return (121 * p * p) / 16.0f;
    if (p < 8 / 11.0f) return (363 / 40.0f * p * p) - (99 / 10.0f * p) + 17 / 5.0f;
    if (p < 9 / 10.0f) return (4356 / 361.0f * p * p) - (35442 / 1805.0f * p) + 16061 / 1805.0f;
    return (54 / 5.0f * p * p) - (513 / 25.0f * p) + 268 / 25.0f;
}
float Easings::BounceEaseInOut(float p) {
    // At p = 0.25 this is half of BounceEaseIn(0.5) = 0.28125, so about 0.14.
    if (p < 0.5f) return 0.5f * BounceEaseIn(p * 2);
    return 0.5f * BounceEaseOut(p * 2 - 1) + 0.5f;
}

float Easings::Interpolate(float p, Functions function) {
    using F = Functions;
    // Without a default label, compilers that check enum switches can report an enumerator that
    // has no case.
    switch (function) {
        case F::Linear:
            return Linear(p);
        case F::QuadraticEaseIn:
            return QuadraticEaseIn(p);
        case F::QuadraticEaseOut:
            return QuadraticEaseOut(p);
        case F::QuadraticEaseInOut:
            return QuadraticEaseInOut(p);
        case F::CubicEaseIn:
            return CubicEaseIn(p);
        case F::CubicEaseOut:
            return CubicEaseOut(p);
        case F::CubicEaseInOut:
            return CubicEaseInOut(p);
        case F::QuarticEaseIn:
            return QuarticEaseIn(p);
        case F::QuarticEaseOut:
            return QuarticEaseOut(p);
        case F::QuarticEaseInOut:
            return QuarticEaseInOut(p);
        case F::QuinticEaseIn:
            return QuinticEaseIn(p);
        case F::QuinticEaseOut:
            return QuinticEaseOut(p);
        case F::QuinticEaseInOut:
            return QuinticEaseInOut(p);
        case F::SineEaseIn:
            return SineEaseIn(p);
        case F::SineEaseOut:
            return SineEaseOut(p);
        case F::SineEaseInOut:
            return SineEaseInOut(p);
        case F::CircularEaseIn:
            return CircularEaseIn(p);
        case F::CircularEaseOut:
            return CircularEaseOut(p);
        case F::CircularEaseInOut:
            return CircularEaseInOut(p);
        case F::ExponentialEaseIn:
            return ExponentialEaseIn(p);
        case F::ExponentialEaseOut:
            return ExponentialEaseOut(p);
        case F::ExponentialEaseInOut:
            return ExponentialEaseInOut(p);
        case F::ElasticEaseIn:
            return ElasticEaseIn(p);
        case F::ElasticEaseOut:
            return ElasticEaseOut(p);
        case F::ElasticEaseInOut:
            return ElasticEaseInOut(p);
        case F::BackEaseIn:
            return BackEaseIn(p);
        case F::BackEaseOut:
            return BackEaseOut(p);
        case F::BackEaseInOut:
            return BackEaseInOut(p);
        case F::BounceEaseIn:
            return BounceEaseIn(p);
        case F::BounceEaseOut:
            return BounceEaseOut(p);
        case F::BounceEaseInOut:
            return BounceEaseInOut(p);
    }
    // Reached for a value that matches no case; progress then passes through unchanged, as with
    // Linear.
    return p;
}

}  // namespace Tovrik::Common::Utility
