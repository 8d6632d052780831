/*
 * Fits single nodes to the device by writing scales, positions, widget sizes and renderer queues
 * directly. The scalers work from the form factor or the screen's size, while the height-based
 * scripts take their measure from a UI root, reached through the screen controller or by a search.
 * The splash and mesh queue scripts retry in update until their camera or placeholder is
 * available, then stop; the other queue and order scripts run in lateUpdate and follow changes.
 * WidgetRenderQueue is the shared link between a widget's panel depth and the queues given to 3D
 * renderers.
 */
#include "ui/framework/widgets/ScreenFit.h"

#include <cmath>
#include <vector>

#include "engine/core/Node.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/math/Mathf.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Panel.h"
#include "engine/ui/Root.h"
#include "engine/ui/Sprite.h"
#include "ui/framework/UIScreenController.h"

// Only the iPad takes the fixed x and y; other form factors keep the scale they already have. The
// current z is read back so that a flat size does not alter the depth.
void UIScale::Apply(FormFactor f) {
    if (f != FormFactor::iPad) return;
    const eng::Vec3 s = node().xform().localScale();
    node().xform().setLocalScale({iPadSize.x, iPadSize.y, s.z});
}

// Values are assigned, not multiplied or added, so running again at each enable gives the same
// pose. iPad and iPhone5 change the scale alone; small, medium and large also take a position
// chosen by anchorType, then share one scale. A form factor outside these cases leaves the
// transform as it is.
void UIScaleDown3dModels::Apply(FormFactor f) {
    eng::Xform& x = node().xform();
    switch (f) {
        case FormFactor::iPad:
            x.setLocalScale({0.9f, 0.9f, 0.9f});
            break;
        case FormFactor::iPhone5:
            x.setLocalScale({0.75f, 0.75f, 0.75f});
            break;
        case FormFactor::small:
        case FormFactor::medium:
        case FormFactor::large:
            switch (anchorType) {
                case ScaleAnchorType::CharacterAnchor:
                    x.setLocalPosition({-80, -39, 20});
                    break;
                case ScaleAnchorType::GameOverAnchor:
                    x.setLocalPosition({-75, 10, 30});
                    break;
                case ScaleAnchorType::TutorialPupupAnchor:
                    x.setLocalPosition({75, 10, 30});
                    break;
            }
            x.setLocalScale({0.85f, 0.85f, 0.85f});
            break;
        default:
            break;
    }
}

// Places the picture once, then idles while passed is set. onDisable raises repositionNow, so the
// first update after the node is enabled again starts the placement anew.
void SplashScaler::update() {
    if (repositionNow) {
        repositionNow = false;
        passed = false;
    } else if (passed) {
        return;
    }
    // The controller or its camera may not exist yet, so the lookup repeats each frame. Even when
    // the camera is found here, placement waits for the next update.
    if (!cam) {
        if (UIScreenController* c = UIScreenController::Instance()) cam = c->Camera2DNormal;
        return;
    }
    const float sw = static_cast<float>(std::max(1, eng::Screen::width()));
    const float sh = static_cast<float>(std::max(1, eng::Screen::height()));
    // Twice orthographicSize is the height the camera sees; times the screen's aspect it is the
    // width. With orthographicSize 1 on a 1125 x 2436 screen s is about 0.92 and the y scale comes
    // to 2, the full view height. On a 750 x 1334 screen the y scale is about 2.43, so a picture
    // one unit square overhangs vertically instead of being squashed.
    const float s = 2 * cam->orthographicSize * sw / sh;
    eng::Xform& x = node().xform();
    x.setLocalScale({s, s * (iPhoneXresolution_height / iPhoneXresolution_width), x.localScale().z});
    // Only the phone builds of one platform shift the picture; this one never runs there.
    x.setLocalPosition({0, 0, 4});
    passed = true;
}

void SplashScaler::remapReferences(const eng::CloneMap& map) {
    cam = map.map(cam);
}

void CenterAnchor::start() {
    if (hasInited) return;
    if (useY)
        if (const ui::Root* r = node().findInParents<ui::Root>()) {
            // x and z are kept; y becomes half the root's virtual height, 284 for a manualHeight
            // of 568.
            const eng::Vec3 p = node().xform().localPosition();
            node().xform().setLocalPosition({p.x, static_cast<float>(r->manualHeight) / 2, p.z});
        }
    hasInited = true;
}

// The screen controller's root wins over one found among the parents; with no root or no
// background nothing is resized. A manualHeight of 568 gives a height of 568 - 84 = 484.
void UIWidgetResizer::onEnable() {
    const ui::Root* r = nullptr;
    if (UIScreenController* c = UIScreenController::Instance()) r = c->root;
    if (!r) r = node().findInParents<ui::Root>();
    if (!r || !_anchorBackground) return;
    _anchorBackground->height = r->manualHeight - _pixelsOutsideTheBackground;
}

void UIWidgetResizer::remapReferences(const eng::CloneMap& map) {
    _anchorBackground = map.map(_anchorBackground);
}

eng::Vec2 FitSpriteToWidget::FittedSize(FittingMode mode, eng::Vec2 picture, eng::Vec2 container) {
    // A height of zero cannot be divided by, so that side's aspect counts as 1.
    const float aspect = picture.y > 0 ? picture.x / picture.y : 1.0f;
    const float containerAspect = container.y > 0 ? container.x / container.y : 1.0f;
    auto byWidth = [&](float w) {
        return eng::Vec2{w, static_cast<float>(eng::mathf::roundToInt(w / aspect))};
    };
    auto byHeight = [&](float h) {
        return eng::Vec2{static_cast<float>(eng::mathf::roundToInt(h * aspect)), h};
    };
    // For a 200 x 100 picture (aspect 2) in a 300 x 300 container (aspect 1), Constrain goes by
    // width and gives 300 x 150, which stays inside; Fill goes by height and gives 600 x 300,
    // which covers the container. Their tests are exact complements, so the two modes always pick
    // opposite sides.
    switch (mode) {
        case FittingMode::Constrain:
            return containerAspect <= aspect ? byWidth(container.x) : byHeight(container.y);
        case FittingMode::Fill:
            return aspect < containerAspect ? byWidth(container.x) : byHeight(container.y);
        case FittingMode::FitWidth:
            return byWidth(container.x);
        case FittingMode::FitHeight:
            return byHeight(container.y);
        case FittingMode::Stretch:
            return container;
        case FittingMode::PixelPerfect:
            break;
    }
    return picture;
}

// Measures the picture, moves the sprite onto the container, then resizes it. _fitNow is cleared
// only after the null check, so a request made before both references are set stays pending and
// run tries again at its next call.
void FitSpriteToWidget::FitNow() {
    if (!_spriteToFit || !_widgetContainer) return;
    _fitNow = false;
    // This has to precede the measuring: without an atlas sprite, the fallback below reads the
    // sprite's own width and height.
    _spriteToFit->makePixelPerfect();
    const ui::AtlasSprite* s = _spriteToFit->atlasSprite();
    const float ps = _spriteToFit->atlas ? _spriteToFit->atlas->resolved().pixelSize() : 1.0f;
    const eng::Vec2 picture =
        s ? eng::Vec2{std::trunc(static_cast<float>(s->width) * ps),
                      std::trunc(static_cast<float>(s->height) * ps)}
          : eng::Vec2{static_cast<float>(_spriteToFit->width), static_cast<float>(_spriteToFit->height)};
    // The world position is copied, so sprite and container may sit under different parents.
    _spriteToFit->node().xform().setPosition(_widgetContainer->node().xform().position());
    const eng::Vec2 size = FittedSize(
        fittingMode, picture,
        {static_cast<float>(_widgetContainer->width), static_cast<float>(_widgetContainer->height)});
    _spriteToFit->setSize(static_cast<int>(size.x), static_cast<int>(size.y));
}

void FitSpriteToWidget::remapReferences(const eng::CloneMap& map) {
    _spriteToFit = map.map(_spriteToFit);
    _widgetContainer = map.map(_widgetContainer);
}

// A widget without a panel counts as depth 0; one on a panel of depth 5 stands for queue 3005.
int WidgetRenderQueue(const ui::Widget& w) {
    const ui::Panel* p = w.panel();
    return 3000 + (p ? p->depth : 0);
}

// While the placeholder is missing or inactive m_doneFlag stays false and update retries every
// frame. Once applied, a later change of panel depth reaches the renderers only through another
// direct call.
void MeshUIRenderQueue::UpdateRenderQueue() {
    if (!m_placeHolder || !m_placeHolder->isActiveAndEnabled()) return;
    const int q = WidgetRenderQueue(*m_placeHolder);
    std::vector<eng::MeshRenderer*> all;
    node().findAllInTree<eng::MeshRenderer>(all, includeInactive);
    for (eng::MeshRenderer* r : all) r->material().renderQueue = q;
    m_doneFlag = true;
}

void MeshUIRenderQueue::remapReferences(const eng::CloneMap& map) {
    m_placeHolder = map.map(m_placeHolder);
}

// The list is a snapshot of the renderers active at this moment; lateUpdate works from it without
// searching the tree again.
void RenderQueueModifier::start() {
    _renderers.clear();
    node().findAllInTree<eng::MeshRenderer>(_renderers, false);
}

void RenderQueueModifier::lateUpdate() {
    if (!m_target || !m_target->isActiveAndEnabled()) return;
    // At panel depth 5, FRONT gives 3007 and BACK 3003. A panel whose depth differs from the
    // target's by only 1 therefore falls between the target and these renderers.
    const int q = WidgetRenderQueue(*m_target) + (m_type == RenderType::FRONT ? 2 : -2);
    // _lastQueue starts at 0, so the first pass normally writes; afterwards the materials are
    // touched only when the depth or type changes the result.
    if (q == _lastQueue) return;
    _lastQueue = q;
    for (eng::MeshRenderer* r : _renderers)
        if (r) r->material().renderQueue = q;
}

void RenderQueueModifier::remapReferences(const eng::CloneMap& map) {
    m_target = map.map(m_target);
    for (auto*& r : _renderers) r = map.map(r);
}

// The tree is searched every frame, so renderers added or activated later also receive sortOrder.
void RenderOrderModifier::lateUpdate() {
    std::vector<eng::MeshRenderer*> all;
    node().findAllInTree<eng::MeshRenderer>(all, false);
    for (eng::MeshRenderer* r : all) r->sortingOrder = sortOrder;
}

// A relativeSize of (1, 1), a designed height of 568 and an aspect of 0.5 give (284, 568, 1): the
// width is derived from the height.
eng::Vec3 UIStretch::StretchedScale(eng::Vec2 relativeSize, float designedHeight, float aspect) {
    return {aspect * designedHeight * relativeSize.x, designedHeight * relativeSize.y, 1};
}

float UIStretch::DesignedHeight(eng::World& world) {
    if (const UIScreenController* screens = UIScreenController::Instance(); screens && screens->root)
        return static_cast<float>(screens->root->manualHeight);
    const std::vector<ui::Root*> roots = ui::Root::all(world);
    return roots.empty() ? 0.0f : static_cast<float>(roots.front()->manualHeight);
}

float UIStretch::ScreenAspect() {
    const int h = eng::Screen::height();
    return h > 0 ? static_cast<float>(eng::Screen::width()) / static_cast<float>(h) : 0.0f;
}

// DesignedHeight and ScreenAspect return 0 when there is no root or no screen size; stopping here
// keeps the current scale instead of collapsing the node.
void UIStretch::Apply(float designedHeight, float aspect) {
    if (designedHeight <= 0 || aspect <= 0) return;
    node().xform().setLocalScale(StretchedScale(relativeSize, designedHeight, aspect));
}

void UIStretch::onEnable() {
    Apply(DesignedHeight(world()), ScreenAspect());
}

namespace uiwidgets {
// Run-time state such as passed, hasInited and _fitNow is left out of the field lists. A
// registered name can differ from the C++ one: Execute goes in as "FitExecute".
void registerScreenFitTypes() {
    using eng::TypeRegistry;
    TypeRegistry::add<UIStretch>("UIStretch", {ENG_FIELD(UIStretch, relativeSize)});
    TypeRegistry::add<UIScale>("UIScale", {ENG_FIELD(UIScale, iPadSize)});
    TypeRegistry::addEnum<UIScaleDown3dModels::ScaleAnchorType>(
        "ScaleAnchorType",
        {{"CharacterAnchor", UIScaleDown3dModels::ScaleAnchorType::CharacterAnchor},
         {"GameOverAnchor", UIScaleDown3dModels::ScaleAnchorType::GameOverAnchor},
         {"TutorialPupupAnchor", UIScaleDown3dModels::ScaleAnchorType::TutorialPupupAnchor}});
    TypeRegistry::add<UIScaleDown3dModels>("UIScaleDown3dModels",
                                           {ENG_FIELD(UIScaleDown3dModels, anchorType)});
    TypeRegistry::add<SplashScaler>("SplashScaler", {ENG_FIELD(SplashScaler, cam)});
    TypeRegistry::add<CenterAnchor>("CenterAnchor", {ENG_FIELD(CenterAnchor, useY)});
    TypeRegistry::add<UIWidgetResizer>("UIWidgetResizer", {ENG_FIELD(UIWidgetResizer, _anchorBackground)});
    using F = FitSpriteToWidget;
    TypeRegistry::addEnum<F::FittingMode>("FittingMode", {{"Constrain", F::FittingMode::Constrain},
                                                          {"Fill", F::FittingMode::Fill},
                                                          {"FitWidth", F::FittingMode::FitWidth},
                                                          {"FitHeight", F::FittingMode::FitHeight},
                                                          {"Stretch", F::FittingMode::Stretch},
                                                          {"PixelPerfect", F::FittingMode::PixelPerfect}});
    TypeRegistry::addEnum<F::Execute>("FitExecute", {{"Off", F::Execute::Off},
                                                     {"OnEnable", F::Execute::OnEnable},
                                                     {"OnStart", F::Execute::OnStart},
                                                     {"OnUpdate", F::Execute::OnUpdate},
                                                     {"OnFixedUpdate", F::Execute::OnFixedUpdate},
                                                     {"OnLateUpdate", F::Execute::OnLateUpdate}});
    TypeRegistry::add<F>("FitSpriteToWidget", {ENG_FIELD(F, _spriteToFit), ENG_FIELD(F, _widgetContainer),
                                               ENG_FIELD(F, fittingMode), ENG_FIELD(F, _execute)});
    TypeRegistry::add<MeshUIRenderQueue>(
        "MeshUIRenderQueue",
        {ENG_FIELD(MeshUIRenderQueue, m_placeHolder), ENG_FIELD(MeshUIRenderQueue, includeInactive)});
    TypeRegistry::addEnum<RenderQueueModifier::RenderType>(
        "RenderType",
        {{"FRONT", RenderQueueModifier::RenderType::FRONT}, {"BACK", RenderQueueModifier::RenderType::BACK}});
    TypeRegistry::add<RenderQueueModifier>("RenderQueueModifier", {ENG_FIELD(RenderQueueModifier, m_target),
                                                                   ENG_FIELD(RenderQueueModifier, m_type)});
    TypeRegistry::add<RenderOrderModifier>("RenderOrderModifier",
                                           {ENG_FIELD(RenderOrderModifier, sortOrder)});
}
}  // namespace uiwidgets
