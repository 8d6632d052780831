#pragma once
// Turns desktop events into the phone input the game reads: the mouse with its left button held is
// a touch (finger 0); arrow keys and W/A/S/D make a short swipe stroke (finger 1) from the middle of
// the window, one fifth of its smaller side long, up/down/left/right; space taps the middle (finger 1);
// every key also goes to eng::Input as a key, so Escape reaches the game as the back key.
//
// Strokes go through Input::queueTouch as down, two moves and a lift, which the input queue spreads
// over three frames (Began, Moved, Ended) exactly like a real quick swipe. Window pixels have their
// origin at the top-left; touches at the bottom-left, so y is flipped here. Independent of SDL, so
// the mapping is tested without a window.
#include "engine/math/Vec2.h"
#include "engine/platform/KeyCode.h"

namespace eng {

class DesktopInput {
  public:
    static constexpr int kMouseFinger = 0;
    static constexpr int kKeyFinger = 1;

    void setWindowSize(int width, int height);
    void mouseDown(int x, int y);
    void mouseMove(int x, int y);
    void mouseUp(int x, int y);
    // A key went down or up; repeat is the keyboard's auto-repeat (ignored for gestures).
    void key(KeyCode code, bool down, bool repeat = false);
    // Lifts a held mouse touch as cancelled (the window lost focus).
    void cancel();

    float strokeLength() const;
    Vec2 centre() const;

  private:
    Vec2 toTouch(int x, int y) const;
    void stroke(Vec2 direction);

    int width_ = 1280, height_ = 720;
    bool mouseHeld_ = false;
    Vec2 lastMouse_;
};

}  // namespace eng
