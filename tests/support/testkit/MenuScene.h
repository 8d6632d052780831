#pragma once
// The menu scene's root as the shipped scene holds it: the message centre, the screen controller and
// its three anchors, settled by one frame. Tests of screens and popups of the shipped layouts open
// them through it.
#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/core/World.h"
#include "ui/framework/UIButtonChangeScreen.h"
#include "ui/framework/UIScreenController.h"

namespace testkit {

inline UIScreenController& MakeMenuScene(eng::Engine& engine) {
    eng::Node& menu = engine.world().create("MenuUI");
    menu.add<MessageCenter>();
    auto& controller = menu.add<UIScreenController>();
    controller.screenAnchor = &engine.world().create("ScreenAnchor", &menu);
    controller.popupAnchor = &engine.world().create("PopupAnchor", &menu);
    controller.backgroundAnchor = &engine.world().create("BackgroundAnchor", &menu);
    engine.runFrame();
    return controller;
}

}  // namespace testkit
