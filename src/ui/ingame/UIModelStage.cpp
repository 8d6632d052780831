#include "ui/ingame/UIModelStage.h"

#include <algorithm>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/Resources.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/math/Quat.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderTarget.h"
#include "engine/ui/Picture.h"
#include "engine/ui/Widget.h"
#include "framework/scene/HTransformUtil.h"

void UIModelStage::awake() {
    if (!stage) return;
    stageRef_ = stage;
    // Off the layout: the stage keeps its own pose whatever the 2D widgets do.
    stage->setParent(nullptr, false);
    stage->xform().setPosition(stagePosition);
    stage->xform().setRotation(eng::Quat::identity());
    stage->xform().setLocalScale({1, 1, 1});
    stage->activate(false);
    if (modelCamera && modelView) {
        // The picture keeps the view's proportions, so a UI unit stays square on the stage.
        const int h = std::max(1, pictureHeight);
        const int w = modelView->height > 0 ? std::max(1, h * modelView->width / modelView->height)
                                            : std::max(1, pictureWidth);
        target_ = std::make_shared<eng::RenderTarget>(w, h);
        modelCamera->orthographic = true;
        modelCamera->orthographicSize = static_cast<float>(modelView->height) / 2.0f;
        modelCamera->targetTexture = target_;
        // The models are part of the layout, not of the run's world: the run's fog (which a screen over
        // a run or after one still has set) would wash them out, so the stage is drawn without it.
        modelCamera->fogged = false;
        modelCamera->fitTo(w, h);
        modelCamera->setEnabled(false);
        modelCamera->node().xform().setLocalPosition({0, 0, 0});
        modelCamera->node().xform().setLocalRotation(eng::Quat::identity());
        modelView->renderTarget = target_;
    }
    if (modelView) modelView->node().activate(false);
}

void UIModelStage::onDestroy() {
    // The stage left the screen's tree: it goes with the screen.
    if (eng::Node* s = stageRef_.get(); s && !s->isDestroyed()) world().destroy(*s);
}

void UIModelStage::SetShown(bool shown) {
    shown_ = shown;
    if (eng::Node* s = stageRef_.get()) s->activate(shown);
    if (modelView) modelView->node().activate(shown);
}

void UIModelStage::lateUpdate() {
    // Drawn once the models stand where this frame put them; the picture starts transparent so the
    // layout shows around the models.
    if (!shown_ || !modelCamera || !target_ || eng::Engine::current().renderHook.empty()) return;
    target_->clear({0, 0, 0, 0});
    if (modelCamera->render()) ++drawnFrames_;
}

eng::Node* UIModelStage::AddModel(const std::string& templatePath) {
    eng::Node* s = stageRef_.get();
    if (!s) return nullptr;
    const auto tpl = templatePath.empty() ? nullptr : eng::Resources::loadTemplate(templatePath);
    if (!tpl) {
        eng::Log::error("UIModelStage: no model template " + templatePath);
        return nullptr;
    }
    eng::Node& model = world().clone(*tpl, s);
    HTransformUtil::SetLayerRecursively(model, s->layer());
    model.activate(false);
    return &model;
}

void UIModelStage::Stand(eng::Node& model, const ui::Widget& guide, eng::Vec3 offset, eng::Vec3 rotation,
                         eng::Vec3 scale) {
    if (!stage) return;
    model.setParent(stage, false);
    HTransformUtil::SetLayerRecursively(model, stage->layer());
    Place(model, guide, offset, rotation, scale);
    SetShown(true);
}

void UIModelStage::Place(eng::Node& model, const ui::Widget& guide, eng::Vec3 offset, eng::Vec3 rotation,
                         eng::Vec3 scale) const {
    if (!modelView) return;
    // The guide's point in the view's own units is the point across the camera's axis.
    const eng::Vec3 inView = modelView->node().xform().inverseTransformPoint(guide.node().xform().position());
    model.xform().setLocalPosition(eng::Vec3{inView.x, inView.y, modelDepth} + offset);
    model.xform().setLocalRotation(eng::Quat::euler(rotation));
    model.xform().setLocalScale(scale * modelUnit);
    model.activate(true);
}

void UIModelStage::Clear() {
    eng::Node* s = stageRef_.get();
    if (!s) return;
    std::vector<eng::Node*> models;
    for (const auto& c : s->children())
        if (!c->isDestroyed() && (!modelCamera || c.get() != &modelCamera->node())) models.push_back(c.get());
    for (eng::Node* m : models) world().destroyNow(*m);
}

int UIModelStage::modelCount() const {
    const eng::Node* s = stageRef_.get();
    if (!s) return 0;
    return static_cast<int>(std::count_if(s->children().begin(), s->children().end(), [this](const auto& c) {
        return !c->isDestroyed() && (!modelCamera || c.get() != &modelCamera->node());
    }));
}

void UIModelStage::registerType() {
    eng::TypeRegistry::add<UIModelStage>(
        "UIModelStage", {ENG_FIELD(UIModelStage, stage), ENG_FIELD(UIModelStage, modelCamera),
                         ENG_FIELD(UIModelStage, modelView), ENG_FIELD(UIModelStage, stagePosition),
                         ENG_FIELD(UIModelStage, modelUnit), ENG_FIELD(UIModelStage, modelDepth)});
}
