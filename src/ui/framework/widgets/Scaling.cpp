/*
 * Fits the UI to the screen's shape: the root's virtual size, the camera's viewport, whole-number
 * panel positions, and the height of a scroll area with its collider and bar. The static Compute
 * and Viewport functions hold the arithmetic and take the screen size as arguments; the component
 * methods feed them live values and write the results to the scene. In the scroll resizer,
 * RearrangeWidgets does the work, isCalculated records that it has succeeded once, and the getters
 * run it on demand until then.
 */
#include "ui/framework/widgets/Scaling.h"

#include <cmath>

#include "data/screen/HNotchSupport.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/physics/Colliders.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/ui/Panel.h"
#include "engine/ui/Root.h"
#include "ui/framework/UIScreen.h"
#include "ui/framework/UIScreenController.h"

namespace {
float roundEven(float v) {
    return std::nearbyint(v);
}
// True for screens taller than 7:4. A width of zero or less gives false, which also protects the
// division by width in Compute.
bool outOfProportion(int w, int h) {
    return w > 0 && static_cast<float>(h) / static_cast<float>(w) > 1.75f;
}
}  // namespace

// Tall screens fix the width at 320 and derive the height: 1080 by 2400 gives 320 by 711. Others
// fix the height at 568: 768 by 1024 gives 426 by 568. Multiplying before the integer division
// keeps the precision.
RootScaler::Fit RootScaler::Compute(int screenWidth, int screenHeight) {
    if (outOfProportion(screenWidth, screenHeight))
        return {320, screenHeight * 320 / screenWidth, false, true};
    const int w = screenHeight > 0 ? screenWidth * 568 / screenHeight : 320;
    return {w, 568, true, false};
}

void RootScaler::awake() {
    myUIRoot = node().get<ui::Root>();
    if (!myUIRoot) return;
    const Fit f = Compute(eng::Screen::width(), eng::Screen::height());
    myUIRoot->manualWidth = f.manualWidth;
    myUIRoot->manualHeight = f.manualHeight;
    myUIRoot->fitWidth = f.fitWidth;
    myUIRoot->fitHeight = f.fitHeight;
}

// Changes only x and width; the vertical extent stays as passed in. On screens that are not tall,
// the strip is centred: a share of 0.75 starts at 0.125. The fixed values for tall screens are
// centred too, as 0.085 + 0.83 leaves 0.085 on the right.
eng::Rect UICameraScreenClipping::Viewport(eng::Rect r, int screenWidth, int screenHeight,
                                           bool popupSizedClip) {
    if (!outOfProportion(screenWidth, screenHeight)) {
        const int virtualWidth = screenHeight > 0 ? screenWidth * 480 / screenHeight : 0;
        if (virtualWidth <= 0) return r;  // no screen yet: keep the viewport
        const float a = static_cast<float>(popupSizedClip ? POPUP_WIDTH : SCREEN_WIDTH) /
                        static_cast<float>(virtualWidth);
        r.x = 0.5f - a / 2;
        r.width = a;
    } else if (popupSizedClip) {
        r.x = 0.085f;
        r.width = 0.83f;
    } else {
        r.x = 0.05f;
        r.width = 0.9f;
    }
    return r;
}

void UICameraScreenClipping::awake() {
    _cam = node().get<eng::Camera>();
}
void UICameraScreenClipping::start() {
    if (!_cam) eng::Log::error("The UICameraScreenClipping script is not attached to a Camera");
}
void UICameraScreenClipping::CalculateClipping(bool popupSizedClip) {
    UIScreenController* c = UIScreenController::Instance();
    // This is only reported; the viewport below does not need the root.
    if (!c || !c->root) eng::Log::error("UICameraScreenClipping: the UIScreenController has no UI root");
    if (!_cam) _cam = node().get<eng::Camera>();
    if (!_cam) return;
    _cam->rect = Viewport(_cam->rect, eng::Screen::width(), eng::Screen::height(), popupSizedClip);
}

// Rounds in late update, so moves made during update are included. Halves go to the even neighbour
// in the default rounding mode: 10.5 becomes 10 and 11.5 becomes 12. Depth in z is left alone.
void PanelPixelFix::lateUpdate() {
    if (!panel) return;
    eng::Xform& x = panel->node().xform();
    eng::Vec3 p = x.localPosition();
    x.setLocalPosition({roundEven(p.x), roundEven(p.y), p.z});
    const eng::Vec4 c = panel->clipRegion;
    panel->clipRegion = {roundEven(c.x), roundEven(c.y), roundEven(c.z), roundEven(c.w)};
}
void PanelPixelFix::remapReferences(const eng::CloneMap& map) {
    panel = map.map(panel);
}

// With M 568 and 100 of static height, the clip is 448 high, or 412 with a notch, while the
// collider keeps the full 468. M / 2 is an integer division, so 569 gives a half of 284. The bar's
// two adjustments are independent and can both apply.
ScrollViewHeightResizer::Fit ScrollViewHeightResizer::Compute(int M, float staticObjectsHeight,
                                                              float centerOffset,
                                                              float topStaticObjectsHeight, float barHeight,
                                                              bool notch, int screenHeightPixels) {
    Fit f{};
    f.clipHeight = static_cast<float>(M) - staticObjectsHeight - 20 - (notch ? 36.0f : 0.0f);
    f.clipCenterY = centerOffset + static_cast<float>(M / 2);
    f.colliderY = f.clipCenterY;
    f.colliderScaleY = static_cast<float>(M) - staticObjectsHeight;
    f.barY = barHeight + (static_cast<float>(M) - topStaticObjectsHeight - 36);
    if (screenHeightPixels <= 480) f.barY += 50;
    if (notch) f.barY -= 20;
    return f;
}

// rootOverride wins over the controller's root. Every early return leaves isCalculated unset on a
// first run, so the getters will try again. _grid is not needed here.
void ScrollViewHeightResizer::RearrangeWidgets() {
    ui::Root* root = rootOverride;
    if (!root)
        if (UIScreenController* c = UIScreenController::Instance()) root = c->root;
    if (!root) {
        eng::Log::warning("Root is not set in the UIScreenController");
        return;
    }
    if (!_scrollPanel || !_scrollCollider || !_scrollBar) return;
    const int M = static_cast<int>(root->activeHeight());
    const Fit f = Compute(M, _staticObjectsHeight, _centerOffset, _topStaticObjectsHeight, _barHeight,
                          HNotchSupport::isNotch(), eng::Screen::height());
    eng::Vec4& clip = _scrollPanel->clipRegion;
    clip = {clip.x, f.clipCenterY, clip.z, f.clipHeight};
    eng::Xform& px = _scrollPanel->node().xform();
    eng::Vec3 pp = px.localPosition();
    // The panel's y is the negative of its clip offset, so the two sum to zero at any scroll
    // position: an offset of 40 gives -40.
    px.setLocalPosition({pp.x, -_scrollPanel->clipOffset().y, pp.z});
    eng::Xform& cx = _scrollCollider->xform();
    eng::Vec3 cp = cx.localPosition();
    cx.setLocalPosition({cp.x, f.colliderY, cp.z});
    eng::Vec3 cs = cx.localScale();
    cx.setLocalScale({cs.x, f.colliderScaleY, cs.z});
    eng::Xform& bx = _scrollBar->xform();
    eng::Vec3 bp = bx.localPosition();
    bx.setLocalPosition({bp.x, f.barY, bp.z});
    // The order matters. The blockers read the collider's new position and scale, and addBlockers
    // does nothing once isCalculated is set. Listeners run last, so they see final values and can
    // call the getters without starting another pass.
    addBlockers();
    isCalculated = true;
    onRearrangedScrollView.invoke();
}

// Fills the space above and below the collider, once, on the first successful pass. With screen
// height 1000 and a collider at 500 with scale 600, the top blocker is 200 high at 900 and the
// bottom one 200 high at 100.
void ScrollViewHeightResizer::addBlockers() {
    if (isCalculated || !_scrollCollider) return;
    const auto sw = static_cast<float>(eng::Screen::width());
    const auto sh = static_cast<float>(eng::Screen::height());
    const eng::Vec3 cp = _scrollCollider->xform().localPosition();
    const float cs = _scrollCollider->xform().localScale().y;
    const float z = node().xform().localPosition().z;
    auto blocker = [&](const char* name, float y, float h) {
        eng::Node& b = node().world().create(name, &node());
        auto& box = b.add<eng::BoxCollider>();
        box.center = {0, 0, _zDepth};
        b.xform().setLocalPosition({0, y, z});
        b.xform().setLocalScale({sw, h, 1});
    };
    if (_addTopCollider) {
        const float h = sh - (cp.y + cs / 2);
        blocker("TopScrollBlocker", sh - h / 2, h);
    }
    if (_addBottomcollider) {
        const float h = cp.y - cs / 2;
        blocker("BottomScrollBlocker", h / 2, h);
    }
}

// Forces a first layout if none has succeeded yet. If that fails, the panel's present clip region
// is returned, or a default value without a panel.
eng::Vec4 ScrollViewHeightResizer::clipping() {
    if (!isCalculated) RearrangeWidgets();
    return _scrollPanel ? _scrollPanel->clipRegion : eng::Vec4{};
}
eng::Vec3 ScrollViewHeightResizer::scrollPanelPosition() {
    if (!isCalculated) RearrangeWidgets();
    return _scrollPanel ? _scrollPanel->node().xform().localPosition() : eng::Vec3{};
}
void ScrollViewHeightResizer::ScrollToTop() {
    // Works once per firstInstantiate. The flag is cleared only after the offset is set, so a call
    // without a panel does not use it up.
    if (!firstInstantiate || !_scrollPanel) return;
    const eng::Vec2 o = _scrollPanel->clipOffset();
    _scrollPanel->setClipOffset({o.x, 5000});
    firstInstantiate = false;
}

void ScrollViewHeightResizer::start() {
    // Drops an earlier request, since this method does the pass itself. Missing references are
    // only logged, and RearrangeWidgets checks the ones it uses.
    rearrange = false;
    if (!_scrollBar) eng::Log::error("ScrollBar not set in ScrollViewHeightResizer");
    if (!_scrollCollider) eng::Log::error("ScrollCollider not set in ScrollViewHeightResizer");
    if (!_scrollPanel) eng::Log::error("ScrollPanel not set in ScrollViewHeightResizer");
    if (!_grid) eng::Log::error("Grid not set in ScrollViewHeightResizer");
    RearrangeWidgets();
}
void ScrollViewHeightResizer::update() {
    if (!rearrange) return;
    eng::Log::info("ScrollViewResizer update (rearrange)" + node().name());
    RearrangeWidgets();
    // Cleared after the pass, so a request raised by a listener during it does not cause another
    // one.
    rearrange = false;
}
void ScrollViewHeightResizer::remapReferences(const eng::CloneMap& map) {
    _scrollBar = map.map(_scrollBar);
    _scrollCollider = map.map(_scrollCollider);
    _scrollPanel = map.map(_scrollPanel);
    _grid = map.map(_grid);
}

// Returns the correction to add to localY so that it lands on a whole pixel: 10.3 at factor 2 is
// 20.6 pixels, rounds to 21, and gives 0.2. A zero factor would divide by zero, so it yields no
// correction.
float ScrollPanelPixelOffset(float localY, float pixelFactor) {
    if (pixelFactor == 0) return 0;
    const float r = std::nearbyint(localY * pixelFactor);
    return r / pixelFactor - localY;
}

namespace uiwidgets {
void registerScalingTypes() {
    using eng::TypeRegistry;
    TypeRegistry::add<RootScaler>(
        "RootScaler", {ENG_FIELD(RootScaler, _marchHorizontal), ENG_FIELD(RootScaler, _marchVertical)});
    TypeRegistry::add<UICameraScreenClipping>("UICameraScreenClipping");
    TypeRegistry::add<PanelPixelFix>("PanelPixelFix", {ENG_FIELD(PanelPixelFix, panel)});
    // rootOverride and the run-time flags rearrange, isCalculated and firstInstantiate are not
    // among the registered fields.
    TypeRegistry::add<ScrollViewHeightResizer>(
        "ScrollViewHeightResizer",
        {ENG_FIELD(ScrollViewHeightResizer, _scrollBar), ENG_FIELD(ScrollViewHeightResizer, _scrollCollider),
         ENG_FIELD(ScrollViewHeightResizer, _scrollPanel), ENG_FIELD(ScrollViewHeightResizer, _grid),
         ENG_FIELD(ScrollViewHeightResizer, _staticObjectsHeight),
         ENG_FIELD(ScrollViewHeightResizer, _centerOffset),
         ENG_FIELD(ScrollViewHeightResizer, _topStaticObjectsHeight),
         ENG_FIELD(ScrollViewHeightResizer, _barHeight), ENG_FIELD(ScrollViewHeightResizer, _isCoinScreen),
         ENG_FIELD(ScrollViewHeightResizer, _isUpgradesUI_shop),
         ENG_FIELD(ScrollViewHeightResizer, _addTopCollider),
         ENG_FIELD(ScrollViewHeightResizer, _addBottomcollider),
         ENG_FIELD(ScrollViewHeightResizer, _zDepth)});
}
}  // namespace uiwidgets
