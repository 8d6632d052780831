#pragma once
// The cells that draw one treasure by its key, all with one rule for the frame, the icon and the level
// badge (TreasureCellLook): the worn-slot cell of the treasure screen, the grid cell of the manage,
// select and handbook popups, and the description cell of the detail panels. The general cell other
// features reuse is TreasureItem.
//
// Ownership: components in a layout; widget fields are links into it.
#include <string>

#include "engine/core/Script.h"

namespace ui {
class Label;
class Sprite;
}  // namespace ui

// How a key looks. frame is "treasure_empty" for an empty key or one without configuration.
struct TreasureLook {
    bool configured = false;
    std::string frame = "treasure_empty";
    std::string icon;
    bool badgeShown = false;
    std::string badge;
};
TreasureLook TreasureCellLook(int key);

class WearTreasureItem : public eng::Script {
  public:
    ui::Sprite* WearTreasureBg = nullptr;
    ui::Sprite* WearTreasureIcon = nullptr;
    ui::Label* WearTreasureName = nullptr;
    ui::Label* WearTreasureDes = nullptr;
    ui::Label* WearTreasurLev = nullptr;
    eng::Node* SelectButton = nullptr;
    eng::Node* ChangeButton = nullptr;
    eng::Node* RealPVP = nullptr;

    void UpdateUI(int idlev);
    void remapReferences(const eng::CloneMap& map) override;
    static void registerType();
};

class TreasureGridItem : public eng::Script {
  public:
    ui::Sprite* TreasureBg = nullptr;
    ui::Sprite* TreasureIcon = nullptr;
    eng::Node* TreasureSelect = nullptr;
    ui::Label* TreausreLev = nullptr;
    eng::Node* TreausreUsed = nullptr;
    eng::Node* mask = nullptr;
    int bUsedState = -1;

    void UpdateUI(int idlev, int isWear);
    void SetSelectState(bool val);
    void SetUsedState(int val);
    int GetUsedState() const { return bUsedState; }
    void SetMaskState(bool val);
    void remapReferences(const eng::CloneMap& map) override;
    static void registerType();
};

class TreasureDesItem : public eng::Script {
  public:
    ui::Sprite* TreasureBg = nullptr;
    ui::Sprite* TreasureIcon = nullptr;
    ui::Label* TreasureName = nullptr;
    ui::Label* TreasureDes = nullptr;
    ui::Label* TreasureLev = nullptr;

    void UpdateUI(int idlev);
    void remapReferences(const eng::CloneMap& map) override;
    static void registerType();
};
