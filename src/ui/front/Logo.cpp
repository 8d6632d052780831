/*
 * Runs the splash in two phases split by isDraw_: hold the picture on the real-time clock, then
 * poll each frame until the requested scene is loaded.
 */
#include "ui/front/Logo.h"

#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/core/Resources.h"
#include "engine/core/Scenes.h"
#include "engine/core/Time.h"
#include "engine/core/TypeRegistry.h"
#include "engine/render/Texture2D.h"

void Logo::start() {
    time_ = eng::Time::realtimeSinceStartup();
    if (eng::Resources::exists("Textures/Halvex_logo", ".png"))
        logo_ = eng::Texture2D::load("Textures/Halvex_logo");
    if (logo_ && picture) picture->texture = logo_;
}

void Logo::update() {
    if (!isDraw_) {
        // The loading scene is in and draws its own screen: the splash goes.
        if (eng::Engine::current().scenes().isLoaded(sceneToLoad)) node().activate(false);
        return;
    }
    if (eng::Time::realtimeSinceStartup() - time_ < 1.0) return;
    time_ = 0.0;
    // Cleared together with the request, so later frames take the branch above and cannot ask for
    // the scene twice.
    isDraw_ = false;
    // Additive, so this node outlives the load and can hide itself.
    eng::Engine::current().scenes().load(sceneToLoad, eng::LoadMode::Additive);
}

void Logo::registerType() {
    eng::TypeRegistry::add<Logo>("Logo", {ENG_FIELD(Logo, picture), ENG_FIELD(Logo, sceneToLoad)});
}
