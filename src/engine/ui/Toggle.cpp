/*
 * Holds an on/off value, shows it as a widget's alpha and reports each change.
 */
#include "engine/ui/Toggle.h"

#include "engine/core/Node.h"
#include "engine/core/World.h"
#include "engine/ui/Widget.h"

namespace ui {

void Toggle::awake() {
    if (Widget* w = node().get<Widget>()) w->collider = true;
    value_ = startsActive;
    show();
}

void Toggle::show() {
    if (activeWidget) activeWidget->setAlpha(value_ ? 1.0f : 0.0f);
}

void Toggle::setValue(bool on) {
    if (value_ == on) return;
    if (on && group != 0) {
        // The others go off before value_ is stored, so their callbacks still read this toggle as
        // off. Those calls pass false and so never come back into this loop.
        for (Toggle* t : world().findAll<Toggle>(true))
            if (t != this && t->group == group) t->setValue(false);
    }
    value_ = on;
    show();
    eng::Ref<Toggle> self(this);
    for (const eng::Delegate& d : std::vector<eng::Delegate>(onChange)) {
        d.invoke();
        if (!self) return;
    }
    changed.invoke(on);
}

void Toggle::onClick() {
    if (group != 0 && value_) return;  // a radio button is switched off by its neighbours only
    setValue(!value_);
}

}  // namespace ui
