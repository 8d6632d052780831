#pragma once
// One row of the upgrades shop list: a consumable (hoverboards, head starts, the boxes, the mission
// skips) or a tiered power-up (jetpack, sneakers, magnet, double multiplier). It shows the item's icon,
// title, description, price and currency, the owned amount or the tier marks, the full state at the
// highest tier and the video upgrade, and folds its description panel open and shut; at most one row
// of its list is open. The shop creates the rows and keeps them in its cachedUpgradeHelpers.
#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Node.h"
#include "engine/core/Script.h"
#include "engine/ui/Atlas.h"
#include "framework/util/EnumNames.h"
#include "meta/progression/PowerupType.h"
#include "ui/framework/ScopedConnections.h"

namespace ui {
class Label;
class Sprite;
class Widget;
}  // namespace ui
class BuyButtonIngame;
class UITierHelper;
class ContentChange;
class UpgradeHelper;

// The owners of a list of rows (the shop screen and the premium shop popup).
class UpgradeRowOwner {
  public:
    virtual ~UpgradeRowOwner() = default;
    std::vector<UpgradeHelper*> cachedUpgradeHelpers;
};

class UpgradeHelper : public eng::Script {
    ENG_MESSAGES(UpgradeHelper, M("OnClick", &UpgradeHelper::OnClick),
                 M("OnClickVideo", &UpgradeHelper::OnClickVideo),
                 M("AnimationEnded", &UpgradeHelper::AnimationEnded))
  public:
    enum class AnimState { Closed = 0, Opening = 1, Open = 2, Closing = 3 };

    ui::Sprite* iconBG = nullptr;
    ui::Label* DescriptionTitle = nullptr;
    ui::Sprite* powerupIcon = nullptr;
    ui::Label* titleLabel = nullptr;
    ui::Label* descLabel = nullptr;
    ui::Label* priceLabel = nullptr;
    ui::Label* amountLabel = nullptr;
    ui::Label* _descButtonTitle = nullptr;
    BuyButtonIngame* buyButton = nullptr;
    ui::Widget* descriptionButtonCollider = nullptr;
    ui::Label* buyButtonTitle = nullptr;
    ui::Sprite* buyButtonBackground = nullptr;
    UITierHelper* tierHelper = nullptr;
    ui::Sprite* coin = nullptr;
    eng::Node* videoButton = nullptr;
    // The animated video icon of the four power-ups that may be raised by a video, and its place.
    std::string _animatedTVIconPrefab;
    ui::Widget* _animatedTVIconContainer = nullptr;
    ContentChange* contentChanger = nullptr;

    void InitSingle(PowerupType type);
    void InitPermanent(PowerupType type);
    void RefreshUpgrade(PowerupType type, int newAmount);
    void UpgradePurchased(PowerupType type);
    void UpdateTokenMysteryBoxPrice();
    void OnClick();
    void AnimationStarted();
    void AnimationEnded();
    void OnClickVideo();
    void VideoSuccess(const std::string& id);
    // Adds the animated video icon under its place, fitted to it.
    void CreateTVIcon();
    // Gives the row its tap area again (the fold took it away).
    void ColliderFixer();
    void showInsider(PowerupType) {}

    PowerupType type() const { return _type; }
    AnimState animState() const { return _animState; }
    bool isFull() const { return _fullBG != nullptr; }
    ui::Sprite* fullBackground() const { return _fullBG; }

    void onEnable() override;
    void onDisable() override;
    void update() override;
    void remapReferences(const eng::CloneMap& map) override;
    static void registerType();

  private:
    void ShowFull(float backgroundY);
    void RefreshTiered(float fullBackgroundY);
    void SetAmountLine(int amount);
    UpgradeRowOwner* Owner();

    PowerupType _type = PowerupType::_notset;
    UpgradeRowOwner* _owner = nullptr;
    ui::Sprite* _fullBG = nullptr;
    bool _hasInited = false;
    bool _fixCollider = false;
    AnimState _animState = AnimState::Closed;
    ScopedConnections _connections;
    ScopedConnections _video;
};

template <>
struct Tovrik::Common::EnumNames<UpgradeHelper::AnimState> {
    using E = UpgradeHelper::AnimState;
    static constexpr std::array<std::pair<E, std::string_view>, 4> entries{
        {{E::Closed, "Closed"}, {E::Opening, "Opening"}, {E::Open, "Open"}, {E::Closing, "Closing"}}};
};

// The level bar of a tiered power-up, built from the marks of its atlas: a background, one slot per
// purchasable level and a lit mark for each level bought.
class UITierHelper : public eng::Script {
  public:
    // The atlas with "progressbar_background", "progressbar_bar_off" and "progressbar_bar_on".
    std::shared_ptr<ui::Atlas> usedAtlas;
    PowerupType _type = PowerupType::_notset;
    // Builds the bar under this object for the upgrade.
    void SetupTiers(PowerupType type);
    // Builds the bar again from scratch; answers whether the upgrade is at its highest level.
    bool ResetTiers();
};
