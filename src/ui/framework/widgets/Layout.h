#pragma once
// Layout components: line up the active children of their object in a row (HorizontalLayout) or a
// column (VerticalLayout) with a padding, optionally size a background widget to the result, at a
// chosen moment or when the screen asks (Align). HHorizontalGrid spaces children evenly around its
// origin; PanelDepthCorrector keeps a panel one depth above its parent panel.
#include <vector>

#include "engine/core/Script.h"

namespace ui {
class Panel;
class Widget;
}  // namespace ui

namespace UI::Generic::Layout {

enum class HorizontalAlignment { Center, Left, Right };
enum class VerticalAlignment { Center, Up, Down };

class Layout : public eng::Script {
  public:
    enum class AlignMode { Off, OnEnable, OnUpdate, OnLateUpdate };
    bool autosizeWidget = false;
    float autosizeWidgetMargin = 0;
    float autosizeWidgetMinWidth = 0;
    ui::Widget* targetWidget = nullptr;
    bool adjustWidgetPosition = true;
    AlignMode mode = AlignMode::Off;
    int padding = 0;
    bool _alignNow = false;
    bool _snapToLabelContent = false;

    // Aligns now and, unless once, again at the next frame (content sized this frame settles).
    void Align(bool once);
    float calculatedHeight() const { return _calculatedHeight; }
    float calculateWidth() const { return _calculatedWidth; }

    void start() override;
    void onEnable() override;
    void update() override;
    void lateUpdate() override;
    void remapReferences(const eng::CloneMap& map) override;
    static void registerTypes();

  protected:
    virtual void Align_Internal() {}
    ui::Widget* sizedWidget();
    ui::Panel* findPanel();

    ui::Panel* _panel = nullptr;
    float _calculatedHeight = 0;
    float _calculatedWidth = 0;
};

class HorizontalLayout : public Layout {
  public:
    HorizontalAlignment alignment = HorizontalAlignment::Center;

  protected:
    void Align_Internal() override;
};

class VerticalLayout : public Layout {
  public:
    VerticalAlignment alignment = VerticalAlignment::Center;

  protected:
    void Align_Internal() override;
};

// A marker for layouts; nothing consults it.
class IgnoreLayout : public eng::Script {};

}  // namespace UI::Generic::Layout

class HHorizontalGrid : public eng::Script {
  public:
    float space = 0;

    void awake() override;
    void UpdateLayout();

  private:
    std::vector<eng::Node*> _children;
};

namespace UI::Generic {

class PanelDepthCorrector : public eng::Script {
  public:
    enum class Execute { Off, OnEnable, OnStart, OnUpdate, OnFixedUpdate, OnLateUpdate };
    ui::Panel* _targetPanel = nullptr;
    Execute _execute = Execute::Off;

    // At the next frame: the target's depth becomes its parent panel's depth + 1.
    void CorrectNow();

    void onEnable() override;
    void start() override;
    void update() override;
    void fixedUpdate() override;
    void lateUpdate() override;
    void remapReferences(const eng::CloneMap& map) override;
};

}  // namespace UI::Generic
