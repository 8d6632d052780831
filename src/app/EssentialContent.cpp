#include "app/EssentialContent.h"

#include <unistd.h>

#include <filesystem>

#include "app/GameTypes.h"
#include "engine/core/Resources.h"
#include "engine/render/Model.h"

namespace velmor_app {

namespace {

// The resource path of a content file: its name without the extension the loaders add.
std::string_view ResourcePath(std::string_view file, std::string_view extension) {
    return file.substr(0, file.size() - extension.size());
}

bool EndsWith(std::string_view text, std::string_view end) {
    return text.size() >= end.size() && text.substr(text.size() - end.size()) == end;
}

// Loads the file as the game will (scene, template or model); the loaded one stays in the loaders'
// caches, so the game does not read it twice.
bool Loads(std::string_view file) {
    if (EndsWith(file, ".scene.json"))
        return eng::Resources::loadScene(ResourcePath(file, ".scene.json")) != nullptr;
    if (EndsWith(file, ".node.json"))
        return eng::Resources::loadTemplate(ResourcePath(file, ".node.json")) != nullptr;
    if (EndsWith(file, ".glb")) return eng::Model::load(ResourcePath(file, ".glb")) != nullptr;
    return false;
}

}  // namespace

std::string EssentialContentProblem() {
    // Templates are checked against the registered types: they are registered first (again later is
    // harmless, each registration replaces its own).
    RegisterGameTypes();
    for (const std::string_view file : kEssentialContent) {
        const std::string path = eng::Resources::contentRoot() + "/" + std::string(file);
        std::error_code ec;
        if (!std::filesystem::exists(path, ec)) return path + " (missing)";
        if (!std::filesystem::is_regular_file(path, ec)) return path + " (not a file)";
        if (::access(path.c_str(), R_OK) != 0) return path + " (not readable)";
        if (!Loads(file)) return path + " (damaged: it does not load)";
    }
    return {};
}

}  // namespace velmor_app
