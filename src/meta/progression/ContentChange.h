#pragma once
// The folding part of an upgrades shop row: folded, the row shows its title, icon and an open button;
// unfolded, also its description, the buy button and the description button, or the video button in
// place of the buy button while the row's power-up offers the video skip of a tier. The row
// (UpgradeHelper) plays the fold and tells this part when it starts (FoldClicked) and ends
// (TriggerContent). A row whose video skip is offered, and the mystery-box row while the bigger-jackpot
// event runs, opens by itself; a row opened that way closes again on a later showing once the reason
// is gone, while a row the player opened stays open. On the two mystery-box rows the buy label reads
// "免费" while an owned diamond VIP card gives such boxes for free.
//
// Ownership: every link is to a widget of the same row (or, for the table, an ancestor); none is owned.
#include <vector>

#include "engine/core/Script.h"
#include "meta/progression/PowerupType.h"

namespace ui {
class Label;
class Sprite;
class Table;
class Tweener;
class Widget;
}  // namespace ui
class TableElementAlwaysVisible;
class UpgradeHelper;

class ContentChange : public eng::Script {
  public:
    bool foldedOut = false;
    eng::Node* button = nullptr;             // the buy button (may be absent)
    eng::Node* openButton = nullptr;         // shown while folded
    eng::Node* descriptionButton = nullptr;  // may be absent
    ui::Label* descriptionText = nullptr;
    // The buy button's parts; without its sprite the three are left alone.
    ui::Widget* buyButtonCollider = nullptr;
    ui::Sprite* buyButtonSprite = nullptr;
    ui::Label* buyButtonLabel = nullptr;
    // Holds the row's fold tweens and the row itself (may be absent).
    eng::Node* tweensContainer = nullptr;
    // The description button's parts; without its sprite the three are left alone.
    ui::Widget* descButtonCollider = nullptr;
    ui::Sprite* descButtonSprite = nullptr;
    ui::Label* descButtonLabel = nullptr;
    ui::Sprite* openButtonSprite = nullptr;
    // Keeps the growing or shrinking row in view (may be absent; the row's own when the layout names none).
    TableElementAlwaysVisible* tableElement = nullptr;
    PowerupType powerupType = PowerupType::_notset;

    // Whether the row opens by itself now: its video skip is offered, or (the mystery-box row) the
    // bigger-jackpot event runs.
    bool AutoOpen() const;
    // Opens or closes the row by its fold.
    void ForceExpandContent(bool expand);
    // Shows the widgets of the folded or the unfolded row.
    void ContentActivation(bool unfolded);
    // The fold ended: the unfolded widgets show when the row is now unfolded.
    void TriggerContent();
    // The fold started: the state turns, and a folding row hides its unfolded widgets at once.
    void FoldClicked();
    // The free label of the two mystery-box rows.
    void showInsider(PowerupType type);

    bool wasForceOpened() const { return _wasForceOpened; }
    // Whether the fold plays tweens (whose end the row hears) or happens at once.
    bool hasFoldTweens() const { return !_tweens.empty(); }

    void start() override;
    void onEnable() override;
    void remapReferences(const eng::CloneMap& map) override;
    static void registerType();

  private:
    void Start();
    std::vector<ui::Tweener*> _tweens;
    UpgradeHelper* _upgradeHelper = nullptr;
    ui::Table* _table = nullptr;
    bool _hasInited = false;
    bool _wasForceOpened = false;
};
