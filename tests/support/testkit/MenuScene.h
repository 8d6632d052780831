#pragma once
// The menu scene's root as the shipped scene holds it: the message centre, the screen controller and
// its three anchors, settled by one frame. Tests of screens and popups of the shipped layouts open
// them through it.
#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/core/Resources.h"
#include "engine/core/World.h"
#include "framework/events/Layers.h"
#include "ui/framework/ScreenFrameworkTypes.h"
#include "ui/framework/UIButtonChangeScreen.h"
#include "ui/framework/UIScreenController.h"
#include "ui/ingame/PlayLoopTypes.h"
#include "velmor_source_dir.h"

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

// The menu scene over the shipped content, as the popups' tests open them: the engine's layers, the
// screen framework's and the play loop's types registered, the controller's statics reset.
inline UIScreenController& MakeShippedMenuScene(eng::Engine& engine) {
    Layers::RegisterEngineLayers();
    uiframework::registerTypes();
    playloop::registerTypes();
    eng::Resources::setContentRoot(VELMOR_SOURCE_DIR "/content");
    UIScreenController::ResetForTests();
    return MakeMenuScene(engine);
}

// How many times the name stands in the popup queue: the scene's, or the detached navigation's without
// a menu scene.
inline int QueuedPopups(const std::string& name) {
    const std::vector<std::string> queue = UIScreenController::popupQueueNames();
    return static_cast<int>(std::count(queue.begin(), queue.end(), name));
}

// Empties the detached navigation (what requests made without a menu scene left), keeping the events'
// handlers.
inline void ClearDetachedNavigation() {
    UIScreenController::topScreenName.clear();
    UIScreenController::popupQueue.clear();
    UIScreenController::detachedMessages.clear();
    UIScreenController::detachedSlideIns.clear();
}

}  // namespace testkit
