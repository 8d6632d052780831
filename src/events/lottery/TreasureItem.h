#pragma once
// The general treasure cell other features reuse (profile pages, match popups, the treasure detail
// popup): frame, icon and level badge by the treasure cells' one rule, the name (when shown) and an
// in-use mark for a treasure the player wears. The treasure is named by its id-level key; a tap on a
// cell whose click area is on runs its OnClickAction with that key, then the cell redraws.
//
// Ownership: a component in a layout; the widget fields are links into it and each may be absent. The
// click action belongs to the screen that set it and must not outlive it (the screen clears it, or
// sets a new one, when shown).
#include <functional>

#include "engine/core/Messages.h"
#include "engine/core/Script.h"

namespace ui {
class Label;
class Sprite;
class Widget;
}  // namespace ui

class TreasureItem : public eng::Script {
    ENG_MESSAGES(TreasureItem, M("OnClick", &TreasureItem::OnClick))
  public:
    // What a tap does, given the cell's id-level key; set by the screen that fills the cell.
    std::function<void(int)> OnClickAction;
    ui::Widget* m_collider = nullptr;
    ui::Sprite* m_bgSprite = nullptr;
    ui::Sprite* m_iconSprite = nullptr;
    eng::Node* m_usingTips = nullptr;
    ui::Label* m_levelLabel = nullptr;
    ui::Label* m_nameLable = nullptr;
    int m_treasureId = 0;
    // The grid index the key came from, -1 when none.
    int m_collectId = -1;
    bool m_showUsingTips = true;
    bool m_showName = true;

    // Sets the key (0 the empty cell), its grid index and the in-use switch, turns the click area on or
    // off, and redraws.
    void InitData(int treasureId, bool canClick, int collectId, bool showUsing);
    void RefreshView();
    void ShowNameLable(bool show);
    void OnClick();
    // The frame's alpha (0..255), only while it shows the empty cell.
    void SetEmptyBgAlpha(float alpha);
    int GetID() const { return m_treasureId; }
    void remapReferences(const eng::CloneMap& map) override;
    static void registerType();

  private:
    bool canClick_ = false;
};
