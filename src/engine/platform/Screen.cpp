/*
 * Keeps the screen's values in one static State; the setters correct what they are given, so the
 * getters can answer without checks.
 */
#include "engine/platform/Screen.h"

#include <optional>

namespace eng {

namespace {

struct State {
    int width = 1080;
    int height = 1920;
    float dpi = 0.0f;
    std::optional<ScreenRect> safeArea;  // none: the whole screen
    bool keepAwake = false;
};

State& state() {
    static State s;
    return s;
}

// Edges may touch: x 0 with width 1080 fits a 1080 pixel screen, x 1 does not.
bool fits(const ScreenRect& r, int width, int height) {
    return r.x >= 0 && r.y >= 0 && r.width >= 0 && r.height >= 0 && r.x + r.width <= width &&
           r.y + r.height <= height;
}

}  // namespace

int Screen::width() {
    return state().width;
}
int Screen::height() {
    return state().height;
}
float Screen::dpi() {
    return state().dpi;
}

ScreenRect Screen::safeArea() {
    const State& s = state();
    // Computed at each call, so an unset area follows later size changes.
    return s.safeArea.value_or(ScreenRect{0, 0, s.width, s.height});
}

bool Screen::keepAwake() {
    return state().keepAwake;
}

void Screen::setSize(int width, int height) {
    State& s = state();
    s.width = width < 0 ? 0 : width;
    s.height = height < 0 ? 0 : height;
    // An area 1800 high fits 1920 but not a screen turned to 1080, so it is dropped.
    if (s.safeArea && !fits(*s.safeArea, s.width, s.height)) s.safeArea.reset();
}

void Screen::setDpi(float dpi) {
    // NaN fails the comparison and becomes 0 as well.
    state().dpi = dpi > 0.0f ? dpi : 0.0f;
}

void Screen::setSafeArea(const ScreenRect& area) {
    State& s = state();
    if (fits(area, s.width, s.height))
        s.safeArea = area;
    else
        s.safeArea.reset();
}

void Screen::setKeepAwake(bool keepAwake) {
    state().keepAwake = keepAwake;
}

void Screen::resetForTests() {
    state() = State{};
}

}  // namespace eng
