#pragma once
// Keeps a panel non-static and refreshes it for a number of frames after it is made (and, when asked,
// after each enabling), then marks its widgets static, so that a settled layout is spared the per-frame
// search for moved widgets and still draws while it settles.
#include "engine/core/Routine.h"
#include "engine/core/Script.h"

namespace ui {
class Panel;
}

class UIPanelStaticDelayer : public eng::Script {
  public:
    bool inited = false;  // set once the first delay has been ordered
    int framesToWait = 3;
    bool refreshOnEnable = false;

    void awake() override;
    void onEnable() override;
    void OrderStaticDelay();
    // Refreshes the panel for delayFrames frames, then marks it static.
    eng::Routine SetStaticDelayed(int delayFrames, ui::Panel* panel);
    static void registerType();

  private:
    ui::Panel* _panel = nullptr;
};
