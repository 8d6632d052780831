#pragma once
// Scripted player input, one frame at a time. Gestures are appended in call order; step() queues the
// next frame's events through eng::Input's feeding calls, so a test (or the frame loop's driver) does
//   script.step(); eng::Input::advanceFrame();   // or: script.step(); app.step(1);
// and the game sees the events in that frame. Positions are pixels; every gesture uses one finger.
#include <deque>
#include <vector>

#include "engine/math/Vec2.h"
#include "engine/platform/Input.h"

namespace testkit {

class InputScript {
  public:
    explicit InputScript(int fingerId = 0) : fingerId_(fingerId) {}

    // Down at `from` (Began), `frames` equal moves (Moved) reaching `to`, then lifted there (`end`, Ended
    // unless a cancel is wanted): frames + 2 frames in all. frames below 1 count as 1.
    InputScript& swipe(eng::Vec2 from, eng::Vec2 to, int frames,
                       eng::TouchPhase end = eng::TouchPhase::Ended);
    // Down and up at one spot in consecutive frames.
    InputScript& tap(eng::Vec2 pos);
    // Two taps in four consecutive frames.
    InputScript& doubleTap(eng::Vec2 pos);
    // The back key (Escape) down in one frame and up in the next.
    InputScript& back();
    InputScript& key(eng::KeyCode key);
    // Frames with no events (a held finger stays Stationary).
    InputScript& wait(int frames);

    // Queues the next frame's events; false (and nothing queued) when the script is used up.
    bool step();
    bool done() const { return frames_.empty(); }
    int remaining() const { return static_cast<int>(frames_.size()); }

  private:
    struct KeyEvent {
        eng::KeyCode key;
        bool down;
    };
    struct Frame {
        std::vector<eng::Touch> touches;
        std::vector<KeyEvent> keys;
    };
    void touchFrame(eng::Vec2 pos, eng::Vec2 delta, eng::TouchPhase phase);

    int fingerId_;
    std::deque<Frame> frames_;
};

}  // namespace testkit
