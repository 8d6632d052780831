#include "shop/store/ListTitleComponentHelper.h"

#include "engine/core/Node.h"
#include "engine/core/TypeRegistry.h"
#include "engine/ui/Label.h"

void ListTitleComponentHelper::Setup(const std::string& text, eng::Color colour, float indent) {
    if (!label) return;
    label->text = text;
    label->color = colour;
    eng::Vec3 p = label->node().xform().localPosition();
    p.x = indent;
    label->node().xform().setLocalPosition(p);
}

void ListTitleComponentHelper::remapReferences(const eng::CloneMap& map) {
    label = map.map(label);
}

void ListTitleComponentHelper::registerType() {
    eng::TypeRegistry::add<ListTitleComponentHelper>("ListTitleComponentHelper",
                                                     {ENG_FIELD(ListTitleComponentHelper, label)});
}
