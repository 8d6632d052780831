#pragma once
// The main menu's first-purchase bonus button: while it shows, the bonus character stands live over
// the button (its render setup); hidden, the character goes with it.
//
// Ownership: a component of the button; it owns its render setup, whose model belongs to the stage or
// camera that shows it.
#include "engine/core/Routine.h"
#include "engine/core/Script.h"
#include "engine/core/TypeRegistry.h"
#include "shop/giftpacks/bonus/FirstPurchaseBonusRenderTextureSetup.h"

class FirstPurchaseBonusMainButtonHelper : public eng::Script {
  public:
    UI::RenderTexture::FirstPurchaseBonusRenderTextureSetup _firstPurchaseBonusRenderTextureSetup;

    FirstPurchaseBonusMainButtonHelper() = default;
    FirstPurchaseBonusMainButtonHelper(const FirstPurchaseBonusMainButtonHelper& o)
        : eng::Script(o), _firstPurchaseBonusRenderTextureSetup(o._firstPurchaseBonusRenderTextureSetup) {}

    // Shows the character again (as when the button is enabled).
    void Show();
    // The character stands over the button once the menu's anchors have placed it (two ends of frame).
    void ActivateFirstPurchaseBonusBannerAnimation();
    void DeactivateFirstPurchaseBonusBannerAnimation();

    void onEnable() override;
    // The character is released with the button whatever the bonus state: once the bonus is granted
    // the button hides, and its character must not stay on the menu's stage.
    void onDisable() override;
    void remapReferences(const eng::CloneMap& map) override;
    static void registerType();

  private:
    eng::Routine StandWhenPlaced();
};
