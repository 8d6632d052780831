#pragma once
// The popup "NewActivityPopup": the score activity of the list's first entry (sort id 1 rewards a
// character, 4 a board) with its title, subtitle, date range and one cell per reward item: the item,
// the score it needs, its prize and whether the prize was taken. A cell whose character or board the
// player does not own links to the character or board screen with that item preselected.
//
// The first show builds the cells; later shows refill them from the current items, bounds-checked:
// an item without its cell is logged and stops the refill.
#include <string>
#include <vector>

#include "engine/core/Script.h"
#include "engine/math/Color.h"
#include "events/activities/SpecificActivity.h"
#include "ui/framework/UIScreen.h"

namespace ui {
class Label;
class Sprite;
}  // namespace ui

// One reward cell; the character cell and the board cell differ only in the item kind.
class ActivityRewardCell : public eng::Script {
  public:
    eng::Node* cellBackground = nullptr;
    ui::Sprite* circleBg = nullptr;
    ui::Sprite* objectType = nullptr;
    eng::Node* inactiveLabels = nullptr;
    ui::Label* requirementLbl = nullptr;
    ui::Label* awardType = nullptr;
    ui::Label* linkLbl = nullptr;
    eng::Node* iconsGroup = nullptr;
    ui::Sprite* spriteCircleBg = nullptr;
    eng::Node* spriteCirclePrizeCompleted = nullptr;
    eng::Node* spriteCirclePrizeFailed = nullptr;
    eng::Node* prizeCoinSprite = nullptr;
    eng::Node* prizeBoardSprite = nullptr;
    eng::Node* prizeKeySprite = nullptr;

    SpecificActivityItem newItem;
    // The character or board shown (its enumeration value).
    int nowType = 0;

    void awake() override { Init(); }
    void Init();
    void InitActivityCell(const SpecificActivityItem* saItem);
    void NotShowAward();
    static void SetShadowColor(eng::Node* go, eng::Color32 frontColor, eng::Color32 shadowColor);
    void remapReferences(const eng::CloneMap& map) override;

  protected:
    // 1 for a character cell, 3 for a board cell.
    virtual int kind() const = 0;
};

class NewActivityPopupCell : public ActivityRewardCell {
    ENG_MESSAGES(NewActivityPopupCell, M("GoToBuyCharacters", &NewActivityPopupCell::GoToBuyCharacters))
  public:
    void GoToBuyCharacters();
    // The cell's 3D preview of a character (zoz, its plain outfit), placed under the cell when the
    // model arrives; nothing asks for it yet.
    void InitCharacters();

  protected:
    int kind() const override { return 1; }
};

class NewBoardCell : public ActivityRewardCell {
    ENG_MESSAGES(NewBoardCell, M("GoToBuyBoards", &NewBoardCell::GoToBuyBoards))
  public:
    void GoToBuyBoards();

  protected:
    int kind() const override { return 3; }
};

class NewActivityPopup : public UIPopUpScreen {
  public:
    static constexpr const char* kScreenName = "NewActivityPopup";
    ui::Label* mianTitle = nullptr;
    ui::Label* mainSubtitle = nullptr;
    ui::Label* systemTimeTitle = nullptr;
    eng::Node* grid = nullptr;
    eng::Node* _parentDragPanel = nullptr;
    std::string newActivitycellPrefab;
    std::string boardCell;
    std::vector<eng::Node*> cellList;
    bool _hasInited = false;

    // Queues the popup once per activity game id (nothing calls it yet).
    static void ShowIfNeeded();

    void Init() override;
    void Show() override;
    void InitActivityCell();
    void InitBoardCell();
    void ReloadCellData();
    void ClearGrid();

    static void registerTypes();

  private:
    void BuildCells(int kind, const std::string& prefab);
};
