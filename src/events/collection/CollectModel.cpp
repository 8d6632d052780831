#include "events/collection/CollectModel.h"

#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/Resources.h"
#include "engine/core/Template.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"

void CollectModel::awake() {
    if (made_) return;
    if (!eng::Resources::exists(kTemplatePath, ".node.json")) {
        eng::Log::warning("CollectModel: no showcase model in the content");
        return;
    }
    const auto tpl = eng::Resources::loadTemplate(kTemplatePath);
    if (!tpl || tpl->name() != kModelName) {
        eng::Log::warning("CollectModel: the showcase template holds no CollectModel3");
        return;
    }
    made_ = &world().clone(*tpl, obj ? obj : &node());
}

void CollectModel::registerType() {
    eng::TypeRegistry::add<CollectModel>("CollectModel", {ENG_FIELD(CollectModel, obj)});
}
