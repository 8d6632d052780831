#pragma once
// A progress bar or slider: shows value (0..1) on its foreground widget, by the fill amount when the
// foreground is a filled sprite and by its width (or height) otherwise. A slider also takes drags
// along its own widget (sliding). onChange delegates run after the value is stored, then `changed`.
#include <vector>

#include "engine/core/TypeRegistry.h"
#include "engine/ui/Events.h"
#include "engine/ui/Signal.h"
#include "engine/ui/Widget.h"

namespace ui {

class Widget;

enum class MeterDirection { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

class Meter : public eng::Script, public EventHandler {
  public:
    Widget* foreground = nullptr;
    MeterDirection direction = MeterDirection::LeftToRight;
    int numberOfSteps = 0;  // 0 or 1: continuous; n > 1: n evenly spaced values
    bool sliding = false;   // a slider follows drags on its own widget
    std::vector<eng::Delegate> onChange;
    Signal<float> changed;

    float value() const { return value_; }
    // Clamped to 0..1 and snapped to the steps; notifies only when it changed.
    void setValue(float v);

    void awake() override;
    void onDrag(eng::Vec2 pixels) override;
    void remapReferences(const eng::CloneMap& map) override { foreground = map.map(foreground); }

  private:
    void show();
    float value_ = 1.0f;
    int fullSize_ = -1;  // the foreground's size at value 1, taken at wake
};

}  // namespace ui
