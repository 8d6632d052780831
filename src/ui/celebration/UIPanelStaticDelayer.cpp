/*
 * Orders a routine that holds a panel non-static while its layout settles and then makes it
 * static. The order comes from waking and, if asked for, from later enablings once waking has
 * succeeded.
 */
#include "ui/celebration/UIPanelStaticDelayer.h"

#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeRegistry.h"
#include "engine/ui/Panel.h"

void UIPanelStaticDelayer::awake() {
    _panel = node().get<ui::Panel>();
    if (!_panel) {
        eng::Log::warning("UIPanelStaticDelayer on " + node().name() + " has no panel beside it");
        return;
    }
    // Returning here leaves inited false, so enabling orders nothing either. Zero is allowed and
    // makes the panel static without a refresh.
    if (framesToWait < 0) {
        eng::Log::warning("UIPanelStaticDelayer.framesToWait can not be less than 0");
        return;
    }
    OrderStaticDelay();
    inited = true;
}

void UIPanelStaticDelayer::onEnable() {
    if (refreshOnEnable && inited) OrderStaticDelay();
}

void UIPanelStaticDelayer::OrderStaticDelay() {
    if (!_panel) return;
    _panel->isStatic = false;
    startRoutine(SetStaticDelayed(framesToWait, _panel));
}

eng::Routine UIPanelStaticDelayer::SetStaticDelayed(int delayFrames, ui::Panel* panel) {
    eng::Ref<ui::Panel> p(panel);
    // With 3 frames the panel is refreshed three times, each followed by a frame's wait. The Ref
    // ends the loop if the panel is destroyed meanwhile.
    for (int i = 0; i < delayFrames && p; ++i) {
        p->refresh();
        co_yield eng::NextFrame{};
    }
    if (p) p->isStatic = true;
}

void UIPanelStaticDelayer::registerType() {
    eng::TypeRegistry::add<UIPanelStaticDelayer>(
        "UIPanelStaticDelayer",
        {ENG_FIELD(UIPanelStaticDelayer, framesToWait), ENG_FIELD(UIPanelStaticDelayer, refreshOnEnable)});
}
