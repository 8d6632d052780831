/*
 * Ties the character's picture to the button's enabled state through one named routine. Enabling
 * or Show starts it, it waits two ends of frame and then does the whole setup; disabling stops it
 * and releases the picture.
 */
#include "shop/giftpacks/bonus/FirstPurchaseBonusMainButtonHelper.h"

#include "engine/core/Node.h"

void FirstPurchaseBonusMainButtonHelper::Show() {
    ActivateFirstPurchaseBonusBannerAnimation();
}

void FirstPurchaseBonusMainButtonHelper::ActivateFirstPurchaseBonusBannerAnimation() {
    // The name is what Deactivate stops the routine by, so the two strings must match.
    startRoutine(StandWhenPlaced(), "StandWhenPlaced");
}

eng::Routine FirstPurchaseBonusMainButtonHelper::StandWhenPlaced() {
    // The button's column is anchored to the screen's corner during the frame it shows.
    co_yield eng::EndOfFrame{};
    co_yield eng::EndOfFrame{};
    _firstPurchaseBonusRenderTextureSetup.Setup(nullptr, true);
}

void FirstPurchaseBonusMainButtonHelper::DeactivateFirstPurchaseBonusBannerAnimation() {
    // The stop comes first: a button disabled within its two waiting frames would otherwise set up
    // its character after the release.
    stopRoutines("StandWhenPlaced");
    _firstPurchaseBonusRenderTextureSetup.ReleaseRenderTexture();
}

void FirstPurchaseBonusMainButtonHelper::onEnable() {
    ActivateFirstPurchaseBonusBannerAnimation();
}

void FirstPurchaseBonusMainButtonHelper::onDisable() {
    DeactivateFirstPurchaseBonusBannerAnimation();
}

void FirstPurchaseBonusMainButtonHelper::remapReferences(const eng::CloneMap& map) {
    _firstPurchaseBonusRenderTextureSetup.remapReferences(map);
}

void FirstPurchaseBonusMainButtonHelper::registerType() {
    using T = FirstPurchaseBonusMainButtonHelper;
    eng::TypeRegistry::add<T>("FirstPurchaseBonusMainButtonHelper",
                              {ENG_FIELD(T, _firstPurchaseBonusRenderTextureSetup)});
}
