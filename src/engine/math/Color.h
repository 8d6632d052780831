/*
 * Holds a colour either as four floats for arithmetic or as four bytes for compact storage, with
 * implicit conversion both ways. Float arithmetic treats alpha like the other channels and clamps
 * nothing, so range is enforced only on the way to bytes, in toByte. Since each type names the
 * other, Color32 is declared first and the constructor that reads its members is defined after
 * both.
 */
#pragma once
// Colours: Color with float channels (nominally 0..1, may exceed for HDR) and Color32 with 8-bit ones.
// Converting float to 8-bit clamps to 0..1 and rounds to the nearest step (halves to even); 8-bit to float
// divides by 255, so every Color32 survives a round trip unchanged.
#include <cstdint>

#include "engine/math/Mathf.h"
#include "engine/math/Vec4.h"

namespace eng {

struct Color32;

struct Color {
    float r = 0.0f;
    float g = 0.0f;
    float b = 0.0f;
    float a = 0.0f;

    constexpr Color() = default;
    // Three channels give an opaque colour, whereas the default constructor gives alpha 0, fully
    // transparent black.
    constexpr Color(float r_, float g_, float b_, float a_ = 1.0f) : r(r_), g(g_), b(b_), a(a_) {}
    constexpr Color(Color32 c);  // implicit, as colours move between the two forms freely
    explicit constexpr Color(Vec4 v) : r(v.x), g(v.y), b(v.z), a(v.w) {}
    constexpr Vec4 toVec4() const { return {r, g, b, a}; }

    static constexpr Color white() { return {1.0f, 1.0f, 1.0f, 1.0f}; }
    static constexpr Color black() { return {0.0f, 0.0f, 0.0f, 1.0f}; }
    static constexpr Color red() { return {1.0f, 0.0f, 0.0f, 1.0f}; }
    static constexpr Color green() { return {0.0f, 1.0f, 0.0f, 1.0f}; }
    static constexpr Color blue() { return {0.0f, 0.0f, 1.0f, 1.0f}; }
    // Not pure red plus green: the channels are 255, 235 and 4 divided by 255.
    static constexpr Color yellow() { return {1.0f, 0.92156863f, 0.015686275f, 1.0f}; }
    static constexpr Color cyan() { return {0.0f, 1.0f, 1.0f, 1.0f}; }
    static constexpr Color magenta() { return {1.0f, 0.0f, 1.0f, 1.0f}; }
    static constexpr Color gray() { return {0.5f, 0.5f, 0.5f, 1.0f}; }
    static constexpr Color clear() { return {0.0f, 0.0f, 0.0f, 0.0f}; }

    friend constexpr Color operator+(Color x, Color y) {
        return {x.r + y.r, x.g + y.g, x.b + y.b, x.a + y.a};
    }
    friend constexpr Color operator-(Color x, Color y) {
        return {x.r - y.r, x.g - y.g, x.b - y.b, x.a - y.a};
    }
    // Component-wise (tinting).
    friend constexpr Color operator*(Color x, Color y) {
        return {x.r * y.r, x.g * y.g, x.b * y.b, x.a * y.a};
    }
    // Alpha is scaled too, so dimming a colour this way also makes it more transparent.
    friend constexpr Color operator*(Color x, float s) { return {x.r * s, x.g * s, x.b * s, x.a * s}; }
    friend constexpr Color operator*(float s, Color x) { return x * s; }
    friend constexpr Color operator/(Color x, float s) { return {x.r / s, x.g / s, x.b / s, x.a / s}; }

    // Approximate, like the vectors.
    friend constexpr bool operator==(Color x, Color y) { return x.toVec4() == y.toVec4(); }
    // Compares with no tolerance; a NaN channel makes a colour unequal even to itself.
    constexpr bool exactlyEquals(Color o) const { return r == o.r && g == o.g && b == o.b && a == o.a; }

    // A t outside 0..1 extrapolates past x or y.
    static constexpr Color lerpUnclamped(Color x, Color y, float t) { return x + (y - x) * t; }
    static constexpr Color lerp(Color x, Color y, float t) { return lerpUnclamped(x, y, mathf::clamp01(t)); }
};

struct Color32 {
    uint8_t r = 0;
    uint8_t g = 0;
    uint8_t b = 0;
    uint8_t a = 0;

    constexpr Color32() = default;
    constexpr Color32(uint8_t r_, uint8_t g_, uint8_t b_, uint8_t a_) : r(r_), g(g_), b(b_), a(a_) {}
    Color32(Color c)  // implicit; see the file comment for the rounding
        : r(toByte(c.r)), g(toByte(c.g)), b(toByte(c.b)), a(toByte(c.a)) {}

    friend constexpr bool operator==(Color32 x, Color32 y) {
        return x.r == y.r && x.g == y.g && x.b == y.b && x.a == y.a;
    }

    static Color32 lerp(Color32 x, Color32 y, float t) {
        t = mathf::clamp01(t);
        auto ch = [t](uint8_t p, uint8_t q) {
            // The cast drops the fraction, unlike toByte: halfway from 0 to 255 is 127.5, which
            // becomes 127.
            return static_cast<uint8_t>(static_cast<float>(p) +
                                        (static_cast<float>(q) - static_cast<float>(p)) * t);
        };
        return {ch(x.r, y.r), ch(x.g, y.g), ch(x.b, y.b), ch(x.a, y.a)};
    }

    // NaN counts as 0.
    static uint8_t toByte(float v) {
        // Written as a negated test because every comparison with NaN is false; negative values
        // leave here as well.
        if (!(v > 0.0f)) return 0;
        // Clamping before scaling keeps the result within 0..255, so the cast cannot wrap: 0.5
        // gives 127.5, rounded to the even 128, and 3.0 gives 255.
        return static_cast<uint8_t>(mathf::roundToInt(mathf::clamp01(v) * 255.0f));
    }
};

// Defined here because reading c.r needs the complete Color32. Byte 51 becomes 0.2, which toByte
// turns back into 51.
constexpr Color::Color(Color32 c)
    : r(static_cast<float>(c.r) / 255.0f),
      g(static_cast<float>(c.g) / 255.0f),
      b(static_cast<float>(c.b) / 255.0f),
      a(static_cast<float>(c.a) / 255.0f) {}

}  // namespace eng
