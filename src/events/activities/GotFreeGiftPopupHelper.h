#pragma once
// The received gifts of the activity friends: one row per gift (FreeGiftInfoCell) in a scrolling
// table, and a close that accepts them all at once. The panel shows the manager's list of gifts
// itself; the accept's reply empties it and pays the tiers the gifts reached (the ranking screens
// listen to that).
//
// Ownership: the widget fields are links into the panel's layout; the rows are clones of the row
// template under the table, replaced at every load. Main thread only.
#include <vector>

#include "engine/core/Messages.h"
#include "engine/core/Script.h"
#include "engine/math/Color.h"
#include "engine/math/Vec3.h"
#include "online/friends/GSocialSystem.h"

namespace ui {
class Grid;
class Label;
class Panel;
class Scroller;
class Sprite;
}  // namespace ui

// One received gift: who sent it, with the sender's picture.
class FreeGiftInfoCell : public eng::Script {
  public:
    eng::Color wItemColor{1, 1, 1, 1};                                   // odd rows
    eng::Color pItemColor{240 / 255.0f, 150 / 255.0f, 150 / 255.0f, 1};  // even rows
    // The name's colour on the white rows; white on the pink ones.
    static constexpr eng::Color kOddNameColor{90 / 255.0f, 191 / 255.0f, 91 / 255.0f, 1};
    ui::Sprite* bg = nullptr;
    ui::Label* name = nullptr;
    ui::Sprite* head = nullptr;
    int num = 0;

    void LoadGiftInfo(const GActivity& freeGiftInfo, int n);
    void remapReferences(const eng::CloneMap& map) override;
    static void registerType();
};

class GotFreeGiftPopupHelper : public eng::Script {
    ENG_MESSAGES(GotFreeGiftPopupHelper, M("ClosePopup", &GotFreeGiftPopupHelper::ClosePopup))
  public:
    // Half a row: the table rises by one row height for every two gifts past the first two.
    static constexpr float kHalfRow = 31.0f;
    static constexpr float kTableX = -133.5f;

    ui::Label* _title = nullptr;
    ui::Label* labelSubTitle = nullptr;
    eng::Node* _gotFreeGiftInfoCell = nullptr;  // the row template, hidden
    ui::Scroller* _scrollview = nullptr;
    ui::Panel* _scrollPanel = nullptr;
    ui::Grid* _table = nullptr;
    // The gifts shown: the manager's list itself.
    const std::vector<GActivity>* list = nullptr;
    // How many gifts the last load showed.
    static inline int freeCount = 0;

    void start() override;
    // Lays one row per gift of the manager's list (the callers open the panel only with gifts).
    void LoadFreeGifts();
    // Accepts every gift shown and hides the panel at once, without waiting for the answer.
    void ClosePopup();
    void remapReferences(const eng::CloneMap& map) override;
    static void registerType();

  private:
    void ResetScroll();
    bool homeKept_ = false;
    eng::Vec3 scrollHome_;
};
