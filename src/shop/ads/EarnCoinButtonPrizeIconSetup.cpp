#include "shop/ads/EarnCoinButtonPrizeIconSetup.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/ui/Sprite.h"

void EarnCoinButtonPrizeIconSetup::Setup() {
    if (!_iconSprite) return;
    eng::Node& n = _iconSprite->node();
    n.activate(true);
    if (const auto icon = UI::VideoAdPrizes::PrizeIconName(_prizeType))
        _iconSprite->spriteName = std::string(*icon);
    else
        eng::Log::error("PrizeIconSetup: Could not associate VideoAdPrizeType with icon name.");
    n.xform().setLocalPosition(_iconPosition);
    n.xform().setLocalEulerAngles(_iconRotation);
    _iconSprite->setSize(_iconHeight, _iconHeight);
}

void EarnCoinButtonPrizeIconSetup::Deactivate() {
    if (_iconSprite) _iconSprite->node().activate(false);
}
