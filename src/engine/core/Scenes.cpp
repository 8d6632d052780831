/*
 * Loads, unloads and finds scenes by name, keeping loaded_ in step with the scene ids the World
 * works with. Both kinds of load end in build(): load() calls it at once, while loadAsync() hands
 * tick() to the engine and the build happens in a later tick. A registered builder wins over a
 * content file of the same name, and nothing is torn down until one of them is found. sceneLoaded
 * fires last, once the active scene is settled.
 */
#include "engine/core/Scenes.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/Template.h"
#include "engine/core/World.h"

namespace eng {

Scenes::Scenes(Engine& engine) : engine_(&engine) {
    // The objects made before any load belong to an unnamed first scene.
    loaded_.push_back({1, ""});
}

void Scenes::registerScene(std::string name, Builder build) {
    // Registering a name again replaces its builder, so a name has one entry at most.
    for (auto& [n, b] : builders_)
        if (n == name) {
            b = std::move(build);
            return;
        }
    builders_.emplace_back(std::move(name), std::move(build));
}

bool Scenes::exists(std::string_view name) const {
    for (const auto& [n, b] : builders_)
        if (n == name) return true;
    return Resources::exists("Scenes/" + std::string(name), ".scene.json");
}

bool Scenes::build(const std::string& name, LoadMode mode) {
    const Builder* builder = nullptr;
    for (const auto& [n, b] : builders_)
        if (n == name) builder = &b;
    std::shared_ptr<const Template> file;
    if (!builder) {
        file = Resources::loadScene("Scenes/" + name);
        if (!file) {
            Log::error("Scene '" + name + "' could not be loaded: no such scene");
            return false;
        }
    }
    World& world = engine_->world();
    if (mode == LoadMode::Single) {
        for (const SceneInfo& s : loaded_) world.destroyScene(s.id);
        loaded_.clear();
        engine_->time().sceneLoadTime = engine_->time().time;
    }
    SceneId id = nextId_++;
    loaded_.push_back({id, name});
    // Put back after an additive build only if it is still loaded, since the builder may have
    // unloaded it.
    SceneId previous = world.activeScene();
    world.setActiveScene(id);
    if (builder)
        (*builder)(world);
    else
        file->instantiateRoots(world);
    // An additive load leaves the active scene as it was.
    if (mode == LoadMode::Additive && previous != id && isLoadedId(previous)) world.setActiveScene(previous);
    sceneLoaded.invoke(name);
    return true;
}

bool Scenes::isLoadedId(SceneId id) const {
    for (const SceneInfo& s : loaded_)
        if (s.id == id) return true;
    return false;
}

bool Scenes::load(std::string_view name, LoadMode mode) {
    // The copy is needed: reloadActive() passes a view of a name stored in loaded_, which build()
    // clears in Single mode before it uses the name again.
    return build(std::string(name), mode);
}

std::shared_ptr<SceneLoadOp> Scenes::loadAsync(std::string_view name, LoadMode mode) {
    auto op = std::make_shared<SceneLoadOp>();
    op->name_ = std::string(name);
    op->mode_ = mode;
    if (!exists(name)) {
        Log::error("Scene '" + op->name_ + "' could not be loaded: no such scene");
        op->ok_ = false;
        op->done_ = true;
        return op;
    }
    engine_->track([this, op] { return tick(*op); });
    return op;
}

// Answers true while there is more to do. The first three ticks only raise the progress (0.9 * 2 /
// 3 = 0.6 on the second), so the build comes on the fourth at the earliest.
bool Scenes::tick(SceneLoadOp& op) {
    constexpr int kStages = 3;
    if (op.stage_ < kStages) {
        ++op.stage_;
        op.progress_ = 0.9f * static_cast<float>(op.stage_) / kStages;
        return true;
    }
    if (!op.allow_) return true;
    op.ok_ = build(op.name_, op.mode_);
    op.progress_ = 1.0f;
    op.done_ = true;
    return false;
}

bool Scenes::unload(std::string_view name) {
    // Takes the first entry of that name; a scene loaded additively twice needs two calls.
    for (std::size_t i = 0; i < loaded_.size(); ++i) {
        if (loaded_[i].name != name) continue;
        SceneId id = loaded_[i].id;
        loaded_.erase(loaded_.begin() + static_cast<std::ptrdiff_t>(i));
        engine_->world().destroyScene(id);
        // With no scene left to fall back on, the active id stays as it is and activeName()
        // answers an empty string.
        if (engine_->world().activeScene() == id && !loaded_.empty())
            engine_->world().setActiveScene(loaded_.front().id);
        return true;
    }
    return false;
}

SceneId Scenes::active() const {
    return engine_->world().activeScene();
}

const std::string& Scenes::activeName() const {
    static const std::string none;
    for (const SceneInfo& s : loaded_)
        if (s.id == active()) return s.name;
    return none;
}

bool Scenes::setActive(std::string_view name) {
    for (const SceneInfo& s : loaded_)
        if (s.name == name) {
            engine_->world().setActiveScene(s.id);
            return true;
        }
    return false;
}

bool Scenes::isLoaded(std::string_view name) const {
    for (const SceneInfo& s : loaded_)
        if (s.name == name) return true;
    return false;
}

}  // namespace eng
