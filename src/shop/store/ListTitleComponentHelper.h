#pragma once
// The title line between the sections of a shop list: one label, coloured by the list, and its outline
// moved in by the list's indent.
#include <string>

#include "engine/core/Script.h"
#include "engine/math/Color.h"
#include "engine/math/Vec3.h"

namespace ui {
class Label;
class Widget;
}  // namespace ui

class ListTitleComponentHelper : public eng::Script {
  public:
    ui::Label* label = nullptr;
    ui::Widget* outline = nullptr;
    // Where the last Setup put the outline.
    eng::Vec3 _outlinePosition{0, 0, 0};
    // The text and its colour; the outline moves by `offsetFromLeft` from where it stands, so a second
    // call indents it again (the lists set each fresh row up once).
    void Setup(const std::string& text, eng::Color colour, float offsetFromLeft);
    void remapReferences(const eng::CloneMap& map) override;
    static void registerType();
};
