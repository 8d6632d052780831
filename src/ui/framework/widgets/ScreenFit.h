#pragma once
// Per-device fitting of single widgets and models: scales by form factor, the splash picture across
// the screen, vertical centring on the virtual screen, a background sized to the virtual height, a
// sprite fitted into a container, and the draw order of 3D renderers among the widgets.
#include <vector>

#include "data/device/DeviceInfo.h"
#include "engine/core/Script.h"
#include "engine/math/Vec2.h"
#include "engine/math/Vec3.h"

namespace eng {
class Camera;
class MeshRenderer;
class World;
}  // namespace eng
namespace ui {
class Sprite;
class Widget;
}  // namespace ui

using FormFactor = DeviceInfo::FormFactor;

class UIScale : public eng::Script {
  public:
    eng::Vec2 iPadSize{390, 520};
    void Apply(FormFactor f);
    void start() override { Apply(DeviceInfo::Instance().formFactor()); }
};

class UIScaleDown3dModels : public eng::Script {
  public:
    enum class ScaleAnchorType { CharacterAnchor = 0, GameOverAnchor = 1, TutorialPupupAnchor = 2 };
    ScaleAnchorType anchorType = ScaleAnchorType::CharacterAnchor;
    void Apply(FormFactor f);
    void onEnable() override { Apply(DeviceInfo::Instance().formFactor()); }
};

class SplashScaler : public eng::Script {
  public:
    static constexpr float iPhoneXresolution_height = 2436.0f;
    static constexpr float iPhoneXresolution_width = 1125.0f;
    static constexpr int XIB_SUPPORTED_MINIMUM_IOS_VERSION = 8;
    bool passed = false;
    eng::Camera* cam = nullptr;
    bool repositionNow = false;

    void update() override;
    void onDisable() override { repositionNow = true; }
    void remapReferences(const eng::CloneMap& map) override;
};

class CenterAnchor : public eng::Script {
  public:
    bool hasInited = false;
    bool useY = false;
    void start() override;
};

class UIWidgetResizer : public eng::Script {
  public:
    static constexpr int _pixelsOutsideTheBackground = 84;
    ui::Widget* _anchorBackground = nullptr;
    void onEnable() override;
    void remapReferences(const eng::CloneMap& map) override;
};

// Stretches its node across the screen: the node (a widget one unit square) takes as its local scale the
// screen's size in the menus' units times relativeSize, from the designed height of the menus' root and
// the screen's aspect. Applied when enabled; a host that places the tree elsewhere applies it again.
class UIStretch : public eng::Script {
  public:
    eng::Vec2 relativeSize{1, 1};

    // The scale for a screen of that aspect (width over height) under a root of that designed height.
    static eng::Vec3 StretchedScale(eng::Vec2 relativeSize, float designedHeight, float aspect);
    // The designed height of the menus' root (the screen controller's, else the first root of the
    // world); 0 without one.
    static float DesignedHeight(eng::World& world);
    // The screen's width over its height; 0 for a screen without a size.
    static float ScreenAspect();
    void Apply(float designedHeight, float aspect);
    void onEnable() override;
};

class FitSpriteToWidget : public eng::Script {
  public:
    enum class FittingMode { Constrain, Fill, FitWidth, FitHeight, Stretch, PixelPerfect };
    enum class Execute { Off, OnEnable, OnStart, OnUpdate, OnFixedUpdate, OnLateUpdate };
    ui::Sprite* _spriteToFit = nullptr;
    ui::Widget* _widgetContainer = nullptr;
    FittingMode fittingMode = FittingMode::Constrain;
    Execute _execute = Execute::Off;
    bool _fitNow = false;

    void setWidgetContainer(ui::Widget* w) { _widgetContainer = w; }
    void FitNow();
    // The size the sprite takes for its picture's size (w, h) in a container of that size; the side
    // not taken from the container follows the picture's aspect ratio (rounded).
    static eng::Vec2 FittedSize(FittingMode mode, eng::Vec2 picture, eng::Vec2 container);

    void onEnable() override { run(Execute::OnEnable); }
    void start() override { run(Execute::OnStart); }
    void update() override { run(Execute::OnUpdate); }
    void fixedUpdate() override { run(Execute::OnFixedUpdate); }
    void lateUpdate() override { run(Execute::OnLateUpdate); }
    void remapReferences(const eng::CloneMap& map) override;

  private:
    void run(Execute when) {
        if (_execute == when || _fitNow) FitNow();
    }
};

// Widgets are drawn over the 3D passes here and have no draw calls of their own: the queue a
// widget stands for is 3000 plus its panel's depth, as the toolkit orders panels.
int WidgetRenderQueue(const ui::Widget& w);

class MeshUIRenderQueue : public eng::Script {
  public:
    ui::Widget* m_placeHolder = nullptr;
    bool includeInactive = false;
    bool m_doneFlag = false;
    void UpdateRenderQueue();
    void update() override {
        if (!m_doneFlag) UpdateRenderQueue();
    }
    void remapReferences(const eng::CloneMap& map) override;
};

class RenderQueueModifier : public eng::Script {
  public:
    enum class RenderType { FRONT, BACK };
    ui::Widget* m_target = nullptr;
    RenderType m_type = RenderType::FRONT;
    std::vector<eng::MeshRenderer*> _renderers;
    int _lastQueue = 0;
    void start() override;
    void lateUpdate() override;
    void remapReferences(const eng::CloneMap& map) override;
};

class RenderOrderModifier : public eng::Script {
  public:
    int sortOrder = 0;
    void lateUpdate() override;
};

namespace uiwidgets {
void registerScreenFitTypes();
}
