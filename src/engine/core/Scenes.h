#pragma once
// Named scenes, loaded singly (every object not kept across scenes is destroyed) or additively,
// at once or as an asynchronous operation. A scene comes from a builder registered in code or from
// the content file "Scenes/<name>.scene.json" ({"roots": [node, ...]}, nodes as in templates).
//
// Asynchronous loads advance once per frame at phase 1: progress goes 0.3, 0.6, 0.9 and holds at 0.9
// while activation is not allowed; the frame after activation is allowed (or after 0.9 is reached)
// the scene is built, progress becomes 1 and the operation is done.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Node.h"
#include "engine/core/Routine.h"

namespace eng {

class Engine;
class World;

enum class LoadMode { Single, Additive };

class SceneLoadOp final : public AsyncOp {
  public:
    float progress() const override { return progress_; }
    bool isDone() const override { return done_; }
    bool allowActivation() const { return allow_; }
    void setAllowActivation(bool on) { allow_ = on; }
    // False when the scene was unknown (the operation is done at once).
    bool succeeded() const { return ok_; }

  private:
    friend class Scenes;
    std::string name_;
    LoadMode mode_ = LoadMode::Single;
    int stage_ = 0;
    float progress_ = 0;
    bool allow_ = true, done_ = false, ok_ = true;
};

struct SceneInfo {
    SceneId id;
    std::string name;
};

class Scenes {
  public:
    using Builder = std::function<void(World&)>;

    explicit Scenes(Engine& engine);

    void registerScene(std::string name, Builder build);
    bool exists(std::string_view name) const;

    // False, logged, when no such scene exists (nothing is unloaded then).
    bool load(std::string_view name, LoadMode mode = LoadMode::Single);
    std::shared_ptr<SceneLoadOp> loadAsync(std::string_view name, LoadMode mode = LoadMode::Single);
    // Destroys the objects of a loaded scene.
    bool unload(std::string_view name);
    bool reloadActive() { return load(activeName(), LoadMode::Single); }

    SceneId active() const;
    const std::string& activeName() const;
    bool setActive(std::string_view name);
    const std::vector<SceneInfo>& loaded() const { return loaded_; }
    bool isLoaded(std::string_view name) const;

    // Raised after a scene's objects are built and woken, with the scene's name.
    Event<const std::string&> sceneLoaded;

  private:
    bool build(const std::string& name, LoadMode mode);
    bool tick(SceneLoadOp& op);
    bool isLoadedId(SceneId id) const;

    Engine* engine_;
    std::vector<std::pair<std::string, Builder>> builders_;
    std::vector<SceneInfo> loaded_;
    SceneId nextId_ = 2;
};

}  // namespace eng
