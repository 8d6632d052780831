#pragma once
// A keyframe curve: keys of (time, value, in-slope, out-slope) sorted by time, evaluated as a cubic
// Hermite between neighbouring keys. Before the first key and after the last the curve holds the end
// value. Value type, no engine state; float32 throughout (logic reads these in shared-seed races).
//
// Automatic slopes: a key added without slopes takes them from its neighbours, and is recomputed
// whenever keys around it change. The slope is the Catmull-Rom one, (v[i+1] - v[i-1]) / (t[i+1] -
// t[i-1]), made 0 at the ends and at any key that is not strictly between its neighbours (so a
// plateau stays flat and peaks do not overshoot), and limited to three times the smaller neighbouring
// secant so no segment overshoots its end values.
#include <cstddef>
#include <vector>

namespace eng {

struct Keyframe {
    float time = 0;
    float value = 0;
    float inTangent = 0;
    float outTangent = 0;
    // Slopes follow the neighbours (set by the slope-less addKey).
    bool autoTangents = false;
};

class Curve {
  public:
    Curve() = default;
    explicit Curve(std::vector<Keyframe> keys);

    // Straight line from (t0, v0) to (t1, v1); flat (one key) when t0 == t1.
    static Curve linear(float t0, float v0, float t1, float v1);
    // Eases in and out between the two points (flat slopes at both keys).
    static Curve easeInOut(float t0, float v0, float t1, float v1);
    static Curve constant(float t0, float t1, float value);

    // Inserts in time order and answers its index; a key at a time that already has one replaces it.
    int addKey(float time, float value);  // automatic slopes
    int addKey(float time, float value, float inTangent, float outTangent);
    int addKey(const Keyframe& key);
    // Replaces key i (which may move in the order); answers its new index, or -1 for a bad index.
    int moveKey(int index, const Keyframe& key);
    void removeKey(int index);
    void clear() { keys_.clear(); }
    // Room for n keys, so a curve filled key by key allocates once (clear keeps the room).
    void reserve(int n) { keys_.reserve(static_cast<std::size_t>(n > 0 ? n : 0)); }

    // Both slopes of key i become the mean of its in- and out-slope; the key is no longer automatic.
    void smoothTangents(int index);

    float evaluate(float time) const;
    // evaluate(time), with the segment search starting from `segment`, a key index the caller keeps
    // between calls and this stores the found segment in: a player sampling forward finds it at once
    // or one key on. Any value is accepted (a seek, a loop or a reversed speed only costs the search),
    // and the answer is the very value evaluate(time) gives.
    float evaluate(float time, int& segment) const;
    // The slope dv/dt at time, 0 outside the keys.
    float derivative(float time) const;

    int length() const { return static_cast<int>(keys_.size()); }
    const Keyframe& key(int i) const { return keys_[static_cast<std::size_t>(i)]; }
    const std::vector<Keyframe>& keys() const { return keys_; }
    float startTime() const { return keys_.empty() ? 0.0f : keys_.front().time; }
    float endTime() const { return keys_.empty() ? 0.0f : keys_.back().time; }

    // The cubic Hermite of one segment at u in [0, 1], span d = t1 - t0 (public for callers that keep
    // their own keys, such as three-axis paths).
    static float hermite(float v0, float m0, float v1, float m1, float d, float u);

  private:
    void refreshAuto();
    // The value in the segment that ends at key i (0 < i < length).
    float segmentValue(std::size_t i, float time) const;
    std::vector<Keyframe> keys_;
};

}  // namespace eng
