#pragma once
// The general item of a treasure, named by its decimal id. It is only shown: treasures reach the
// player through the treasure features, not through this item.
#include "meta/catalogue/GeneralItems.h"

class TreasuresItem : public AGeneralItem {
  public:
    TreasuresItem(std::string itemId, int amount);
    int treasureID() const { return treasureID_; }
    std::string Desc() const override;
    std::string Name() const override;
    void SetIcon(ui::Sprite& sprite) const override;
    void UseItem() override {}

  private:
    int treasureID_ = 0;
};
