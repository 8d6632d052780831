#pragma once
// The banners of the weekly hunt and of the collect sets, shown by the screen controller from its
// slide-in queue: the hunt's announcement of a won period (the prize itself follows in the
// celebration) and a collect set's progress with the run's pickups and what the set earns.
//
// Both live on the menu scene's banner row; the controller finds them there by type.
#include <string>

#include "ui/framework/slidein/UISlideIn.h"

class UISlideInItemHunt : public UISlideIn {
  public:
    ui::Label* _textLabel = nullptr;
    // The text is the hunt's own; `sum` is not shown.
    void SetupSlideInOffer(const std::string& sum);
    void KeepTexts() override;
    void remapReferences(const eng::CloneMap& map) override;
    static void registerType();

  private:
    std::string text_;
};

class UISlideInCollectItemSetHelper : public UISlideIn {
  public:
    ui::Label* line1 = nullptr;
    ui::Sprite* itemIcon = nullptr;
    ui::Label* ItemName = nullptr;
    // In the layout for the set kinds, not filled.
    ui::Sprite* characterIcon = nullptr;
    ui::Sprite* boardIcon = nullptr;
    // "banked + this run's pickups / target", the set's icon at its picture's size, and what it earns.
    void SetupCollectItem();
    void remapReferences(const eng::CloneMap& map) override;
    static void registerType();
};
