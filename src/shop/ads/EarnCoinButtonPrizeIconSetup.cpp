#include "shop/ads/EarnCoinButtonPrizeIconSetup.h"

#include <cmath>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/ui/Panel.h"
#include "engine/ui/Sprite.h"

void PrizeIconSetup::Setup() {
    SetupIconSprite();
    OnSetup();
}

void PrizeIconSetup::Deactivate() {
    DeactivateSetupIconSprite();
    OnDeactivate();
}

void PrizeIconSetup::SetupIconSprite() {
    ui::Sprite* sprite = iconSprite();
    if (!sprite) return;
    eng::Node& n = sprite->node();
    n.activate(true);
    if (const auto icon = UI::VideoAdPrizes::PrizeIconName(_prizeType))
        sprite->spriteName = std::string(*icon);
    else
        eng::Log::error("PrizeIconSetup: Could not associate VideoAdPrizeType with icon name.");
    n.xform().setLocalPosition(_iconPosition);
    n.xform().setLocalEulerAngles(_iconRotation);
    // The atlas picture's own size, then its height as the set-up says and the width in proportion.
    sprite->makePixelPerfect();
    const float aspect =
        sprite->height > 0 ? static_cast<float>(sprite->width) / static_cast<float>(sprite->height) : 1.0f;
    sprite->setSize(static_cast<int>(std::lround(aspect * static_cast<float>(_iconHeight))), _iconHeight);
}

void PrizeIconSetup::DeactivateSetupIconSprite() {
    if (ui::Sprite* sprite = iconSprite()) sprite->node().activate(false);
}

void QuickVideoButtonPrizeIconSetup::OnSetup() {
    if (_maskPanel) {
        eng::Node& panel = _maskPanel->node();
        panel.activate(true);
        _maskPanel->clipTexture = _iconMask;
        if (_iconSprite) {
            panel.xform().setLocalPosition(_iconSprite->node().xform().localPosition());
            panel.xform().setLocalEulerAngles(_iconSprite->node().xform().localEulerAngles());
        }
        // SetupMask: the icon's size, centred on the panel, which now stands where the icon does.
        // (Region centres are in the panel's own units: its world place would move the cut away from
        // the icon by as much as the button stands from the screen's centre.)
        const float w = _iconSprite ? static_cast<float>(_iconSprite->width) : 0.0f;
        const float h = _iconSprite ? static_cast<float>(_iconSprite->height) : 0.0f;
        _maskPanel->setClipOffset({0, 0});
        _maskPanel->clipRegion = {0, 0, w, h};
    }
    if (_unrotateGlint) _unrotateGlint->xform().setLocalEulerAngles(-_iconRotation);
}

void QuickVideoButtonPrizeIconSetup::OnDeactivate() {
    if (_maskPanel) _maskPanel->node().activate(false);
}
