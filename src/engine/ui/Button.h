#pragma once
// A clickable widget: needs a Widget on its node (whose collider it switches on) and tints the widget
// of tweenTarget (its own node when unset) towards the colour of its state over `duration` seconds
// of unscaled time. A state's colour is the Normal colour (the widget's at wake) times that state's
// tint (hover, pressed, disabledColor), so a green button pressed is a darker green, never grey.
// Disabled buttons ignore touches. A button hidden (its node or itself disabled) returns to its
// Normal look at once, or its Disabled one: a click that hides it leaves no hover or press behind.
//
// The layout's "onClick" delegates run first, then the clicked signal.
#include <vector>

#include "engine/core/TypeRegistry.h"
#include "engine/math/Color.h"
#include "engine/ui/Events.h"
#include "engine/ui/Signal.h"

namespace ui {

class Widget;

enum class ButtonState { Normal, Hover, Pressed, Disabled };

class Button : public eng::Script, public EventHandler {
  public:
    eng::Node* tweenTarget = nullptr;
    eng::Color hover{0.88f, 0.88f, 0.88f, 1.0f};
    eng::Color pressed{0.72f, 0.72f, 0.72f, 1.0f};
    eng::Color disabledColor{0.5f, 0.5f, 0.5f, 1.0f};
    float duration = 0.2f;
    std::vector<eng::Delegate> clickDelegates;  // the layout field "onClick"
    Signal<Button&> clicked;

    bool isEnabled() const { return enabled_; }
    void setIsEnabled(bool on);
    ButtonState state() const { return state_; }
    // The widget's colour at wake: the Normal state's colour.
    eng::Color defaultColor() const { return defaultColor_; }
    void setDefaultColor(eng::Color c) { defaultColor_ = c; }
    // The colour behaviour alone: off, the button leaves its widget's colour as its owner sets it at
    // every state (a tween under way stops) and still takes touches and clicks while enabled.
    bool tints() const { return tints_; }
    void setTints(bool on);

    void awake() override;
    void update() override;
    void onPress(bool down) override;
    void onHover(bool over) override;
    void onClick() override;
    void onDisable() override;
    // A copy's delegates call the copies of the scripts inside the copied tree (a list row's button
    // calls its own row), and the same scripts outside it.
    void remapReferences(const eng::CloneMap& map) override;

  private:
    Widget* target() const;
    void setState(ButtonState s, bool instant);
    eng::Color colorOf(ButtonState s) const;

    bool enabled_ = true;
    bool hovered_ = false;
    bool tints_ = true;
    ButtonState state_ = ButtonState::Normal;
    eng::Color defaultColor_ = eng::Color::white();
    eng::Color from_, to_;
    float elapsed_ = 0;
    bool tweening_ = false;
};

}  // namespace ui
