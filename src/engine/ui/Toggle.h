#pragma once
// A check box or, with a group other than 0, a radio button: clicking flips its value (a radio button
// only switches on, and switches the others of its group in the same world off). The activeWidget
// shows the value by its alpha. onChange delegates run after the value is stored, then `changed`.
#include <vector>

#include "engine/core/TypeRegistry.h"
#include "engine/ui/Events.h"
#include "engine/ui/Signal.h"
#include "engine/ui/Widget.h"

namespace ui {

class Widget;

class Toggle : public eng::Script, public EventHandler {
  public:
    int group = 0;
    bool startsActive = false;
    Widget* activeWidget = nullptr;
    std::vector<eng::Delegate> onChange;
    Signal<bool> changed;

    bool value() const { return value_; }
    void setValue(bool on);

    void awake() override;
    void onClick() override;
    void remapReferences(const eng::CloneMap& map) override { activeWidget = map.map(activeWidget); }

  private:
    void show();
    bool value_ = false;
};

}  // namespace ui
