/*
 * Turns mouse and key events into touches and keys queued on eng::Input. The mouse finger has
 * state: a press opens a touch, and moves, release and cancel do nothing unless one is open, so a
 * touch is never begun twice or ended twice. The key finger has none, because one key press queues
 * its whole gesture at once, measured from the current window size.
 */
#include "engine/present/DesktopInput.h"

#include <algorithm>

#include "engine/platform/Input.h"

namespace eng {

void DesktopInput::setWindowSize(int width, int height) {
    // A window reported as 0 by 0 counts as 1 by 1, so the centre and stroke length stay above
    // zero.
    width_ = std::max(1, width);
    height_ = std::max(1, height);
}

Vec2 DesktopInput::toTouch(int x, int y) const {
    // In a window 720 high, row 0 becomes y 719 and row 719 becomes y 0.
    return {static_cast<float>(x), static_cast<float>(height_ - 1 - y)};
}

float DesktopInput::strokeLength() const {
    return 0.2f * static_cast<float>(std::min(width_, height_));
}

Vec2 DesktopInput::centre() const {
    return {static_cast<float>(width_) * 0.5f, static_cast<float>(height_) * 0.5f};
}

void DesktopInput::mouseDown(int x, int y) {
    if (mouseHeld_) return;
    mouseHeld_ = true;
    lastMouse_ = toTouch(x, y);
    Input::queueTouch(kMouseFinger, lastMouse_, TouchPhase::Began);
}

void DesktopInput::mouseMove(int x, int y) {
    if (!mouseHeld_) return;
    const Vec2 p = toTouch(x, y);
    if (p == lastMouse_) return;
    lastMouse_ = p;
    Input::queueTouch(kMouseFinger, p, TouchPhase::Moved);
}

void DesktopInput::mouseUp(int x, int y) {
    if (!mouseHeld_) return;
    // Queues a last Moved when the release is somewhere new. It must run before mouseHeld_ is
    // cleared, or mouseMove would return at once.
    mouseMove(x, y);
    mouseHeld_ = false;
    Input::queueTouch(kMouseFinger, lastMouse_, TouchPhase::Ended);
}

void DesktopInput::cancel() {
    if (!mouseHeld_) return;
    mouseHeld_ = false;
    Input::queueTouch(kMouseFinger, lastMouse_, TouchPhase::Canceled);
}

void DesktopInput::stroke(Vec2 direction) {
    const Vec2 from = centre();
    // At 1280 by 720 an up stroke is 144 long, from (640, 360) to (640, 504).
    const Vec2 to = from + direction * strokeLength();
    Input::queueTouch(kKeyFinger, from, TouchPhase::Began);
    Input::queueTouch(kKeyFinger, Vec2::lerpUnclamped(from, to, 0.5f), TouchPhase::Moved);
    Input::queueTouch(kKeyFinger, to, TouchPhase::Moved);
    Input::queueTouch(kKeyFinger, to, TouchPhase::Ended);
}

void DesktopInput::key(KeyCode code, bool down, bool repeat) {
    if (!repeat) Input::queueKey(code, down);
    if (!down || repeat) return;
    switch (code) {
        case KeyCode::UpArrow:
        case KeyCode::W:
            stroke({0, 1});
            break;
        case KeyCode::DownArrow:
        case KeyCode::S:
            stroke({0, -1});
            break;
        case KeyCode::LeftArrow:
        case KeyCode::A:
            stroke({-1, 0});
            break;
        case KeyCode::RightArrow:
        case KeyCode::D:
            stroke({1, 0});
            break;
        case KeyCode::Space:
            Input::queueTouch(kKeyFinger, centre(), TouchPhase::Began);
            Input::queueTouch(kKeyFinger, centre(), TouchPhase::Ended);
            break;
        default:
            break;
    }
}

}  // namespace eng
