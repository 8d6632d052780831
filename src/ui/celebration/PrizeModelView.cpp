/*
 * Renders prize models through a camera of its own into a screen-sized target, which a picture in
 * the 2D layout then shows. awake, lateUpdate, Adopt and InterfaceAnchor go through Stage(), which
 * makes the stage node on demand and moves the camera onto it. FitToScreen keeps target, camera
 * and picture matched to the screen, and lateUpdate runs it before each draw.
 */
#include "ui/celebration/PrizeModelView.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/math/Quat.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderTarget.h"
#include "engine/ui/Picture.h"
#include "engine/ui/Root.h"
#include "framework/scene/HTransformUtil.h"

namespace {
// Only ever counts up, so a later stage never takes the height of an earlier one: the first stands
// at y = -5000, the third at -5000 - 100 * 2 = -5200.
int g_nextStage = 0;
}

void PrizeModelView::awake() {
    Stage();
}

eng::Node& PrizeModelView::Stage() {
    eng::Node* s = _stage.get();
    if (!s || s->isDestroyed()) {
        s = &world().create("PrizeModelStage");
        s->xform().setPosition({0, STAGE_DEPTH - STAGE_SPACING * static_cast<float>(g_nextStage++), 0});
        _stage = s;
    }
    // The parent test makes this block run once per camera and stage, so calling Stage() every
    // frame stays cheap. It also picks up a camera that was set after the first call.
    if (modelCamera && modelCamera->node().parent() != s) {
        // The camera draws only when the view asks (into its picture), never onto the screen.
        modelCamera->node().setParent(s, false);
        modelCamera->node().xform().setLocalPosition({0, 0, 0});
        modelCamera->node().xform().setLocalRotation(eng::Quat::identity());
        modelCamera->setEnabled(false);
        // The stage takes over the camera's layer, and Adopt and InterfaceAnchor read it back from
        // the stage for whatever they place.
        s->setLayer(modelCamera->node().layer());
        FitToScreen();
    }
    return *s;
}

void PrizeModelView::Adopt(eng::Node& model) {
    eng::Node& s = Stage();
    model.setParent(&s, true);
    HTransformUtil::SetLayerRecursively(model, s.layer());
}

eng::Node& PrizeModelView::InterfaceAnchor(const ui::Widget* at, float distance) {
    eng::Node& s = Stage();
    eng::Node& anchor = world().create("InterfaceAnchor", &s);
    anchor.setLayer(s.layer());
    if (!modelCamera) return anchor;
    const float sw = static_cast<float>(std::max(1, eng::Screen::width()));
    const float sh = static_cast<float>(std::max(1, eng::Screen::height()));
    eng::Vec2 screen{sw / 2, sh / 2};
    float pixelsPerUnit = 1;
    if (const ui::Root* root = view ? view->node().findInParents<ui::Root>() : nullptr) {
        pixelsPerUnit = root->pixelsPerUnit();
        if (at) screen = root->worldToScreen(at->node().xform().position());
    }
    // Pixels become fractions of the screen: on 1080 x 1920 the point (270, 960) gives (0.25,
    // 0.5).
    anchor.xform().setPosition(modelCamera->viewportToWorldPoint({screen.x / sw, screen.y / sh, distance}));
    anchor.xform().setRotation(modelCamera->eyeRotation());
    // The height the camera sees at that distance, over the layout's height in units.
    const float seen = 2 * distance * std::tan(modelCamera->fieldOfView * 3.14159265f / 360);
    // Example: at distance 10 with a field of view of 60 degrees the camera sees 2 * 10 * tan(30°)
    // = 11.55 units of height. With 1920 pixels and 2 pixels per layout unit the scale is 11.55 *
    // 2 / 1920 = 0.012.
    anchor.xform().setLocalScale(eng::Vec3::one() * (seen * pixelsPerUnit / sh));
    return anchor;
}

void PrizeModelView::FitToScreen() {
    const int sw = std::max(1, eng::Screen::width());
    const int sh = std::max(1, eng::Screen::height());
    // The target is rebuilt only when the screen size changes. Camera and picture must both get
    // the new one here, or the picture would go on showing the old target.
    if (!_target || _targetWidth != sw || _targetHeight != sh) {
        _target = std::make_shared<eng::RenderTarget>(sw, sh);
        _targetWidth = sw;
        _targetHeight = sh;
        if (modelCamera) {
            modelCamera->targetTexture = _target;
            modelCamera->fogged = false;  // the run's fog stays in the run
        }
        if (view) view->renderTarget = _target;
    }
    // The camera's screen is the whole screen, so that a guide's screen point maps onto it.
    if (modelCamera) modelCamera->fitTo(sw, sh);
    if (!view) return;
    // The picture covers the screen wherever the page stands.
    if (const ui::Root* root = view->node().findInParents<ui::Root>()) {
        const eng::Vec2 size = root->virtualSize();
        view->width = static_cast<int>(std::lround(size.x));
        view->height = static_cast<int>(std::lround(size.y));
        const eng::Vec3 centre = root->node().xform().position();
        const eng::Vec3 at = view->node().xform().position();
        // Only x and y follow the root; z stays, as it sets the picture's depth among the widgets.
        view->node().xform().setPosition({centre.x, centre.y, at.z});
    }
}

void PrizeModelView::lateUpdate() {
    Stage();
    FitToScreen();
    // Drawn once the models stand where this frame put them, and only when frames are shown.
    if (!modelCamera || !_target || eng::Engine::current().renderHook.empty()) return;
    _target->clear({0, 0, 0, 0});
    modelCamera->render();
    modelCamera->fitTo(_targetWidth, _targetHeight);
}

void PrizeModelView::onDestroy() {
    // The stage is not created under the view's node, so it has to be destroyed explicitly. It may
    // already be gone, hence the test.
    if (eng::Node* s = _stage.get(); s && !s->isDestroyed()) world().destroy(*s);
}

void PrizeModelView::remapReferences(const eng::CloneMap& map) {
    view = map.map(view.get());
    modelCamera = map.map(modelCamera.get());
}

void PrizeModelView::registerType() {
    eng::TypeRegistry::add<PrizeModelView>(
        "PrizeModelView", {ENG_FIELD(PrizeModelView, view), ENG_FIELD(PrizeModelView, modelCamera)});
}
