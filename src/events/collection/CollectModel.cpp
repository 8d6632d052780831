/*
 * Adds a model from a template to a node when a component wakes, and puts a downloaded picture on
 * a mesh. Both awake methods leave the scene as it was when their input is missing.
 */
#include "events/collection/CollectModel.h"

#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/Resources.h"
#include "engine/core/Template.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/render/MeshRenderer.h"
#include "events/collection/CollectActivityManager.h"
#include "run/pickups/Pickup.h"

void CollectModel::awake() {
    // The copy constructor does not carry made_ over, so a cloned component passes this check and
    // makes a model of its own.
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
    // On a pickup the showcase is the pickup's look: it shows and hides with the pickup.
    if (auto* controller = node().get<PickupController>(); controller && !controller->meshRenderer2)
        controller->meshRenderer2 = made_->get<eng::MeshRenderer>();
}

void CollectModel::registerType() {
    eng::TypeRegistry::add<CollectModel>("CollectModel", {ENG_FIELD(CollectModel, obj)});
}

void CollectModelFull::awake() {
    const std::string& picture = CollectActivityAssets::CollectAssetPic;
    // An empty path means no picture has arrived, so the material keeps its texture.
    if (!meshRenderer || picture.empty()) return;
    meshRenderer->material().texture = picture;
}

void CollectModelFull::registerType() {
    eng::TypeRegistry::add<CollectModelFull>("CollectModelFull", {ENG_FIELD(CollectModelFull, meshRenderer)});
}
