#include "app/EssentialContent.h"

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <vector>

#include "app/GameTypes.h"
#include "engine/core/EngineTypes.h"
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

// The order files are loaded in: models, then templates, then scenes. A template names models and a
// scene templates, so a damaged model is named itself rather than the first template built of it.
int LoadOrder(std::string_view file) {
    if (EndsWith(file, ".glb")) return 0;
    if (EndsWith(file, ".node.json")) return 1;
    return 2;
}

}  // namespace

std::string EssentialContentProblem() {
    const std::string root = eng::Resources::contentRoot() + "/";
    // Every file there first: a missing one is named as missing, not as what fails to load without it.
    for (const std::string_view file : kEssentialContent) {
        const std::string path = root + std::string(file);
        std::error_code ec;
        if (!std::filesystem::exists(path, ec)) return path + " (missing)";
        if (!std::filesystem::is_regular_file(path, ec)) return path + " (not a file)";
        if (::access(path.c_str(), R_OK) != 0) return path + " (not readable)";
    }
    // Templates are checked against the registered types, the engine's and the game's: they are
    // registered first, as the engine does when it starts (again later is harmless, each registration
    // replaces its own).
    eng::registerEngineTypes();
    RegisterGameTypes();
    std::vector<std::string_view> files(kEssentialContent.begin(), kEssentialContent.end());
    std::stable_sort(files.begin(), files.end(),
                     [](std::string_view a, std::string_view b) { return LoadOrder(a) < LoadOrder(b); });
    for (const std::string_view file : files)
        if (!Loads(file)) return root + std::string(file) + " (damaged: it does not load)";
    return {};
}

}  // namespace velmor_app
