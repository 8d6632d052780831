/*
 * Starts loading one scene additively in start and polls the operation from update until it is
 * done. The finish hides the configured node, and a failure keeps the scene's name before the
 * engine is asked to quit.
 */
#include "app/BootLoader.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/TypeRegistry.h"

namespace velmor_app {

void BootLoader::registerType() {
    eng::TypeRegistry::add<BootLoader>("BootLoader",
                                       {ENG_FIELD(BootLoader, scene), ENG_FIELD(BootLoader, hideWhenLoaded)});
}

void BootLoader::start() {
    op_ = eng::Engine::current().scenes().loadAsync(scene, eng::LoadMode::Additive);
}

void BootLoader::update() {
    if (loaded_ || !op_ || !op_->isDone()) return;
    // Set before the result is looked at, so the finish is handled once; loaded() is therefore
    // true after a failed load too.
    loaded_ = true;
    if (hideWhenLoaded) hideWhenLoaded->activate(false);
    if (op_->succeeded())
        eng::Log::info("boot: scene \"" + scene + "\" loaded");
    else {
        // Without its gameplay scene the game has nothing to run: it stops rather than idle on.
        eng::Log::error("boot: scene \"" + scene + "\" could not be loaded");
        failedScene_ = scene;
        eng::Engine::current().requestQuit();
    }
}

}  // namespace velmor_app
