#pragma once
// "TopRunAwardPopup": the medal shop of the weekly tournament. One row per item of the redeem list,
// with its portrait, name and price in medals; a row of an owned item is greyed and marked. A tap
// exchanges the medals when the player has enough, else shows the item in its own medal popup
// ("MedalCharacterPopup", "MedalBoardPopup"), which brings this list back when it closes.
//
// Ownership: the table owns the rows; the fields are links into the layout. Main thread only.
#include <memory>
#include <vector>

#include "engine/core/Script.h"
#include "engine/math/Color.h"
#include "events/holiday/RedeemSystemManager.h"
#include "ui/framework/UIScreen.h"

namespace ui {
class Atlas;
class Grid;
class Label;
class Scroller;
class Sprite;
}  // namespace ui

class TopRunAwardItem : public eng::Script {
    ENG_MESSAGES(TopRunAwardItem, M("GetTheCharacter", &TopRunAwardItem::GetTheCharacter))
  public:
    ui::Label* name = nullptr;
    ui::Label* needNum = nullptr;
    ui::Sprite* headIcon = nullptr;  // the item's icon, under its type's name
    eng::Node* t = nullptr;          // the "redeemed" mark
    ui::Sprite* bg = nullptr;
    ui::Sprite* whiteBg = nullptr;
    // The atlas of the hoverboard icons, which a board's row switches to.
    std::shared_ptr<ui::Atlas> MenuAtlas;
    RedeemCharacter award;

    static constexpr eng::Color kOwnedBack{217 / 255.0f, 217 / 255.0f, 217 / 255.0f, 135 / 255.0f};
    static constexpr eng::Color kOwnedName{77 / 255.0f, 71 / 255.0f, 72 / 255.0f, 1.0f};
    static constexpr eng::Color kOfferBack{77 / 255.0f, 165 / 255.0f, 219 / 255.0f, 1.0f};

    void InitItem(const RedeemCharacter& a);
    void GetTheCharacter();
    void GetTheCharacterSuccess();
    void remapReferences(const eng::CloneMap& map) override;
    static void registerType();
};

class TopRunAwardPopup : public UIPopUpScreen {
  public:
    ui::Label* medalTotal = nullptr;
    ui::Label* title = nullptr;
    TopRunAwardItem* topRunAwardItem = nullptr;
    ui::Scroller* scrollView = nullptr;
    ui::Grid* table = nullptr;
    std::vector<eng::Node*> list;
    std::vector<RedeemCharacter> cList;

    void Show() override;
    void InitItems();
    void remapReferences(const eng::CloneMap& map) override;
    static void registerType();
};
