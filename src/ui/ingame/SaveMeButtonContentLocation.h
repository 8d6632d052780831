#pragma once
// Lines up the keys button's price and key icon: the icon follows the printed price, so one, two or
// three digits keep the same gap. Placed when the button shows and whenever the price text changes.
//
// Ownership: a component inside the keys button; the label and icon are its siblings' widgets.
#include <string>

#include "engine/core/Script.h"

namespace ui {
class Label;
class Widget;
}  // namespace ui

class SaveMeButtonContentLocation : public eng::Script {
  public:
    ui::Label* saveMePrice = nullptr;
    ui::Widget* priceKey = nullptr;
    eng::Node* buttonOutline = nullptr;

    void onEnable() override;
    void lateUpdate() override;
    // The icon's x for a price of relative width w (printed width in font sizes).
    static float KeyIconX(float w);
    static void registerType();

  private:
    void Place();
    std::string placedText_;
};
