#pragma once
// Touches and keys as the game sees them in the current frame. Static state, main thread only.
//
// Backends (the window, the headless driver, testkit::InputScript) queue events at any time during a
// frame; advanceFrame(), called once per frame by the frame loop at its input phase, turns the queue into
// the current frame's state. Nothing queued is visible before that call.
#include <cstdint>
#include <vector>

#include "engine/math/Vec2.h"
#include "engine/math/Vec3.h"
#include "engine/platform/KeyCode.h"

namespace eng {

enum class TouchPhase {
    Began,       // the finger went down this frame
    Moved,       // it moved since the last frame
    Stationary,  // it is down and did not move
    Ended,       // it was lifted this frame; gone next frame
    Canceled     // the system took it away this frame; gone next frame
};

const char* ToString(TouchPhase phase);

struct Touch {
    int fingerId = 0;
    Vec2 position;       // pixels, origin bottom-left
    Vec2 deltaPosition;  // pixels moved since the previous frame
    TouchPhase phase = TouchPhase::Began;
};

class Input {
  public:
    // Touches of the current frame in the order their fingers went down.
    static int touchCount();
    // The i-th touch; a default Touch (phase Canceled, finger -1) when i is out of range.
    static Touch touch(int i);

    // True only in the frame the key went down.
    static bool getKeyDown(KeyCode key);
    // True from the frame it went down while it is held (false in the frame it went up).
    static bool getKey(KeyCode key);
    // True only in the frame the key went up.
    static bool getKeyUp(KeyCode key);

    // Queues a touch event with its delta computed from the finger's last known position (zero for
    // Began). Events of one finger are applied in order: at most one phase change per finger per frame,
    // so a Began and an Ended queued together are seen in two frames; moves in a row merge into one Moved
    // whose delta is their sum.
    static void queueTouch(int fingerId, Vec2 position, TouchPhase phase);
    // Queues a touch event as given (its delta is taken as is).
    static void queueTouch(const Touch& touch);
    // Queues a key going down or up. As with touches, each key changes at most once per frame, so a down
    // and an up queued together give getKeyDown in one frame and getKeyUp in the next.
    static void queueKey(KeyCode key, bool down);

    // Makes queued input current; fingers without events stay down as Stationary, those that ended in
    // the previous frame are dropped.
    static void advanceFrame();

    // The device's acceleration in units of gravity (x right, y up, z out of the screen when held
    // upright); (0, 0, 0) on devices without a sensor. Platforms (and tests) set it.
    static Vec3 acceleration();
    static void setAcceleration(Vec3 a);

    // Forgets the keys of the current frame (went down, held, went up), so code running later in the
    // frame does not see a key that was already answered. Queued input stays.
    static void resetInputAxes();

    // Clears the current state and the queue. For tests.
    static void reset();
};

}  // namespace eng
