#pragma once
// How the shop's video item draws the icon of one prize kind: where the icon stands, how it is
// turned and how tall it is. The item keeps one set-up per kind its layout lists and gives each the
// icon sprite it made for it before setting it up; the kinds not on display are deactivated.
//
// A value held by the item (CoinEarnerVideoAds); the icon sprite is the item's, under its prize
// content, and outlives the set-up's use of it.
#include "engine/core/TypeRegistry.h"
#include "engine/math/Vec3.h"
#include "shop/ads/VideoAdPrize.h"

namespace ui {
class Sprite;
}

class EarnCoinButtonPrizeIconSetup {
  public:
    static constexpr int DEFAULT_ICON_HEIGHT = 52;

    UI::VideoAdPrizes::VideoAdPrizeType _prizeType = UI::VideoAdPrizes::VideoAdPrizeType::NotSet;
    eng::Vec3 _iconPosition;
    eng::Vec3 _iconRotation;  // Euler angles in degrees
    int _iconHeight = DEFAULT_ICON_HEIGHT;

    UI::VideoAdPrizes::VideoAdPrizeType prizeType() const { return _prizeType; }
    ui::Sprite* iconSprite() const { return _iconSprite; }
    void iconSprite(ui::Sprite* sprite) { _iconSprite = sprite; }

    // Shows the kind's icon on the sprite at the set-up's place, turn and height (a square icon);
    // logs an error and leaves the picture as it was for a kind without an icon.
    void Setup();
    // Hides the sprite, when it has one.
    void Deactivate();

    ENG_RECORD(EarnCoinButtonPrizeIconSetup, ENG_FIELD(EarnCoinButtonPrizeIconSetup, _prizeType),
               ENG_FIELD(EarnCoinButtonPrizeIconSetup, _iconPosition),
               ENG_FIELD(EarnCoinButtonPrizeIconSetup, _iconRotation),
               ENG_FIELD(EarnCoinButtonPrizeIconSetup, _iconHeight))

  private:
    ui::Sprite* _iconSprite = nullptr;
};
