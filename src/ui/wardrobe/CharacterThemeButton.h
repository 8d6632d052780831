#pragma once
// One button of the outfit row under the shown character: an icon on a coloured background, optional
// gift and new bubbles (the new bubble shows a heart or the "new" mark) and a lock. A press reports
// the button's place in the row to the row's owner.
//
// The bubbles and the lock are nodes of the button's layout, owned by it; any of them may be missing.
#include <functional>

#include "engine/core/Event.h"
#include "engine/core/Script.h"
#include "engine/math/Color.h"

namespace eng {
class Node;
}
namespace ui {
class Sprite;
}

class CharacterThemeButton : public eng::Script {
    ENG_MESSAGES(CharacterThemeButton, M("ButtonPressed", &CharacterThemeButton::ButtonPressed))
  public:
    using Handler = std::function<void(int)>;

    CharacterThemeButton() = default;
    // A copy (the outfit row copies its template button) starts without press handlers.
    CharacterThemeButton(const CharacterThemeButton& o)
        : eng::Script(o),
          _background(o._background),
          _icon(o._icon),
          giftBuble(o.giftBuble),
          newBuble(o.newBuble),
          _lockIcon(o._lockIcon),
          _index(o._index) {}

    // The new bubble's two dresses: a pink heart for a loved outfit, else the blue "new" mark.
    static constexpr eng::Color32 HeartBubbleColor{255, 2, 112, 255};
    static constexpr eng::Color32 NewBubbleColor{36, 134, 187, 255};

    ui::Sprite* _background = nullptr;
    ui::Sprite* _icon = nullptr;
    eng::Node* giftBuble = nullptr;
    eng::Node* newBuble = nullptr;
    eng::Node* _lockIcon = nullptr;
    int _index = 0;

    // A null handler is ignored (answers 0). Handlers cannot be compared, so removal takes the
    // connection the add answered.
    eng::Connection AddOnPressListener(Handler handler);
    void RemoveOnPressListener(eng::Connection handler);
    void SetColors(eng::Color32 bgColor, eng::Color32 iconColor, int index);
    // The new bubble keeps its colour and picture when the layout lacks its "Sprite" child.
    void setActiveBubles(bool enableGiftBuble, bool enableNewBuble, bool newBubleShowHeart);
    void SetLockIconEnabled(bool state);
    void ButtonPressed();

    void remapReferences(const eng::CloneMap& map) override;
    static void registerType();

  private:
    eng::Event<int> _onPress;
};
