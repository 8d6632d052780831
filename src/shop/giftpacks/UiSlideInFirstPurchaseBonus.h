#pragma once
// The banner that announces the granted first-purchase bonus (slide-in kind FirstPurchaseBonus): a
// title, a subtitle and the bonus character's live picture, which is shown while the banner is out
// and let go when the banner is ready for the next message.
//
// A scene banner like the others; its labels and picture are parts of its own layout.
#include "ui/framework/slidein/UISlideIn.h"

namespace eng {
class Node;
}

class UiSlideInFirstPurchaseBonus : public UISlideIn {
  public:
    static constexpr const char* TITLE = "FIRST_PURCHASE_SLIDE_IN_TITLE";
    static constexpr const char* SUB_TITLE = "FIRST_PURCHASE_SLIDE_IN_SUB_TITLE";

    ui::Label* _title = nullptr;
    ui::Label* _subTitle = nullptr;
    // The bonus character's picture.
    eng::Node* _firstPurchaseBonusRenderTextureSetup = nullptr;

    // Fills the texts, shows the character and starts the slide.
    void Show();
    void ReadyForNewMessage() override;

    void remapReferences(const eng::CloneMap& map) override;
    static void registerType();
};
