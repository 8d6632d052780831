#pragma once
// One treasure cell of a screen: the treasure's icon (and, when asked, its name) over the cell's
// background, or the empty-slot picture when the cell holds no treasure; a using mark for a worn one.
// The treasure is named by its id-level key. A cell that takes clicks hands its treasure to the click
// action its screen gave it; other cells only show.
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

    // Sets the treasure (0 the empty cell), its grid slot and using mark, whether it takes clicks, and
    // redraws it.
    void InitData(int treasureId, bool canClick, int collectId, bool showUsing);
    void ShowNameLable(bool show);
    // Runs with the cell's treasure when a cell that takes clicks is pressed.
    std::function<void(int treasureId)> clickAction;
    // Bound to the cell's button: the click action, for a cell that takes clicks and has one.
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
