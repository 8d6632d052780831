#pragma once
// The banner that announces the granted first-purchase bonus (slide-in kind FirstPurchaseBonus): a
// title, a subtitle and the bonus character's live picture, which is shown while the banner is out
// and let go when the banner is ready for the next message.
//
// A scene banner like the others; its labels and picture are parts of its own layout.
#include "shop/giftpacks/bonus/FirstPurchaseBonusRenderTextureSetup.h"
#include "ui/framework/slidein/UISlideIn.h"

class UiSlideInFirstPurchaseBonus : public UISlideIn {
  public:
    static constexpr const char* TITLE = "FIRST_PURCHASE_SLIDE_IN_TITLE";
    static constexpr const char* SUB_TITLE = "FIRST_PURCHASE_SLIDE_IN_SUB_TITLE";

    ui::Label* _title = nullptr;
    ui::Label* _subTitle = nullptr;
    // The bonus character, stood live on the banner's model stage over its guide widget.
    UI::RenderTexture::FirstPurchaseBonusRenderTextureSetup _firstPurchaseBonusRenderTextureSetup;

    // Fills the texts, shows the character and starts the slide.
    void Show();
    void ReadyForNewMessage() override;

    void remapReferences(const eng::CloneMap& map) override;
    static void registerType();
};
