/*
 * Dresses one theme button and passes its presses on: InitButton sets the pictures, colours and
 * row place, the owner then sets bubbles and state, and ButtonPressed hands the stored place to
 * the handlers without changing the state mark.
 */
#include "ui/wardrobe/HoverboardThemeButton.h"

#include "engine/core/Node.h"
#include "engine/core/TypeRegistry.h"
#include "engine/ui/Sprite.h"

namespace {
void show(eng::Node* n, bool on) {
    if (n) n->activate(on);
}
}  // namespace

void HoverboardThemeButton::InitButton(const std::string& iconName, eng::Color32 bgColor,
                                       eng::Color32 iconColor, int index) {
    if (_icon) {
        // The picture is chosen before makePixelPerfect, so that the size comes from the new one.
        if (!iconName.empty()) _icon->spriteName = iconName;
        _icon->makePixelPerfect();
        _icon->color = eng::Color(iconColor);
    }
    if (_background) _background->color = eng::Color(bgColor);
    _index = index;
}

void HoverboardThemeButton::setActiveBubles(bool enableGiftBuble, bool enableNewBuble) {
    show(giftBuble, enableGiftBuble);
    show(newBuble, enableNewBuble);
}

void HoverboardThemeButton::SetCurrentState(ThemeState newState) {
    // All three marks are set on each call, so the previous state's mark goes out; NotOwned
    // matches none and leaves them all off.
    show(_lockIcon, newState == ThemeState::NotPurchaseable);
    show(selectedCircle, newState == ThemeState::OwnedAndActive);
    show(ownedCircle, newState == ThemeState::OwnedAndInactive);
}

void HoverboardThemeButton::ButtonPressed() {
    if (newBuble && newBuble->isActiveSelf()) newBuble->activate(false);
    if (!onPress_.empty()) onPress_.invoke(_index);
}

void HoverboardThemeButton::remapReferences(const eng::CloneMap& map) {
    // Gives a cloned button its own parts; the press handlers are not carried over by the copy
    // constructor.
    _background = map.map(_background);
    _icon = map.map(_icon);
    giftBuble = map.map(giftBuble);
    newBuble = map.map(newBuble);
    selectedCircle = map.map(selectedCircle);
    ownedCircle = map.map(ownedCircle);
    _lockIcon = map.map(_lockIcon);
}

#define HT_FIELD(f) ENG_FIELD(HoverboardThemeButton, f)
void HoverboardThemeButton::registerType() {
    eng::TypeRegistry::add<HoverboardThemeButton>(
        "HoverboardThemeButton",
        {HT_FIELD(_background), HT_FIELD(_icon), HT_FIELD(giftBuble), HT_FIELD(newBuble),
         HT_FIELD(selectedCircle), HT_FIELD(ownedCircle), HT_FIELD(_lockIcon), HT_FIELD(_index)});
}
#undef HT_FIELD
