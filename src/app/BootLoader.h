#pragma once
// Loads a named scene additively, in the background, and reports when it is in (the loading screen
// loads the menus with it); a scene that fails to load stops the game.
#include <memory>
#include <string>

#include "engine/core/Scenes.h"
#include "engine/core/Script.h"

namespace velmor_app {

class BootLoader : public eng::Script {
  public:
    std::string scene = "Merge";
    // Hidden once the scene is in (the loading screen).
    eng::Node* hideWhenLoaded = nullptr;

    void start() override;
    void update() override;

    bool loaded() const { return loaded_; }
    // The gameplay scene that failed to load in this process (it then asked the engine to quit), or "".
    static const std::string& failedScene() { return failedScene_; }
    static void registerType();

  private:
    std::shared_ptr<eng::SceneLoadOp> op_;
    bool loaded_ = false;
    static inline std::string failedScene_;
};

}  // namespace velmor_app
