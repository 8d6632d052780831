#pragma once
// The price part of a shop purchase row that has no row helper of its own: after its buy button's
// purchase it shows the next level's price or, at the highest level, the maximum without a coin and
// with a button that can no longer be pressed; a consumable's row shows the stock. The buy button
// finds it on itself or on an object above it.
#include "engine/core/Node.h"
#include "engine/core/Script.h"
#include "meta/progression/PowerupType.h"

namespace ui {
class Label;
class Sprite;
}  // namespace ui
class UITierHelper;

class PurchaseUpdater : public eng::Script {
  public:
    ui::Label* price = nullptr;
    ui::Sprite* coin = nullptr;
    UITierHelper* tierHelper = nullptr;
    // May be absent.
    ui::Label* haveAmount = nullptr;
    eng::Node* buyButton = nullptr;
    ui::Label* buyButtonTitle = nullptr;
    ui::Sprite* buyButtonBackground = nullptr;

    void UpgradePurchased(PowerupType type);
    // The updater on the object or the nearest one above it (none when there is none).
    static PurchaseUpdater* Above(eng::Node& from);

    void remapReferences(const eng::CloneMap& map) override;
    static void registerType();
};
