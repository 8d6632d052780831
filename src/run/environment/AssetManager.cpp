#include "run/environment/AssetManager.h"

#include <string>

#include "engine/core/Resources.h"
#include "engine/core/Template.h"
#include "engine/core/World.h"

void AssetManager::Initialize() {
    for (const auto& [info, name] : NORVAK::Velmor::Level::EnvironmentBaseInfo::AllGroundKinds()) {
        const std::string path = GroundModelFolder + name;
        if (!eng::Resources::exists(path, ".node.json")) continue;
        auto tpl = eng::Resources::loadTemplate(path);
        if (!tpl) continue;
        eng::Node& model = world().clone(*tpl, &node());
        // Asleep below the track: only its pooled copies are seen.
        model.activate(false);
        model.xform().setLocalPosition({0, -500, 0});
        _baseModels.insert_or_assign(info, eng::Ref<eng::Node>(model));
    }
}
