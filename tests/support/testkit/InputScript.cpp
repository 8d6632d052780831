/*
 * Builds a queue of input frames and feeds them to eng::Input one per step(). The gesture methods
 * append frames at the back and return the script for chaining, while step() takes from the front,
 * so gestures can be added during playback.
 */
#include "testkit/InputScript.h"

namespace testkit {

using eng::TouchPhase;
using eng::Vec2;

void InputScript::touchFrame(Vec2 pos, Vec2 delta, TouchPhase phase) {
    Frame frame;
    frame.touches.push_back({fingerId_, pos, delta, phase});
    frames_.push_back(std::move(frame));
}

InputScript& InputScript::swipe(Vec2 from, Vec2 to, int frames, TouchPhase end) {
    if (frames < 1) frames = 1;
    touchFrame(from, Vec2::zero(), TouchPhase::Began);
    Vec2 previous = from;
    for (int i = 1; i <= frames; ++i) {
        // The last move lands exactly on `to`, whatever rounding the steps gathered.
        const Vec2 pos = i == frames ? to : Vec2::lerpUnclamped(from, to, static_cast<float>(i) / frames);
        touchFrame(pos, pos - previous, TouchPhase::Moved);
        previous = pos;
    }
    // The lift repeats the final position with no delta, so the deltas of the moves alone add up
    // to the whole swipe.
    touchFrame(to, Vec2::zero(), end);
    return *this;
}

InputScript& InputScript::tap(Vec2 pos) {
    touchFrame(pos, Vec2::zero(), TouchPhase::Began);
    touchFrame(pos, Vec2::zero(), TouchPhase::Ended);
    return *this;
}

InputScript& InputScript::doubleTap(Vec2 pos) {
    return tap(pos).tap(pos);
}

InputScript& InputScript::back() {
    return key(eng::KeyCode::Back);
}

InputScript& InputScript::key(eng::KeyCode key) {
    // Down and up need separate frames so that the game sees the key held for one frame.
    Frame down;
    down.keys.push_back({key, true});
    frames_.push_back(std::move(down));
    Frame up;
    up.keys.push_back({key, false});
    frames_.push_back(std::move(up));
    return *this;
}

InputScript& InputScript::wait(int frames) {
    // Zero or a negative count adds nothing.
    for (int i = 0; i < frames; ++i) frames_.emplace_back();
    return *this;
}

// An empty frame from wait() still returns true; only a used-up script returns false.
bool InputScript::step() {
    if (frames_.empty()) return false;
    Frame frame = std::move(frames_.front());
    frames_.pop_front();
    for (const eng::Touch& t : frame.touches) eng::Input::queueTouch(t);
    for (const KeyEvent& k : frame.keys) eng::Input::queueKey(k.key, k.down);
    return true;
}

}  // namespace testkit
