#pragma once
// One button of the row of custom themes under the shown board: an icon on a coloured background,
// optional gift and new bubbles and an ownership or lock mark. A press reports the button's place in
// the row; the row's owner decides what the press shows or buys.
//
// The marks and bubbles are nodes of the button's layout, owned by it; any of them may be missing.
#include "engine/core/Event.h"
#include "engine/core/Script.h"
#include "engine/math/Color.h"
#include "meta/catalogue/HoverboardThemes.h"

namespace eng {
class Node;
}
namespace ui {
class Sprite;
}

class HoverboardThemeButton : public eng::Script {
    ENG_MESSAGES(HoverboardThemeButton, M("ButtonPressed", &HoverboardThemeButton::ButtonPressed))
  public:
    enum class ThemeState {
        // Buyable and not owned: no mark.
        NotOwned = 0,
        // Owned, switched off: the owned ring.
        OwnedAndInactive = 1,
        // Owned and worn: the selected ring.
        OwnedAndActive = 2,
        // Cannot be bought (its board is locked): the lock.
        NotPurchaseable = 3
    };
    // Handlers take the pressed button's place in the row.
    using OnPressEvent = eng::Event<int>;

    ui::Sprite* _background = nullptr;
    ui::Sprite* _icon = nullptr;
    eng::Node* giftBuble = nullptr;
    eng::Node* newBuble = nullptr;
    eng::Node* selectedCircle = nullptr;
    eng::Node* ownedCircle = nullptr;
    eng::Node* _lockIcon = nullptr;
    int _index = 0;
    // Kept with the record; nothing here reads it.
    HoverboardThemes::ThemeIdentifier _identifier = HoverboardThemes::ThemeIdentifier::none;

    HoverboardThemeButton() = default;
    // A copy (a theme row's extra button) has the layout's parts and index but no press handlers.
    HoverboardThemeButton(const HoverboardThemeButton& o)
        : eng::Script(o),
          _background(o._background),
          _icon(o._icon),
          giftBuble(o.giftBuble),
          newBuble(o.newBuble),
          selectedCircle(o.selectedCircle),
          ownedCircle(o.ownedCircle),
          _lockIcon(o._lockIcon),
          _index(o._index),
          _identifier(o._identifier) {}

    // An empty icon name keeps the layout's icon; the icon is sized to its picture either way.
    void InitButton(const std::string& iconName, eng::Color32 bgColor, eng::Color32 iconColor, int index);
    int ThemeIndex() const { return _index; }
    // The place is set only by InitButton.
    void ThemeIndex(int) {}
    OnPressEvent& OnPress() { return onPress_; }
    void setActiveBubles(bool enableGiftBuble, bool enableNewBuble);
    void SetCurrentState(ThemeState newState);
    // Bound to the click: the new bubble goes before the handlers run, so a handler that re-dresses
    // the row sees it gone.
    void ButtonPressed();

    void remapReferences(const eng::CloneMap& map) override;
    static void registerType();

  private:
    OnPressEvent onPress_;
};
