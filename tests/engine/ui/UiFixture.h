/*
 * Puts screen size, input and UI events into a known state before each test and clears them
 * afterwards, because they are static state that would otherwise carry over into the next test.
 * Nodes hang under the UI root unless a parent is given.
 */
#pragma once
// A world with a UI root on a 720 x 1280 screen at one pixel per unit, for the toolkit's tests.
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/core/World.h"
#include "engine/platform/Input.h"
#include "engine/platform/Screen.h"
#include "engine/ui/Events.h"
#include "engine/ui/Root.h"

namespace uitest {

class UiFixture : public ::testing::Test {
  protected:
    UiFixture() {
        eng::Screen::setSize(720, 1280);
        eng::Input::reset();
        ui::Events::reset();
        eng::Node& r = engine.world().create("UI Root");
        root = &r.add<ui::Root>();
        // Equal to the screen's 1280 pixels, so 1280 / 1280 gives one pixel per unit.
        root->manualHeight = 1280;
        root->fitHeight = true;
    }
    ~UiFixture() override {
        ui::Events::reset();
        eng::Input::reset();
        eng::Screen::resetForTests();
    }
    eng::Node& make(const char* name, eng::Node* parent = nullptr) {
        return engine.world().create(name, parent ? parent : &root->node());
    }
    void frame(double dt = 1.0 / 60.0) { engine.runFrame(dt); }
    void frames(int n, double dt = 1.0 / 60.0) {
        for (int i = 0; i < n; ++i) frame(dt);
    }

    // Destroyed after the destructor's body has run, so the resets there happen while the nodes
    // still exist.
    eng::Engine engine;
    ui::Root* root = nullptr;
};

}  // namespace uitest
