#pragma once
// A gift-package button of the front screen: the package it offers, its icon, its title and its
// countdown label. The front screen makes one per shown package from a template and gives it the
// package; a press opens the package's offer popup.
#include "engine/core/Script.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"
#include "shop/offers/CustomizationDataManager.h"

class PackageGiftButtonHelper : public eng::Script {
    ENG_MESSAGES(PackageGiftButtonHelper, M("OnClick", &PackageGiftButtonHelper::OnClick))
  public:
    ui::Sprite* IconSprite = nullptr;
    ui::Label* PackageNameLabel = nullptr;
    ui::Label* TimeDecLabel = nullptr;

    void SetData(const CustomizationDataStruct& data) { data_ = data; }
    const CustomizationDataStruct& data() const { return data_; }
    // Opens the package's popup from the front screen.
    void OnClick();
    static void registerType();
    // A button is a copy of a template: its icon and labels are the copy's own, not the template's.
    void remapReferences(const eng::CloneMap& map) override {
        IconSprite = map.map(IconSprite);
        PackageNameLabel = map.map(PackageNameLabel);
        TimeDecLabel = map.map(TimeDecLabel);
    }

  private:
    CustomizationDataStruct data_;
};
