#pragma once
// One treasure cell of a screen: the treasure's icon (and, when asked, its name) over the cell's
// background, or the empty-slot picture when the cell holds no treasure; a using mark for a worn one.
// The treasure is named by its id-level key; a tap on a cell that takes clicks runs its OnClickAction
// with that key (nothing without one).
//
// Ownership: a component in a layout; the widget fields are links into it. The click action belongs to
// the screen that set it and must not outlive it (the screen clears it, or sets a new one, when shown).
#include <functional>

#include "engine/core/Messages.h"
#include "engine/core/Script.h"

namespace ui {
class Label;
class Sprite;
}  // namespace ui

class TreasureItem : public eng::Script {
    ENG_MESSAGES(TreasureItem, M("OnClick", &TreasureItem::OnClick))
  public:
    static constexpr const char* EmptySprite = "treasure_slot";
    ui::Sprite* bg = nullptr;
    ui::Sprite* icon = nullptr;
    ui::Label* nameLabel = nullptr;
    eng::Node* usingMark = nullptr;
    // What a tap does, given the cell's id-level key; set by the screen that fills the cell.
    std::function<void(int)> OnClickAction;

    // Sets the treasure (0 the empty cell), its grid slot and using mark, whether it takes clicks, and
    // redraws it.
    void InitData(int treasureId, bool canClick, int collectId, bool showUsing);
    void ShowNameLable(bool show);
    void OnClick();
    // The background's alpha (0..255) while it shows the empty slot.
    void SetEmptyBgAlpha(float alpha);
    int treasureId() const { return treasureId_; }
    bool empty() const { return treasureId_ == 0; }
    void remapReferences(const eng::CloneMap& map) override;
    static void registerType();

  private:
    int treasureId_ = 0;
    int collectId_ = -1;
    bool canClick_ = false;
};
