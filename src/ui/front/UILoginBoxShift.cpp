/*
 * On two channel builds, sets the assigned tween to loop and then plays it each time the component
 * is enabled; otherwise does nothing.
 */
#include "ui/front/UILoginBoxShift.h"

#include "engine/core/TypeRegistry.h"
#include "online/platform/Corvala.h"

void UILoginBoxShift::onEnable() {
    if (!Corvala::Version_OP() && !Corvala::Version_VV()) return;
    if (!BoxAnim) return;
    BoxAnim->style = ui::TweenStyle::Loop;
    BoxAnim->playForward();
}

void UILoginBoxShift::registerType() {
    eng::TypeRegistry::add<UILoginBoxShift>("UILoginBoxShift", {ENG_FIELD(UILoginBoxShift, BoxAnim)});
}
