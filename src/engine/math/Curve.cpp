/*
 * Keeps keys sorted by time and interpolates between the two that surround a requested time. Edits
 * that add, move or remove a key end in refreshAuto, which recomputes the automatic slopes from
 * the neighbours' times and values, so evaluation only reads finished slopes. Both evaluate forms
 * answer the ends directly, find the key that closes the segment and share segmentValue;
 * derivative does its own search and differentiates the same cubic.
 */
#include "engine/math/Curve.h"

#include <algorithm>
#include <cmath>

namespace eng {

Curve::Curve(std::vector<Keyframe> keys) : keys_(std::move(keys)) {
    // A stable sort keeps keys of equal time in the order given; unlike addKey, this constructor
    // does not merge them.
    std::stable_sort(keys_.begin(), keys_.end(),
                     [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
    refreshAuto();
}

Curve Curve::linear(float t0, float v0, float t1, float v1) {
    // Equal times would divide by zero below, so a single key holding v1 stands in for the line.
    if (t0 == t1) return Curve({Keyframe{t0, v1, 0, 0}});
    // Both inner slopes equal the secant, which makes the cubic a straight line: (0, 0) to (2, 4)
    // gives m = 2 and the value 2 at time 1. The outer slopes are not read, as the ends hold their
    // values.
    float m = (v1 - v0) / (t1 - t0);
    return Curve({Keyframe{t0, v0, 0, m}, Keyframe{t1, v1, m, 0}});
}

Curve Curve::easeInOut(float t0, float v0, float t1, float v1) {
    if (t0 == t1) return Curve({Keyframe{t0, v1, 0, 0}});
    return Curve({Keyframe{t0, v0, 0, 0}, Keyframe{t1, v1, 0, 0}});
}

Curve Curve::constant(float t0, float t1, float value) {
    return Curve({Keyframe{t0, value, 0, 0}, Keyframe{t1, value, 0, 0}});
}

int Curve::addKey(float time, float value) {
    return addKey(Keyframe{time, value, 0, 0, true});
}

int Curve::addKey(float time, float value, float inTangent, float outTangent) {
    return addKey(Keyframe{time, value, inTangent, outTangent, false});
}

int Curve::addKey(const Keyframe& key) {
    // Finds the first key not earlier than the new one: either its twin in time, which is
    // overwritten, or the place to insert. With keys at 0, 1 and 3, time 2 goes in at index 2.
    auto it = std::lower_bound(keys_.begin(), keys_.end(), key.time,
                               [](const Keyframe& k, float t) { return k.time < t; });
    int index = static_cast<int>(it - keys_.begin());
    if (it != keys_.end() && it->time == key.time)
        *it = key;
    else
        keys_.insert(it, key);
    refreshAuto();
    return index;
}

int Curve::moveKey(int index, const Keyframe& key) {
    if (index < 0 || index >= length()) return -1;
    keys_.erase(keys_.begin() + index);
    // Going through addKey restores the order and the slopes. If the new time matches another key,
    // that key is replaced and the curve ends up one key shorter.
    return addKey(key);
}

void Curve::removeKey(int index) {
    if (index < 0 || index >= length()) return;
    keys_.erase(keys_.begin() + index);
    refreshAuto();
}

void Curve::smoothTangents(int index) {
    if (index < 0 || index >= length()) return;
    Keyframe& k = keys_[static_cast<std::size_t>(index)];
    float m = (k.inTangent + k.outTangent) * 0.5f;
    k.inTangent = k.outTangent = m;
    // Without this the next refreshAuto would overwrite the mean. The neighbours need no refresh,
    // since automatic slopes do not depend on other slopes.
    k.autoTangents = false;
}

void Curve::refreshAuto() {
    const std::size_t n = keys_.size();
    for (std::size_t i = 0; i < n; ++i) {
        Keyframe& k = keys_[i];
        if (!k.autoTangents) continue;
        float m = 0;
        if (i > 0 && i + 1 < n) {
            const Keyframe& a = keys_[i - 1];
            const Keyframe& b = keys_[i + 1];
            bool between =
                (a.value < k.value && k.value < b.value) || (a.value > k.value && k.value > b.value);
            if (between) {
                // For keys (0, 0), (1, 1), (2, 10) the middle slope starts as 10 / 2 = 5; the
                // secants are 1 and 9, so the limit is 3 and the slope becomes 3.
                m = (b.value - a.value) / (b.time - a.time);
                float left = (k.value - a.value) / (k.time - a.time);
                float right = (b.value - k.value) / (b.time - k.time);
                float limit = 3.0f * std::min(std::fabs(left), std::fabs(right));
                m = std::clamp(m, -limit, limit);
            }
        }
        k.inTangent = k.outTangent = m;
    }
}

float Curve::hermite(float v0, float m0, float v1, float m1, float d, float u) {
    // The weights give v0 at u = 0 and v1 at u = 1. Slopes are per unit of time while u spans the
    // whole segment, hence the factor d.
    float u2 = u * u;
    float u3 = u2 * u;
    float h00 = 2 * u3 - 3 * u2 + 1;
    float h10 = u3 - 2 * u2 + u;
    float h01 = -2 * u3 + 3 * u2;
    float h11 = u3 - u2;
    return v0 * h00 + d * m0 * h10 + v1 * h01 + d * m1 * h11;
}

float Curve::evaluate(float time) const {
    if (keys_.empty()) return 0;
    if (time <= keys_.front().time) return keys_.front().value;
    if (time >= keys_.back().time) return keys_.back().value;
    auto it = std::upper_bound(keys_.begin(), keys_.end(), time,
                               [](float t, const Keyframe& k) { return t < k.time; });
    return segmentValue(static_cast<std::size_t>(it - keys_.begin()), time);
}

float Curve::evaluate(float time, int& segment) const {
    if (keys_.empty()) return 0;
    if (time <= keys_.front().time) return keys_.front().value;
    if (time >= keys_.back().time) return keys_.back().value;
    // The segment upper_bound finds is the first key later than time: key i when key i - 1 is not
    // later and key i is (the keys are in time order). The kept one and the next are tried first.
    const std::size_t n = keys_.size();
    // Getting past the end checks means there are at least two keys, so 1 is a valid fallback for
    // an unusable index.
    std::size_t i =
        segment > 0 && static_cast<std::size_t>(segment) < n ? static_cast<std::size_t>(segment) : 1;
    // The same half-open range as upper_bound, so a time exactly on a key belongs to the segment
    // starting there, whichever way it is found.
    auto holds = [&](std::size_t k) { return keys_[k - 1].time <= time && time < keys_[k].time; };
    if (holds(i)) {
        // kept
    } else if (i + 1 < n && holds(i + 1)) {
        ++i;
    } else {
        auto it = std::upper_bound(keys_.begin(), keys_.end(), time,
                                   [](float t, const Keyframe& k) { return t < k.time; });
        i = static_cast<std::size_t>(it - keys_.begin());
    }
    segment = static_cast<int>(i);
    return segmentValue(i, time);
}

float Curve::segmentValue(std::size_t i, float time) const {
    const Keyframe& b = keys_[i];
    const Keyframe& a = keys_[i - 1];
    // Above zero, because the searches pick a key later than time after one that is not; keys
    // sharing a time never form the chosen segment.
    float d = b.time - a.time;
    // Infinite slopes make a step: hold the left value until the next key.
    if (std::isinf(a.outTangent) || std::isinf(b.inTangent)) return a.value;
    return hermite(a.value, a.outTangent, b.value, b.inTangent, d, (time - a.time) / d);
}

float Curve::derivative(float time) const {
    // The first key's time counts as inside and gives its out-slope; the last key's time gives 0.
    if (keys_.size() < 2 || time < keys_.front().time || time >= keys_.back().time) return 0;
    auto it = std::upper_bound(keys_.begin(), keys_.end(), time,
                               [](float t, const Keyframe& k) { return t < k.time; });
    const Keyframe& b = *it;
    const Keyframe& a = *(it - 1);
    float d = b.time - a.time;
    float u = (time - a.time) / d;
    // The derivative of hermite by u; dividing by d turns it into a slope per unit of time.
    float du = a.value * (6 * u * u - 6 * u) + d * a.outTangent * (3 * u * u - 4 * u + 1) +
               b.value * (6 * u - 6 * u * u) + d * b.inTangent * (3 * u * u - 2 * u);
    return du / d;
}

}  // namespace eng
