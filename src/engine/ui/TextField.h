#pragma once
// A one-line text input shown through a label. Selecting it (a tap) starts editing; text arrives from
// the platform keyboard or a test through insert(); Backspace removes the last character, Return
// submits. characterLimit (0 = none) counts characters, not bytes. The label shows defaultText while
// the value is empty and editing is off.
#include <string>
#include <vector>

#include "engine/core/TypeRegistry.h"
#include "engine/ui/Events.h"
#include "engine/ui/Label.h"
#include "engine/ui/Signal.h"

namespace ui {

class Label;

class TextField : public eng::Script, public EventHandler {
  public:
    Label* label = nullptr;
    std::string defaultText;
    int characterLimit = 0;
    std::vector<eng::Delegate> onSubmit;
    Signal<const std::string&> changed;
    Signal<const std::string&> submitted;

    const std::string& value() const { return value_; }
    void setValue(const std::string& v);
    bool isSelected() const { return selected_; }
    void insert(const std::string& text);

    void awake() override;
    void onSelect(bool selected) override;
    void onKey(eng::KeyCode key) override;
    void remapReferences(const eng::CloneMap& map) override { label = map.map(label); }

  private:
    void show();
    std::string value_;
    bool selected_ = false;
};

}  // namespace ui
