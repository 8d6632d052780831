#pragma once
// "PackageCenterPopup": the package centre. A row of tabs, one per centre package (the server's
// packages marked for it, in their sort order), each with the package's title and icon; the body shows
// the selected package in one of three embedded sale views, each a copy of the popup that sells such a
// package (loaded under the content anchor on first need and kept): the first-pay view for the double
// coins and the ten-times score, the try-board view for the board try and the gift view for every other
// package. A view sells its package as its popup does (through the purchase ledger); closing it closes
// the centre. Where a view's resource is missing, a summary of the package (title, picture, price and a
// buy button that opens the package's own popup) stands in. The front screen's button
// (PackageCenterButtonHelper) shows the first centre package and a red dot until the centre was opened
// on the day. Main thread only.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Script.h"
#include "shop/offers/CustomizationDataStruct.h"
#include "ui/framework/UIScreen.h"

namespace ui {
class Label;
class Sprite;
class Widget;
class Atlas;
}  // namespace ui
class UIModelStage;
class PackageCenterTagHelper;
class CustomizeGiftNewPopup;
class FirstPayPopup;
class TryRovuriredizPopup;

// The icon of a centre package on a tab or on the front button: atlas ("normal", "head", "boards",
// "treasures"), sprite, size (0: the sprite's own; the generic pack keeps the layout's), scale and
// position.
struct PackageCenterIcon {
    std::string atlas = "normal";
    std::string sprite = "icon_pack5";
    int width = 0, height = 0;
    // None: the sprite keeps the scale it has.
    std::optional<float> scale = 1.0f;
    float x = 0, y = 0;
    bool positioned = false;
    // Only the picture changes: the sprite keeps the size and scale its layout gave it.
    bool spriteOnly = false;
    // The icon's object is activated first (the board pictures: a layout may hold it hidden).
    bool activate = false;
};

class PackageCenterPopup : public UIPopUpScreen {
    ENG_MESSAGES(PackageCenterPopup, M("OnClickLeft", &PackageCenterPopup::OnClickLeft),
                 M("OnClickRight", &PackageCenterPopup::OnClickRight),
                 M("ClickClose", &PackageCenterPopup::ClickClose))
  public:
    static constexpr std::string_view NAME = "PackageCenterPopup";
    static constexpr const char* FIRST_PAY_VIEW = "Prefabs/DynamicLoad/PackageCenter/firstPay";
    static constexpr const char* TRY_BOARD_VIEW = "Prefabs/DynamicLoad/PackageCenter/tryHoverboard";
    static constexpr const char* GIFT_VIEW = "Prefabs/DynamicLoad/PackageCenter/customizeGift";
    static constexpr int kFixedTabs = 4;
    static constexpr float kTabWidth = 150;

    static inline int currentIndex = 0;
    static inline std::optional<CustomizationDataStruct> currentData;
    static inline bool DontChange = false;
    static inline bool ChangCharacterContern = true;
    static inline bool ChangBoardContern = true;
    static inline bool hasInitTags = false;
    static inline int NextShowPopup = 0;

    // The icon a package shows on a tab (button false) or on the front button (button true).
    static PackageCenterIcon IconFor(const CustomizationDataStruct& d, bool button);
    // Which view shows the package: "firstPay", "tryHoverboard" or "customizeGift".
    static std::string_view ViewFor(int packageType);
    // Refills every tab from its package while the centre is on.
    void RefleshTags();

    // ---- widgets ----------------------------------------------------------------------------------------
    eng::Node *tagsObj = nullptr, *TabScroll = nullptr, *TabGridTrans = nullptr, *contentAnchor = nullptr;
    // The embedded views and their roots under the content anchor: empty until first needed.
    CustomizeGiftNewPopup* giftNewPopup = nullptr;
    FirstPayPopup* firstPayPopup = nullptr;
    TryRovuriredizPopup* tryRovuriredizPopup = nullptr;
    eng::Node *FirstPopup = nullptr, *TryPopupObj = nullptr, *GiftPopup = nullptr;
    // The arrows scroll a row that is longer than the popup shows: they show only then.
    eng::Node *leftArrow = nullptr, *rightArrow = nullptr;
    ui::Label* m_subTitle = nullptr;
    UIModelStage* modelStage = nullptr;

    void Show() override;
    void Hide() override;
    // Deactivated: every embedded view hides.
    void onDisable() override;
    void InitTags();
    void ChangeTags(int index);
    bool CanScroll() const;
    void OnClickLeft();
    void OnClickRight();
    void ClickClose();
    const std::string& shownView() const { return shownView_; }
    std::vector<PackageCenterTagHelper*> tags() const;

    void remapReferences(const eng::CloneMap& map) override;
    static void registerType();
    static void ResetForTests();

  private:
    void resetPopup();
    void ShowView();
    // The view's copy made under the content anchor at the local position; its root in `root`. Null
    // (logged) when the resource does not load or holds no such view.
    template <typename View>
    View* LoadView(const char* path, eng::Vec3 at, eng::Node*& root);
    void Scroll(float tabs);
    std::string shownView_;
};

// One tab of the centre: its package's position in the centre list, title and icon, and its two looks.
class PackageCenterTagHelper : public eng::Script {
    ENG_MESSAGES(PackageCenterTagHelper, M("OnClickTag", &PackageCenterTagHelper::OnClickTag))
  public:
    int index = -1;
    ui::Label* tagTitle = nullptr;
    ui::Sprite* icon = nullptr;
    eng::Node *Active = nullptr, *Inactive = nullptr;
    PackageCenterPopup* owner = nullptr;

    void InitTags(int ind, const CustomizationDataStruct& data);
    void OnClickTag();
    void ActiveTags();
    void DeActiveTags();
    void remapReferences(const eng::CloneMap& map) override;
    static void registerType();
};

// The front screen's centre button: the first centre package's title and icon, and the daily red dot.
class PackageCenterButtonHelper : public eng::Script {
    ENG_MESSAGES(PackageCenterButtonHelper, M("OnClickButton", &PackageCenterButtonHelper::OnClickButton))
  public:
    ui::Sprite *redNote = nullptr, *icon = nullptr;
    ui::Label* title = nullptr;

    void awake() override;
    void onEnable() override;
    void SetButtonData(const CustomizationDataStruct* data);
    void OnClickButton();
    void remapReferences(const eng::CloneMap& map) override;
    static void registerType();
};

// Sets a centre icon on a sprite; an atlas or picture that is missing gives the generic pack.
void ApplyPackageCenterIcon(ui::Sprite& sprite, const PackageCenterIcon& icon);
