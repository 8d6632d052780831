#pragma once
// The title line between the sections of a shop list: one label, coloured and indented by the list.
#include <string>

#include "engine/core/Script.h"
#include "engine/math/Color.h"

namespace ui {
class Label;
}

class ListTitleComponentHelper : public eng::Script {
  public:
    ui::Label* label = nullptr;
    void Setup(const std::string& text, eng::Color colour, float indent);
    void remapReferences(const eng::CloneMap& map) override;
    static void registerType();
};
