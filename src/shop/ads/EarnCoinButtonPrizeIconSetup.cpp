#include "shop/ads/EarnCoinButtonPrizeIconSetup.h"

#include <cmath>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Node.h"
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
