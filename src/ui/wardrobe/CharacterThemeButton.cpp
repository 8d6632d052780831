/*
 * Dresses one outfit button from the values its owner passes in and reports a press with the index
 * last stored. The layout parts are optional, so each is tested before use and a missing one is
 * skipped.
 */
#include "ui/wardrobe/CharacterThemeButton.h"

#include "engine/core/Node.h"
#include "engine/core/TypeRegistry.h"
#include "engine/ui/Sprite.h"

eng::Connection CharacterThemeButton::AddOnPressListener(Handler handler) {
    return _onPress.subscribe(std::move(handler));
}

void CharacterThemeButton::RemoveOnPressListener(eng::Connection handler) {
    _onPress.unsubscribe(handler);
}

void CharacterThemeButton::SetColors(eng::Color32 bgColor, eng::Color32 iconColor, int index) {
    if (_background) _background->color = eng::Color(bgColor);
    if (_icon) _icon->color = eng::Color(iconColor);
    _index = index;
}

void CharacterThemeButton::setActiveBubles(bool enableGiftBuble, bool enableNewBuble,
                                           bool newBubleShowHeart) {
    if (giftBuble) giftBuble->activate(enableGiftBuble);
    if (!newBuble) return;
    newBuble->activate(enableNewBuble);
    // A hidden bubble keeps its last look. Colour, picture and size are set together further down,
    // because the heart and the "new" mark differ in all three.
    if (!enableNewBuble) return;
    auto* bubble = newBuble->get<ui::Sprite>();
    eng::Node* child = newBuble->findChild("Sprite");
    auto* mark = child ? child->get<ui::Sprite>() : nullptr;
    if (!bubble || !mark) return;
    if (newBubleShowHeart) {
        bubble->color = eng::Color(HeartBubbleColor);
        mark->spriteName = "attention_heart";
        mark->setSize(19, 16);
    } else {
        bubble->color = eng::Color(NewBubbleColor);
        mark->spriteName = "icon_new";
        mark->setSize(6, 14);
    }
}

void CharacterThemeButton::SetLockIconEnabled(bool state) {
    if (_lockIcon) _lockIcon->activate(state);
}

void CharacterThemeButton::ButtonPressed() {
    // The bubble is hidden before the handlers run, so a handler that calls setActiveBubles has
    // the last word on it.
    if (newBuble && newBuble->isActiveSelf()) newBuble->activate(false);
    if (!_onPress.empty()) _onPress.invoke(_index);
}

// The copy constructor takes over the template's pointers. Without this mapping a cloned button
// would recolour and toggle the parts of its template. A new reference field has to be added here
// too.
void CharacterThemeButton::remapReferences(const eng::CloneMap& map) {
    _background = map.map(_background);
    _icon = map.map(_icon);
    giftBuble = map.map(giftBuble);
    newBuble = map.map(newBuble);
    _lockIcon = map.map(_lockIcon);
}

#define CT_FIELD(f) ENG_FIELD(CharacterThemeButton, f)
void CharacterThemeButton::registerType() {
    eng::TypeRegistry::add<CharacterThemeButton>("CharacterThemeButton",
                                                 {CT_FIELD(_background), CT_FIELD(_icon), CT_FIELD(giftBuble),
                                                  CT_FIELD(newBuble), CT_FIELD(_lockIcon), CT_FIELD(_index)});
}
#undef CT_FIELD
