/*
 * Converts between screen pixels and a tree's units through one cached fit of the screen size
 * against the manual size. The point conversions and the size getters go through fit(), which
 * reworks its result when one of its inputs differs, so callers need not announce a change.
 */
#include "engine/ui/Root.h"

#include "engine/core/Node.h"
#include "engine/core/World.h"
#include "engine/platform/Screen.h"
#include "engine/ui/Draw.h"

namespace ui {

const Root::Fit& Root::fit() const {
    const int screenW = eng::Screen::width(), screenH = eng::Screen::height();
    Fit& f = fit_;
    // The manual fields are public and set directly, so the inputs are compared on each call; a
    // new input to the fit has to join this test and the copies below.
    if (f.screenWidth == screenW && f.screenHeight == screenH && f.manualWidth == manualWidth &&
        f.manualHeight == manualHeight && f.fitWidth == fitWidth && f.fitHeight == fitHeight)
        return f;
    f.screenWidth = screenW, f.screenHeight = screenH, f.manualWidth = manualWidth;
    f.manualHeight = manualHeight, f.fitWidth = fitWidth, f.fitHeight = fitHeight;
    // Sizes of 0 or less count as 1 to keep the divisions below finite.
    const float sw = static_cast<float>(screenW > 0 ? screenW : 1);
    const float sh = static_cast<float>(screenH > 0 ? screenH : 1);
    const float mw = static_cast<float>(manualWidth > 0 ? manualWidth : 1);
    const float mh = static_cast<float>(manualHeight > 0 ? manualHeight : 1);
    float h = mh;
    if (fitWidth && fitHeight) {
        // The narrower screen is limited by its width, the wider one by its height.
        h = (sw / sh < mw / mh) ? mw * sh / sw : mh;
    } else if (fitWidth) {
        // A 1280 wide layout on a 1080 by 1920 screen gets a height of about 2276 and 0.84375
        // pixels per unit, so 1080 pixels span 1280 units.
        h = mw * sh / sw;
    }
    f.activeHeight = h < 1.0f ? 1.0f : h;
    f.pixelsPerUnit = sh / f.activeHeight;
    f.virtualSize = {static_cast<float>(screenW) / f.pixelsPerUnit,
                     static_cast<float>(screenH) / f.pixelsPerUnit};
    return f;
}

float Root::activeHeight() const {
    return fit().activeHeight;
}

float Root::pixelsPerUnit() const {
    return fit().pixelsPerUnit;
}

eng::Vec2 Root::virtualSize() const {
    return fit().virtualSize;
}

eng::Vec3 Root::screenToWorld(eng::Vec2 p) const {
    const float ppu = pixelsPerUnit();
    const eng::Vec3 origin = hasNode() ? node().xform().position() : eng::Vec3::zero();
    // The root's position maps to the screen's centre, hence half the screen is taken off before
    // scaling.
    return {origin.x + (p.x - static_cast<float>(eng::Screen::width()) * 0.5f) / ppu,
            origin.y + (p.y - static_cast<float>(eng::Screen::height()) * 0.5f) / ppu, origin.z};
}

eng::Vec2 Root::worldToScreen(eng::Vec3 w) const {
    const float ppu = pixelsPerUnit();
    const eng::Vec3 origin = hasNode() ? node().xform().position() : eng::Vec3::zero();
    return {(w.x - origin.x) * ppu + static_cast<float>(eng::Screen::width()) * 0.5f,
            (w.y - origin.y) * ppu + static_cast<float>(eng::Screen::height()) * 0.5f};
}

void Root::paint2D(eng::DrawList& list) const {
    collectDraw(*this, list);
}

std::vector<Root*> Root::all(eng::World& world) {
    return world.findAll<Root>();
}

}  // namespace ui
