#pragma once
// A gift-package button of the front screen: the package it offers, its icon, its title and its
// countdown label. The front screen makes one per shown package from a template and gives it the
// package; a press checks whether the package may still be offered and opens the popup that sells it.
// OpenPopup is also the common "open the popup of this package" of other screens (the package centre,
// the activity centre).
//
// SanyaPackageButtonHelper is the one front-screen slot the character pack (63) and the colour-board
// pack (64) share: the first refresh that finds either fixes the slot's pack for the app run.
#include <memory>
#include <set>

#include "engine/core/Script.h"
#include "engine/ui/Atlas.h"
#include "engine/ui/Label.h"
#include "engine/ui/Picture.h"
#include "engine/ui/Sprite.h"
#include "shop/offers/CustomizationDataManager.h"
#include "shop/offers/CustomizeTimeLabel.h"

class ColorBoardButtonItem;

class PackageGiftButtonHelper : public eng::Script {
    ENG_MESSAGES(PackageGiftButtonHelper, M("OnClick", &PackageGiftButtonHelper::OnBtnClick),
                 M("OnBtnClick", &PackageGiftButtonHelper::OnBtnClick))
  public:
    // The button's art and its extra info mark, dressed by the screen that owns the button (each may
    // be absent).
    ui::Sprite* IconSprite = nullptr;
    ui::Sprite* BgSprite = nullptr;
    ui::Sprite* OverLaySprite = nullptr;
    ui::Sprite* BgGraySprite = nullptr;
    eng::Node* InfoObj = nullptr;
    ui::Label* PackageNameLabel = nullptr;
    // The package's title or its running countdown.
    CustomizeTimeLabel* TimeDecLabel = nullptr;
    ui::Picture* GiftTexture = nullptr;
    // The atlases the owner dresses the icon from when the button names its own (characters' heads,
    // the large icons).
    std::shared_ptr<ui::Atlas> headAtlas;
    std::shared_ptr<ui::Atlas> highAtlas;
    // The types whose click skips the normal-package check.
    static const std::set<int>& showSet_();

    // Keeps the package (none when null) and, outside the duel entry screen, hands it to the countdown.
    void SetData(const CustomizationDataStruct* data);
    void SetData(const CustomizationDataStruct& data) { SetData(&data); }
    const CustomizationDataStruct& data() const { return data_; }
    const CustomizationDataStruct& GetData() const { return data_; }
    // The button stops taking clicks and shows its "noclick" child.
    void DisableClick();
    // The click: may the package still be offered, then its popup.
    void OnBtnClick();
    void OnClick() { OnBtnClick(); }
    // Opens the popup that sells the package, by its type.
    static void OpenPopup(const CustomizationDataStruct& data);
    static void registerType();
    // A button is a copy of a template: its icon and labels are the copy's own, not the template's.
    void remapReferences(const eng::CloneMap& map) override {
        IconSprite = map.map(IconSprite), BgSprite = map.map(BgSprite);
        OverLaySprite = map.map(OverLaySprite), BgGraySprite = map.map(BgGraySprite);
        InfoObj = map.map(InfoObj), PackageNameLabel = map.map(PackageNameLabel);
        TimeDecLabel = map.map(TimeDecLabel), GiftTexture = map.map(GiftTexture);
    }

  private:
    CustomizationDataStruct data_;
};

class SanyaPackageButtonHelper : public eng::Script {
    ENG_MESSAGES(SanyaPackageButtonHelper,
                 M("ClickCharacterHandler", &SanyaPackageButtonHelper::ClickCharacter),
                 M("ClickBoardHandler", &SanyaPackageButtonHelper::ClickBoard))
  public:
    static constexpr int kCharacterPack = 63;
    static constexpr int kColourBoardPack = 64;
    // The pack the slot shows: 63, 64, or -1 while none was found.
    static inline int m_curPackageType = -1;

    ui::Label* m_title = nullptr;
    ColorBoardButtonItem* m_boardItem = nullptr;
    eng::Node* m_characterItem = nullptr;

    static void CheckPackage();
    void Refresh();
    void ClickCharacter() { ClickCharacterHandler(nullptr); }
    void ClickBoard() { ClickBoardHandler(nullptr); }
    void ClickCharacterHandler(eng::Node* go);
    void ClickBoardHandler(eng::Node* go);
    void remapReferences(const eng::CloneMap& map) override;
    static void registerType();
};
