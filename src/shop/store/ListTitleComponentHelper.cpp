/*
 * Sets a title row's text and colour and shifts its outline sideways, keeping the outline's other
 * two coordinates.
 */
#include "shop/store/ListTitleComponentHelper.h"

#include "engine/core/Node.h"
#include "engine/core/TypeRegistry.h"
#include "engine/ui/Label.h"
#include "engine/ui/Widget.h"

void ListTitleComponentHelper::Setup(const std::string& text, eng::Color colour, float offsetFromLeft) {
    if (label) {
        label->text = text;
        label->color = colour;
    }
    // Without an outline, _outlinePosition keeps its earlier value.
    if (!outline) return;
    // The shift starts from the present position: x 10 with an indent of 15 gives 25.
    const eng::Vec3 at = outline->node().xform().localPosition();
    _outlinePosition = {at.x + offsetFromLeft, at.y, at.z};
    outline->node().xform().setLocalPosition(_outlinePosition);
}

void ListTitleComponentHelper::remapReferences(const eng::CloneMap& map) {
    label = map.map(label);
    outline = map.map(outline);
}

void ListTitleComponentHelper::registerType() {
    eng::TypeRegistry::add<ListTitleComponentHelper>(
        "ListTitleComponentHelper",
        {ENG_FIELD(ListTitleComponentHelper, label), ENG_FIELD(ListTitleComponentHelper, outline)});
}
