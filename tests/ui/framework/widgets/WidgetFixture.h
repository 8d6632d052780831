#pragma once
// A world with a UI root on a 720 x 1280 screen at one pixel per unit, for the widget kit's tests.
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/core/World.h"
#include "engine/platform/Input.h"
#include "engine/platform/Screen.h"
#include "engine/ui/Events.h"
#include "engine/ui/Root.h"
#include "engine/ui/Widget.h"

namespace widgettest {

class WidgetFixture : public ::testing::Test {
  protected:
    WidgetFixture() {
        eng::Screen::setSize(720, 1280);
        eng::Input::reset();
        ui::Events::reset();
        eng::Node& r = engine.world().create("UI Root");
        root = &r.add<ui::Root>();
        root->manualHeight = 1280;
        root->fitHeight = true;
    }
    ~WidgetFixture() override {
        ui::Events::reset();
        eng::Input::reset();
        eng::Screen::resetForTests();
    }
    eng::Node& make(const char* name, eng::Node* parent = nullptr) {
        return engine.world().create(name, parent ? parent : &root->node());
    }
    // A child carrying a plain widget of that size.
    ui::Widget& box(const char* name, eng::Node& parent, int w, int h) {
        ui::Widget& wd = make(name, &parent).add<ui::Widget>();
        wd.setSize(w, h);
        return wd;
    }
    void frame(double dt = 1.0 / 60.0) { engine.runFrame(dt); }
    void frames(int n, double dt = 1.0 / 60.0) {
        for (int i = 0; i < n; ++i) frame(dt);
    }

    eng::Engine engine;
    ui::Root* root = nullptr;
};

}  // namespace widgettest
