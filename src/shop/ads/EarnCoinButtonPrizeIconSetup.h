#pragma once
// How a video button draws the icon of one prize kind: where the icon stands, how it is turned and
// how tall it is. A button keeps one set-up per kind its layout lists; the set-ups of the prize's kind
// are set up, the others deactivated.
//
// PrizeIconSetup is the common part; EarnCoinButtonPrizeIconSetup is the shop's video item's kind,
// which only holds the icon sprite the item made for it (a value held by the item, CoinEarnerVideoAds;
// the sprite is the item's, under its prize content, and outlives the set-up's use of it).
// QuickVideoButtonPrizeIconSetup is the quick video button's kind: the icon cut to a mask picture by
// a texture-mask panel (the icon's own node, or one placed where the icon stands) and a glint that stays
// upright while the icon is turned (values held by the button, whose widgets they use).
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/TypeRegistry.h"
#include "engine/math/Vec3.h"
#include "engine/render/Texture2D.h"
#include "shop/ads/VideoAdPrize.h"

namespace eng {
class Node;
}
namespace ui {
class Panel;
class Sprite;
}  // namespace ui

class PrizeIconSetup {
  public:
    static constexpr int DEFAULT_ICON_HEIGHT = 52;
    static constexpr std::string_view ICON_NAME_SUPER_MYSTERY_BOX = "icon_bigSuperMysteryBox";
    static constexpr std::string_view ICON_NAME_MYSTERY_BOX = "icon_MysteryBox_big";
    static constexpr std::string_view ICON_NAME_MINI_MYSTERY_BOX = "icon_big_mini_mysteryBox";
    static constexpr std::string_view ICON_NAME_COINS = "Icon_coin_pouch_larger";
    static constexpr std::string_view ICON_NAME_KEY = "icon_key_cloud";

    UI::VideoAdPrizes::VideoAdPrizeType _prizeType = UI::VideoAdPrizes::VideoAdPrizeType::NotSet;
    eng::Vec3 _iconPosition;
    eng::Vec3 _iconRotation;  // Euler angles in degrees
    int _iconHeight = DEFAULT_ICON_HEIGHT;

    virtual ~PrizeIconSetup() = default;
    UI::VideoAdPrizes::VideoAdPrizeType prizeType() const { return _prizeType; }
    virtual ui::Sprite* iconSprite() const = 0;
    virtual void iconSprite(ui::Sprite* sprite) = 0;

    // Shows the kind's icon on the sprite at the set-up's place and turn, sized to its atlas picture
    // and scaled to the set-up's height (its aspect kept); logs an error and leaves the picture as it
    // was for a kind without an icon. Then the kind's own steps.
    void Setup();
    // Hides the sprite, when it has one, then the kind's own steps.
    void Deactivate();

    // The set-ups of the kind, in order; every other one is deactivated.
    template <typename S>
    static std::vector<S*> GetPrizeIconSetupsWithTypeAndDeactivateTheRest(
        std::vector<S>& prizeIconSetups, UI::VideoAdPrizes::VideoAdPrizeType prizeType) {
        std::vector<S*> of;
        for (S& s : prizeIconSetups) {
            if (s.prizeType() == prizeType)
                of.push_back(&s);
            else
                s.Deactivate();
        }
        return of;
    }

  protected:
    PrizeIconSetup() = default;
    PrizeIconSetup(const PrizeIconSetup&) = default;
    PrizeIconSetup& operator=(const PrizeIconSetup&) = default;
    virtual void OnSetup() {}
    virtual void OnDeactivate() {}

  private:
    void SetupIconSprite();
    void DeactivateSetupIconSprite();
};

class EarnCoinButtonPrizeIconSetup : public PrizeIconSetup {
  public:
    ui::Sprite* iconSprite() const override { return _iconSprite; }
    void iconSprite(ui::Sprite* sprite) override { _iconSprite = sprite; }

    // The fields are the common part's, named for this kind.
    using E = EarnCoinButtonPrizeIconSetup;
    ENG_RECORD(E, (::eng::field<E, UI::VideoAdPrizes::VideoAdPrizeType>("_prizeType", &E::_prizeType)),
               (::eng::field<E, eng::Vec3>("_iconPosition", &E::_iconPosition)),
               (::eng::field<E, eng::Vec3>("_iconRotation", &E::_iconRotation)),
               (::eng::field<E, int>("_iconHeight", &E::_iconHeight)))

  private:
    ui::Sprite* _iconSprite = nullptr;
};

class QuickVideoButtonPrizeIconSetup : public PrizeIconSetup {
  public:
    // The picture whose alpha cuts the icon: the mask panel's clip texture while this set-up shows.
    std::shared_ptr<const eng::Texture2D> _iconMask;

    ui::Sprite* iconSprite() const override { return _iconSprite; }
    void iconSprite(ui::Sprite* sprite) override { _iconSprite = sprite; }
    ui::Panel* maskPanel() const { return _maskPanel; }
    void maskPanel(ui::Panel* panel) { _maskPanel = panel; }
    eng::Node* unrotateGlint() const { return _unrotateGlint; }
    void unrotateGlint(eng::Node* glint) { _unrotateGlint = glint; }

    using Q = QuickVideoButtonPrizeIconSetup;
    ENG_RECORD(Q, (::eng::field<Q, UI::VideoAdPrizes::VideoAdPrizeType>("_prizeType", &Q::_prizeType)),
               (::eng::field<Q, eng::Vec3>("_iconPosition", &Q::_iconPosition)),
               (::eng::field<Q, eng::Vec3>("_iconRotation", &Q::_iconRotation)),
               (::eng::field<Q, int>("_iconHeight", &Q::_iconHeight)),
               (::eng::field<Q, std::shared_ptr<const eng::Texture2D>>("_iconMask", &Q::_iconMask)))

  protected:
    // The mask panel on, at the icon's place and turn, cutting the icon's box by the set-up's mask;
    // the glint turned back by the icon's turn.
    void OnSetup() override;
    void OnDeactivate() override;

  private:
    ui::Sprite* _iconSprite = nullptr;
    ui::Panel* _maskPanel = nullptr;
    eng::Node* _unrotateGlint = nullptr;
};
