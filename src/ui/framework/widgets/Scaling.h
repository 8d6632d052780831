#pragma once
// Fitting the UI to the device's screen: the root's virtual resolution, the horizontal viewport of
// clipping cameras, whole-pixel panels, and a scroll list fitted between the fixed content of its
// screen. The arithmetic is exposed as plain functions of the screen so it can be checked by number.
#include <string>

#include "engine/core/Event.h"
#include "engine/core/Script.h"
#include "engine/math/Rect.h"
#include "engine/math/Vec3.h"
#include "engine/math/Vec4.h"

namespace eng {
class Camera;
}
namespace ui {
class Panel;
class Root;
}  // namespace ui

class RootScaler : public eng::Script {
  public:
    int _marchHorizontal = 320;
    int _marchVertical = 568;
    ui::Root* myUIRoot = nullptr;

    struct Fit {
        int manualWidth, manualHeight;
        bool fitWidth, fitHeight;
    };
    // Tall screens (height / width above 1.75) fix the width at 320, others the height at 568.
    static Fit Compute(int screenWidth, int screenHeight);
    void awake() override;
};

class UICameraScreenClipping : public eng::Script {
  public:
    static constexpr int SCREEN_WIDTH = 300;
    static constexpr int POPUP_WIDTH = 265;
    eng::Camera* _cam = nullptr;

    // The viewport's x and width (0..1) for a screen of that size.
    static eng::Rect Viewport(eng::Rect current, int screenWidth, int screenHeight, bool popupSizedClip);
    void CalculateClipping(bool popupSizedClip);
    void awake() override;
    void start() override;
};

// Keeps a panel's position and clip region on whole units (halves to even).
class PanelPixelFix : public eng::Script {
  public:
    ui::Panel* panel = nullptr;
    void lateUpdate() override;
    void remapReferences(const eng::CloneMap& map) override;
};

class ScrollViewHeightResizer : public eng::Script {
  public:
    eng::Node* _scrollBar = nullptr;
    eng::Node* _scrollCollider = nullptr;
    ui::Panel* _scrollPanel = nullptr;
    eng::Node* _grid = nullptr;
    float _staticObjectsHeight = 0;
    float _centerOffset = 0;
    float _topStaticObjectsHeight = 0;
    float _tableHeight = 0;
    float _barHeight = 0;
    bool _isCoinScreen = false;
    bool _isUpgradesUI_shop = false;
    bool _addTopCollider = false;
    bool _addBottomcollider = false;
    float _zDepth = 0;
    bool isCalculated = false;
    eng::Event<> onRearrangedScrollView;
    bool rearrange = false;
    bool firstInstantiate = true;

    // What a rearrangement sets, for a root of layout height M.
    struct Fit {
        float clipHeight, clipCenterY, colliderY, colliderScaleY, barY;
    };
    static Fit Compute(int M, float staticObjectsHeight, float centerOffset, float topStaticObjectsHeight,
                       float barHeight, bool notch, int screenHeightPixels);

    float staticObjectsHeight() const { return _staticObjectsHeight; }
    void setStaticObjectsHeight(float v) { _staticObjectsHeight = v; }
    // The same total height under its short name.
    float Height() const { return _staticObjectsHeight; }
    void setHeight(float v) { _staticObjectsHeight = v; }
    float topStaticObjectsHeight() const { return _topStaticObjectsHeight; }
    void setTopStaticObjectsHeight(float v) { _topStaticObjectsHeight = v; }
    float CenterOffset() const { return _centerOffset; }
    void setCenterOffset(float v) { _centerOffset = v; }

    void RearrangeWidgets();
    eng::Vec4 clipping();
    eng::Vec3 scrollPanelPosition();
    void ScrollToTop();

    void start() override;
    void update() override;
    void remapReferences(const eng::CloneMap& map) override;

    // The root the fitting uses; the screen controller's when unset.
    ui::Root* rootOverride = nullptr;

  private:
    void addBlockers();
};

// The pixel-perfect rounding of a scroll panel's y for a pixel factor: the move that lands it on a
// whole screen pixel.
float ScrollPanelPixelOffset(float localY, float pixelFactor);

namespace uiwidgets {
void registerScalingTypes();
}
